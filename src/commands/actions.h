#pragma once

#include <cstdint>

#include "world/game_state.h"

namespace quel {

// Moves a noun or creature, keeping the contents counts and positions right;
// a move that would leave it inside itself does nothing.
void move_object(GameState& g, int object, int destination);

}  // namespace quel
