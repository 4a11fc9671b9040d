/*
 * Checks OPEN, CLOSE, LOCK and UNLOCK on a lockable chest, on doors that exist merely as a flag of
 * the room, and on ALL. Tests set the open and locked flags directly, say a sentence, then compare
 * the reply and the flags afterwards. Several tables rest on the order in which the verbs make
 * their checks, so a changed order shows up as a different reply. State carries over from one
 * sentence to the next unless a test resets it.
 */
#include "verbs/doors.h"

#include <gtest/gtest.h>

#include "verbs/verb_world.h"

namespace quel::testing {
namespace {

// The key and the nail both start in the hands, so a failure with the nail means a tool that does
// not fit, not one that is out of reach.
class Locks : public ::testing::Test {
 protected:
  void SetUp() override {
    w.room(2, "Vault");
    w.room(3, "Yard");
    Noun& chest = w.noun(200, "CHEST", 2, "OAK");
    chest.closable = true;
    chest.lockable = true;
    // Holds the noun number of the fitting key, so it must agree with the number given to KEY
    // below.
    chest.key = 201;
    w.noun(201, "KEY", 1, "IRON");
    w.noun(202, "NAIL", 1);
  }
  Noun& chest() { return w.state.noun(200); }
  // Writes the flags without going through the verbs, which allows states such as open and locked
  // together that LOCK itself refuses to make.
  void set_chest(bool open, bool locked) {
    chest().is_open = open;
    chest().is_locked = locked;
  }
  VerbWorld w;
};

// With no door noun in the room, DOOR and DOORS are answered from has_door alone. Four verbs, two
// words and two flag values make sixteen sentences.
TEST_F(Locks, TheDoorsOfRoomsAnswerByTheirFlag) {
  const struct {
    const char* verb;
    const char* with_door;
    const char* without_door;
  } cases[] = {
      {"OPEN", "You try your best, but the door won't open!\n",
       "Open what door? There isn't any closed door here!\n"},
      {"CLOSE", "The door is already closed!\n", "None of the doors here seem to be closable!\n"},
      {"UNLOCK", "Nice try, but you can't seem to unlock the door.\n",
       "All the doors here are already open!\n"},
      {"LOCK", "The door is already locked!\n", "You can't lock these doors!\n"},
  };
  w.noun(203, "DOOR", 3).closable = true;  // a door noun elsewhere does not count
  for (const auto& c : cases) {
    for (const char* word : {"DOOR", "DOORS"}) {
      w.state.room(2).has_door = true;
      EXPECT_EQ(w.say(c.verb, word, "WITH", "KEY"), c.with_door) << c.verb << " " << word;
      w.state.room(2).has_door = false;
      EXPECT_EQ(w.say(c.verb, word), c.without_door) << c.verb << " " << word;
    }
  }
  // The last sentence was LOCK DOORS without a tool. The same request for the chest sets
  // parse_failed, so the answer about room doors has to come before a tool is asked for.
  EXPECT_FALSE(w.state.parse_failed);
}

// The room flag is set too, and on its own would give "the door won't open". The noun in the room
// takes precedence over it.
TEST_F(Locks, ADoorNounInTheRoomIsOpenedLikeAnyOther) {
  w.noun(203, "DOOR", 2).closable = true;
  w.state.room(2).has_door = true;
  EXPECT_EQ(w.say("OPEN", "DOOR"), "The  door is now open.\n");
  EXPECT_EQ(w.say("CLOSE", "DOOR"), "The  door is now closed.\n");
}

// OPEN with the fitting key unlocks and opens in one step, so that row goes from closed and locked
// to open and unlocked. A preposition other than WITH is not understood even when the chest is
// unlocked, and a tool in another room is reported as absent before it is tried.
TEST_F(Locks, OpenFollowsTheStateOfTheLock) {
  const struct {
    bool open, locked;
    const char* preposition;
    const char* object;
    const char* reply;
    bool open_after, locked_after;
  } cases[] = {
      {false, false, "", "", "The oak chest is now open.\n", true, false},
      {true, false, "", "", "The oak chest is already open!\n", true, false},
      {false, true, "", "", "You need to unlock it first!\n", false, true},
      {false, true, "WITH", "KEY", "You have opened the oak chest with the key.\n", true, false},
      {false, true, "WITH", "NAIL", "You can't open the chest with the nail!\n", false, true},
      {false, false, "ON", "KEY", "I'm not sure what you mean by that.\n", false, false},
      {false, true, "WITH", "BONE", "There is no bone here.\n", false, true},
  };
  w.noun(203, "BONE", 3);
  for (const auto& c : cases) {
    // Some rows leave the chest open, so each one needs its own starting state.
    set_chest(c.open, c.locked);
    EXPECT_EQ(w.say("OPEN", "CHEST", c.preposition, c.object), c.reply) << c.reply;
    EXPECT_EQ(chest().is_open, c.open_after) << c.reply;
    EXPECT_EQ(chest().is_locked, c.locked_after) << c.reply;
  }
}

// Presence is tested first and worded by is_plural and the adjective. A noun that is not closable
// and a creature then share one refusal.
TEST_F(Locks, OpenRefusesWhatIsNotHereOrCannotOpen) {
  w.noun(203, "BOXES", 3, "RED").is_plural = true;
  w.noun(204, "ROCK", 2);
  EXPECT_EQ(w.say("OPEN", "BOXES"), "There are no red boxes here.\n");
  EXPECT_EQ(w.say("OPEN", "ROCK"), "There doesn't seem to be any way to open the rock.\n");
  w.creature(300, "OGRE", 2);
  EXPECT_EQ(w.say("OPEN", "OGRE"), "There doesn't seem to be any way to open the ogre.\n");
}

// A tool counts as held when it is in the hands or inside an open container that is in the hands.
// With the key at 203, the carried bag, the chest unlocks while the bag is open and is refused
// once the bag is closed.
TEST_F(Locks, TheKeyMustBeInTheHandsToLockOrUnlock) {
  Noun& key = w.state.noun(201);
  Noun& bag = w.noun(203, "BAG", 1);
  const struct {
    int key_location;
    bool bag_open;
    const char* reply;
    bool locked_after;
  } cases[] = {
      {1, false, "You have now unlocked the oak chest, using the key.\n", false},
      {2, false, "You aren't carrying the key!\n", true},     // on the floor
      {1000, false, "You aren't carrying the key!\n", true},  // worn
      {203, true, "You have now unlocked the oak chest, using the key.\n", false},
      {203, false, "You aren't carrying the key!\n", true},
  };
  for (const auto& c : cases) {
    set_chest(false, true);
    key.location = static_cast<std::int16_t>(c.key_location);
    bag.is_open = c.bag_open;
    // The key's location was written directly, so the stored contents counts must be rebuilt
    // before the sentence runs.
    recount_contents(w.state);
    EXPECT_EQ(w.say("UNLOCK", "CHEST", "WITH", "KEY"), c.reply) << c.key_location;
    EXPECT_EQ(chest().is_locked, c.locked_after) << c.key_location;
    EXPECT_FALSE(chest().is_open);  // unlocking never opens
  }
}

// An open chest is refused before its lock is looked at, so the second row stays locked although
// the key fits.
TEST_F(Locks, UnlockAnswersEveryStateOfTheChest) {
  const struct {
    bool open, locked;
    const char* object;
    const char* reply;
  } cases[] = {
      {false, false, "KEY", "The chest isn't locked!\n"},
      {true, true, "KEY", "The chest is open. Why unlock it?\n"},
      {false, true, "NAIL", "You can't seem to unlock the chest with the nail.\n"},
  };
  for (const auto& c : cases) {
    set_chest(c.open, c.locked);
    EXPECT_EQ(w.say("UNLOCK", "CHEST", "WITH", c.object), c.reply);
    EXPECT_EQ(chest().is_locked, c.locked);
  }
  w.noun(204, "ROCK", 2);
  EXPECT_EQ(w.say("UNLOCK", "ROCK", "WITH", "KEY"), "The rock can't be locked or unlocked!\n");
  EXPECT_EQ(w.say("LOCK", "ROCK", "WITH", "KEY"), "The rock can't be locked!\n");
  // The safe is no more lockable than the rock, but the reply is about its absence: presence is
  // checked before the lock.
  w.noun(205, "SAFE", 3, "STEEL");
  EXPECT_EQ(w.say("UNLOCK", "SAFE", "WITH", "KEY"), "The steel safe is not here.\n");
  EXPECT_EQ(w.say("LOCK", "SAFE", "WITH", "KEY"), "The steel safe is not here.\n");
}

// The sentences build on one another: the open chest refuses the right key, closing it makes
// locking possible, the nail fails, the key succeeds, and a second attempt finds it locked.
TEST_F(Locks, LockNeedsTheChestClosedAndItsOwnKey) {
  set_chest(true, false);
  EXPECT_EQ(w.say("LOCK", "CHEST", "WITH", "KEY"),
            "The oak chest has to be closed before you can lock it!\n");
  EXPECT_EQ(w.say("CLOSE", "CHEST"), "The oak chest is now closed.\n");
  EXPECT_FALSE(chest().is_locked);  // closing never locks
  EXPECT_EQ(w.say("LOCK", "CHEST", "WITH", "NAIL"), "You can't seem to lock the chest with the nail.\n");
  EXPECT_EQ(w.say("LOCK", "CHEST", "WITH", "KEY"),
            "You have now locked the oak chest securely with the key.\n");
  EXPECT_TRUE(chest().is_locked);
  EXPECT_EQ(w.say("LOCK", "CHEST", "WITH", "KEY"), "The chest is already locked!\n");
}

// A key of 0 means that no noun fits. An empty tool word must not count as a match for that 0, so
// the flags are checked here and the replies are left alone.
TEST_F(Locks, ALockWithoutAKeyCannotBeWorkedEvenWithNoTool) {
  chest().key = 0;
  set_chest(false, true);
  w.say("OPEN", "CHEST", "WITH");
  w.say("UNLOCK", "CHEST", "WITH", "NAIL");
  EXPECT_TRUE(chest().is_locked);
  EXPECT_FALSE(chest().is_open);
}

// A tool is missing when there is no preposition, a preposition other than WITH, or nothing after
// WITH. The chest is already locked, yet LOCK asks for a tool instead of saying so, which shows
// that the tool is checked before the state of the lock.
TEST_F(Locks, NoToolIsAStrangeRequestThatDropsTheRestOfTheLine) {
  set_chest(false, true);
  const struct {
    const char* verb;
    const char* preposition;
    const char* object;
    const char* action;
  } cases[] = {
      {"UNLOCK", "", "", "unlock"},
      {"UNLOCK", "ON", "KEY", "unlock"},
      {"UNLOCK", "WITH", "", "unlock"},  // WITH and nothing after it
      {"LOCK", "", "", "lock"},
      {"LOCK", "WITH", "", "lock"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(w.say(c.verb, "CHEST", c.preposition, c.object),
              "What a strange request!  I really can't figure out what you mean by that.\n"
              "Perhaps, you need to specify a tool to " + std::string(c.action) +
                  " the chest with.\n")
        << c.verb << " " << c.preposition;
    EXPECT_TRUE(w.state.parse_failed);
  }
  EXPECT_TRUE(chest().is_locked);
}

// The nail is in the hands but not closable, while the lids are elsewhere and get the plural
// wording of the absence reply.
TEST_F(Locks, CloseAnswersEachCase) {
  set_chest(false, false);
  EXPECT_EQ(w.say("CLOSE", "CHEST"), "The chest isn't open!\n");
  EXPECT_EQ(w.say("CLOSE", "NAIL"), "The nail can't be closed!\n");
  w.noun(203, "LIDS", 3, "TIN").is_plural = true;
  EXPECT_EQ(w.say("CLOSE", "LIDS"), "The tin lids are not here!\n");
}

// Two boxes in the room share a name, so a lookup by name for each item could reach the same box
// twice. The distinct adjectives in the replies show that both were handled.
TEST_F(Locks, AllFormsHandleEachPresentNounOnceEvenWhenNamesAreShared) {
  chest().location = 3;  // out of the way
  Noun& red = w.noun(203, "BOX", 2, "RED");
  Noun& blue = w.noun(204, "BOX", 2, "BLUE");
  Noun& crate = w.noun(205, "CRATE", 2);
  Noun& far = w.noun(206, "BOX", 3, "GREEN");
  for (Noun* n : {&red, &blue, &crate, &far}) n->closable = true;
  EXPECT_EQ(w.say("OPEN", "ALL"),
            "The red box is now open.\nThe blue box is now open.\nThe  crate is now open.\n");
  EXPECT_FALSE(far.is_open);
  // Closed by hand to show that CLOSE ALL picks nouns by being closable and present, not by being
  // open: the crate is still visited and gets its refusal.
  crate.is_open = false;
  EXPECT_EQ(w.say("CLOSE", "ALL"),
            "The red box is now closed.\nThe blue box is now closed.\nThe crate isn't open!\n");

  // The crate stays without a lock, and LOCK ALL passes over it silently instead of saying that it
  // can't be locked. Both boxes were closed just above, as LOCK requires.
  red.lockable = blue.lockable = true;
  red.key = blue.key = 201;
  EXPECT_EQ(w.say("LOCK", "ALL", "WITH", "KEY"),
            "You have now locked the red box securely with the key.\n"
            "You have now locked the blue box securely with the key.\n");
  EXPECT_EQ(w.say("UNLOCK", "ALL", "WITH", "KEY"),
            "You have now unlocked the red box, using the key.\n"
            "You have now unlocked the blue box, using the key.\n");
  EXPECT_FALSE(red.is_locked || blue.is_locked);
}

// The key and the nail are still in the hands, but neither can be closed or locked, so they do not
// count as something to work on. Naming the key keeps a missing tool from being the reason for the
// reply.
TEST_F(Locks, AllFormsWithNothingToWorkOn) {
  chest().location = 3;
  const struct {
    const char* verb;
    const char* reply;
  } cases[] = {
      {"OPEN", "There's nothing here to open!\n"},
      {"CLOSE", "There's nothing here to close!\n"},
      {"UNLOCK", "There's nothing here to unlock!\n"},
      {"LOCK", "There's nothing here to lock!\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(w.say(c.verb, "ALL", "WITH", "KEY"), c.reply) << c.verb;
}

}  // namespace
}  // namespace quel::testing
