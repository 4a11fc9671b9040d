/*
 * Decides what kind of word a player's word is and rewrites the many ways of saying a verb into
 * one. The word tests combine fixed lists with the names, synonyms and adjectives in the game
 * state, and the table limits here keep their loops inside the noun and creature tables.
 * normalise_verb works in a set order: abbreviations, built-in phrases, the game's verb synonyms,
 * then the magic words of the current room. The rewritten verb ends in place 1 of the word list,
 * and the player's own wording is kept in typed_verb.
 */
#include "parser/vocabulary.h"

#include <algorithm>
#include <initializer_list>

#include "base/text_utils.h"
#include "parser/sentence.h"

namespace quel {

namespace {

constexpr std::array<std::string_view, 7> noise_words = {"THE", "PLEASE", "NOW", "A",
                                                         "AN",  "ITS",    "MY"};

constexpr std::array<std::string_view, 23> prepositions = {
    "TO",   "INTO",   "WITH",   "FOR",  "FROM",   "AT",      "ABOUT",   "ANY",
    "BEHIND", "ACROSS", "OVER", "UNDER", "BY",    "BESIDE",  "NEAR",    "INSIDE",
    "THROUGH", "THRU", "DOWN",  "UP",   "OFF",    "ON",      "IN"};

// Compared with verbs already rewritten, so PLACE is covered by PUT and SHOOT by FIRE.
constexpr std::array<std::string_view, 6> verbs_needing_object = {"UNLOCK", "LOCK", "ASK",
                                                                  "TELL",   "PUT",  "FIRE"};

// The pronouns have to pass as nouns here, because sentence analysis checks for a noun before it
// replaces them.
constexpr std::array<std::string_view, 14> fixed_noun_words = {
    "ALL",  "EXITS", "DOORS", "GAME",   "IT",     "THEM", "HIM",
    "HER",  "VERB",  "NAME",  "NOUN",   "OBJECT", "ANY",  "DOOR"};

template <std::size_t N>
bool is_one_of(std::string_view word, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// Takes lists written in braces at the call, from which the template above cannot deduce its size.
bool is_one_of(std::string_view word, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

bool is_whole_number(std::string_view word) {
  // all_of is true for an empty range, hence the separate test for an empty word.
  return !word.empty() && std::all_of(word.begin(), word.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
}

bool names_a_noun(const GameState& g, std::string_view word) {
  for (int n = location::first_noun; n <= last_noun_in_table(g); ++n) {
    if (answers_to(g.noun(n), word)) return true;
  }
  return false;
}

// Steps 2 to 4 of the verb rewriting: the one- and two-letter abbreviations
// and the two whole-word ones.
std::string_view expanded_abbreviation(std::string_view w1) {
  struct Abbreviation {
    std::string_view typed, verb;
  };
  static constexpr Abbreviation abbreviations[] = {
      {"E", "EAST"},       {"S", "SOUTH"},      {"N", "NORTH"},      {"W", "WEST"},
      {"U", "UP"},         {"D", "DOWN"},       {"L", "LOOK"},       {"I", "INVENTORY"},
      {"H", "HELP"},       {"Q", "QUIT"},       {"EX", "EXAMINE"},   {"NE", "NORTHEAST"},
      {"SE", "SOUTHEAST"}, {"NW", "NORTHWEST"}, {"SW", "SOUTHWEST"}, {"EXT", "EXTINGUISH"},
      {"LEAVE", "EXIT"},
  };
  for (const auto& a : abbreviations) {
    if (a.typed == w1) return a.verb;
  }
  // The result is either a literal or a view of the argument, so it must not outlive the caller's
  // word.
  return w1;
}

// The built-in two-word verbs and the verbs with several built-in words,
// tried from top to bottom.
void apply_verb_phrases(GameState& g, WordList& words) {
  // A copy, since the steps below overwrite place 1. w2 only views place 2 and is not read again
  // once delete_word has shifted the list.
  const std::string w1 = words[1].str();
  const std::string_view w2 = words[2];
  // PICK UP LAMP becomes GET LAMP, with PICK UP kept as the typed verb.
  auto two_words = [&](std::string_view typed, std::string_view verb) {
    g.typed_verb = typed;
    words[1] = verb;
    delete_word(words, 2);
  };
  auto one_word = [&](std::string_view verb) {
    g.typed_verb = w1;
    words[1] = verb;
  };
  // Only the first match applies, so a phrase must stand above the plain verb it begins with:
  // below GET and TAKE, TAKE OFF would never be reached, and PUT ON would be lost to PUT. The
  // second word must follow directly: PUT HAT ON is a plain PUT.
  if (w1 == "PICK" && w2 == "UP") two_words("PICK UP", "GET");
  else if (w1 == "TAKE" && w2 == "OFF") two_words("TAKE OFF", "REMOVE");
  else if (is_one_of(w1, {"GET", "TAKE"})) one_word("GET");
  else if (is_one_of(w1, {"DUMP", "CAST", "THROW"})) one_word("THROW");
  else if (is_one_of(w1, {"SHOUT", "YELL", "SCREAM"})) one_word("YELL");
  else if (is_one_of(w1, {"CHECK", "INSPECT", "EXAMINE"})) one_word("EXAMINE");
  else if (is_one_of(w1, {"FIGHT", "HIT", "ATTACK", "KILL"})) one_word("ATTACK");
  else if (is_one_of(w1, {"TOUCH", "PUSH"})) one_word("PUSH");
  else if (is_one_of(w1, {"FIRE", "SHOOT"})) one_word("FIRE");
  else if (is_one_of(w1, {"SHUT", "CLOSE"})) one_word("CLOSE");
  else if (w1 == "LOOK" && is_one_of(w2, {"IN", "AT"})) two_words("LOOK AT", "EXAMINE");
  else if (w1 == "GO" && is_one_of(w2, {"INTO", "IN"})) two_words("GO INTO", "ENTER");
  else if (w1 == "TALK" && w2 == "TO") two_words("TALK TO", "TELL");
  else if (w1 == "TALK" && w2 == "WITH") two_words("TALK WITH", "TELL");
  else if (w1 == "PUT" && w2 == "DOWN") two_words("PUT DOWN", "DROP");
  else if (w1 == "PUT" && w2 == "ON") two_words("PUT ON", "WEAR");
  else if (w1 == "PUT" && w2 == "OUT") two_words("PUT OUT", "EXTINGUISH");
  else if (is_one_of(w1, {"PLACE", "PUT"})) one_word("PUT");
}

}  // namespace

int last_noun_in_table(const GameState& g) {
  // Whatever last number the state holds, a loop that ends here does not index past the last
  // possible noun.
  return std::min<int>(g.last_noun, location::last_possible_noun);
}

int last_creature_in_table(const GameState& g) {
  return std::min<int>(g.last_creature, location::last_possible_creature);
}

bool is_thing(const GameState& g, int object) {
  // Two separate ranges: a number between the last noun in use and the first creature is no thing,
  // and the lookups below give an empty word or false for it.
  return (object >= location::first_noun && object <= last_noun_in_table(g)) ||
         (object >= location::first_creature && object <= last_creature_in_table(g));
}

Word thing_name(const GameState& g, int object) {
  if (!is_thing(g, object)) return {};
  // Nouns are numbered below the creatures, so once is_thing has passed, one comparison picks the
  // table.
  return object < location::first_creature ? g.noun(object).name : g.creature(object).name;
}

Word thing_adjective(const GameState& g, int object) {
  if (!is_thing(g, object)) return {};
  return object < location::first_creature ? g.noun(object).adjective
                                           : g.creature(object).adjective;
}

bool thing_answers_to(const GameState& g, int object, std::string_view word) {
  if (!is_thing(g, object)) return false;
  return object < location::first_creature ? answers_to(g.noun(object), word)
                                           : answers_to(g.creature(object), word);
}

bool is_verb_word(std::string_view word) {
  if (word.empty()) return false;
  return word == "VERB" || std::find(verb_names.begin(), verb_names.end(), word) != verb_names.end();
}

bool is_direction_word(std::string_view word) {
  // Depends on verb_names following the order of Verb, with the directions in one run from NORTH
  // to SPECIAL.
  for (int n = static_cast<int>(Verb::NORTH); n <= static_cast<int>(Verb::SPECIAL); ++n) {
    if (verb_names[static_cast<std::size_t>(n)] == word) return true;
  }
  return false;
}

bool is_noun_word(const GameState& g, std::string_view word) {
  // Works on a trimmed upper-case copy, so a word in small letters passes too; is_creature_word
  // compares the word as it is given.
  const std::string w = trim_upper_text(word);
  if (w.empty()) return false;
  return is_whole_number(w) || names_a_noun(g, w) || is_one_of(w, fixed_noun_words);
}

bool is_creature_word(const GameState& g, std::string_view word) {
  for (int n = location::first_creature; n <= last_creature_in_table(g); ++n) {
    if (answers_to(g.creature(n), word)) return true;
  }
  return false;
}

bool is_noun_or_creature_word(const GameState& g, std::string_view word) {
  return is_noun_word(g, word) || is_creature_word(g, word);
}

// Wider than the parser's own tests: magic words count from every room, not just the current one,
// and an adjective counts without its noun. The lists of prepositions and noise words are not
// consulted.
bool is_game_word(const GameState& g, std::string_view word) {
  if (is_verb_word(word) || is_noun_or_creature_word(g, word)) return true;
  for (const Line& synonyms : g.verb_synonyms) {
    if (list_contains_word(synonyms, word)) return true;
  }
  for (int r = location::first_room; r <= std::min<int>(g.last_room, location::last_possible_room); ++r) {
    if (list_contains_word(g.room(r).magic_words, word)) return true;
  }
  for (int n = location::first_noun; n <= last_noun_in_table(g); ++n) {
    if (g.noun(n).adjective == word) return true;
  }
  for (int c = location::first_creature; c <= last_creature_in_table(g); ++c) {
    if (g.creature(c).adjective == word) return true;
  }
  return false;
}

bool is_preposition(std::string_view word) { return is_one_of(word, prepositions); }
bool is_noise_word(std::string_view word) { return is_one_of(word, noise_words); }
bool needs_object(std::string_view word) { return is_one_of(word, verbs_needing_object); }

// A list has a blank before and after each word, the first and last included. The search starts at
// 1 so that there is always a character before the match to look at.
bool list_contains_word(std::string_view list, std::string_view word) {
  // The empty word would "occur" between any two blanks of a list; it names
  // nothing.
  if (word.empty()) return false;
  // Every sentence tries all the verb synonym lists: search for the word
  // itself and look at its neighbours, building no text.
  for (auto at = list.find(word, 1); at != std::string_view::npos; at = list.find(word, at + 1)) {
    // In " LAMP LANTERN " the word LAMP is found at 1 and has blanks at 0 and 5, so it counts; LAN
    // is found at 6, but a T follows at 9, so it does not.
    const std::size_t after = at + word.size();
    if (list[at - 1] == ' ' && after < list.size() && list[after] == ' ') return true;
  }
  return false;
}

bool answers_to(const Noun& noun, std::string_view word) {
  if (word.empty()) return false;
  // With synonyms the list alone decides: the name then matches only if the list holds it as well.
  return noun.has_synonyms ? list_contains_word(noun.synonyms, word) : noun.name == word;
}

bool answers_to(const Creature& creature, std::string_view word) {
  if (word.empty()) return false;
  return creature.has_synonyms ? list_contains_word(creature.synonyms, word)
                               : creature.name == word;
}

bool normalise_verb(GameState& g, WordList& words) {
  // A single blank marks that no step has set the typed verb yet; it is tested near the end.
  g.typed_verb = " ";
  words[1] = expanded_abbreviation(words[1]);
  apply_verb_phrases(g, words);

  // Both lookups below use this copy, not place 1, which they change: a verb put in by one list is
  // not looked up again in the next.
  const Word v = words[1];
  for (int n = 1; n < verb_count; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // The loop goes on after a match, so if several lists hold the word, the verb with the highest
    // number stands.
    if (list_contains_word(g.verb_synonyms[i], v)) {
      g.typed_verb = v;
      words[1] = verb_names[i];
    }
  }
  // Comes after the synonyms, so a magic word of the room wins over them. The room number is
  // checked before here() is used.
  if (g.current_room <= location::last_possible_room && g.is_room(g.current_room) &&
      list_contains_word(g.here().magic_words, v)) {
    g.typed_verb = v;
    words[1] = g.here().magic_verb;
  }
  if (words[1] == "CHANGE_LOCATION") words[1] = "CHANGE_LOCATIONS";

  const bool recognised = is_verb_word(words[1]);
  // The sentence may turn out to borrow the previous verb, so that one is shown as typed. A verb
  // reached with no phrase, synonym or magic word is shown in its full form: E becomes "east".
  if (!recognised) g.typed_verb = g.previous_verb;
  else if (g.typed_verb == " ") g.typed_verb = words[1];
  g.typed_verb = lower_case(g.typed_verb);
  return recognised;
}

}  // namespace quel
