#include "world/game_world.h"

namespace quel {

void GameWorld::clear() {
  rooms.fill(Room{});
  nouns.fill(Noun{});
  creatures.fill(Creature{});
  commands.fill(CustomCommand{});
  room_descriptions.fill({});
  special_descriptions.fill({});
  help_descriptions.fill({});
  for (NounTexts* table : {&play_descriptions, &turn_descriptions, &push_descriptions, &pull_descriptions,
                           &text_descriptions}) {
    table->fill({});
  }
  messages.fill({});
  creature_descriptions.fill({});
  intro_description = {};
  // Never consulted without custom commands; "no commands" is the safe reading.
  verb_first_command.fill(-1);
  verb_last_command.fill(-1);
}

namespace {

template <class Table>
DescriptionRef entry(const Table& table, int number) {
  return Table::holds(number) ? table[number] : DescriptionRef{};
}

}  // namespace

DescriptionRef GameWorld::text(TextKind kind, int number) const {
  switch (kind) {
    case TextKind::room_description: return entry(room_descriptions, number);
    case TextKind::special: return entry(special_descriptions, number);
    case TextKind::help:
    case TextKind::noun_description: return entry(help_descriptions, number);
    case TextKind::push: return entry(push_descriptions, number);
    case TextKind::pull: return entry(pull_descriptions, number);
    case TextKind::turn: return entry(turn_descriptions, number);
    case TextKind::play: return entry(play_descriptions, number);
    case TextKind::text: return entry(text_descriptions, number);
    case TextKind::message: return entry(messages, number);
    case TextKind::creature_description: return entry(creature_descriptions, number);
    case TextKind::intro: return intro_description;
  }
  return {};
}

}  // namespace quel
