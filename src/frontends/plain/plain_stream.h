#pragma once

#include <memory>

#include "console/backend.h"

namespace quel {

// The plain front end for pipes, scripts and screen readers: keys are the
// bytes of the input, game text goes to the output as plain lines, and the
// status line, clearing, colours and delays produce nothing.
std::unique_ptr<ConsoleBackend> make_plain_backend(int input_fd, int output_fd);

}  // namespace quel
