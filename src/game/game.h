#pragma once

// One game being played: its state, its screen, its description file and
// the machine it runs on. Every part of the game is handed this by reference.

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "base/platform.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/printer.h"
#include "formats/description_file.h"
#include "world/game_state.h"

namespace quel {

// The names of the game's files, formed from the bare game name.
struct GameFiles {
  std::filesystem::path directory = ".";
  std::string game_path;               // the bare game name
  std::string game_identity;           // game_path + ".DAT"
  std::string title_file_name;         // game_path + ".TTL"
  std::string description_file_name;   // game_path + ".D$$"
  std::string instructions_file_name;  // game_path + ".INS"
  bool data_files_present = false;
  // Where SAVE and RESTORE keep the saved games, and SCRIPT its transcript:
  // the game's directory, unless the player program keeps them elsewhere
  // (--save-dir, the player's own data directory when the game's cannot be
  // written; the browser keeps the saves in its own storage).
  std::filesystem::path saves_directory;
  std::filesystem::path transcript_directory;
  // Set when they are kept where the player would not look for them: the
  // first SAVE, RESTORE or SCRIPT says where, once.
  bool saves_place_untold = false;
  void set_game(std::string_view bare_name);
  const std::filesystem::path& saves_place() const { return saves_directory.empty() ? directory : saves_directory; }
  const std::filesystem::path& transcript_place() const {
    return transcript_directory.empty() ? directory : transcript_directory;
  }
};

class Game {
 public:
  Game(ConsoleBackend& backend, Printer& printer, Platform& platform);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  GameState state;
  Console console;
  DescriptionFile descriptions;
  Platform& platform;
  GameFiles files;
  std::mt19937 random_engine;

  // A uniformly drawn integer from 0 to n - 1 (0 when n < 1).
  int random_below(int n);
  // Path of a file in the game's directory, found without regard to case.
  std::filesystem::path file(std::string_view name) const;
};

}  // namespace quel
