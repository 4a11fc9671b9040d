#pragma once

#include <string>

#include "base/fixed_string.h"
#include "world/game_state.h"

namespace quel {

class Game;

void attack(Game& game, Word noun_word, Word preposition, Word object_word);
void fire(Game& game, Word noun_word, Word preposition, Word object_word);
void end_of_turn_creatures(Game& game);
void creature_attacks(Game& game, int creature);

// The pronouns and verbs that tell of a creature, by its gender.
struct CreatureWords {
  std::string cap;      // It, She, He
  std::string subject;  // it, she, he
  std::string object;   // it, her, him
  std::string growl;
  std::string scream;
};
CreatureWords creature_words(const GameState& g, int creature);
// The creature's gender as an index of the pronoun tables: a value outside
// 0 to 2 in the game data counts as a thing.
int gender_index(const GameState& g, int creature);

}  // namespace quel
