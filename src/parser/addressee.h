#pragma once

#include "world/game_state.h"

namespace quel {

// Takes a leading creature name, ANYBODY or EVERYBODY off input_line and
// sets name_number and name_word.
void recognise_addressee(GameState& g);

}  // namespace quel
