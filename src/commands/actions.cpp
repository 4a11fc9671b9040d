#include "commands/actions.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void move_object(GameState& g, int object, int destination) {}

int opposite_direction(int direction) {
  return {};
}

}  // namespace quel
