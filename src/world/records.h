/*
 * Gives the plain records that the world's numbered tables hold, each starting zeroed or empty. A
 * noun's location is the number of its holder or one of the special values, and the holder's
 * contents_count tallies the nouns directly in it. The two must change together, which is why
 * moves go through move_thing instead of setting location alone.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/fixed_string.h"
#include "world/exits.h"
#include "world/numbers.h"

namespace quel {

// Where a text lives in the description file; it exists only when first > 0.
struct DescriptionRef {
  std::int16_t first = 0;
  std::int16_t count = 0;
  bool exists() const { return first > 0; }
};

struct Room {
  RoomName name;
  Word magic_verb;
  Line magic_words;
  std::array<std::int16_t, exit_count> exits{};  // by exit_slot
  std::int16_t special_destination = 0;
  bool visited = false;
  std::int16_t special_key = 0;
  bool has_door = false;
  std::int16_t contents_count = 0;
  std::int16_t points = 0;
  std::int16_t light = 0;
  bool ends_game = false;
  bool wins_game = false;
  bool kills_player = false;

  std::int16_t& exit(Exit e) { return exits[exit_slot(e)]; }
  std::int16_t exit(Exit e) const { return exits[exit_slot(e)]; }
};

struct Noun {
  Word name;
  Line short_description;
  // A single space here stands for no adjective: adjective_of turns it into an empty word.
  Word adjective;
  bool is_plural = false;
  Word position;
  bool is_reference = false;
  std::int16_t placed_relative_to = 0;
  bool has_synonyms = false;
  Line synonyms;
  std::int16_t location = 0;
  std::int16_t weight = 0;
  std::int16_t size = 0;
  std::int16_t key = 0;
  bool pushable = false;
  bool pullable = false;
  bool turnable = false;
  bool playable = false;
  bool readable = false;
  bool is_on = false;
  bool closable = false;
  // While this is false, visible_location stops at this noun, so what lies inside does not count
  // as present even when the noun itself does.
  bool is_open = false;
  bool lockable = false;
  bool is_locked = false;
  bool edible = false;
  bool wearable = false;
  bool drinkable = false;
  bool poisonous = false;
  bool movable = false;
  bool is_light = false;
  bool can_shoot = false;
  std::int16_t shots = 0;
  std::int16_t points = 0;
  std::int16_t contents_count = 0;
  bool wins_game_when_taken = false;
};

struct Creature {
  Word name;
  Line short_description;
  Word adjective;
  bool has_synonyms = false;
  Line synonyms;
  bool follows_player = false;
  std::int16_t location = 0;
  std::int16_t weapon = 0;
  bool is_hostile = false;
  std::int16_t points = 0;
  // Counts nouns only: move_thing changes a creature's location without touching its holder's
  // count.
  std::int16_t contents_count = 0;
  std::int16_t provocations = 0;
  std::int16_t provocation_limit = 0;
  std::int16_t patience = 0;
  std::int16_t hostile_turns = 0;
  std::uint8_t gender = 0;  // 0 thing, 1 female, 2 male
};

// Operands use up slots as well: a SEND with its two operands fills three of the thirty.
inline constexpr int token_slot_count = 30;

struct CustomCommand {
  std::int16_t verb_number = 0;
  Word verb_word;
  Word noun_word;
  Word object_word;
  std::array<std::int16_t, token_slot_count> tokens{};  // slots 1..30 are tokens[0..29]
};

}  // namespace quel
