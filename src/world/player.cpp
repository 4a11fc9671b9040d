/*
 * Puts a player's per-game progress back to its start, leaving rooms, points, limits and contents
 * counts untouched.
 */
#include "world/player.h"

namespace quel {

void Player::start_afresh() {
  player_dead = false;
  game_won = false;
  game_ended = false;
  life_number = 1;
  turn_count = 0;
  times_saved = 0;
  times_restored = 0;
  verbose = true;
  counters.fill(0);
  variables.fill(0);
  flags.fill(false);
}

}  // namespace quel
