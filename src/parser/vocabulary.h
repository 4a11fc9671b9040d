#pragma once

// What the parser knows about words: the numbered built-in verbs, the game's
// verb synonyms, abbreviations and two-word verbs, noise words, prepositions,
// and the tests that classify a word.

#include <array>
#include <cstdint>
#include <string_view>

#include "base/fixed_string.h"
#include "world/game_state.h"
#include "world/verbs.h"

namespace quel {

// The words of one sentence: words 1..12, and how many there are.
struct WordList {
  std::array<Word, 13> words{};  // words[0] unused
  int count = 0;
  Word& operator[](int i) { return words.at(static_cast<std::size_t>(i)); }
  const Word& operator[](int i) const { return words.at(static_cast<std::size_t>(i)); }
};

bool is_verb_word(std::string_view word);
bool is_direction_word(std::string_view word);
bool is_noun_word(const GameState& g, std::string_view word);
bool is_creature_word(const GameState& g, std::string_view word);
bool is_noun_or_creature_word(const GameState& g, std::string_view word);
bool is_preposition(std::string_view word);
bool is_noise_word(std::string_view word);
// Whether the game gives the word a meaning: a verb or a verb's synonym, a
// room's magic word, or a name, synonym or adjective of a noun or creature.
// The player program's own words (UNDO, RESTART) give way to it.
bool is_game_word(const GameState& g, std::string_view word);
bool needs_object(std::string_view word);

// The word between blanks in a blank-separated list (" W " occurs in list).
bool list_contains_word(std::string_view list, std::string_view word);
// A thing answers to a word by its synonyms when it has them, else by its name.
bool answers_to(const Noun& noun, std::string_view word);
bool answers_to(const Creature& creature, std::string_view word);

// Rewrites word 1 to its canonical verb; true when it is a verb. Sets typed_verb.
bool normalise_verb(GameState& g, WordList& words);

// The last noun and creature numbers to search: the counts from the game
// files, kept within the tables.
int last_noun_in_table(const GameState& g);
int last_creature_in_table(const GameState& g);
// A noun or creature of the game (its record may be read).
bool is_thing(const GameState& g, int object);
// The name, adjective and word test of a noun or creature by number.
Word thing_name(const GameState& g, int object);
Word thing_adjective(const GameState& g, int object);
bool thing_answers_to(const GameState& g, int object, std::string_view word);

}  // namespace quel
