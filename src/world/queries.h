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

// Whether thing is holder itself or lies inside it, at any depth.
bool lies_within(const GameState& g, int thing, int holder);
// Whether putting object at destination would leave it inside itself,
// directly or through what it holds.
bool would_hold_itself(const GameState& g, int object, int destination);
// Puts a noun or creature at a location value, keeping the contents counts
// of the nouns' holders right (creatures are not counted). Every change of a
// location during play goes through here: a move that would leave a thing
// inside itself does not happen, and the result is false, as for a number
// that is no noun or creature.
bool move_thing(GameState& g, int object, int destination);

}  // namespace quel
