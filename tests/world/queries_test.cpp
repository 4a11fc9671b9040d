/*
 * Checks fixed-length text, sixteen-bit wrapping and the queries that follow a thing's location.
 * The world tests share one small game that SetUp builds afresh for each of them, with things
 * nested in things. A location is a plain number: a room, the thing that holds it, 1 for carried
 * or 1000 for worn.
 */
#include "world/queries.h"

#include <gtest/gtest.h>

#include "base/fixed_string.h"

namespace quel {
namespace {

TEST(FixedString, KeepsTheFirstCharactersOfALongerText) {
  // Of the 26 letters the word keeps 22, A to V; the rest are dropped without an error.
  Word word = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_EQ(word.view(), "ABCDEFGHIJKLMNOPQRSTUV");
  Line line = std::string(100, 'x');
  EXPECT_EQ(line.size(), 80u);
  // Copying from a longer fixed string to a shorter one cuts in the same way.
  FixedString<3> short_text = word;
  EXPECT_EQ(short_text, "ABC");
}

TEST(SixteenBitNumbers, WrapAround) {
  EXPECT_EQ(wrap16(32767 + 1), -32768);
  EXPECT_EQ(wrap16(-32768 - 1), 32767);
}

class WorldQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    g.last_room = 5;
    g.last_noun = 204;
    g.last_creature = 300;
    g.current_room = 5;
    place(200, 5);    // box in the room, closed
    place(201, 200);  // coin in the box
    place(202, 1);    // bag carried, closed
    place(203, 202);  // stone in the bag
    place(204, 1000); // coat worn
    // Weights run from 1 for the box to 5 for the coat, so a wrong total shows which thing was
    // counted.
    for (int n = 200; n <= 204; ++n) {
      g.noun(n).weight = static_cast<std::int16_t>(n - 199);
      g.noun(n).size = 10;
    }
  }
  void place(int noun, int where) { g.noun(noun).location = static_cast<std::int16_t>(where); }
  GameState g;
};

TEST_F(WorldQueries, ClosedContainersHideTheirContents) {
  EXPECT_FALSE(is_present(g, 201));
  EXPECT_TRUE(is_present(g, 200));
  g.noun(200).is_open = true;
  EXPECT_TRUE(is_present(g, 201));
  // The coin's own location is 200; the query climbs through the open box to room 5.
  EXPECT_EQ(visible_location(g, 201), 5);
}

TEST_F(WorldQueries, CarriedTotalsCountClosedBagsButNotClothing) {
  EXPECT_FALSE(is_present(g, 203));
  EXPECT_TRUE(is_present(g, 204));
  EXPECT_EQ(top_location(g, 203), location::carried);
  // The bag weighs 3 and the stone in it 4, though the bag is closed; the worn coat's 5 is left
  // out.
  EXPECT_EQ(carried_weight(g), 3 + 4);
  EXPECT_EQ(carried_size(g), 20);
}

TEST_F(WorldQueries, ContentsCountsIgnoreLocationsOutsideTheGame) {
  adjust_contents_count(g, 0, 1);
  // 250 lies past the last noun, 204, so this call must change nothing.
  adjust_contents_count(g, 250, 1);
  adjust_contents_count(g, 1, 1);
  adjust_contents_count(g, 1000, -1);
  adjust_contents_count(g, 300, 2);
  EXPECT_EQ(g.carried_count, 1);
  EXPECT_EQ(g.worn_count, -1);
  EXPECT_EQ(g.creature(300).contents_count, 2);
}

TEST_F(WorldQueries, AdjectivesAreLowerCaseAndOnlyForThings) {
  g.noun(200).adjective = "RED";
  g.noun(201).adjective = " ";
  EXPECT_EQ(adjective_of(g, 200), "red");
  EXPECT_EQ(adjective_of(g, 201), "");
  EXPECT_EQ(adjective_of(g, 3), "");
  EXPECT_EQ(adjective_of(g, 1000), "");
}

}  // namespace
}  // namespace quel
