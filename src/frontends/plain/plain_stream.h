#pragma once

#include <memory>

#include "console/backend.h"

namespace quel {

struct PlainOptions {
  // A person types at a terminal: it passes each key at once and the game
  // alone echoes it (see KeyboardMode), Delete rubs out, and the sequences
  // of the cursor and function keys are the game's key commands.
  bool at_terminal = false;
  // A line "Room: NAME" whenever the status line would show another room.
  bool room_lines = false;
};

// The plain front end for pipes, scripts and screen readers: keys are the
// bytes of the input, game text goes to the output as plain lines, and the
// status line, clearing, colours and delays produce nothing.
std::unique_ptr<ConsoleBackend> make_plain_backend(int input_fd, int output_fd, PlainOptions options = {});

}  // namespace quel
