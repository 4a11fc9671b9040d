#include "verbs/dispatcher.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void dispatch_verb(Game& game, Word verb, Word noun_word, Word preposition, Word object_word) {}

}  // namespace quel
