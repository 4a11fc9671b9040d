#pragma once

// What the player types, read for the game: the console's line editor, and
// what the game makes of the key chart shown in between.

#include "base/fixed_string.h"

namespace quel {

class Game;

// Every answer the player types: upper case, at most 80 characters.
Line read_line(Game& game);
// The line typed at the main prompt, where the function and cursor keys
// are commands.
Line read_command_line(Game& game);
enum class YesNo { yes, no, neither };
// Asks for a yes or a no; the answer's first letter decides.
YesNo ask_yes_no(Game& game);

}  // namespace quel
