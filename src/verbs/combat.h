#pragma once

#include "game/fixed_string.h"

namespace quel {

class Game;

void attack(Game& game, Word noun_word, Word preposition, Word object_word);
void fire(Game& game, Word noun_word, Word preposition, Word object_word);
void end_of_turn_creatures(Game& game);
void creature_attacks(Game& game, int creature);

}  // namespace quel
