#include "game/main_loop.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void main_loop(Game& game) {}

void handle_input_line(Game& game) {}

bool game_over(const Game& game) {
  return {};
}

}  // namespace quel
