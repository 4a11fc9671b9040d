#pragma once

// The play as it stands between two input lines: the whole play state, the
// random draws still to come and what the game had set on the console.
// Putting it back undoes everything a line did to the game; what already
// reached the screen, the printer or the disk stays where it went.

#include <random>

#include "console/console.h"
#include "world/game_state.h"

namespace quel {

class Game;

class PlaySnapshot {
 public:
  void take(const Game& game);
  void restore(Game& game) const;

 private:
  GameState state_;
  std::mt19937 random_engine_;
  ConsoleSettings console_settings_;
};

}  // namespace quel
