#pragma once

#include <cstdint>

namespace quel {

class Game;
struct GameState;

std::int16_t compute_score(const GameState& g);
void show_final_score(Game& game);
void die_and_resurrect(Game& game);
void confirm_quit(Game& game);

}  // namespace quel
