#pragma once

// The pieces that the replies of the built-in verbs are made of.

#include <array>
#include <string>
#include <string_view>

#include "base/fixed_string.h"
#include "base/text_utils.h"
#include "world/game_state.h"
#include "world/queries.h"

namespace quel {

// The words that tell of a creature, by gender: thing, female, male.
inline constexpr std::array<std::string_view, 3> pronoun_cap = {"It", "She", "He"};
inline constexpr std::array<std::string_view, 3> pronoun_subject = {"it", "she", "he"};
inline constexpr std::array<std::string_view, 3> pronoun_object = {"it", "her", "him"};
inline constexpr std::array<std::string_view, 3> growl_verb = {"snarls", "scowls", "scowls"};
inline constexpr std::array<std::string_view, 3> scream_verb = {"screeches", "screams", "screams"};

inline bool is_plural_noun(const GameState& g, int object) {
  return g.is_noun(object) && g.noun(object).is_plural;
}

// "is" or "are" for a noun by its is_plural; "is" for anything else.
inline Word verb_form_of(const GameState& g, int object) { return is_plural_noun(g, object) ? "are" : "is"; }

// "it" or "them" for a noun by its is_plural; "it" for anything else.
inline Word pronoun_of(const GameState& g, int object) { return is_plural_noun(g, object) ? "them" : "it"; }

// The thing's adjective, one blank and the word as typed, in lower case.
inline std::string adjective_and_word(const GameState& g, int object, const Word& word) {
  return adjective_of(g, object) + " " + lower_case(word);
}

}  // namespace quel
