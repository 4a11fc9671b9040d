#pragma once

#include <cstdint>

#include "game/game_state.h"

namespace quel {

// Moves a noun or creature, keeping the contents counts and positions right;
// a move that would leave it inside itself does nothing.
void move_object(GameState& g, int object, int destination);
// Opposite of a direction counted from 0 in exit order (NORTH 0 .. EXIT 11).
int opposite_direction(int direction);

}  // namespace quel
