// Putting, throwing, combat and the other verbs, played through the plain
// front end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_quel.h"
#include "support/temp_dir.h"
#include "support/transcript.h"
#include "writer/game_writer.h"

namespace quel::testing {
namespace {

using quel::testing::in_order;
using quel::testing::play_world;

using authoring::World;

// Each test sets up one situation, plays a short script and compares the replies, often whole
// blocks of them with their line breaks, so that an extra line in between is noticed. The values
// given to a creature or noun are chosen together with the number of commands, so changing one
// usually means changing the other. Counting a text in the transcript covers what an ordered
// search can't: that something happened an exact number of times, or that commands after a death
// or a misunderstood phrase were not carried out.
Room& described_room(World& world, int number, std::string_view name, std::string_view text) {
  Room& room = world.room(number, name);
  world.text("ROOM_DESCR", number, {std::string(text)});
  return room;
}

// The blank adjective keeps names short in the replies, as in "the pebble"; the pistol gets a real
// one and is listed as "old pistol".
Noun& thing(World& world, int number, std::string_view name, std::string_view description,
            int location) {
  Noun& noun = world.noun(number, name, description, location);
  noun.adjective = " ";
  noun.movable = true;
  return noun;
}

std::string play(World& world, const std::string& input) { return play_world(world, "VERBS2", input); }

// Counts matches that don't overlap, since each search resumes after the end of the last match.
// The piece must not be empty, or the search would never move on.
std::size_t count_of(const std::string& transcript, std::string_view piece) {
  std::size_t n = 0;
  for (std::size_t at = transcript.find(piece); at != std::string::npos;
       at = transcript.find(piece, at + piece.size())) {
    ++n;
  }
  return n;
}

TEST(PuttingInThePlainFrontEnd, ContainersTakeOneThingAtATimeAndNothingGoesIntoItself) {
  World world;
  described_room(world, 2, "Pantry", "Shelves line the pantry.");
  Noun& box = thing(world, 200, "BOX", "A wooden box.", 2);
  // A thing must be smaller than the box to go in: 9 fits and 10 doesn't. The pebble and the
  // marble both go in although 9 and 9 make 18, so the size is compared for one thing at a time.
  box.size = 10;
  box.is_open = true;
  box.closable = true;
  thing(world, 201, "PEBBLE", "A grey pebble.", 1).size = 9;
  thing(world, 202, "MARBLE", "A glass marble.", 1).size = 9;
  thing(world, 203, "BRICK", "A red brick.", 1).size = 10;
  thing(world, 204, "SHELF", "A low shelf.", 2).movable = false;

  // The pebble is already in the box when the box is to be put near it, which is why that is
  // refused. OVER isn't understood as a place, so the WAIT after it is dropped. Closing the box
  // then stops the brick and hides the contents from the last LOOK.
  const std::string transcript = play(
      world,
      "PUT PEBBLE IN BOX\nPUT MARBLE IN BOX\nPUT BRICK IN BOX\nPUT BOX IN BOX\n"
      "PUT BOX NEAR PEBBLE\nPUT BRICK ON SHELF\nLOOK\n"
      "PUT BRICK OVER SHELF AND WAIT\nCLOSE BOX\nPUT BRICK IN BOX\nLOOK\n");
  // The second listing runs from the box straight to the brick, so a pebble or marble shown in the
  // closed box would break the match.
  EXPECT_TRUE(in_order(transcript, {
      "You have put the pebble in the box.", "You have put the marble in the box.",
      "The brick won't fit in the box!",
      "Sorry, but it is impossible to put the box in itself!",
      "Sorry, but the pebble is inside the box!",
      "The brick is now on the shelf.",
      "Shelves line the pantry.\n  A wooden box. \n    A grey pebble. (in the box) \n"
      "    A glass marble. (in the box) \n  A red brick. (on the shelf) \n  A low shelf. \n",
      "Sorry, I don't understand what you mean.\n"
      "You need to \"put\" the \"brick\" some place.\n",
      "What Now? CLOSE BOX", "The box isn't open!",
      "Shelves line the pantry.\n  A wooden box. \n  A red brick. (on the shelf) \n"}));
  EXPECT_EQ(count_of(transcript, "Time passes..."), 0u) << "the rest of the line is dropped";
}

TEST(ThrowingInThePlainFrontEnd, ThrowingTheWeaponAtItsCreature) {
  World world;
  described_room(world, 2, "Lair", "Bones cover the floor of the lair.");
  Creature& dragon = world.creature(300, "DRAGON", "A green dragon eyes you.", 2);
  dragon.is_hostile = true;
  dragon.provocation_limit = 5;
  // Only the noun with this number kills the dragon, so the rock bounces off and the spear works.
  dragon.weapon = 201;
  thing(world, 200, "ROCK", "A jagged rock.", 1);
  thing(world, 201, "SPEAR", "A silver spear.", 1);

  // The one failed throw stays within the provocation limit of 5. Both weapons land on the floor
  // of the lair, where LOOK finds them, and the last throw comes when the dragon is gone.
  const std::string transcript =
      play(world, "THROW ROCK AT DRAGON\nTHROW SPEAR AT DRAGON\nLOOK\nTHROW ROCK AT DRAGON\n");
  EXPECT_TRUE(in_order(transcript, {
      "The rock soars through the air toward the dragon.\nIt's a direct hit!\n"
      "Unfortunately, the rock merely bounces off the dragon's head,\n"
      "and appears to make it quite angry.\n",
      "The spear soars through the air toward the dragon.\nIt's a direct hit!\n"
      "The dragon screeches angrily and writhes in agony as\n"
      "it fades away in a cloud of green smoke.\n",
      "Bones cover the floor of the lair.\n  A jagged rock. \n  A silver spear. \n",
      "What Now? THROW ROCK AT DRAGON"}));
  // The dragon is described when the game starts; the LOOK after its death must not show it again.
  EXPECT_EQ(count_of(transcript, "A green dragon eyes you."), 1u) << "only before it is gone";
  EXPECT_EQ(count_of(transcript, "You are dead"), 0u);
}

TEST(CombatInThePlainFrontEnd, AHostileCreatureWaitsItsPatienceThenAttacks) {
  World world;
  described_room(world, 2, "Bridge", "A narrow bridge spans the gorge.");
  Creature& troll = world.creature(300, "TROLL", "A troll guards the bridge.", 2);
  troll.is_hostile = true;
  troll.provocation_limit = 10;
  // With a patience of 4, the first WAIT passes quietly, the second and third bring a warning, and
  // the fourth brings the attack.
  troll.patience = 4;

  const std::string transcript = play(world, "WAIT\nWAIT\nWAIT\nWAIT\nWAIT\n");
  const std::string angrier = "  The troll seems to be getting angrier!\n";
  // The first piece includes the next prompt, which proves that no warning follows the first WAIT.
  EXPECT_TRUE(in_order(transcript, {
      "Time passes...\n\nWhat Now? ", "Time passes...\n" + angrier, "Time passes...\n" + angrier,
      "Time passes...\n\nThe troll seems to calm down for a moment,\nbut suddenly attacks.\n"
      "Its mouth opens to reveal\n",
      "*** You are dead. ***"}));
  // Five WAITs are typed, but the fourth is fatal and the fifth is never played.
  EXPECT_EQ(count_of(transcript, "Time passes..."), 4u) << "the game ends with the death";
  EXPECT_EQ(count_of(transcript, angrier), 2u);
}

TEST(CombatInThePlainFrontEnd, AGunRunsOutOfShots) {
  World world;
  described_room(world, 2, "Clearing", "Tall pines ring the clearing.");
  Creature& wolf = world.creature(300, "WOLF", "A grey wolf circles you.", 2);
  wolf.is_hostile = true;
  wolf.provocation_limit = 10;
  Noun& gun = thing(world, 200, "PISTOL", "An old pistol.", 2);
  gun.adjective = "OLD";
  gun.can_shoot = true;
  // Two shots allow two hits, and the third FIRE finds the pistol empty.
  gun.shots = 2;

  // The pistol lies on the floor at first, so SHOOT picks it up before firing. The wolf can still
  // be aimed at after it has fallen, which lets the second shot be used up on it.
  const std::string transcript =
      play(world, "SHOOT WOLF WITH PISTOL\nFIRE PISTOL AT WOLF\nFIRE PISTOL AT WOLF\nINVENTORY\n");
  const std::string hit =
      "You aim the pistol at the wolf and pull the trigger.\nIt's a direct hit!\n"
      "The wolf screeches angrily, and falls to the floor\n";
  EXPECT_TRUE(in_order(transcript, {
      "You reach down to get the pistol.  You fumble and almost drop it.\n" + hit, hit,
      "The pistol seems to be empty!", "You are carrying the following:\n  old pistol\n"}));
  // From the second shot on the pistol is already in hand, so it isn't picked up again.
  EXPECT_EQ(count_of(transcript, "You reach down"), 1u);
  EXPECT_EQ(count_of(transcript, "It's a direct hit!"), 2u);
}

TEST(OtherVerbsInThePlainFrontEnd, PushingTheRoomsKeyNounMovesThePlayer) {
  World world;
  Room& hall = described_room(world, 2, "Hall", "A red button is set in the wall.");
  // Pushing the noun named here moves the player to the special destination. The bell can be
  // pushed as well, but it isn't the key noun and does nothing.
  hall.special_key = 200;
  hall.special_destination = 3;
  // The vault's one exit is a message and not a way out, so LIST EXITS must answer NONE.
  described_room(world, 3, "Vault", "Gold glitters all around.").exits[0] = 1001;
  world.text("MESSAGE", 1, {"A wall of gold bars the way."});
  world.text("SPECIAL", 3, {"The floor drops away beneath you!"});
  Noun& button = thing(world, 200, "BUTTON", "A red button.", 2);
  button.movable = false;
  button.pushable = true;
  thing(world, 201, "BELL", "A small bell.", 2).pushable = true;

  const std::string transcript = play(world, "PUSH BELL\nPUSH BUTTON\nLIST EXITS\n");
  EXPECT_TRUE(in_order(transcript, {
      "The bell cleverly ignores your touch.", "What Now? PUSH BUTTON",
      "The floor drops away beneath you!\nGold glitters all around.\n",
      "Obvious directions: NONE\n\n"}));
}

TEST(OtherVerbsInThePlainFrontEnd, LightingALampTwiceInTheDark) {
  World world;
  Room& cellar = described_room(world, 2, "Cellar", "Cobwebs hang from the beams.");
  // The cellar is dark until the lamp is lit: the first LIST EXITS is refused, while SHOW EXITS,
  // typed after lighting it, gets an answer.
  cellar.light = 1;
  cellar.exits[1] = 2;   // south leads back in
  cellar.exits[8] = 1001;  // up: only a message
  world.text("MESSAGE", 1, {"The trapdoor is stuck."});
  Noun& lamp = thing(world, 200, "LAMP", "A brass lamp.", 1);
  lamp.is_light = true;

  const std::string transcript =
      play(world, "LIST EXITS\nLIGHT LAMP\nLIGHT LAMP\nLOOK\nSHOW EXITS\nTURN LAMP\n");
  // South is listed although it leads back to the same room, while up is left out because it only
  // prints a message. TURN LAMP, with no ON or OFF, puts out the lit lamp.
  EXPECT_TRUE(in_order(transcript, {
      "It is pitch black. You can see nothing, not even your hands.",
      "It is too dark to see any exits!", "The lamp is now lit!", "The lamp is already lit!",
      "Cobwebs hang from the beams.", "Obvious directions: south  \n", "The lamp is now off!"}));
}

TEST(OtherVerbsInThePlainFrontEnd, APoisonousDrinkKillsAtTheEndOfTheTurn) {
  World world;
  described_room(world, 2, "Laboratory", "Bottles crowd every shelf.");
  Noun& potion = thing(world, 200, "POTION", "A bubbling potion.", 2);
  potion.drinkable = true;
  potion.poisonous = true;

  // One WAIT shares the line with the drink and another follows on its own line, so the count of
  // zero below covers both.
  const std::string transcript = play(world, "DRINK POTION AND WAIT\nWAIT\n");
  EXPECT_TRUE(in_order(transcript, {
      "The potion slides down your throat, and your stomach quickly is full.\n"
      "After only a moment, you begin to sense a bitter taste,\n"
      "and your vision blurs. In only seconds, you slip to your\n"
      "knees and your throat closes. You gasp unsuccessfully\n"
      "for air.\n",
      "*** You are dead. ***"}));
  EXPECT_EQ(count_of(transcript, "Time passes..."), 0u);
}

TEST(OtherVerbsInThePlainFrontEnd, TellingAndAskingThingsCreaturesAndPeople) {
  World world;
  described_room(world, 2, "Gatehouse", "A gate leads nowhere.");
  thing(world, 200, "KEY", "An iron key.", 2);
  world.creature(300, "CAT", "A cat dozes here.", 2);
  // The gender is what sets the guard apart from the cat: the guard holds a conversation, while
  // the cat only listens.
  world.creature(301, "GUARD", "A guard leans on a spear.", 2).gender = 2;

  // The key is a noun and not a creature, so it gets a reply of its own. The last line leaves out
  // ABOUT and is answered with a request for it.
  const std::string transcript = play(
      world, "TELL KEY ABOUT CAT\nASK CAT ABOUT KEY\nTALK TO GUARD\nASK GUARD ABOUT KEY\n"
             "ASK GUARD\n");
  EXPECT_TRUE(in_order(transcript, {
      "Talking with the key is kind of silly, since the \nkey can't talk back!\n",
      "The cat just listens to you, but remains strangely silent.\n",
      "You spend a few minutes in pleasant conversation with the guard.\n"
      "However, you don't learn anything that you didn't already know.\n",
      "The guard tells you all about the key, but the guard\n"
      "isn't exactly a fountain of knowledge and you don't learn\n"
      "anything that you didn't already know.\n",
      "You must ask the guard ABOUT something!\n"}));
}

}  // namespace
}  // namespace quel::testing
