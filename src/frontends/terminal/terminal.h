#pragma once

#include <memory>

#include "console/backend.h"

namespace quel {

// The full-screen terminal front end (ncurses). It restores the terminal on
// exit, also after SIGTERM, SIGHUP or a crash signal.
// Nothing when the terminal cannot be driven (see terminal_can_be_driven).
std::unique_ptr<ConsoleBackend> make_terminal_backend();

// Whether the terminal on the descriptor is of a known kind and can place
// the cursor. An unknown kind would end the game before it began and one
// that cannot (TERM=dumb) would garble the screen: such a game is played
// in plain lines instead.
bool terminal_can_be_driven(int fd);

// The sequence that the terminal's description gives for a key capability
// (ka1, kent, or an extended one such as kpADD), nullptr when it has none.
// Only while curses drives the terminal.
const char* terminal_key_sequence(const char* capability);

}  // namespace quel
