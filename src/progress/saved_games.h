#pragma once

#include <string>
#include <string_view>

namespace quel {

class Game;

void save_game(Game& game);
void restore_game(Game& game);
// RESTORE of the saved game of the name given (on the command line): no
// listing and no question. False, once the player has been told why, when
// it cannot be restored.
bool restore_named(Game& game, std::string_view typed_name);
// When the saves are kept where the player would not look (the game's own
// directory cannot be written), says where, the first time it is asked.
void tell_where_saves_are(Game& game);
bool list_saved_games(Game& game);
// Free space in K bytes of 1000 bytes: (free bytes + 500) / 1000.
double free_disk_space(Game& game);

}  // namespace quel
