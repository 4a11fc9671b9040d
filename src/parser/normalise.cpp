#include "parser/normalise.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void normalise_line(Line& input_line) {}

void next_sentence(GameState& g) {}

}  // namespace quel
