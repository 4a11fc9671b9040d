#pragma once

// The game's own compiled commands: selection by the sentence's words, the
// execution of their token programs, and the conditions.

#include <cstdint>

#include "base/fixed_string.h"
#include "world/game_state.h"

namespace quel {

class Game;

// One scan of the commands listed for the verb word (or the addressee).
void execute_custom_commands(Game& game, Word& verb, Word& noun, Word& object);
// The ANY, ANYBODY and normal passes for the sentence in hand.
void run_custom_command_passes(Game& game);

}  // namespace quel
