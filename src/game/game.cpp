/*
 * Gives a game its file names, its seeded random numbers and paths inside its own directory.
 */
#include "game/game.h"

#include "base/files.h"

namespace quel {

void GameFiles::set_game(std::string_view bare_name) {
  game_path = std::string(bare_name);
  game_identity = game_path + ".DAT";
  title_file_name = game_path + ".TTL";
  description_file_name = game_path + ".D$$";
  instructions_file_name = game_path + ".INS";
}

Game::Game(ConsoleBackend& backend, Printer& printer, Platform& platform_)
    : console(backend, printer), platform(platform_), random_engine(platform_.clock_seed()) {}

int Game::random_below(int n) {
  // The distribution needs a range that is not empty, so an n below 1 answers 0 without drawing.
  if (n < 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(random_engine);
}

std::filesystem::path Game::file(std::string_view name) const { return file_path(files.directory, name); }

}  // namespace quel
