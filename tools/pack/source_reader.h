#pragma once

// Reading a game source (TOML) into a world ready to be written as a
// compiled game. Errors name the file, the line and the key.

#include <stdexcept>
#include <string>
#include <string_view>

#include "writer/game_writer.h"

namespace quel::authoring {

// The message quotes the source with its control characters escaped.
struct SourceError : std::runtime_error {
  explicit SourceError(std::string_view message);
};

struct GameSource {
  std::string name;  // the game name, upper case, 1 to 8 characters
  World world;
};

// Throws SourceError ("FILE:LINE: KEY: what is wrong").
GameSource read_game_source(std::string_view text, const std::string& file_name);

}  // namespace quel::authoring
