#include "platform/terminal.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

std::unique_ptr<ConsoleBackend> make_terminal_backend() {
  return {};
}

}  // namespace quel
