/*
 * Declares the display of the current room, its light test and the examining of things.
 */
#pragma once

#include "base/fixed_string.h"
#include "world/game_state.h"

namespace quel {

class Game;

bool room_is_lit(const GameState& g);
void show_room(Game& game);
void list_creatures(Game& game, int room);
void examine_object(Game& game, const Word& word);

}  // namespace quel
