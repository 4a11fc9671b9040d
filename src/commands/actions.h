#pragma once

#include <cstdint>

#include "world/game_state.h"

namespace quel {

// Moves a noun or creature, keeping the contents counts and positions right.
void move_object(GameState& g, int object, int destination);
// Opposite of a direction counted from 0 in exit order (NORTH 0 .. EXIT 11).
int opposite_direction(int direction);

}  // namespace quel
