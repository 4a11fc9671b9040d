/*
 * Resets the unused ends of the world's tables and looks up a text by its kind and number. Both
 * parts make an entry without contents read as a default value.
 */
#include "world/game_world.h"

#include <algorithm>

namespace quel {

// Needs the final counts, since each table is cleared from the entry after its last used one.
void GameWorld::clear_past_counts() {
  const int after_rooms = last_room + 1;
  const int after_nouns = last_noun + 1;
  const int after_creatures = last_creature + 1;
  rooms.fill_from(after_rooms, Room{});
  room_descriptions.fill_from(after_rooms, {});
  special_descriptions.fill_from(after_rooms, {});
  // Rooms and nouns share the help table: the rooms past the last one, then
  // the nouns past theirs.
  for (int n = std::max(after_rooms, int{location::first_room}); n < location::first_noun; ++n) {
    help_descriptions[n] = {};
  }
  help_descriptions.fill_from(std::max(after_nouns, int{location::first_noun}), {});
  nouns.fill_from(after_nouns, Noun{});
  for (NounTexts* table : {&play_descriptions, &turn_descriptions, &push_descriptions, &pull_descriptions,
                           &text_descriptions}) {
    table->fill_from(after_nouns, {});
  }
  creatures.fill_from(after_creatures, Creature{});
  creature_descriptions.fill_from(after_creatures, {});
  // With 7 commands, clearing starts at entry 8; without custom commands it starts at 1, whatever
  // command_count says.
  commands.fill_from(has_custom_commands ? command_count + 1 : 1, CustomCommand{});
  if (!has_custom_commands) {
    // Never consulted without custom commands; "no commands" is the safe reading.
    verb_first_command.fill(-1);
    verb_last_command.fill(-1);
  }
}

namespace {

template <class Table>
DescriptionRef entry(const Table& table, int number) {
  // A number outside the table gives an empty reference, so callers of text() need no range check
  // of their own.
  return Table::holds(number) ? table[number] : DescriptionRef{};
}

}  // namespace

DescriptionRef GameWorld::text(TextKind kind, int number) const {
  switch (kind) {
    case TextKind::room_description: return entry(room_descriptions, number);
    case TextKind::special: return entry(special_descriptions, number);
    // Help and noun descriptions share one table, as room and noun numbers do not overlap.
    case TextKind::help:
    case TextKind::noun_description: return entry(help_descriptions, number);
    case TextKind::push: return entry(push_descriptions, number);
    case TextKind::pull: return entry(pull_descriptions, number);
    case TextKind::turn: return entry(turn_descriptions, number);
    case TextKind::play: return entry(play_descriptions, number);
    case TextKind::text: return entry(text_descriptions, number);
    case TextKind::message: return entry(messages, number);
    case TextKind::creature_description: return entry(creature_descriptions, number);
    // There is only one intro, so the number is ignored.
    case TextKind::intro: return intro_description;
  }
  return {};
}

}  // namespace quel
