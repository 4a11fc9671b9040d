/*
 * Checks how the player changes rooms, either by a direction verb that reads an exit of the
 * current room or by a special move that reads the room's special destination. Ordinary walking
 * can be stopped by a hostile creature, while the special move is not. Both take followers along,
 * but they differ in how they treat the visited mark of the room entered. Tests set exits and
 * creatures directly and then compare current_room.
 */
#include "verbs/movement.h"

#include <gtest/gtest.h>

#include "verbs/verb_world.h"

namespace quel::testing {
namespace {

class Walking : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rooms 2 to 30 exist, which makes 31 the first number past the end for the exit tests.
    for (int r = 2; r <= 30; ++r) w.room(r);
    w.state.current_room = 2;
  }
  VerbWorld w;
};

TEST_F(Walking, EachDirectionFollowsItsOwnExit) {
  // Exits are stored NORTH SOUTH EAST WEST NORTHEAST NORTHWEST SOUTHEAST
  // SOUTHWEST UP DOWN ENTER EXIT; the verbs list the diagonals in another order.
  const struct {
    const char* direction;
    int destination;
  } cases[] = {{"NORTH", 10},     {"SOUTH", 11},     {"EAST", 12},      {"WEST", 13},
               {"NORTHEAST", 14}, {"NORTHWEST", 15}, {"SOUTHEAST", 16}, {"SOUTHWEST", 17},
               {"UP", 18},        {"DOWN", 19},      {"ENTER", 20},     {"EXIT", 21}};
  // Slot i leads to room 10 + i, so the room reached tells which slot was read: NORTHEAST is slot
  // 4 and must arrive in 14.
  for (int i = 0; i < exit_count; ++i) w.state.room(2).exits[i] = static_cast<std::int16_t>(10 + i);
  for (const auto& c : cases) {
    // The previous direction moved the player away from the room whose exits are set.
    w.state.current_room = 2;
    EXPECT_EQ(w.say(c.direction), "") << c.direction;
    EXPECT_EQ(w.state.current_room, c.destination) << c.direction;
  }
}

// An exit value of 0, 1, 1000 or 31 names no room and is treated as no exit. ENTER and EXIT have
// wording of their own. SPECIAL has no slot, so it is refused although all the exits lead to room
// 3.
TEST_F(Walking, ExitsThatLeadNowhereGetTheNoExitReplies) {
  const struct {
    const char* direction;
    int exit;
    const char* reply;
  } cases[] = {
      {"NORTH", 0, "You can't go north from here!\n"},
      {"SOUTHWEST", 1, "You can't go southwest from here!\n"},
      {"UP", 1000, "You can't go up from here!\n"},
      {"DOWN", 31, "You can't go down from here!\n"},  // beyond the last room
      {"ENTER", 0, "There's nothing to enter here!\n"},
      {"EXIT", 0, "Exiting doesn't seem appropriate just now.\n"},
      {"SPECIAL", 0, "You can't go special from here!\n"},
  };
  const char* record_order[] = {"NORTH",     "SOUTH",     "EAST", "WEST", "NORTHEAST", "NORTHWEST",
                                "SOUTHEAST", "SOUTHWEST", "UP",   "DOWN", "ENTER",     "EXIT"};
  for (const auto& c : cases) {
    // The other exits stay usable, so reading the wrong slot would carry the player to room 3 and
    // fail the test.
    w.state.room(2).exits.fill(3);
    for (int i = 0; i < exit_count; ++i) {
      // Wrapping one side in a string_view compares the text, where two plain char pointers would
      // compare addresses.
      if (std::string_view(record_order[i]) == c.direction) w.state.room(2).exits[i] = c.exit;
    }
    w.state.current_room = 2;
    EXPECT_EQ(w.say(c.direction), c.reply) << c.direction << " " << c.exit;
    EXPECT_EQ(w.state.current_room, 2);
  }
}

