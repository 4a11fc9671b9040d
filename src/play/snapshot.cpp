#include "play/snapshot.h"

#include "game/game.h"

namespace quel {

void PlaySnapshot::take(const Game& game) {
  state_ = game.state;
  random_engine_ = game.random_engine;
  console_settings_ = game.console.settings();
}

void PlaySnapshot::restore(Game& game) const {
  game.state = state_;
  game.random_engine = random_engine_;
  game.console.settings() = console_settings_;
}

}  // namespace quel
