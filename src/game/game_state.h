#pragma once

#include <array>
#include <cstdint>

#include "game/fixed_string.h"
#include "game/records.h"

namespace quel {

inline constexpr int max_commands = 400;
inline constexpr int question_count = 25;
inline constexpr int message_count = 250;
inline constexpr int verb_count = 106;    // verb numbers 0..105
inline constexpr int index_count = 400;   // custom-command index values 0..399
inline constexpr int flag_count = 256;
inline constexpr int counter_count = 26;  // counters and variables 0..25

// A table indexed directly by object number, First..Last inclusive. Reading
// outside the range is a programming error and throws instead of touching
// memory that is not the table's.
template <class T, int First, int Last>
class NumberedTable {
 public:
  static constexpr int first = First;
  static constexpr int last = Last;
  static constexpr bool holds(int n) { return n >= First && n <= Last; }
  T& operator[](int n) { return entries_.at(static_cast<std::size_t>(n - First)); }
  const T& operator[](int n) const { return entries_.at(static_cast<std::size_t>(n - First)); }
  void fill(const T& value) { entries_.fill(value); }

 private:
  std::array<T, Last - First + 1> entries_{};
};

// The five colour settings of the screen.
struct ColourSettings {
  int text_colour = 3;
  int background_colour = 0;
  int input_colour = 14;
  int status_colour = 4;
  int status_background = 7;
};

// Everything about one game being played: the world loaded from the game
// files, the player's progress, and the words of the sentence in hand.
struct GameState {
  // --- world ---
  NumberedTable<Room, 2, 199> rooms;
  NumberedTable<Noun, 200, 299> nouns;
  NumberedTable<Creature, 300, 399> creatures;
  NumberedTable<CustomCommand, 1, max_commands> commands;
  std::int16_t last_room = 0;
  std::int16_t last_noun = 0;
  std::int16_t last_creature = 0;
  std::int16_t command_count = 0;
  bool has_custom_commands = false;

  NumberedTable<DescriptionRef, 2, 199> room_descriptions;
  NumberedTable<DescriptionRef, 2, 199> special_descriptions;
  NumberedTable<DescriptionRef, 2, 299> help_descriptions;  // rooms: help; nouns: NOUN_DESCR
  NumberedTable<DescriptionRef, 200, 299> play_descriptions;
  NumberedTable<DescriptionRef, 200, 299> turn_descriptions;
  NumberedTable<DescriptionRef, 200, 299> push_descriptions;
  NumberedTable<DescriptionRef, 200, 299> pull_descriptions;
  NumberedTable<DescriptionRef, 200, 299> text_descriptions;
  NumberedTable<DescriptionRef, 1, message_count> messages;
  NumberedTable<DescriptionRef, 300, 399> creature_descriptions;
  DescriptionRef intro_description;

  NumberedTable<Line, 1, question_count> questions;
  NumberedTable<Line, 1, question_count> answers;

  std::array<Word, verb_count> verb_names{};
  std::int16_t last_verb = 105;
  std::array<Line, verb_count> verb_synonyms{};
  std::array<std::int16_t, index_count> verb_first_command{};
  std::array<std::int16_t, index_count> verb_last_command{};

  std::array<Word, 3> pronoun_cap{};
  std::array<Word, 3> pronoun_subject{};
  std::array<Word, 3> pronoun_object{};
  std::array<Word, 3> growl_verb{};
  std::array<Word, 3> scream_verb{};
  std::array<Word, 2> is_are{};
  std::array<Word, 2> it_them{};

  // --- player and score ---
  std::int16_t current_room = 0;
  std::int16_t start_room = 0;
  std::int16_t last_described_room = 1000;
  std::int16_t turn_count = 0;
  std::int16_t bonus_points = 0;
  std::int16_t treasure_room = 0;
  std::int16_t max_score = 0;
  std::int16_t status_score = 0;
  std::int16_t life_number = 1;
  std::int16_t max_lives = 0;
  std::int16_t resurrection_room = 0;
  std::int16_t times_saved = 0;
  std::int16_t times_restored = 0;
  bool player_dead = false;
  bool game_won = false;
  bool game_ended = false;
  std::int16_t carried_count = 0;
  std::int16_t worn_count = 0;
  bool verbose = true;
  bool first_visit = false;
  bool fresh_start = false;
  bool start_pending = true;
  std::array<bool, flag_count> flags{};
  std::array<std::int16_t, counter_count> counters{};
  std::array<std::int16_t, counter_count> variables{};

  // --- current input ---
  Line input_line;
  Line previous_input = " ";
  Line sentence;
  Word verb;
  Word noun_word;
  Word preposition;
  Word object_word;
  Word adjective_word;
  Word noun_adjective;
  Word object_adjective;
  Word last_noun_word;
  Word last_noun_adjective;
  Word name_word;
  Word typed_verb;
  Word previous_verb = " ";
  std::int16_t noun_number = 0;
  std::int16_t object_number = 0;
  std::int16_t name_number = 0;
  std::int16_t saved_name_number = 0;
  bool sentence_pending = false;
  bool more_sentences = false;
  bool compound_command = false;
  bool parse_failed = false;
  bool ambiguous = false;
  std::int16_t candidate_count = 0;
  struct Candidate {
    std::int16_t number = 0;
    Word adjective;
    Word name;
  };
  std::array<Candidate, 5> candidates{};  // entries 1..5 are candidates[0..4]

  // --- interface ---
  bool script_on = false;
  bool reading_command = false;
  bool echo_upper_case = true;
  bool firmware_video = false;
  bool room_words_enabled = true;
  std::int16_t lines_since_pause = 0;
  ColourSettings colours;

  // --- custom commands ---
  bool answer_correct = false;
  std::int16_t number_reply = 0;
  std::array<std::int16_t, 172> token_parameter_counts{};

  // --- convenience ---
  bool is_room(int n) const { return n >= 2 && n <= last_room; }
  bool is_noun(int n) const { return n >= 200 && n <= last_noun; }
  bool is_creature(int n) const { return n >= 300 && n <= last_creature; }
  Room& room(int n) { return rooms[n]; }
  const Room& room(int n) const { return rooms[n]; }
  Noun& noun(int n) { return nouns[n]; }
  const Noun& noun(int n) const { return nouns[n]; }
  Creature& creature(int n) { return creatures[n]; }
  const Creature& creature(int n) const { return creatures[n]; }
  // The player's room. current_room is always a room of the game: the
  // loader refuses a start room that is none, and every move, resurrection
  // and restore checks where it leads.
  Room& here() { return rooms[current_room]; }
  const Room& here() const { return rooms[current_room]; }
};

}  // namespace quel
