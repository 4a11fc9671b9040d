#pragma once

// Reading what the player saw in an end-to-end test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "writer/game_writer.h"

namespace quel::testing {

// Every piece occurs in the transcript, each after the one before.
::testing::AssertionResult in_order(const std::string& transcript, const std::vector<std::string>& pieces);

int occurrences(const std::string& text, std::string_view piece);

// Writes the world (its contents counts worked out) as the game NAME in a
// fresh directory, plays it through the plain front end with the input, and
// returns the transcript; a time-out or an exit code other than 0 fails the test.
std::string play_world(authoring::World& world, std::string_view name, const std::string& input);

}  // namespace quel::testing
