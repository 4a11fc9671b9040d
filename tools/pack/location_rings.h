#pragma once

// Things that hold each other in a ring: a box inside the coin that lies in
// the box, or a noun inside itself. The player could never take them out,
// and a saved game of them could not be restored.

#include <functional>
#include <string>
#include <vector>

#include "world/game_state.h"

namespace quel::authoring {

// Each ring of locations among the nouns and creatures, as the numbers of its
// members, lowest first and then in the order each lies in the next; the
// rings in the order of their lowest members.
std::vector<std::vector<int>> location_rings(const GameState& g);

// "A lies in B, which lies in A" (or "A lies in itself"), each member named.
std::string ring_text(const std::vector<int>& ring, const std::function<std::string(int)>& name);

}  // namespace quel::authoring
