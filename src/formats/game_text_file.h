#pragma once

// The .DA1 text file, one value a line: the counts and settings, the
// questions and their answers, the index of the custom commands, the verb
// synonyms, and where every text lies in the description file. The loader,
// its count of the lines a game needs, and the game-file writer all walk the
// one list below, so the order of the lines is written down exactly once.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "world/game_state.h"

namespace quel {

// How large a count may be; a count above it would reach past the tables.
struct CountLimit {
  std::string_view what;
  int highest;
  bool may_be_negative;

  // What is wrong with the value, as the end of a sentence; empty when it fits.
  std::optional<std::string> problem(int value) const {
    if (value > highest) return "it can be at most " + std::to_string(highest);
    if (value < 0 && !may_be_negative) return std::string("it cannot be negative");
    return std::nullopt;
  }
};

inline constexpr CountLimit last_room_limit{"last room", location::last_possible_room, true};
inline constexpr CountLimit last_noun_limit{"last noun", location::last_possible_noun, true};
inline constexpr CountLimit last_creature_limit{"last creature", location::last_possible_creature, true};
inline constexpr CountLimit command_count_limit{"number of custom commands", max_commands, false};

// Hands every line's value to the visitor in file order:
//   number(value)        a 16-bit number
//   count(value, limit)  a number that sizes the tables below it
//   text(line)           a line of text
//   flag(value)          TRUE or FALSE
//   ref(description)     two numbers: a text's first record and its count
//   counts_known()       once the lines so far decide how many lines follow;
//                        false ends the walk there
// State is GameState, const GameState for a visitor that only reads, or a
// TextFileShape.
template <class State, class Visitor>
constexpr void visit_text_file(State& g, Visitor& v) {
  v.number(g.start_room);
  v.number(g.treasure_room);
  v.number(g.resurrection_room);
  v.number(g.max_lives);
  v.number(g.max_score);
  v.count(g.last_room, last_room_limit);
  v.count(g.last_noun, last_noun_limit);
  v.count(g.last_creature, last_creature_limit);
  v.count(g.command_count, command_count_limit);
  v.number(g.carried_count);
  v.number(g.worn_count);
  v.ref(g.intro_description);
  for (int i = 1; i <= question_count; ++i) {
    v.text(g.questions[i]);
    v.text(g.answers[i]);
  }
  v.flag(g.has_custom_commands);
  if (!v.counts_known()) return;
  if (g.has_custom_commands) {
    for (std::size_t index = 0; index < index_count; ++index) {
      v.number(g.verb_first_command[index]);
      v.number(g.verb_last_command[index]);
    }
  }
  for (std::size_t verb = 0; verb < verb_count; ++verb) v.text(g.verb_synonyms[verb]);
  for (int m = 1; m <= message_count; ++m) v.ref(g.messages[m]);
  for (int r = location::first_room; r <= g.last_room; ++r) {
    v.ref(g.room_descriptions[r]);
    v.ref(g.help_descriptions[r]);
    v.ref(g.special_descriptions[r]);
  }
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    v.ref(g.help_descriptions[n]);
    v.ref(g.push_descriptions[n]);
    v.ref(g.pull_descriptions[n]);
    v.ref(g.text_descriptions[n]);
    v.ref(g.turn_descriptions[n]);
    v.ref(g.play_descriptions[n]);
  }
  for (int c = location::first_creature; c <= g.last_creature; ++c) v.ref(g.creature_descriptions[c]);
}

// The counts that decide how long a .DA1 file is, with tables that hold
// nothing: walking it counts the lines of a game of these counts.
struct TextFileShape {
  template <class T>
  struct NoTable {
    T nothing{};
    constexpr const T& operator[](std::size_t) const { return nothing; }
  };
  std::int16_t start_room = 0;
  std::int16_t treasure_room = 0;
  std::int16_t resurrection_room = 0;
  std::int16_t max_lives = 0;
  std::int16_t max_score = 0;
  std::int16_t last_room = 0;
  std::int16_t last_noun = 0;
  std::int16_t last_creature = 0;
  std::int16_t command_count = 0;
  std::int16_t carried_count = 0;
  std::int16_t worn_count = 0;
  bool has_custom_commands = false;
  DescriptionRef intro_description;
  NoTable<Line> questions, answers, verb_synonyms;
  NoTable<std::int16_t> verb_first_command, verb_last_command;
  NoTable<DescriptionRef> messages, room_descriptions, help_descriptions, special_descriptions;
  NoTable<DescriptionRef> push_descriptions, pull_descriptions, text_descriptions, turn_descriptions;
  NoTable<DescriptionRef> play_descriptions, creature_descriptions;
};

namespace text_file_detail {
struct LineCounter {
  long lines = 0;
  constexpr void number(std::int16_t) { ++lines; }
  constexpr void count(std::int16_t, const CountLimit&) { ++lines; }
  constexpr void text(const Line&) { ++lines; }
  constexpr void flag(bool) { ++lines; }
  constexpr void ref(const DescriptionRef&) { lines += 2; }
  constexpr bool counts_known() { return true; }
};
}  // namespace text_file_detail

// The number of lines a .DA1 file of these counts holds.
constexpr long text_file_line_count(const TextFileShape& shape) {
  text_file_detail::LineCounter counter;
  visit_text_file(shape, counter);
  return counter.lines;
}
// The same for the game's counts, once the lines up to counts_known() are read.
long text_file_line_count(const GameState& g);

// The lines of the largest game there can be.
inline constexpr long largest_text_file_lines = [] {
  TextFileShape largest;
  largest.last_room = location::last_possible_room;
  largest.last_noun = location::last_possible_noun;
  largest.last_creature = location::last_possible_creature;
  largest.has_custom_commands = true;
  return text_file_line_count(largest);
}();

// The counts that would reach past the tables, each as "the last room 200:
// it can be at most 199"; empty when every count fits.
std::optional<std::string> text_file_count_problem(const GameState& g);

}  // namespace quel
