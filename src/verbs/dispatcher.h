/*
 * Declares the call that hands one sentence's words to its verb.
 */
#pragma once

#include "base/fixed_string.h"

namespace quel {

class Game;

void dispatch_verb(Game& game, Word verb, Word noun_word, Word preposition, Word object_word);

}  // namespace quel
