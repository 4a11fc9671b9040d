#pragma once

// The line the player typed, the sentence taken off it, its words and the
// things they name, as the parser leaves them for the turn.

#include <array>
#include <cstdint>

#include "base/fixed_string.h"

namespace quel {

inline constexpr int candidate_count_kept = 5;

struct CurrentInput {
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
  // The player said no when QUIT asked: the sentence ends no game.
  bool quit_declined = false;
  bool ambiguous = false;
  std::int16_t candidate_count = 0;
  struct Candidate {
    std::int16_t number = 0;
    Word adjective;
    Word name;
  };
  std::array<Candidate, candidate_count_kept> candidates{};  // entries 1..5 are candidates[0..4]
};

// The player's last answers to the questions of the game's commands.
struct CommandAnswers {
  bool answer_correct = false;
  std::int16_t number_reply = 0;
};

}  // namespace quel
