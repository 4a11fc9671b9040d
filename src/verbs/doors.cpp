#include "verbs/doors.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void open_noun(Game& game, Word noun_word, Word preposition, Word object_word) {}

void close_noun(Game& game, Word noun_word) {}

void unlock_noun(Game& game, Word noun_word, Word preposition, Word object_word) {}

void lock_noun(Game& game, Word noun_word, Word preposition, Word object_word) {}

}  // namespace quel
