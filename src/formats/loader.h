#pragma once

// Loading a compiled game: the .DA1 text file and the .DA2 to .DA5 record
// files into the game state.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"
#include "world/game_state.h"

namespace quel {

class DescriptionFile;

// Gives a game file by its extension (".DA1" ... ".DA5"), from the disk or
// as bytes in memory; empty when the file is missing.
using GameFileSource = std::function<std::optional<FileReader>(std::string_view extension)>;

// Resets the play state and fills the world from the game files. Throws
// GameFileError, naming the file and what is wrong, for a missing or damaged
// file; nothing is read outside the bytes given.
void read_world(GameState& g, const GameFileSource& files);
// The same, naming the files in messages as game_name + extension.
void read_world(GameState& g, const GameFileSource& files, std::string_view game_name);

// read_world, and the world must be one the player can play: its start
// room is a room of the game. The player's loading and everything that
// plays a loaded world go through here; the tools, which also read damaged
// games to report on them, use read_world alone.
void read_world_to_play(GameState& g, const GameFileSource& files, std::string_view game_name = "");

// The game files of the game named game_name in the directory, found
// without regard to case, each read a piece at a time. A file larger than
// any game can need is refused without being read.
GameFileSource game_files_in(const std::filesystem::path& directory, std::string_view game_name);

// Opens the game's description file for the rest of the game; throws
// GameFileError when it is missing, cannot be read or is larger than any
// game can need.
void open_description_file(DescriptionFile& descriptions, const std::filesystem::path& directory,
                           std::string_view file_name);

}  // namespace quel
