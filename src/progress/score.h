#pragma once

#include <cstdint>

#include "console/console.h"

namespace quel {

class Game;
struct GameState;

std::int16_t compute_score(const GameState& g);
// Row 1 as it stands: the room's name, the score and the moves.
StatusLine status_line(const GameState& g);
void show_final_score(Game& game);
void die_and_resurrect(Game& game);
// True when the player confirms that the game ends.
bool confirm_quit(Game& game);

}  // namespace quel
