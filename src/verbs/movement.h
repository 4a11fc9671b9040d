/*
 * Declares the player's moves between rooms, by direction or special destination, and the
 * followers' part in them.
 */
#pragma once

#include "base/fixed_string.h"
#include "world/game_state.h"

namespace quel {

class Game;

void go_direction(Game& game, const Word& direction);
void special_move(Game& game, int room);
void magic_word(Game& game);
void move_followers(GameState& g, int from, int to);

}  // namespace quel
