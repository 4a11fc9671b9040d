/*
 * Runs PUT and THROW sentences through put_noun and throw_noun in small hand-built worlds, then
 * compares the reply text and the state left behind. The free helpers set up and run one sentence
 * and check the stored contents counts afterwards; the fixture's methods of the same names apply
 * them to its shared world. Table tests that need a clean start build a new world for each row and
 * call the free helpers directly. A noun's location is one number: 0 is gone, 1 the hands,
 * location::worn the body, 2 and 3 are rooms, and 200 upwards is the noun that contains it.
 */
#include "verbs/putting.h"

#include <gtest/gtest.h>

#include "verbs/handler_calls.h"

namespace quel::testing {
namespace {

// Takes the world as a parameter so that both the fixture and the tests with one world per row can
// use it. The typed argument is the word the player used for the verb, which some replies quote
// back.
std::string put(VerbWorld& w, std::string_view noun, std::string_view preposition,
                std::string_view object, std::string_view typed = "") {
  const std::string reply = run_sentence(
      w,
      [](Game& game, const GameState& g) {
        // The words are read back from the game state, not captured from the arguments, so the
        // handler sees what the sentence setup stored there.
        put_noun(game, g.noun_word, g.preposition, g.object_word);
      },
      "PUT", noun, preposition, object, typed);
  // Moving a noun has to keep the stored contents counts in step with the locations. This is
  // checked after refusals as well as successes, and a mismatch names the sentence but still lets
  // the reply be compared.
  EXPECT_TRUE(contents_counts_match(w.state)) << noun << " " << preposition << " " << object;
  return reply;
}

std::string throw_at(VerbWorld& w, std::string_view noun, std::string_view preposition = "",
                     std::string_view object = "") {
  const std::string reply = run_sentence(
      w,
      [](Game& game, const GameState& g) {
        throw_noun(game, g.noun_word, g.preposition, g.object_word);
      },
      "THROW", noun, preposition, object);
  EXPECT_TRUE(contents_counts_match(w.state)) << noun << " " << preposition << " " << object;
  return reply;
}

// The leading :: is needed because plain testing would find quel::testing from here. The methods
// hide the free functions of the same name, so inside a test an unqualified put acts on w, and a
// test with its own world must write testing::put.
class Putting : public ::testing::Test {
 protected:
  // Room 2 is where the player stands: things placed there count as here, while those in room 3 do
  // not.
  void SetUp() override { w.room(2, "Hall"); }
  std::string put(std::string_view noun, std::string_view preposition, std::string_view object,
                  std::string_view typed = "") {
    return testing::put(w, noun, preposition, object, typed);
  }
  std::string throw_at(std::string_view noun, std::string_view preposition = "",
                       std::string_view object = "") {
    return testing::throw_at(w, noun, preposition, object);
  }
  VerbWorld w;
};

// The thing must be strictly smaller than the container: with a box of size 10, a coin of 5 goes
// in and a coin of 10 does not. A box that is not open gets one of two refusals, depending on
// whether it is closable at all.
TEST_F(Putting, IntoAContainerByItsOpennessAndSize) {
  const struct {
    bool open, closable;
    int coin_size;
    const char* reply;
    bool goes_in;
  } cases[] = {
      {true, true, 5, "You have put the coin in the box.\n", true},
      {true, true, 10, "The coin won't fit in the box!\n", false},
      {false, true, 5, "The box isn't open!\n", false},
      {false, false, 5, "It is impossible to put the coin in the box\n", false},
  };
  for (const auto& c : cases) {
    // A new world for each row keeps a coin put away in one row from affecting the next.
    VerbWorld fresh;
    fresh.room(2);
    Noun& box = fresh.noun(200, "BOX", 2);
    box.size = 10;
    box.is_open = c.open;
    box.closable = c.closable;
    fresh.noun(201, "COIN", 1).size = static_cast<std::int16_t>(c.coin_size);
    EXPECT_EQ(testing::put(fresh, "COIN", "IN", "BOX"), c.reply)
        << c.open << c.closable << c.coin_size;
    // Location 200 is the box's own number, meaning inside it; 1 means the coin never left the
    // hands.
    EXPECT_EQ(fresh.state.noun(201).location, c.goes_in ? 200 : 1);
  }
}

// Contents already inside are not added up. Each pebble of 9 passes against the box's 10, so all
// three go in although together they measure 27.
TEST_F(Putting, OnlyTheOneThingIsMeasuredAgainstTheContainer) {
  Noun& box = w.noun(200, "BOX", 2);
  box.size = 10;
  box.is_open = true;
  // The number in each name makes the words distinct, so that each sentence can pick out its own
  // pebble.
  for (int n = 201; n <= 203; ++n) w.noun(n, "PEBBLE" + std::to_string(n), 1).size = 9;
  for (const char* pebble : {"PEBBLE201", "PEBBLE202", "PEBBLE203"}) {
    EXPECT_EQ(put(pebble, "INTO", "BOX"),
              "You have put the " + lower_case_text(pebble) + " into the box.\n");
  }
  EXPECT_EQ(box.contents_count, 3);
}

// Each row trips a different check or a different wording of it. The box is open and has size 50
// against the coin's 1, so the container itself never causes the refusal.
TEST_F(Putting, RefusalsChangeNothing) {
  Noun& box = w.noun(200, "BOX", 2);
  box.size = 50;
  box.is_open = true;
  w.noun(201, "COIN", 1).size = 1;
  w.noun(202, "STATUE", 2).movable = false;
  // Room 3 is not the player's room, so the cup is missing both as the thing to put and as the
  // place to put it.
  w.noun(203, "CUP", 3);
  w.creature(300, "TROLL", 2);
  // A full copy by value, so the locations compared at the end are those from before the first
  // sentence.
  const GameState before = w.state;
  // A missing object is worded by the kind of preposition: IN gives "Sorry, but there is no cup
  // here." and NEAR gives "There is no cup here!". A creature refuses in either role and with
  // either kind.
  const struct {
    const char *noun, *preposition, *object, *reply;
  } cases[] = {
      {"ALL", "IN", "BOX", "Not everything at once - one at a time!\n"},
      {"COIN", "IN", "ALL", "Not everything at once - one at a time!\n"},
      {"CUP", "IN", "BOX", "Sorry, but there is no cup here.\n"},
      {"STATUE", "IN", "BOX", "Sorry, but it is impossible to move the statue.\n"},
      {"COIN", "IN", "COIN", "Sorry, but it is impossible to put the coin in itself!\n"},
      {"COIN", "ON", "COIN", "Sorry, but it is impossible to put the coin on itself!\n"},
      {"COIN", "IN", "CUP", "Sorry, but there is no cup here.\n"},
      {"COIN", "INSIDE", "TROLL", "Sorry, but the troll won't let you.\n"},
      {"TROLL", "IN", "BOX", "Sorry, but the troll won't let you.\n"},
      {"COIN", "BESIDE", "TROLL", "Sorry, but the troll won't let you.\n"},
      {"COIN", "NEAR", "CUP", "There is no cup here!\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(put(c.noun, c.preposition, c.object), c.reply)
        << c.noun << " " << c.preposition << " " << c.object;
  }
  for (int n = 200; n <= 203; ++n) EXPECT_EQ(w.state.noun(n).location, before.noun(n).location);
}

// Left alone, either would put two things inside each other, where neither
// could ever be reached again.
TEST_F(Putting, NothingGoesIntoOrBesideWhatItHolds) {
  // The bag is in the hands and the pouch is inside it, so putting the bag into the pouch would
  // close a loop. The bag's size of 5 would otherwise fit.
  Noun& bag = w.noun(200, "BAG", 1);
  bag.is_open = true;
  bag.size = 5;
  Noun& pouch = w.noun(201, "POUCH", 200);
  pouch.is_open = true;
  pouch.size = 20;  // larger than the bag: only the holding can refuse it
  // Going beside something in a container means going into that container, so the crate beside its
  // own ball would end up inside itself.
  Noun& crate = w.noun(202, "CRATE", 2);
  crate.is_open = true;
  w.noun(203, "BALL", 202);

  EXPECT_EQ(put("BAG", "IN", "POUCH"), "Sorry, but the pouch is inside the bag!\n");
  EXPECT_EQ(put("CRATE", "BESIDE", "BALL"), "Sorry, but the ball is inside the crate!\n");
  EXPECT_EQ(bag.location, 1);
  EXPECT_EQ(pouch.location, 200);
  EXPECT_EQ(crate.location, 2);
  EXPECT_EQ(crate.position, "none");
}

// Putting something beside a noun in the room links the two: the thing gets a position text and
// the number of its reference, and the reference is flagged in turn. An immovable table still
// serves as a reference.
TEST_F(Putting, BesideSomethingInTheRoomRecordsThePosition) {
  Noun& lamp = w.noun(200, "LAMP", 1);
  Noun& table = w.noun(201, "TABLE", 2);
  table.movable = false;
  Noun& boxes = w.noun(202, "WEATHERVANES", 2);
  boxes.is_plural = true;
  w.noun(203, "KEYS", 1).is_plural = true;

  EXPECT_EQ(put("LAMP", "UNDER", "TABLE"), "The lamp is now under the table.\n");
  EXPECT_EQ(lamp.location, 2);
  EXPECT_EQ(lamp.position, "under the table");
  EXPECT_EQ(lamp.placed_relative_to, 201);
  EXPECT_TRUE(table.is_reference);

  // The reply prints the full name, but the stored position is limited to 22 characters. "behind
  // the weathervanes" has 23, so the final s is lost.
  EXPECT_EQ(put("KEYS", "BEHIND", "WEATHERVANES"), "The keys are now behind the weathervanes.\n");
  EXPECT_EQ(w.state.noun(203).position, "behind the weathervane") << "cut to 22 characters";
}

// A reference in the hands or on the body is no place to set things down. The reply only says
// where the reference is, and the lamp stays in the hands without a position.
TEST_F(Putting, BesideSomethingHeldOrWorn) {
  w.noun(200, "LAMP", 1);
  w.noun(201, "KNIFE", 1);
  w.noun(202, "HAT", location::worn);
  EXPECT_EQ(put("LAMP", "ON", "KNIFE"), "You are carrying the knife.\n");
  EXPECT_EQ(put("LAMP", "ON", "HAT"), "You are wearing the hat.\n");
  EXPECT_EQ(w.state.noun(200).location, 1);
  EXPECT_EQ(w.state.noun(200).position, "none");
}

// When the reference is inside a container, the thing goes into that container, even straight from
// the body. Here being smaller than the chest is not enough: the crown's 15 is under 20 but is
// refused, as the cup's 5 would bring it to 20, while the ring makes only 10.
TEST_F(Putting, AWornOrContainedThingGoesIntoTheContainerAroundTheReference) {
  Noun& chest = w.noun(200, "CHEST", 2);
  chest.is_open = true;
  chest.size = 20;
  w.noun(201, "CUP", 200).size = 5;
  Noun& ring = w.noun(202, "RING", location::worn);
  ring.size = 5;
  Noun& crown = w.noun(203, "CROWN", location::worn);
  crown.size = 15;

  EXPECT_EQ(put("CROWN", "BESIDE", "CUP"), "The crown won't fit in the chest beside the cup.\n");
  // A refused thing stays on the body; it is not moved to the hands first.
  EXPECT_EQ(crown.location, location::worn);
  EXPECT_EQ(put("RING", "BESIDE", "CUP"), "The ring is now in the chest beside the cup.\n");
  EXPECT_EQ(ring.location, 200);
  EXPECT_EQ(ring.position, "none") << "no position is recorded inside a container";

  // Beside something lying directly in the room there is no container to
  // go into: the crown is set down there as from the hands.
  EXPECT_EQ(put("CROWN", "BY", "CHEST"), "The crown is now by the chest.\n");
  EXPECT_EQ(crown.location, 2);
  EXPECT_EQ(crown.position, "by the chest");
}

// The lamp is in the hands and the table is in the room, so only the preposition can be at fault.
// The reply quotes the word the player typed, here "place", and falls back to "put" when none was
// given.
TEST_F(Putting, AnUnknownPrepositionDropsTheRestOfTheLine) {
  w.noun(200, "LAMP", 1);
  w.noun(201, "TABLE", 2);
  EXPECT_EQ(put("LAMP", "OVER", "TABLE", "place"),
            "Sorry, I don't understand what you mean.\n"
            "You need to \"place\" the \"lamp\" some place.\n");
  EXPECT_TRUE(w.state.parse_failed);
  EXPECT_EQ(put("LAMP", "", ""),
            "Sorry, I don't understand what you mean.\n"
            "You need to \"put\" the \"lamp\" some place.\n");
}

// Unlike PUT, THROW with an unknown preposition leaves parse_failed unset. No WALL exists in this
// world, yet no reply mentions that: the preposition and ALL are dealt with before the target is
// looked up.
TEST_F(Putting, ThrowingWithoutATargetDropsAndAStrangePrepositionIsNotUnderstood) {
  w.noun(200, "ROCK", 1);
  EXPECT_EQ(throw_at("ROCK", "OVER", "WALL"), " I don't understand what you mean.\n");
  EXPECT_FALSE(w.state.parse_failed);
  EXPECT_EQ(throw_at("ALL", "AT", "WALL"), "Not everything at once - one at a time!\n");
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the reply and leaves the rest open.
  EXPECT_EQ(throw_at("ROCK").rfind("You throw the ", 0), 0u);
  EXPECT_EQ(w.state.noun(200).location, 2);
}

// The outcome depends on hostility, on whether the thrown noun is the creature's weapon, and on
// whether it is drinkable. The weapon removes the creature and stays in the room, and for a
// hostile creature this wins over liquid: the third row keeps its water. Otherwise a liquid
// evaporates and a solid lands in the room. Only a hostile creature that survives counts a
// provocation.
TEST_F(Putting, ThrowingAtACreature) {
  const struct {
    bool hostile, weapon, liquid;
    const char* reply;
    int thing_ends_at;  // 2 the room, 0 gone
    bool creature_gone;
    int provocations;
  } cases[] = {
      {true, false, true,
       "The water soars through the air toward the troll.\n"
       "It's a direct hit!\n"
       "The water splashes against the troll soaking him and\n"
       "clearly angering him. Although the water evaporates quickly,\n"
       "the troll doesn't seem to like you.\n",
       0, false, 1},
      {true, false, false,
       "The water soars through the air toward the troll.\n"
       "It's a direct hit!\n"
       "Unfortunately, the water merely bounces off the troll's head,\n"
       "and appears to make him quite angry.\n",
       2, false, 1},
      {true, true, true,
       "The water soars through the air toward the troll.\n"
       "It's a direct hit!\n"
       "The troll screams angrily and writhes in agony as\n"
       "he fades away in a cloud of green smoke.\n",
       2, true, 0},
      {false, false, true,
       "The water soars through the air and splashes onto the troll.\n"
       "The troll shakes off the water, which evaporates quickly.\n"
       "The troll seems quite puzzled by your actions, but still doesn't\n"
       "seem hostile.\n",
       0, false, 0},
      {false, false, false,
       "The water soars through the air toward the troll.\n"
       "It's a direct hit!\n"
       "The troll screams and gives you a puzzled look,\n"
       "clearly confused by your actions. He retreats a\n"
       "few inches, watching you more carefully than before, but\n"
       "still doesn't seem hostile.\n",
       2, false, 0},
      {false, true, false,
       "The water soars through the air toward the troll.\n"
       "It's a direct hit!\n"
       "The troll screams and gives you a puzzled look, as if\n"
       "he couldn't understand why you would want to hurt him.\n"
       "He writhes in agony and fades away in a cloud of white smoke,\n"
       "but never seems even a bit angry; only confused, upset, and perhaps betrayed.\n",
       2, true, 0},
  };
  for (const auto& c : cases) {
    VerbWorld fresh;
    fresh.room(2);
    Noun& water = fresh.noun(200, "WATER", 1);
    water.drinkable = c.liquid;
    // A leftover position, so that the check below can tell whether landing in the room clears it.
    water.position = "on the shelf";
    Creature& troll = fresh.creature(300, "TROLL", 2);
    troll.gender = 2;
    troll.is_hostile = c.hostile;
    // The weapon is stored as a noun number. 200 is the thrown water; 201 matches no noun here, so
    // the throw is an ordinary one.
    troll.weapon = static_cast<std::int16_t>(c.weapon ? 200 : 201);
    EXPECT_EQ(testing::throw_at(fresh, "WATER", "AT", "TROLL"), c.reply)
        << c.hostile << c.weapon << c.liquid;
    EXPECT_EQ(water.location, c.thing_ends_at);
    EXPECT_EQ(troll.location, c.creature_gone ? 0 : 2);
    EXPECT_EQ(troll.provocations, c.provocations);
    if (c.thing_ends_at == 2) {
      EXPECT_EQ(water.position, "none");
    }
  }
}

// The rock is on the floor and the troll is away, so both conditions fail at once; the reply shows
// that the hands are checked first. The stone is held, which leaves only the absent troll to
// refuse it.
TEST_F(Putting, ThrowingAtACreatureNeedsTheThingAndTheCreature) {
  w.noun(200, "ROCK", 2);
  w.noun(201, "STONE", 1);
  w.creature(300, "TROLL", 3);
  EXPECT_EQ(throw_at("ROCK", "AT", "TROLL"), "You don't have the rock.\n");
  EXPECT_EQ(throw_at("STONE", "TO", "TROLL"),
            "Sorry, but there is no troll here to throw to.\n");
  EXPECT_EQ(w.state.noun(201).location, 1);
}

// A solid goes into an open target and lands next to a closed one. Next to means in the same place
// as the target, here the cart with number 202 and not room 2. A liquid is gone either way, and
// only the wording depends on whether the target is open.
TEST_F(Putting, ThrowingAtANoun) {
  const struct {
    bool liquid, open;
    const char* reply;
    int thing_ends_at;
  } cases[] = {
      {true, true,
       "The water soars through the air toward the buckets, and sloshes\n"
       "into and around them. For a moment, everything is soaked with water,\n"
       "but the liquid quickly evaporates.\n",
       0},
      {true, false,
       "The water soars through the air toward the buckets, and splashes\n"
       "against them. For a moment, everything is soaked with water,\n"
       "but the liquid quickly evaporates.\n",
       0},
      {false, true,
       "The water soars through the air toward the buckets, and lands\n"
       "in them with a \"thunk.\"\n",
       201},
      {false, false,
       "The water soars through the air toward the buckets, and lands\n"
       "with a \"thud\" next to them.\n",
       202},
  };
  for (const auto& c : cases) {
    VerbWorld fresh;
    fresh.room(2);
    fresh.noun(200, "WATER", 1).drinkable = c.liquid;
    Noun& buckets = fresh.noun(201, "BUCKETS", 202);
    buckets.is_plural = true;
    buckets.is_open = c.open;
    fresh.noun(202, "CART", 2).is_open = true;  // the buckets stand in an open cart
    EXPECT_EQ(testing::throw_at(fresh, "WATER", "INTO", "BUCKETS"), c.reply) << c.liquid << c.open;
    EXPECT_EQ(fresh.state.noun(200).location, c.thing_ends_at);
  }
}

// The target must be present but not in the hands: the carried book gets the same "no book here"
// as a word that names nothing. The thrown thing must be held, so the stone on the floor is
// refused although its target is there.
TEST_F(Putting, ThrowingAtANounNeedsTheThingInHandAndTheTargetHere) {
  w.noun(200, "KEY", 1);
  w.noun(201, "CHEST", 2);
  w.noun(202, "BOOK", 1);
  w.noun(203, "STONE", 2);
  const struct {
    const char *noun, *object, *reply;
  } cases[] = {
      {"KEY", "KEY", "Sorry, but it is impossible to throw the key at itself!\n"},
      {"STONE", "CHEST", "You don't have the stone.\n"},
      {"KEY", "BOOK", "There is no book here.\n"},
      {"KEY", "XYZZY", "There is no xyzzy here.\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(throw_at(c.noun, "AT", c.object), c.reply) << c.noun << " at " << c.object;
  }
  EXPECT_EQ(w.state.noun(200).location, 1);
}

}  // namespace
}  // namespace quel::testing
