#pragma once

// Guards for tests that move things about: the contents counts that the game
// keeps for every holder must always equal what the nouns' locations say.

#include <gtest/gtest.h>

#include <string>

#include "world/game_state.h"

namespace quel::testing {

// One line per holder whose stored count differs from a recount of the
// nouns located directly in it ("room 3: stored 2, counted 1"); empty when
// every count agrees. Holders: the hands (1), the body (1000), the rooms,
// nouns and creatures in use.
std::string contents_count_differences(const GameState& g);

// For EXPECT_TRUE / ASSERT_TRUE: fails with the differences listed.
::testing::AssertionResult contents_counts_match(const GameState& g);

// Sets every stored count from the locations, as a compiled game starts.
void recount_contents(GameState& g);

}  // namespace quel::testing
