/*
 * Declares the PUT and THROW handlers; THROW without a preposition acts as a drop.
 */
#pragma once

#include "base/fixed_string.h"
#include "world/game_state.h"

namespace quel {

class Game;

void put_noun(Game& game, Word noun_word, Word preposition, Word object_word);
void throw_noun(Game& game, Word noun_word, Word preposition, Word object_word);

}  // namespace quel
