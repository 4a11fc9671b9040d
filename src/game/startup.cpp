/*
 * Each function that returns a bool answers false whatever it is given, and the printing ones
 * write nothing, so start_up reports false to its caller and leaves the game unchanged.
 */
#include "game/startup.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

bool start_up(Game& game, std::span<const std::string> arguments) {
  return {};
}

bool parse_command_line(Game& game, std::span<const std::string> arguments) {
  return {};
}

bool locate_game_files(Game& game, std::string game_argument) {
  return {};
}

bool file_exists(const Game& game, std::string_view name) {
  return {};
}

void show_title(Game& game) {}

void offer_instructions(Game& game) {}

void print_centred(Game& game, std::string_view text) {}

}  // namespace quel
