/*
 * Runs GET, WEAR, DROP, REMOVE and INVENTORY sentences in small worlds and compares the replies
 * with the locations, counts and position texts that result. Most tests go through the fixture's
 * say, which also checks the stored contents counts after the sentence. Locations are numbers: 1
 * is the hands, 1000 the body, 2 the player's room, 3 another room, and 200 upwards a containing
 * noun. Tests that write a location directly must call recount_contents before the next sentence,
 * because the stored counts do not follow such a write.
 */
#include "verbs/taking.h"

#include <gtest/gtest.h>

#include "verbs/verb_world.h"

namespace quel::testing {
namespace {

class Taking : public ::testing::Test {
 protected:
  // Room 2 is where the player stands; room 3 holds things that must count as absent.
  void SetUp() override {
    w.room(2, "Hall");
    w.room(3, "Cellar");
  }
  // Everything the player holds is checked against the stored counts after
  // every sentence.
  std::string say(std::string_view verb, std::string_view noun, std::string_view typed = "") {
    // These verbs take no preposition or object, so both stay empty. The typed word shows up in
    // some replies: GET typed as "take" answers "impossible to take".
    std::string reply = w.say(verb, noun, "", "", typed);
    EXPECT_TRUE(contents_counts_match(w.state)) << verb << " " << noun;
    return reply;
  }
  VerbWorld w;
};

// Taking a noun undoes its placement from both sides: the lamp loses its own position, and the
// coin that was beside the lamp loses its position and its reference number.
TEST_F(Taking, TakingMovesTheNounToTheHandsAndForgetsItsPlace) {
  Noun& lamp = w.noun(200, "LAMP", 2, "BRASS");
  Noun& table = w.noun(201, "TABLE", 2);
  lamp.position = "under the table";
  lamp.placed_relative_to = 201;
  lamp.is_reference = true;  // something was put beside the lamp
  Noun& coin = w.noun(202, "COIN", 2);
  coin.position = "beside the lamp";
  coin.placed_relative_to = 200;
  table.movable = false;

  EXPECT_EQ(say("GET", "LAMP", "pick up"), "You are now carrying the brass lamp.\n");
  EXPECT_EQ(lamp.location, location::carried);
  EXPECT_EQ(lamp.position, "none");
  EXPECT_FALSE(lamp.is_reference);
  EXPECT_EQ(coin.position, "none");
  EXPECT_EQ(coin.placed_relative_to, 0);
  EXPECT_EQ(w.state.carried_count, 1);
  // Three nouns started in the room; the table and the coin remain.
  EXPECT_EQ(w.state.room(2).contents_count, 2);

  EXPECT_EQ(say("GET", "LAMP"), "You already have the brass lamp!\n");
  EXPECT_EQ(say("GET", "TABLE", "take"), "Sorry, but it is impossible to take the table.\n");
}

// Both limits are inclusive: 60 + 40 is accepted and 60 + 41 is not, and likewise 70 + 30 and 70 +
// 31 for size. A thing over 100 by itself gets its own reply, different from the one for a load
// that becomes too much. When weight and size both fail, weight is reported.
TEST_F(Taking, TheLimitsOfWeightAndSizeAreOneHundredEach) {
  const struct {
    int load_weight, load_size, weight, size;
    const char* reply;
  } cases[] = {
      {0, 0, 100, 100, "You are now carrying the  rock.\n"},
      {60, 0, 40, 0, "You are now carrying the  rock.\n"},
      {60, 0, 41, 0,
       "You aren't strong enough to carry your current load \nplus the rock.\n"},
      {0, 70, 0, 30, "You are now carrying the  rock.\n"},
      {0, 70, 0, 31, "Your load would be too bulky to manage if you took the rock.\n"},
      {0, 0, 101, 0, "Too heavy! You aren't strong enough to carry the rock.\n"},
      {0, 0, 0, 101, "The rock is far too bulky to carry.\n"},
      {0, 0, 101, 101, "Too heavy! You aren't strong enough to carry the rock.\n"},
      {100, 100, 1, 1,
       "You aren't strong enough to carry your current load \nplus the rock.\n"},
  };
  for (const auto& c : cases) {
    VerbWorld fresh;
    fresh.room(2);
    // The sack is placed in the hands directly, so its weight and size become the existing load
    // without passing the checks being tested.
    Noun& sack = fresh.noun(200, "SACK", 1);
    sack.weight = static_cast<std::int16_t>(c.load_weight);
    sack.size = static_cast<std::int16_t>(c.load_size);
    Noun& rock = fresh.noun(201, "ROCK", 2);
    rock.weight = static_cast<std::int16_t>(c.weight);
    rock.size = static_cast<std::int16_t>(c.size);
    // A noun without an adjective leaves two spaces after "the" in the success reply, while the
    // refusals leave the adjective out and have one.
    EXPECT_EQ(fresh.say("GET", "ROCK"), c.reply)
        << c.load_weight << "+" << c.weight << " / " << c.load_size << "+" << c.size;
    EXPECT_TRUE(contents_counts_match(fresh.state));
  }
}

// The load includes what is inside carried containers, even closed ones: the anvil's 90 and the
// brick's 11 make 101. Worn things are left out together with their contents, so with the box on
// the body the brick is accepted.
TEST_F(Taking, ThingsInsideCarriedContainersCountButClothesDoNot) {
  Noun& box = w.noun(200, "BOX", 1);  // closed, carried
  w.noun(201, "ANVIL", 200).weight = 90;
  w.noun(202, "ARMOUR", 1000).weight = 100;
  w.noun(203, "BRICK", 2).weight = 11;
  EXPECT_EQ(say("GET", "BRICK"),
            "You aren't strong enough to carry your current load \nplus the brick.\n");
  box.location = 1000;  // the same box worn
  // The location was changed behind the handlers' back, and say would report the stale counts as a
  // mismatch.
  recount_contents(w.state);
  EXPECT_EQ(say("GET", "BRICK"), "You are now carrying the  brick.\n");
}

// GET works from the body as well as from an open container, and the container's count goes down
// with it.
TEST_F(Taking, AWornThingOrOneFromAContainerMovesToTheHands) {
  Noun& hat = w.noun(200, "HAT", 1000);
  Noun& box = w.noun(201, "BOX", 2);
  box.is_open = true;
  Noun& coin = w.noun(202, "COIN", 201);
  EXPECT_EQ(say("GET", "HAT"), "You are now carrying the  hat.\n");
  EXPECT_EQ(hat.location, location::carried);
  EXPECT_EQ(say("GET", "COIN"), "You are now carrying the  coin.\n");
  EXPECT_EQ(coin.location, location::carried);
  EXPECT_EQ(box.contents_count, 0);
}

// The gold is already part of the load, 30 + 70 = 100. Counting it again as something new would
// give 170 and refuse a move that leaves the total unchanged.
TEST_F(Taking, TakingFromABagInTheHandsAddsNothingToTheLoad) {
  Noun& bag = w.noun(200, "BAG", 1);
  bag.is_open = true;
  bag.weight = 30;
  w.noun(201, "GOLD", 200).weight = 70;  // the hands already bear all 100
  EXPECT_EQ(say("GET", "GOLD"), "You are now carrying the  gold.\n");
  EXPECT_EQ(bag.contents_count, 0);
}

// A closed container hides its contents, so the pearl is as absent as a noun in another room or a
// word that names nothing. The plural flag changes "is no" to "are no".
TEST_F(Taking, ThingsThatCannotBeTakenAreRefused) {
  w.noun(200, "BOX", 2);
  w.noun(201, "PEARL", 200);  // in the closed box
  w.noun(202, "PEARLS", 3).is_plural = true;
  EXPECT_EQ(say("GET", "PEARL", "take"), "\nSorry, but there is no pearl here to take.\n");
  EXPECT_EQ(say("GET", "PEARLS"), "\nSorry, but there are no pearls here to get.\n");
  EXPECT_EQ(say("GET", "42"), "\nSorry, but there is no 42 here to get.\n");  // names nothing
  // The flag only chooses between "door" and "doorway" in the reply; GET DOOR is refused in both
  // cases.
  w.state.room(2).has_door = true;
  EXPECT_EQ(say("GET", "DOOR"), "The door won't budge.\n");
  w.state.room(2).has_door = false;
  w.noun(203, "DOOR", 2);  // GET DOOR never takes, even a noun of that name
  EXPECT_EQ(say("GET", "DOOR"), "The doorway won't budge.\n");
  EXPECT_EQ(w.state.noun(203).location, 2);
}

// Hostility selects the reply and gender its pronouns: 1 gives she, 2 gives he, and the troll,
// with none set, is "it". WEAR reaches the same creature replies as GET, and the creature stays
// where it is.
TEST_F(Taking, CreaturesSlipAwayOrSnarl) {
  Creature& troll = w.creature(300, "TROLL", 2);
  troll.is_hostile = true;
  w.creature(301, "NYMPH", 2).gender = 1;
  w.creature(302, "GIANT", 2).gender = 2;
  EXPECT_EQ(say("GET", "TROLL"),
            "As you reach out to take the troll, it snarls\n"
            "at you. It doesn't seem to want to cooperate.\n");
  EXPECT_EQ(say("WEAR", "NYMPH"),
            "As you reach for her, the nymph seems happy to be touched\n"
            "but as soon as she realizes that you want to take \n"
            "her, she slips from your grasp.\n");
  w.state.creature(302).is_hostile = true;
  EXPECT_EQ(say("GET", "GIANT"),
            "As you reach out to take the giant, he scowls\n"
            "at you. He doesn't seem to want to cooperate.\n");
  EXPECT_EQ(troll.location, 2);
}

// The win is recorded on the room where the noun was taken, not on the noun or in the reply.
TEST_F(Taking, ATreasureThatWinsTheGameMarksTheRoom) {
  w.noun(200, "CROWN", 2).wins_game_when_taken = true;
  say("GET", "CROWN");
  EXPECT_TRUE(w.state.room(2).wins_game);
}

// WEAR moves a noun from the floor straight to the body. Each refusal has its own cause: already
// worn, not wearable, not movable, not present, too heavy or too bulky.
TEST_F(Taking, WearingPutsTheNounOnTheBody) {
  Noun& coat = w.noun(200, "COAT", 2, "WOOL");
  coat.wearable = true;
  Noun& stone = w.noun(201, "STONE", 2);
  Noun& statue = w.noun(202, "STATUE", 2);
  statue.wearable = true;
  statue.movable = false;
  w.noun(203, "CAPE", 3).wearable = true;
  EXPECT_EQ(say("WEAR", "COAT"), "You are now wearing the wool coat.\n");
  EXPECT_EQ(coat.location, location::worn);
  EXPECT_EQ(w.state.worn_count, 1);
  EXPECT_EQ(say("WEAR", "COAT"), "You are already wearing the wool coat!\n");
  EXPECT_EQ(say("WEAR", "STONE"), "Sorry, but the  stone can't be worn.\n");
  EXPECT_EQ(say("WEAR", "STATUE", "put on"), "Sorry, but it is impossible to put on the statue.\n");
  EXPECT_EQ(say("WEAR", "CAPE"), "\nSorry, but there is no cape here to wear.\n\n");
  // The stone is made wearable so that the weight check is reached. Its weight then goes back to
  // 0, since a failing weight would hide the size check.
  stone.wearable = true;
  stone.weight = 101;
  EXPECT_EQ(say("WEAR", "STONE"), "Too heavy! You aren't strong enough to wear the stone.\n");
  stone.weight = 0;
  stone.size = 101;
  EXPECT_EQ(say("WEAR", "STONE"), "The stone is far too bulky to wear.\n");
}

// A coat already in the hands must not be added to the load a second time: the hands hold 80, and
// 80 + 30 would wrongly exceed 100.
TEST_F(Taking, ACarriedCoatNearTheLimitCanBePutOn) {
  Noun& coat = w.noun(200, "COAT", 1);
  coat.wearable = true;
  coat.weight = 30;
  coat.size = 30;
  Noun& pack = w.noun(201, "PACK", 1);
  pack.weight = 50;
  pack.size = 50;  // 80 in the hands, the coat included
  EXPECT_EQ(say("WEAR", "COAT"), "You are now wearing the  coat.\n");
  EXPECT_EQ(coat.location, location::worn);

  // With the coat on the body only the pack's 50 is left in the hands, so a robe of 51 from the
  // floor makes 101, first by weight and then by size.
  Noun& robe = w.noun(202, "ROBE", 2);  // from the floor the full weight counts
  robe.wearable = true;
  robe.weight = 51;
  EXPECT_EQ(say("WEAR", "ROBE"),
            "You aren't strong enough to carry your current load \nplus the robe.\n");
  robe.weight = 0;
  robe.size = 51;
  EXPECT_EQ(say("WEAR", "ROBE"), "Your load would be too bulky to manage if you took the robe.\n");
}

// DROP needs the thing directly in the hands: a coin in a carried open bag does not count, and a
// creature gets the same reply as a noun that is not held. REMOVE accepts worn things and also
// carried ones, such as the bag.
TEST_F(Taking, DroppingAndRemovingPutTheThingInTheRoom) {
  Noun& lamp = w.noun(200, "LAMP", 1, "RED");
  Noun& hat = w.noun(201, "HAT", 1000);
  Noun& bag = w.noun(202, "BAG", 1);
  bag.is_open = true;
  w.noun(203, "COIN", 202);
  w.creature(300, "TROLL", 2).adjective = "UGLY";
  lamp.position = "kept";  // dropping does not touch the position
  EXPECT_EQ(say("DROP", "LAMP"), "You drop the red lamp.\n");
  EXPECT_EQ(lamp.location, 2);
  EXPECT_EQ(lamp.position, "kept");
  EXPECT_EQ(say("REMOVE", "HAT", "take off"), "You take off the  hat.\n");
  EXPECT_EQ(hat.location, 2);
  EXPECT_EQ(say("DROP", "LAMP"), "You don't seem to have the red lamp.\n");
  EXPECT_EQ(say("DROP", "COIN"), "You don't seem to have the  coin.\n");
  EXPECT_EQ(say("DROP", "TROLL"), "You don't seem to have the ugly troll.\n");
  EXPECT_EQ(say("REMOVE", "BAG"), "You remove the  bag.\n");
  // The lamp, the hat and the bag. The coin is counted by the bag that holds it, and the troll is
  // not a noun.
  EXPECT_EQ(w.state.room(2).contents_count, 3);
}

// GET ALL passes silently over immovable nouns and those inside containers. A noun that is tried
// and refused still counts as found, so the boulder prevents the "nothing here" reply. DROP ALL
// covers the hands and REMOVE ALL the body, which is why the glove survives both drops.
TEST_F(Taking, AllFormsHandleEveryQualifyingNounOnce) {
  w.noun(200, "COIN", 2, "GOLD");
  w.noun(201, "COIN", 2, "SILVER");  // same name: both are taken
  w.noun(202, "TABLE", 2).movable = false;
  Noun& box = w.noun(203, "BOX", 2);
  box.movable = false;
  box.is_open = true;
  w.noun(204, "RING", 203);  // not directly in the room
  w.noun(205, "BOULDER", 2).weight = 200;  // refused, but counts as found
  w.noun(206, "GLOVE", 1000);
  EXPECT_EQ(say("GET", "ALL"),
            "You are now carrying the gold coin.\n"
            "You are now carrying the silver coin.\n"
            "Too heavy! You aren't strong enough to carry the boulder.\n");
  EXPECT_EQ(w.state.noun(204).location, 203);
  EXPECT_EQ(say("DROP", "ALL"), "You drop the gold coin.\nYou drop the silver coin.\n");
  EXPECT_EQ(say("DROP", "ALL"), "You weren't carrying anything!\n");
  EXPECT_EQ(say("REMOVE", "ALL"), "You remove the  glove.\n");
  EXPECT_EQ(say("REMOVE", "ALL"), "You weren't wearing anything!\n");
  // With the boulder in another room and the rest made immovable, nothing is left in the room for
  // GET ALL to try.
  w.state.noun(205).location = 3;
  recount_contents(w.state);
  w.state.noun(200).movable = w.state.noun(201).movable = w.state.noun(206).movable = false;
  EXPECT_EQ(say("GET", "ALL"), "There is nothing here that can be taken!\n");
}

// The scarf in the hands is wearable but is not considered. The second WEAR ALL therefore finds
// nothing, although the scarf is still there to put on.
TEST_F(Taking, WearAllWearsOnlyWhatLiesInTheRoom) {
  w.noun(200, "SCARF", 1).wearable = true;
  w.noun(201, "BOOTS", 2).wearable = true;
  w.noun(202, "GLOVES", 2).wearable = true;
  EXPECT_EQ(say("WEAR", "ALL"), "You are now wearing the  boots.\nYou are now wearing the  gloves.\n");
  EXPECT_EQ(w.state.noun(200).location, location::carried);
  EXPECT_EQ(say("WEAR", "ALL"), "There is nothing here that can be worn!\n");
}

// Open containers list their contents below their own line, and closed ones show only themselves.
// An adjective of NO_ADJ is not printed. The 22 characters include the two leading spaces, so the
// long adjective leaves room for only "bac" of the backpack.
TEST_F(Taking, InventoryListsHandsThenBody) {
  w.noun(200, "SWORD", 1, "NO_ADJ");
  w.noun(201, "BACKPACK", 1, "ENORMOUSLY_HEAVY").is_open = true;  // line cut to 22
  w.noun(202, "APPLE", 201);
  Noun& box = w.noun(203, "BOX", 1, "TIN");
  w.noun(204, "KEY", 203);  // the box is closed
  w.noun(205, "CLOAK", 1000, "GREY");
  w.noun(206, "STONE", 2);
  EXPECT_EQ(w.say("INVENTORY"),
            "You are carrying the following:\n"
            "  sword\n"
            "  enormously_heavy bac\n"
            "    A apple. (in the backpack) \n"
            "  tin box\n"
            "You are wearing the following:\n"
            "  grey cloak\n");
  // Emptying the hands still gives a line saying so before the worn list. The apple goes along
  // with the backpack, as its location is the backpack and not the hands.
  box.location = 2;
  w.state.noun(200).location = 2;
  w.state.noun(201).location = 2;
  recount_contents(w.state);
  EXPECT_EQ(w.say("INVENTORY"),
            "You aren't carrying anything.\n"
            "You are wearing the following:\n"
            "  grey cloak\n");
  // With nothing worn, the second heading is left out altogether.
  w.state.noun(205).location = 2;
  recount_contents(w.state);
  EXPECT_EQ(w.say("INVENTORY"), "You aren't carrying anything.\n");
}

// The inventory's own lines neither wait for Return nor count towards the
// page; only the contents listed under an open bag do.
TEST_F(Taking, InventoryLinesDoNotPageTheOutput) {
  for (int n = 200; n < 225; ++n) w.noun(n, "PEBBLE", 1);
  w.noun(225, "BAG", 1).is_open = true;
  w.noun(226, "MARBLE", 225);
  // Starts the page count from zero, so the total read at the end comes from this listing alone.
  w.game.console.paging().restart(0);
  w.type("\n");  // a Return, should the listing wait for one
  const std::string listing = w.say("INVENTORY");
  EXPECT_EQ(listing.find("Hit <RETURN>"), std::string::npos) << listing;
  EXPECT_NE(listing.find("  bag\n    A marble. (in the bag) \n"), std::string::npos) << listing;
  // The heading, the 25 pebbles and the bag's own line would bring the count far above 1 if they
  // were included.
  EXPECT_EQ(w.game.console.paging().lines(), 1) << "the marble's line alone is counted";
}

}  // namespace
}  // namespace quel::testing
