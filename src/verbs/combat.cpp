#include "verbs/combat.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void attack(Game& game, Word noun_word, Word preposition, Word object_word) {}

void fire(Game& game, Word noun_word, Word preposition, Word object_word) {}

void end_of_turn_creatures(Game& game) {}

void creature_attacks(Game& game, int creature) {}

}  // namespace quel
