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

}  // namespace quel
