// Walking, taking, wearing and locks, played through the plain front end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_utils.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"
#include "support/transcript.h"
#include "writer/game_writer.h"

namespace quel::testing {
namespace {

using quel::testing::in_order;
using quel::testing::play_world;

using authoring::World;

// Each test builds a small world in memory, plays a script of typed lines through the plain front
// end and checks that the expected replies turn up in order. The helpers return references into
// the world, so a test can go on setting fields after adding a room, noun or creature. That has to
// be done before play is called, because it returns the transcript of the whole script. An ordered
// search can't show that a text is absent or appears just once, so those cases search the
// transcript separately. Things refer to one another by number, and a noun's location can be a
// room, the player (1) or another noun.
Room& described_room(World& world, int number, std::string_view name, std::string_view text) {
  Room& room = world.room(number, name);
  world.text("ROOM_DESCR", number, {std::string(text)});
  return room;
}

// Nouns start out movable so that GET works on them; the lever and the chest switch this off again
// through the returned reference.
Noun& thing(World& world, int number, std::string_view name, std::string_view adjective,
            std::string_view description, int location) {
  Noun& noun = world.noun(number, name, description, location);
  noun.adjective = adjective;
  noun.movable = true;
  return noun;
}

Creature& hostile(World& world, int number, std::string_view name, int location) {
  // Only the description gets the lower-case name: TROLL becomes "A fierce troll glares at you."
  Creature& c = world.creature(number, name, "A fierce " + lower_case_text(name) + " glares at you.", location);
  c.is_hostile = true;
  c.provocation_limit = 100;  // it never loses its temper while we walk past
  return c;
}

std::string play(World& world, const std::string& input) { return play_world(world, "VERBS", input); }

bool contains(const std::string& transcript, std::string_view piece) {
  return transcript.find(piece) != std::string::npos;
}

TEST(WalkingInThePlainFrontEnd, TwelveDirectionsMessageExitsAndFollowers) {
  World world;
  // A chain of rooms, each left by one direction in turn.
  const char* ways[] = {"N", "S", "E", "W", "NE", "NW", "SE", "SW", "U", "D", "ENTER", "EXIT"};
  // Twelve steps need thirteen rooms, 2 to 14. Room 2 is left by N, and room 13 by EXIT, the last
  // of the ways.
  for (int r = 2; r <= 14; ++r) {
    described_room(world, r, "Room " + std::to_string(r), "You stand in room " + std::to_string(r) + ".");
  }
  // The ways above follow the order in which a room stores its exits.
  for (int i = 0; i < 12; ++i) world.state.room(2 + i).exits[i] = static_cast<std::int16_t>(3 + i);
  // An exit of 1001 leads to no room but prints MESSAGE 1, so the two numbers must be kept in
  // step.
  world.state.room(14).exits[0] = 1001;  // north: a message, no way
  world.text("MESSAGE", 1, {"A wall of flame bars the way north."});
  // The dog and the cat start in the same room and differ in follows_player, so the cat shows what
  // happens without it.
  world.creature(300, "DOG", "A small dog wags its tail.", 2).follows_player = true;
  world.creature(301, "CAT", "A cat ignores you.", 2);

  std::string input;
  for (const char* way : ways) input += std::string(way) + "\n";
  // These lines are all typed in room 14, whose one exit is the message. They draw the replies for
  // a barred way, a missing way, and ENTER and EXIT with nowhere to go; LOOK then shows that the
  // player hasn't moved.
  input += "NORTH\nSOUTH\nENTER\nEXIT\nLOOK\n";
  const std::string transcript = play(world, input);

  std::vector<std::string> route;
  for (int r = 3; r <= 14; ++r) route.push_back("You stand in room " + std::to_string(r) + ".");
  // The dog is expected after room 14 is first described and again after LOOK, so it has kept up
  // over all twelve moves.
  route.insert(route.end(), {"A small dog wags its tail.", "A wall of flame bars the way north.",
                             "You can't go south from here!", "There's nothing to enter here!",
                             "Exiting doesn't seem appropriate just now.", "You stand in room 14.",
                             "A small dog wags its tail."});
  EXPECT_TRUE(in_order(transcript, route));
  // The cat is rightly seen in room 2 at the start, so the search begins at the text of room 3.
  EXPECT_FALSE(contains(transcript.substr(transcript.find("You stand in room 3.")), "A cat ignores you."));
}

TEST(WalkingInThePlainFrontEnd, BlockersSpecialMovesAndMagicWords) {
  World world;
  // The post is lit only by the lamp in the player's hands; worn, it gives no light.
  Room& post = described_room(world, 2, "Guard Post", "Two guards watch the north gate.");
  // The room's light holds the number of the noun that lights it, here the lamp, 200.
  post.light = 200;
  post.exits[0] = 5;  // north
  thing(world, 200, "LAMP", "BRASS", "A brass lamp.", 1).wearable = true;
  hostile(world, 300, "TROLL", 2);
  // With two hostile creatures in the room, the refusal is expected to name the ogre, the one
  // added last.
  hostile(world, 301, "OGRE", 2);
  Room& study = described_room(world, 5, "Study", "Dusty books line the walls.");
  study.magic_words = " XYZZY ";
  study.magic_verb = "MAGIC_WORD";
  // The word takes the player to room 6, and the SPECIAL text shown on the way has the number of
  // that destination, not of the study.
  study.special_destination = 6;
  Room& tower = described_room(world, 6, "Tower", "Wind howls round the tower.");
  tower.special_destination = 5;
  tower.special_key = 201;  // here the way back is through the lever, not a word
  world.text("SPECIAL", 6, {"You are whisked away in a puff of smoke."});
  thing(world, 201, "LEVER", " ", "A lever sticks out of the wall.", 6).movable = false;
  // PLUGH becomes another word for the magic verb but isn't among the magic words of a room, so it
  // is understood and has no effect.
  world.state.verb_synonyms[55] = " PLUGH ";

  // The first NORTH is stopped by the ogre. Wearing the lamp darkens the post, and the same NORTH
  // then gets through to the study.
  const std::string transcript = play(world, "NORTH\nWEAR LAMP\nNORTH\nXYZZY\nPLUGH\nSOUTH\n");
  EXPECT_TRUE(in_order(transcript, {
      "The ogre blocks your way and will not let you leave!",
      "You are now wearing the brass lamp.",
      "Dusty books line the walls.",
      "You are whisked away in a puff of smoke.", "Wind howls round the tower.",
      "\"PLUGH\" is a great word, but it doesn't seems to have any effect here.",
      "You can't go south from here!"}));
  // The first and last finds are the same place, so the refusal was printed just once and the
  // second NORTH met no blocker.
  EXPECT_EQ(transcript.find("blocks your way"), transcript.rfind("blocks your way"));
}

TEST(TakingInThePlainFrontEnd, GetAllStopsAtTheWeightAndSizeLimits) {
  World world;
  described_room(world, 2, "Smithy", "Iron things lie about.");
  world.state.room(2).exits[0] = 3;
  // The weights 60 and 40 make exactly 100, which can still be carried; the nail would make it 101
  // and is refused.
  thing(world, 200, "ANVIL", "SMALL", "A small anvil.", 2).weight = 60;
  thing(world, 201, "HAMMER", "HEAVY", "A heavy hammer.", 2).weight = 40;
  thing(world, 202, "NAIL", "BENT", "A bent nail.", 2).weight = 1;
  described_room(world, 3, "Loft", "Soft things lie about.");
  // The sizes repeat the pattern: 70 and 30 are accepted together, and the sheet's 1 is too much.
  thing(world, 203, "PILLOW", "FAT", "A fat pillow.", 3).size = 70;
  thing(world, 204, "QUILT", "THICK", "A thick quilt.", 3).size = 30;
  thing(world, 205, "SHEET", "SILK", "A silk sheet.", 3).size = 1;

  // DROP ALL before NORTH empties the hands, so the iron things don't count towards the load in
  // the loft. The second DROP ALL in the loft has nothing left to drop.
  const std::string transcript =
      play(world, "GET ALL\nINVENTORY\nDROP ALL\nNORTH\nGET ALL\nINVENTORY\nDROP ALL\nDROP ALL\nLOOK\n");
  EXPECT_TRUE(in_order(transcript, {
      "You are now carrying the small anvil.", "You are now carrying the heavy hammer.",
      "You aren't strong enough to carry your current load \nplus the nail.",
      "You are carrying the following:\n  small anvil\n  heavy hammer\n",
      "You drop the small anvil.", "You drop the heavy hammer.",
      "You are now carrying the fat pillow.", "You are now carrying the thick quilt.",
      "Your load would be too bulky to manage if you took the sheet.",
      "You are carrying the following:\n  fat pillow\n  thick quilt\n",
      "You drop the fat pillow.", "You drop the thick quilt.", "You weren't carrying anything!",
      "Soft things lie about.", "A fat pillow.", "A thick quilt.", "A silk sheet."}));
}

TEST(TakingInThePlainFrontEnd, WearingRemovingAndTheInventory) {
  World world;
  described_room(world, 2, "Wardrobe", "Clothes hang everywhere.");
  thing(world, 200, "COAT", "WOOL", "A wool coat.", 2).wearable = true;
  thing(world, 201, "HAT", "FELT", "A felt hat.", 2).wearable = true;
  thing(world, 202, "BAG", "LEATHER", "A leather bag.", 2).is_open = true;
  // The apple's location is the bag's number, which puts it inside. The bag is open, so the
  // inventory lists the apple under it.
  thing(world, 203, "APPLE", "RED", "A red apple.", 202);
  thing(world, 204, "BOX", "TIN", "A tin box.", 2);
  thing(world, 205, "COIN", "GOLD", "A gold coin.", 204);  // the box is shut

  // The coat and the hat are put on straight from the floor, without a GET. Once taken off, the
  // hat has to be picked up again before the last WEAR, and DROP then works on it while it is
  // worn.
  const std::string transcript = play(
      world, "GET BAG\nGET BOX\nWEAR COAT\nPUT ON HAT\nINVENTORY\nREMOVE HAT\nTAKE OFF COAT\n"
             "INVENTORY\nREMOVE ALL\nGET HAT\nWEAR HAT\nDROP HAT\n");
  EXPECT_TRUE(in_order(transcript, {
      "You are now carrying the leather bag.", "You are now carrying the tin box.",
      "You are now wearing the wool coat.", "You are now wearing the felt hat.",
      "You are carrying the following:\n  leather bag\n    A red apple. (in the bag) \n  tin box\n"
      "You are wearing the following:\n  wool coat\n  felt hat\n",
      "You remove the felt hat.", "You take off the wool coat.",
      "You are carrying the following:\n  leather bag\n    A red apple. (in the bag) \n  tin box\n",
      "You weren't wearing anything!", "You are now carrying the felt hat.",
      "You are now wearing the felt hat.", "You drop the felt hat."}));
  // The box is carried while the inventory is listed twice, yet its coin must stay hidden because
  // the box was never opened.
  EXPECT_FALSE(contains(transcript, "gold coin"));
}

TEST(LocksInThePlainFrontEnd, KeysRightAndWrongAndTheDoorsOfRooms) {
  World world;
  Room& vault = described_room(world, 2, "Vault", "A heavy door leads north.");
  vault.has_door = true;
  vault.exits[0] = 3;
  Noun& chest = thing(world, 200, "CHEST", "OAK", "An oak chest.", 2);
  chest.movable = false;
  chest.closable = chest.lockable = chest.is_locked = true;
  // The key is matched by noun number. Both keys are called KEY, so the script tells them apart by
  // adjective.
  chest.key = 201;
  thing(world, 201, "KEY", "BRASS", "A brass key.", 2);
  thing(world, 202, "KEY", "IRON", "An iron key.", 2);
  described_room(world, 3, "Archway", "An open archway.");

  // The right key fails while it lies on the floor, the iron key fails in the hand, and the brass
  // key works once it is carried. The door of the vault can't be opened, but NORTH still leads
  // through to the archway.
  const std::string transcript = play(
      world,
      "UNLOCK CHEST WITH BRASS KEY\nGET BRASS KEY\nGET IRON KEY\nUNLOCK CHEST WITH IRON KEY\n"
      "OPEN CHEST\nUNLOCK CHEST WITH BRASS KEY\nOPEN CHEST\nCLOSE CHEST\n"
      "LOCK CHEST WITH BRASS KEY\nOPEN CHEST\nUNLOCK CHEST\nUNLOCK CHEST ON BRASS KEY AND NORTH\n"
      "OPEN DOOR\nCLOSE DOOR\nNORTH\nOPEN DOOR\nLOCK DOORS\nUNLOCK DOOR WITH BRASS KEY\n"
      "UNLOCK BRASS KEY WITH DOOR\n");
  EXPECT_TRUE(in_order(transcript, {
      "You aren't carrying the key!",
      "You are now carrying the brass key.", "You are now carrying the iron key.",
      "You can't seem to unlock the chest with the key.", "You need to unlock it first!",
      "You have now unlocked the oak chest, using the key.", "The oak chest is now open.",
      "The oak chest is now closed.", "You have now locked the oak chest securely with the key.",
      "You need to unlock it first!",
      "What a strange request!  I really can't figure out what you mean by that.\n"
      "Perhaps, you need to specify a tool to unlock the chest with.",
      "What a strange request!", "You try your best, but the door won't open!", "The door is already closed!",
      "An open archway.", "Open what door? There isn't any closed door here!",
      "You can't lock these doors!", "All the doors here are already open!",
      "To unlock the key with the door suddenly seems rather useless,\n"
      "so you decide not to after all."}));
  // The strange request drops the rest of its line: the walk north.
  const std::string before_door = transcript.substr(0, transcript.find("the door won't open"));
  // The reply to OPEN DOOR marks the end of the strange line. Had its NORTH been carried out, the
  // archway would be described before that point.
  EXPECT_FALSE(contains(before_door, "An open archway."));
}

}  // namespace
}  // namespace quel::testing
