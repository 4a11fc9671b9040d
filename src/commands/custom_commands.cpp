#include "commands/custom_commands.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void fill_token_parameter_counts(GameState& g) {}

void execute_custom_commands(Game& game, Word& verb, Word& noun, Word& object) {}

void run_custom_command_passes(Game& game) {}

}  // namespace quel
