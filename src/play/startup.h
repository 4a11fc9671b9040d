#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace quel {

class Game;
struct GameState;

// What the player program asks of the start beside the game's own words.
struct StartOptions {
  // Where saved games and the transcript go (made already); empty: the game's directory.
  std::filesystem::path save_directory;
  // The player's own data directory for games ($XDG_DATA_HOME/quel), where
  // the saves go when the game's directory cannot be written; empty: none.
  std::filesystem::path data_directory;
  // The saved game to begin with, as RESTORE with that name would.
  std::string restore_name;
  // Typing is echoed as typed, as the option L asks (plain lines at a terminal).
  bool echo_as_typed = false;
  // A player at a terminal is offered the game kept when it was stopped.
  bool offer_resume = false;
};

// Everything from the command line to the first room. False when the
// program must stop after the usage text: exit code 0. A game that is not
// there (a missing directory, no description file, a directory of several
// games) throws GameFileError, naming what was looked for, once the player
// has been told on the screen: exit code 1, as for a damaged game.
bool start_up(Game& game, std::span<const std::string> arguments, const StartOptions& options = {});
// The game from its beginning, as the start shows it once the command line
// has named it: the title, the world read anew, the introduction, the offer
// of the instructions and the first room. RESTART begins again here.
void start_afresh(Game& game);
bool parse_command_line(Game& game, std::span<const std::string> arguments);
// The game named by the argument: a directory and a name, the name of one
// of the game's files, or a directory that holds one game.
void locate_game_files(Game& game, std::string game_argument);
bool file_exists(const Game& game, std::string_view name);
// Setting up the state, which shows nothing: the world read from the game's
// files, a world the player can play, in the state a game begins with; the
// description file opened for the rest of the game.
void load_game(Game& game);
// The state a game begins with once its world is read: a fresh start
// pending, no room described, no line to repeat, no bonus points.
void begin_play(GameState& g);
// The game's introduction, if it has one, on a clear screen, then the pause.
void show_introduction(Game& game);
void show_title(Game& game);
void offer_instructions(Game& game);
void print_centred(Game& game, std::string_view text);

}  // namespace quel
