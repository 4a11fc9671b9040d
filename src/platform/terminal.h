#pragma once

#include <memory>

#include "console/backend.h"

namespace quel {

// The full-screen terminal front end (ncurses). It restores the terminal on
// exit, also after SIGTERM, SIGHUP or a crash signal.
std::unique_ptr<ConsoleBackend> make_terminal_backend();

}  // namespace quel
