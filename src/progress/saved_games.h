#pragma once

#include <string>

namespace quel {

class Game;

void save_game(Game& game);
void restore_game(Game& game);
bool list_saved_games(Game& game);
// Free space in K bytes of 1000 bytes: (free bytes + 500) / 1000.
double free_disk_space(Game& game);

}  // namespace quel
