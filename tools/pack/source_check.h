#pragma once

// The author's check in words: each probable mistake with its place.

#include <string>
#include <vector>

#include "pack/source_reader.h"
#include "writer/game_writer.h"

namespace quel::authoring {

// "FILE:LINE: warning: KEY: what", in the order of the lines: the findings
// of the author's check, and the names of [numbers] that nothing uses.
std::vector<std::string> source_warnings(const GameSource& source);

// "warning: room 14 (Boathouse): what", for a compiled game.
std::vector<std::string> compiled_game_warnings(const World& world);

}  // namespace quel::authoring
