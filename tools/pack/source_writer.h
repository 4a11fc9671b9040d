#pragma once

// Turning a compiled game back into a game source, and checking a compiled
// game for inconsistencies.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "writer/game_writer.h"

namespace quel::authoring {

// Reads a compiled game (the .DA1 to .DA5 files, the description file and
// the title and instructions when there are any) into a world. Throws
// GameFileError for a missing or damaged file.
World read_compiled_game(const std::filesystem::path& dir, std::string_view name);

// The game source that packs into the same files.
std::string write_game_source(const World& world, std::string_view name);

// What is inconsistent in a compiled game, one line each; empty when nothing.
std::vector<std::string> check_compiled_game(const std::filesystem::path& dir, std::string_view name);

}  // namespace quel::authoring
