#include "game/loader.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void read_world(GameState& g, const GameFileSource& files) {}

void load_game(Game& game) {}

}  // namespace quel
