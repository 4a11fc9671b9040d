#pragma once

// Reading a game source (TOML) into a world ready to be written as a
// compiled game. Errors name the file, the line and the key.

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pack/author_check.h"
#include "writer/game_writer.h"

namespace quel::authoring {

// The message quotes the source with its control characters escaped.
struct SourceError : std::runtime_error {
  explicit SourceError(std::string_view message);
};

// Where the parts of a source stand, for what the author's check says about them.
struct SourceEntry {
  std::string where;  // "room cottage", "command[3]", "game"
  int line = 0;
  std::map<std::string, int> field_lines;
  std::vector<int> slot_lines;  // of a command: the line that gave each token slot
};

struct SourceMap {
  std::map<std::pair<EntryKind, int>, SourceEntry> entries;  // commands by their record numbers
  std::map<std::string, int> number_lines;  // the names of [numbers]
  std::set<std::string> numbers_used;
};

struct GameSource {
  std::string name;  // the game name, upper case, 1 to 8 characters
  World world;
  std::string file;
  SourceMap map;
};

// Throws SourceError ("FILE:LINE: KEY: what is wrong").
GameSource read_game_source(std::string_view text, const std::string& file_name);

}  // namespace quel::authoring
