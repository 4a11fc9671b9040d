#include "platform/plain_stream.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

std::unique_ptr<ConsoleBackend> make_plain_backend(int input_fd, int output_fd) {
  return {};
}

}  // namespace quel
