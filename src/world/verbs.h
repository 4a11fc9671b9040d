#pragma once

// The numbered verbs: the built-in verbs 0 to 55 and the game's dummy verbs
// DUMMY_VERB1 to DUMMY_VERB50 in the numbers between and after them. The
// custom commands are listed by these numbers, and beside them by the
// addressee index values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/fixed_string.h"

namespace quel {

enum class Verb : std::int16_t {
  ANY = 0, NORTH, SOUTH, EAST, WEST, SOUTHEAST, SOUTHWEST, NORTHEAST, NORTHWEST, UP, DOWN,
  ENTER, EXIT, SPECIAL, THROW, OPEN, CLOSE, LOCK, UNLOCK, LOOK, EXAMINE, CHANGE_LOCATIONS,
  READ, EAT, DRINK, SCORE, ATTACK, WAIT, YELL, PUT, QUIT, TELL, INVENTORY, GET, ASK, TURN,
  PUSH, PULL, PLAY, LIST, SHOW, DROP, LIST_EXITS, BRIEF, VERBOSE, SAVE, RESTORE, LIGHT,
  EXTINGUISH, FIRE, HELP, WEAR, REMOVE, SCRIPT, UNSCRIPT, MAGIC_WORD,
};

inline constexpr int verb_count = 106;  // verb numbers 0..105
inline constexpr int dummy_verb_count = 50;

// The addressee index values beside the verb numbers.
inline constexpr std::int16_t anybody_index = 106;
inline constexpr std::int16_t everybody_index = 107;
// Index values 0..399: verbs, addressees and creature numbers.
inline constexpr int index_count = 400;

namespace verb_table_detail {

inline constexpr std::array<std::string_view, 56> built_in_verbs = {
    "ANY",        "NORTH",     "SOUTH",     "EAST",   "WEST",     "SOUTHEAST",
    "SOUTHWEST",  "NORTHEAST", "NORTHWEST", "UP",     "DOWN",     "ENTER",
    "EXIT",       "SPECIAL",   "THROW",     "OPEN",   "CLOSE",    "LOCK",
    "UNLOCK",     "LOOK",      "EXAMINE",   "CHANGE_LOCATIONS",   "READ",
    "EAT",        "DRINK",     "SCORE",     "ATTACK", "WAIT",     "YELL",
    "PUT",        "QUIT",      "TELL",      "INVENTORY",          "GET",
    "ASK",        "TURN",      "PUSH",      "PULL",   "PLAY",     "LIST",
    "SHOW",       "DROP",      "LIST_EXITS",          "BRIEF",    "VERBOSE",
    "SAVE",       "RESTORE",   "LIGHT",     "EXTINGUISH",         "FIRE",
    "HELP",       "WEAR",      "REMOVE",    "SCRIPT", "UNSCRIPT", "MAGIC_WORD",
};

// DUMMY_VERB1 to DUMMY_VERB25 take the even numbers from 56, DUMMY_VERB26
// to DUMMY_VERB50 the odd numbers from 57.
constexpr int dummy_verb_number(int n) { return n <= 25 ? 54 + 2 * n : 5 + 2 * n; }

constexpr Word dummy_verb_name(int n) {
  char text[12] = {'D', 'U', 'M', 'M', 'Y', '_', 'V', 'E', 'R', 'B'};
  std::size_t length = 10;
  if (n >= 10) text[length++] = static_cast<char>('0' + n / 10);
  text[length++] = static_cast<char>('0' + n % 10);
  return Word(std::string_view(text, length));
}

constexpr std::array<Word, verb_count> make_verb_names() {
  std::array<Word, verb_count> names{};
  for (Word& name : names) name = "none";
  for (std::size_t n = 0; n < built_in_verbs.size(); ++n) names[n] = built_in_verbs[n];
  for (int n = 1; n <= dummy_verb_count; ++n) names[static_cast<std::size_t>(dummy_verb_number(n))] = dummy_verb_name(n);
  return names;
}

}  // namespace verb_table_detail

// The verb of every number, 0 to 105.
inline constexpr std::array<Word, verb_count> verb_names = verb_table_detail::make_verb_names();

constexpr std::string_view verb_name(Verb v) { return verb_names[static_cast<std::size_t>(v)].view(); }

// The number of a verb word; 0 (ANY) for a word that is no verb.
constexpr std::int16_t verb_number_of(std::string_view word) {
  for (std::size_t n = 0; n < verb_names.size(); ++n) {
    if (verb_names[n] == word) return static_cast<std::int16_t>(n);
  }
  return 0;
}

}  // namespace quel
