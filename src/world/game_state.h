#pragma once

// Everything about one game being played: the world loaded from the game
// files, the player's progress, the words of the sentence in hand and the
// answers to the game's questions. Each part is a type of its own; a
// function that needs only one part takes only that part.

#include "world/current_input.h"
#include "world/game_world.h"
#include "world/player.h"

namespace quel {

struct GameState : GameWorld, Player, CurrentInput, CommandAnswers {
  Room& here() { return rooms[current_room]; }
  const Room& here() const { return rooms[current_room]; }
};

}  // namespace quel
