#include "parser/vocabulary.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void fill_verb_table(GameState& g) {}

std::string_view verb_name(Verb v) {
  return {};
}

bool is_verb_word(const GameState& g, std::string_view word) {
  return {};
}

bool is_direction_word(const GameState& g, std::string_view word) {
  return {};
}

bool is_noun_word(const GameState& g, std::string_view word) {
  return {};
}

bool is_creature_word(const GameState& g, std::string_view word) {
  return {};
}

bool is_noun_or_creature_word(const GameState& g, std::string_view word) {
  return {};
}

bool is_preposition(std::string_view word) {
  return {};
}

bool is_noise_word(std::string_view word) {
  return {};
}

bool needs_object(std::string_view word) {
  return {};
}

std::int16_t verb_number_of(const GameState& g, std::string_view word) {
  return {};
}

bool list_contains_word(std::string_view list, std::string_view word) {
  return {};
}

bool answers_to(const Noun& noun, std::string_view word) {
  return {};
}

bool answers_to(const Creature& creature, std::string_view word) {
  return {};
}

bool normalise_verb(GameState& g, WordList& words) {
  return {};
}

}  // namespace quel
