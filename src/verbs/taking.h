/*
 * Declares the handlers for taking, wearing, dropping and listing; putting.cpp also calls
 * drop_noun and clear_position when things are thrown.
 */
#pragma once

#include "base/fixed_string.h"
#include "world/game_state.h"

namespace quel {

class Game;

void take_noun(Game& game, Word noun_word);
void take_all(Game& game);
void wear_noun(Game& game, Word noun_word);
void wear_all(Game& game);
void drop_noun(Game& game, Word noun_word);
void drop_all(Game& game);
void remove_all(Game& game);
void clear_position(GameState& g, int noun);
void show_inventory(Game& game);

}  // namespace quel
