#pragma once

// What is probably a mistake in a game, though the game can be played:
// rooms nothing leads to, things that start nowhere and never come into
// play, texts, questions and flags that no command uses, command words that
// name nothing, a treasure room where nothing is a treasure.

#include <string>
#include <vector>

#include "writer/game_writer.h"

namespace quel::authoring {

// The part of a game a finding is about.
enum class EntryKind { game, room, noun, creature, message, question, command };

struct Place {
  EntryKind kind = EntryKind::game;
  int number = 0;     // of the room, noun, creature, message or question; a command's record
  std::string field;  // "location", "noun", "tokens", "treasure_room"; empty for the whole entry
  int slot = -1;      // a command's token slot, when the finding is about one
};

struct Finding {
  Place place;
  std::string text;
};

std::vector<Finding> probable_mistakes(const World& world);

}  // namespace quel::authoring
