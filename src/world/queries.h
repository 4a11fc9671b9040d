#pragma once

// World queries that nearly every part of the game asks: where a thing can be
// seen from, whether it is within the player's reach, what the player carries.

#include <cstdint>

#include "base/wrap16.h"
#include "world/game_state.h"

namespace quel {

std::int16_t visible_location(const GameState& g, int object);
bool is_present(const GameState& g, int object);
std::int16_t top_location(const GameState& g, int object);
std::int16_t carried_weight(const GameState& g);
std::int16_t carried_size(const GameState& g);
void adjust_contents_count(GameState& g, int location, int delta);
Word adjective_of(const GameState& g, int object);

// The location field of a noun or creature; 0 for any other number.
std::int16_t direct_location(const GameState& g, int object);

}  // namespace quel
