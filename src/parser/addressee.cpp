/*
 * Splits a creature's name off the front of the line, so that the command behind it can be parsed
 * on its own.
 */
#include "parser/addressee.h"

#include "base/text_utils.h"
#include "parser/disambiguate.h"
#include "parser/vocabulary.h"

namespace quel {

namespace {

std::int16_t addressee_number(GameState& g, const Word& word) {
  if (word == "ANYBODY" || word == "ANYONE") return anybody_index;
  if (word == "EVERYBODY" || word == "EVERYONE") return everybody_index;
  // No question here: when several creatures answer, the guess stands.
  const std::int16_t n = resolve_object(g, word);
  // resolve_object may also give a noun's number; only creatures can be addressed, so a noun
  // counts as no addressee.
  return n >= location::first_creature && is_thing(g, n) ? n : 0;
}

// GUARD gives Guard.
Word capitalised(const Word& word) {
  Word result = lower_case(word);
  if (!result.empty()) result[0] = upper_char(result[0]);
  return result;
}

}  // namespace

void recognise_addressee(GameState& g) {
  const Word word = first_word(g.input_line);
  const std::int16_t n = addressee_number(g, word);
  g.name_number = n;
  if (n == 0) {
    g.name_word = "";
    return;
  }
  g.name_word = capitalised(word);
  g.input_line = rest_after_first_word(g.input_line);
  // normalise_line makes a comma AND: GUARD, OPEN DOOR must leave OPEN DOOR here.
  if (first_word(g.input_line) == "AND") g.input_line = rest_after_first_word(g.input_line);
}

}  // namespace quel
