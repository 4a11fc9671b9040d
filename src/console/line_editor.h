#pragma once

#include <string>

#include "base/fixed_string.h"

namespace quel {

class Game;

// The one line editor for every answer the player types: upper case, at most
// 80 characters; at the main prompt the function and cursor keys are commands.
Line read_line(Game& game);
void explain_keys(Game& game);
char ask_yes_no(Game& game);

}  // namespace quel
