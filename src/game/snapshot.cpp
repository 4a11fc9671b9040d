/*
 * Copies play state and random engine out of a Game and back; take precedes restore.
 */
#include "game/snapshot.h"

#include "game/game.h"

namespace quel {

void PlaySnapshot::take(const Game& game) {
  state_ = game.state;
  random_engine_ = game.random_engine;
}

void PlaySnapshot::restore(Game& game) const {
  game.state = state_;
  game.random_engine = random_engine_;
}

}  // namespace quel
