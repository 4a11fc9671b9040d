/*
 * compute_score gives 0 for every state; the three actions return without touching the game.
 */
#include "game/score.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

std::int16_t compute_score(const GameState& g) {
  return {};
}

void show_final_score(Game& game) {}

void die_and_resurrect(Game& game) {}

void confirm_quit(Game& game) {}

}  // namespace quel
