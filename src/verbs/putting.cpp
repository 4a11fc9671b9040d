#include "verbs/putting.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void put_noun(Game& game, Word noun_word, Word preposition, Word object_word) {}

void throw_noun(Game& game, Word noun_word, Word preposition, Word object_word) {}

}  // namespace quel
