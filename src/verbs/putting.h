#pragma once

#include "game/fixed_string.h"
#include "game/game_state.h"

namespace quel {

class Game;

void put_noun(Game& game, Word noun_word, Word preposition, Word object_word);
void throw_noun(Game& game, Word noun_word, Word preposition, Word object_word);

}  // namespace quel
