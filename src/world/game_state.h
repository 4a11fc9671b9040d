#pragma once

// Everything about one game being played: the world loaded from the game
// files, the player's progress, the words of the sentence in hand and the
// answers to the game's questions. Each part is a type of its own; a
// function that needs only one part takes only that part.

#include <cstdint>

#include "world/current_input.h"
#include "world/game_world.h"
#include "world/player.h"

namespace quel {

// The five colour settings of the screen.
struct ColourSettings {
  int text_colour = 3;
  int background_colour = 0;
  int input_colour = 14;
  int status_colour = 4;
  int status_background = 7;
};

struct InterfaceSettings {
  bool script_on = false;
  bool reading_command = false;
  bool echo_upper_case = true;
  std::int16_t lines_since_pause = 0;
  ColourSettings colours;
};

struct GameState : GameWorld, Player, CurrentInput, CommandAnswers, InterfaceSettings {
  Room& here() { return rooms[current_room]; }
  const Room& here() const { return rooms[current_room]; }
};

}  // namespace quel
