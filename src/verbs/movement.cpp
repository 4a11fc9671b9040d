#include "verbs/movement.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void go_direction(Game& game, const Word& direction) {}

void special_move(Game& game, int room) {}

void magic_word(Game& game) {}

void move_followers(GameState& g, int from, int to) {}

}  // namespace quel
