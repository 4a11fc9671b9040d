#pragma once

// The world as the game files give it: the records of rooms, nouns,
// creatures and commands, where their texts lie in the description file, the
// questions, the game's verb synonyms and the index of its commands. Play
// changes the records in place; everything else stays as loaded.

#include <array>
#include <cstdint>

#include "base/fixed_string.h"
#include "world/numbered_table.h"
#include "world/numbers.h"
#include "world/records.h"
#include "world/text_kinds.h"
#include "world/verbs.h"

namespace quel {

inline constexpr int question_count = 25;
inline constexpr int message_count = 250;

using RoomTable = NumberedTable<Room, location::first_room, location::last_possible_room>;
using NounTable = NumberedTable<Noun, location::first_noun, location::last_possible_noun>;
using CreatureTable = NumberedTable<Creature, location::first_creature, location::last_possible_creature>;
using RoomTexts = NumberedTable<DescriptionRef, location::first_room, location::last_possible_room>;
using NounTexts = NumberedTable<DescriptionRef, location::first_noun, location::last_possible_noun>;
using CreatureTexts = NumberedTable<DescriptionRef, location::first_creature, location::last_possible_creature>;

struct GameWorld {
  RoomTable rooms;
  NounTable nouns;
  CreatureTable creatures;
  NumberedTable<CustomCommand, 1, max_commands> commands;
  std::int16_t last_room = 0;
  std::int16_t last_noun = 0;
  std::int16_t last_creature = 0;
  std::int16_t command_count = 0;
  bool has_custom_commands = false;

  RoomTexts room_descriptions;
  RoomTexts special_descriptions;
  // Rooms: their help; nouns: their NOUN_DESCR.
  NumberedTable<DescriptionRef, location::first_room, location::last_possible_noun> help_descriptions;
  NounTexts play_descriptions;
  NounTexts turn_descriptions;
  NounTexts push_descriptions;
  NounTexts pull_descriptions;
  NounTexts text_descriptions;
  NumberedTable<DescriptionRef, 1, message_count> messages;
  CreatureTexts creature_descriptions;
  DescriptionRef intro_description;

  NumberedTable<Line, 1, question_count> questions;
  NumberedTable<Line, 1, question_count> answers;

  std::array<Line, verb_count> verb_synonyms{};
  // The commands listed under each index value: first..last, or -1 for none.
  std::array<std::int16_t, index_count> verb_first_command{};
  std::array<std::int16_t, index_count> verb_last_command{};

  bool is_room(int n) const { return n >= location::first_room && n <= last_room; }
  bool is_noun(int n) const { return n >= location::first_noun && n <= last_noun; }
  bool is_creature(int n) const { return n >= location::first_creature && n <= last_creature; }
  Room& room(int n) { return rooms[n]; }
  const Room& room(int n) const { return rooms[n]; }
  Noun& noun(int n) { return nouns[n]; }
  const Noun& noun(int n) const { return nouns[n]; }
  Creature& creature(int n) { return creatures[n]; }
  const Creature& creature(int n) const { return creatures[n]; }

  // Where the text of this kind and number lies; none (first 0) for a
  // number its table does not hold. Rooms' help and nouns' NOUN_DESCR share
  // one table, and there is one introduction whatever the number.
  DescriptionRef text(TextKind kind, int number) const;

  // Every record and text past the world's counts emptied, and the index of
  // the commands too when the world has no commands: what no world of these
  // counts holds. Loading fills everything else, so that nothing of an
  // earlier game shows through where this one has none.
  void clear_past_counts();
};

}  // namespace quel
