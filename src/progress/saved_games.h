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
// The game kept when the player was cut off (the terminal went away), to
// be resumed at the next start: GAME.AUTOSAVE beside the saves, in the
// saved-game format, written whole or not at all. RESTORE never lists it.
// Read back as the next start would read it and flushed to the disk, when the
// player is told that it was kept; only written whole when it is kept
// quietly after every line (a file that would not restore is then simply
// not offered, and the next line writes it again).
enum class KeptCheck { read_back, written_whole };
bool save_for_resuming(Game& game, KeptCheck check = KeptCheck::read_back);
// There is one, and it would restore into this game.
bool can_resume(const Game& game);
// Puts it back and shows the room, as RESTORE does, but counts no restore:
// the play goes on. False when there is none to put back.
bool resume_game(Game& game);
void forget_resumable_game(const Game& game);
// Free space in K bytes of 1000 bytes: (free bytes + 500) / 1000.
double free_disk_space(Game& game);

}  // namespace quel
