#include "parser/addressee.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void recognise_addressee(GameState& g) {}

}  // namespace quel
