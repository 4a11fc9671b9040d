#pragma once

// The largest game there can be (198 rooms, 100 nouns, 100 creatures, 400
// commands), every field filled with values that differ from field to field
// and record to record: negative numbers, both truth values, texts of every
// length up to the full one, description lines with every byte value.

#include <string>
#include <vector>

#include "writer/game_writer.h"

namespace quel::testing {

extern const std::vector<std::string> room_kinds;
extern const std::vector<std::string> noun_kinds;

authoring::World largest_world(unsigned seed = 7);

}  // namespace quel::testing