// Of the troll at 300 and the goblin at 301 the goblin is named. The puppy and the dragon have
// higher numbers but do not count, one being friendly and the other in another room.
TEST_F(Walking, TheHighestNumberedHostileCreatureBlocksInALitRoom) {
  w.state.room(2).exits[0] = 3;
  w.creature(300, "TROLL", 2).is_hostile = true;
  w.creature(301, "GOBLIN", 2).is_hostile = true;
  w.creature(302, "PUPPY", 2);                        // friendly
  w.creature(303, "DRAGON", 4).is_hostile = true;     // elsewhere
  EXPECT_EQ(w.say("NORTH"), "The goblin blocks your way and will not let you leave!\n");
  EXPECT_EQ(w.state.current_room, 2);

  w.state.creature(301).location = 0;  // gone from the game
  // The troll is still in the room, so the way is free only once it is friendly as well.
  w.state.creature(300).is_hostile = false;
  w.say("NORTH");
  EXPECT_EQ(w.state.current_room, 3);
}

TEST_F(Walking, InTheDarkNoCreatureBlocks) {
  w.state.room(2).exits[0] = 3;
  w.state.room(2).light = 1;  // needs a working lamp, and there is none
  w.creature(300, "TROLL", 2).is_hostile = true;
  EXPECT_EQ(w.say("NORTH"), "");
  EXPECT_EQ(w.state.current_room, 3);
}

// A creature moves along only if it both follows the player and stands in the room being left, so
// the cat and the cow stay put.
TEST_F(Walking, FollowersInTheRoomLeftComeAlong) {
  w.state.room(2).exits[2] = 3;
  w.creature(300, "DOG", 2).follows_player = true;
  w.creature(301, "CAT", 4).follows_player = true;
  w.creature(302, "COW", 2);
  // A location may also be a creature's number. The bone's stays 300 while the dog itself moves to
  // room 3.
  w.noun(200, "BONE", 300);  // held by the dog: a creature's count stays as it is
  w.say("EAST");
  EXPECT_EQ(w.state.current_room, 3);
  EXPECT_EQ(w.state.creature(300).location, 3);
  EXPECT_EQ(w.state.creature(301).location, 4);
  EXPECT_EQ(w.state.creature(302).location, 2);
  EXPECT_TRUE(contents_counts_match(w.state));
}

// Unlike the special move, walking does not clear the mark.
TEST_F(Walking, TheDestinationKeepsItsVisitedMark) {
  w.state.room(2).exits[0] = 3;
  w.state.room(3).visited = true;
  w.say("NORTH");
  EXPECT_TRUE(w.state.room(3).visited);
}

class SpecialMoves : public Walking {};

// The fifth word is the verb as typed, here "xyzzy". The mark on room 7 is set first so that its
// clearing can be seen, and the troll neither stops the move nor follows.
TEST_F(SpecialMoves, MagicWordTakesThePlayerToTheSpecialDestination) {
  w.state.room(2).special_destination = 7;
  w.state.room(7).visited = true;
  w.creature(300, "DOG", 2).follows_player = true;
  w.creature(301, "TROLL", 2).is_hostile = true;  // no blocker test here
  EXPECT_EQ(w.say("MAGIC_WORD", "", "", "", "xyzzy"), "");
  EXPECT_EQ(w.state.current_room, 7);
  EXPECT_FALSE(w.state.room(7).visited);
  EXPECT_EQ(w.state.creature(300).location, 7);
  EXPECT_EQ(w.state.creature(301).location, 2);
}

// The typed word is trimmed and put in capitals, in the reply and in the state: " plugh" becomes
// "PLUGH".
TEST_F(SpecialMoves, MagicWordWithoutEffectQuotesTheWordTyped) {
  const std::string reply = "\"PLUGH\" is a great word, but it doesn't seems to have any effect here.\n";
  EXPECT_EQ(w.say("MAGIC_WORD", "", "", "", " plugh"), reply);  // no destination
  EXPECT_EQ(w.state.typed_verb, "PLUGH");

  w.state.room(2).special_destination = 7;
  // With a key noun set, the destination is reached by handling that noun, and the magic word
  // alone has no effect.
  w.state.room(2).special_key = 200;  // the move belongs to a noun here
  EXPECT_EQ(w.say("MAGIC_WORD", "", "", "", "plugh"), reply);
  EXPECT_EQ(w.state.current_room, 2);
}

// Rooms run from 2 to 30 here, so both 0 and 250 must be ignored without changing current_room.
TEST_F(SpecialMoves, ADestinationOutsideTheGameLeavesThePlayerWhereTheyAre) {
  special_move(w.game, 0);
  special_move(w.game, 250);
  EXPECT_EQ(w.state.current_room, 2);
}

}  // namespace
}  // namespace quel::testing
