#pragma once

// The pieces that the replies of the built-in verbs are made of.

#include <string>

#include "world/queries.h"
#include "base/fixed_string.h"
#include "world/game_state.h"
#include "base/text_utils.h"

namespace quel {

// "is" or "are" for a noun by its is_plural; "is" for anything else.
inline Word verb_form_of(const GameState& g, int object) {
  return g.is_are[g.is_noun(object) && g.noun(object).is_plural ? 1 : 0];
}

// "it" or "them" for a noun by its is_plural; "it" for anything else.
inline Word pronoun_of(const GameState& g, int object) {
  return g.it_them[g.is_noun(object) && g.noun(object).is_plural ? 1 : 0];
}

// The thing's adjective, one blank and the word as typed, in lower case.
inline std::string adjective_and_word(const GameState& g, int object, const Word& word) {
  return adjective_of(g, object) + " " + lower_case(word);
}

}  // namespace quel
