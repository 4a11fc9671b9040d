/*
 * Actions leave the game untouched; the two queries answer false and 0.0 whatever the game holds.
 */
#include "game/saved_games.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void save_game(Game& game) {}

void restore_game(Game& game) {}

bool list_saved_games(Game& game) {
  return {};
}

double free_disk_space(Game& game) {
  return {};
}

}  // namespace quel
