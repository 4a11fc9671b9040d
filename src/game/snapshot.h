#pragma once

// The play as it stands between two input lines: the whole play state and
// the random draws still to come. Putting it back undoes everything a line
// did to the game; what already reached the screen, the printer or the disk
// stays where it went.

#include <random>

#include "game/game_state.h"

namespace quel {

class Game;

class PlaySnapshot {
 public:
  void take(const Game& game);
  void restore(Game& game) const;

 private:
  GameState state_;
  std::mt19937 random_engine_;
};

}  // namespace quel
