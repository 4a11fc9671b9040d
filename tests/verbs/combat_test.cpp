/*
 * Checks fighting in a small world: attacks by hand or tool, shots, and the creatures' own moves
 * at the end of a turn. The helpers run one sentence or one end of turn and return the text it
 * printed, which the tests compare to the letter, together with the counters left in the state.
 * Within a test these calls share one world, so provocations, hostile turns and shots build up
 * from call to call.
 */
#include "verbs/combat.h"

#include <gtest/gtest.h>

#include "verbs/handler_calls.h"

namespace quel::testing {
namespace {

// The last argument is the verb as the player typed it, for replies that repeat it, such as "to
// kill".
std::string attack_with(VerbWorld& w, std::string_view noun, std::string_view preposition = "",
                        std::string_view object = "", std::string_view typed = "") {
  return run_sentence(
      w,
      [](Game& game, const GameState& g) {
        attack(game, g.noun_word, g.preposition, g.object_word);
      },
      "ATTACK", noun, preposition, object, typed);
}

std::string fire_at(VerbWorld& w, std::string_view noun, std::string_view preposition = "",
                    std::string_view object = "") {
  const std::string reply = run_sentence(
      w,
      [](Game& game, const GameState& g) { fire(game, g.noun_word, g.preposition, g.object_word); },
      "FIRE", noun, preposition, object);
  // A shot can move things, by picking up the gun or removing the creature, so the stored contents
  // counts are checked after every call, refusals included.
  EXPECT_TRUE(contents_counts_match(w.state));
  return reply;
}

std::string end_turn(VerbWorld& w) {
  // Text left from earlier calls is thrown away first, so the result holds nothing but this end of
  // turn.
  w.take_output();
  end_of_turn_creatures(w.game);
  return w.take_output();
}

// A hostile bear in the cave, killed only by the rifle; a gun with two
// shots and the rifle with one, both in the hands.
void build_cave(VerbWorld& w) {
  w.room(2, "Cave");
  w.room(3, "Tunnel");
  Creature& bear = w.creature(300, "BEAR", 2);
  bear.is_hostile = true;
  // A limit of 10 keeps the bear from attacking out of anger in tests that provoke it once or
  // twice.
  bear.provocation_limit = 10;
  bear.weapon = 201;
  Noun& gun = w.noun(200, "GUN", 1);
  gun.can_shoot = true;
  gun.shots = 2;
  Noun& rifle = w.noun(201, "RIFLE", 1);
  rifle.can_shoot = true;
  rifle.shots = 1;
}

// Each test gets a new fixture and with it a newly built cave, so nothing carries over between
// tests.
class Combat : public ::testing::Test {
 protected:
  void SetUp() override { build_cave(w); }
  Creature& bear() { return w.state.creature(300); }
  VerbWorld w;
};

// The space before a line break is part of the expected text; trimming it would fail the tests
// that use this.
constexpr const char* strangle_hostile_bear =
    "[With your bare hands]\n"
    "You grab the bear with your hands and attempt to\n"
    "strangle it. It slips easily from your grasp and\n"
    "snarls at you, preparing to respond with an attack. \n"
    "You leap out of way just in time.\n"
    "\n";

// The same attack raises provocations from 0 to 1 for the hostile bear and leaves the friendly
// nurse at 0. FISTS names nothing in this world and is taken as bare hands.
TEST_F(Combat, BareHandsAngerAHostileCreatureAndPuzzleAFriendlyOne) {
  EXPECT_EQ(attack_with(w, "BEAR"), strangle_hostile_bear);
  EXPECT_EQ(bear().provocations, 1);

  Creature& nurse = w.creature(301, "NURSE", 2);
  nurse.gender = 1;
  EXPECT_EQ(attack_with(w, "NURSE", "WITH", "FISTS"),
            "[With your bare hands]\n"
            "You grab the nurse with your hands and attempt to\n"
            "strangle her. She writhes in your fingers, and slips\n"
            "free, scratching you in the process. She crawls away\n"
            "from you, gasping for breath.\n"
            " The nurse seems puzzled and confused by your\n"
            "actions, and seems upset, but not hostile.\n");
  EXPECT_EQ(nurse.provocations, 0);
  EXPECT_EQ(nurse.location, 2);
}

TEST_F(Combat, AttackNeedsALivingTarget) {
  EXPECT_EQ(attack_with(w, "GUN", "", "", "kill"),
            "It would really make more sense to specify some living thing\n"
            "to kill. Hostility really requires a target of some sort.\n");
  EXPECT_EQ(attack_with(w, "ALL"), "Not everything at once - one at a time!\n");
}

TEST_F(Combat, AttackWithAToolShootsAGunAndThrowsAnythingElse) {
  w.noun(202, "ROCK", 1);
  // rfind with position 0 tests how the reply begins; the rest of the text is covered elsewhere.
  EXPECT_EQ(attack_with(w, "BEAR", "WITH", "GUN").rfind("You aim the gun at the bear", 0), 0u);
  EXPECT_EQ(w.state.noun(200).shots, 1);
  EXPECT_EQ(attack_with(w, "BEAR", "WITH", "ROCK").rfind(
                "The rock soars through the air toward the bear.\nIt's a direct hit!\n", 0),
            0u);
  EXPECT_EQ(w.state.noun(202).location, 2);
  // The shot and the throw each count once.
  EXPECT_EQ(bear().provocations, 2);
}

// The bear's weapon is 201, the rifle, so the gun wounds and the rifle kills. Provocations rise in
// just one of the four cases, where a hostile bear survives.
TEST_F(Combat, ShotsWoundOrKillByTheCreaturesWeapon) {
  const struct {
    bool hostile;
    const char* gun;
    const char* further_lines;
    bool killed;
    int provocations;
  } cases[] = {
      {true, "GUN",
       "The bear screeches angrily, and falls to the floor\n"
       "for a moment. Then it leaps up and eyes you quite\n"
       "angrily. Though wounded, it seems no less dangerous\n"
       "or hostile.\n",
       false, 1},
      {true, "RIFLE",
       "The bear screeches angrily, and writhes in agony and \n"
       "fades away in a cloud of green smoke.\n",
       true, 0},
      {false, "GUN",
       "The bear is knocked back by the force of the shot, and screeches\n"
       "as it falls to the floor. After a moment,\n"
       "it rises, wounded and confused by your unexpected actions.\n"
       "It retreats a few inches, watching you more carefully than \n"
       "before, but still doesn't seem hostile.\n",
       false, 0},
      {false, "RIFLE",
       "The bear screeches and gives you a puzzled look\n"
       "as if it couldn't understand why you would want\n"
       "to hurt it. It writhes in agony and fades away in a cloud \n"
       "of white smoke, but never seems even a bit angry; only confused, upset,\n"
       "and perhaps betrayed.\n",
       true, 0},
  };
  for (const auto& c : cases) {
    // A new world for each case is needed because a kill removes the bear and the rifle has a
    // single shot.
    VerbWorld fresh;
    build_cave(fresh);
    Creature& bear = fresh.state.creature(300);
    bear.is_hostile = c.hostile;
    const std::string gun_word = lower_case_text(c.gun);
    const int gun = resolve_object(fresh.state, c.gun);
    const int shots_before = fresh.state.noun(gun).shots;
    EXPECT_EQ(fire_at(fresh, "BEAR", "WITH", c.gun),
              "You aim the " + gun_word + " at the bear and pull the trigger.\n" +
                  "It's a direct hit!\n" + c.further_lines)
        << c.hostile << " " << c.gun;
    // A killed creature goes to location 0, while a wounded one stays in room 2.
    EXPECT_EQ(bear.location, c.killed ? 0 : 2);
    EXPECT_EQ(bear.provocations, c.provocations);
    EXPECT_EQ(fresh.state.noun(gun).shots, shots_before - 1);
  }
}

// Both forms run in worlds of their own, since a second shot in the same world would start from
// changed counts.
TEST_F(Combat, FireAtTurnsTheSentenceAround) {
  VerbWorld other;
  build_cave(other);
  EXPECT_EQ(fire_at(w, "GUN", "AT", "BEAR"), fire_at(other, "BEAR", "WITH", "GUN"));
  EXPECT_EQ(bear().provocations, 1);
  EXPECT_EQ(w.state.noun(200).shots, 1);
}

// Each case fails for one reason: the pistol and the wolf are in room 3, the rock cannot shoot,
// and the musket was given no shots. The world is shared, so the checks after the loop prove that
// no refusal used up a shot or angered the bear.
TEST_F(Combat, FireRefusesWithoutAWorkingGunOrATarget) {
  w.noun(202, "ROCK", 1);
  w.noun(203, "PISTOL", 3).can_shoot = true;
  w.creature(301, "WOLF", 3);
  Noun& empty = w.noun(204, "MUSKET", 1);
  empty.can_shoot = true;
  const struct {
    const char *noun, *preposition, *object, *reply;
  } cases[] = {
      {"ALL", "WITH", "GUN", "Not everything at once - one at a time!\n"},
      {"ROCK", "WITH", "GUN",
       "It would really make more sense to specify some living\n"
       "creature. Hostility really requires a target of some sort.\n"},
      {"BEAR", "", "", "You need to specify what you want to use to shoot at the bear!\n"},
      {"BEAR", "WITH", "HOPE", "Using the hope to kill the bear doesn't make much sense!\n"},
      {"BEAR", "WITH", "PISTOL", "Sorry, but there is no pistol here.\n"},
      {"BEAR", "WITH", "ROCK", "You can't seem to get the rock to shoot!\n"},
      {"BEAR", "WITH", "MUSKET", "The musket seems to be empty!\n"},
      {"WOLF", "WITH", "GUN", "There is no wolf here.\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fire_at(w, c.noun, c.preposition, c.object), c.reply)
        << c.noun << " " << c.preposition << " " << c.object;
  }
  EXPECT_EQ(w.state.noun(200).shots, 2);
  EXPECT_EQ(empty.shots, 0);
  EXPECT_EQ(bear().provocations, 0);
}

TEST_F(Combat, AGunOnTheFloorIsPickedUpAndFiredInOneGo) {
  Noun& gun = w.state.noun(200);
  gun.location = 2;
  // The gun was moved by writing its location directly, so the counts must be renewed or the check
  // in fire_at would fail.
  recount_contents(w.state);
  const std::string reply = fire_at(w, "BEAR", "WITH", "GUN");
  EXPECT_EQ(reply.rfind("You reach down to get the gun.  You fumble and almost drop it.\n"
                        "You aim the gun at the bear and pull the trigger.\n",
                        0),
            0u)
      << reply;
  EXPECT_EQ(gun.location, location::carried);
  EXPECT_EQ(gun.shots, 1);
}

// With a patience of 5, turns one and two are silent, three and four bring the warning, and the
// fifth brings the attack and sets hostile_turns back to 0. The bear was never provoked, so
// waiting alone causes it.
TEST_F(Combat, AHostileCreatureGrowsAngrierOverItsPatience) {
  bear().patience = 5;
  const std::string angrier = "  The bear seems to be getting angrier!\n";
  EXPECT_EQ(end_turn(w), "");
  EXPECT_EQ(end_turn(w), "");
  EXPECT_EQ(end_turn(w), angrier);
  EXPECT_EQ(end_turn(w), angrier);
  EXPECT_FALSE(w.state.player_dead);
  EXPECT_EQ(end_turn(w),
            "\n"
            "The bear seems to calm down for a moment,\n"
            "but suddenly attacks.\n"
            "Its mouth opens to reveal\n"
            "teeth grotesquely out of proportion to the rest\n"
            "of its body, a fact you notice as those same\n"
            "teeth tear your flesh into tiny pieces.\n");
  EXPECT_TRUE(w.state.player_dead);
  EXPECT_EQ(bear().hostile_turns, 0);
}

TEST_F(Combat, LeavingTheRoomOrDarknessResetsTheCount) {
  bear().patience = 2;
  Noun& lamp = w.noun(202, "LAMP", 1);
  lamp.is_light = true;
  lamp.is_on = true;
  // With this setting the room depends on the lamp, so switching the lamp off makes it dark.
  w.state.room(2).light = 1;
  EXPECT_EQ(end_turn(w), "  The bear seems to be getting angrier!\n");
  lamp.is_on = false;
  EXPECT_EQ(end_turn(w), "") << "no attack in the dark";
  EXPECT_EQ(bear().hostile_turns, 0);
  lamp.is_on = true;
  // Without the reset this would be the second turn together and reach the patience of 2; a
  // warning instead of an attack shows that the count began again.
  EXPECT_EQ(end_turn(w), "  The bear seems to be getting angrier!\n");
  w.state.current_room = 3;
  EXPECT_EQ(end_turn(w), "");
  EXPECT_EQ(bear().hostile_turns, 0);
  EXPECT_FALSE(w.state.player_dead);
}

// The bear stands at 2 of 3 and the bare-handed attack takes it to its limit. The ogre's turn
// still comes after the bear has killed the player, so the first death does not end the round.
TEST_F(Combat, EveryCreatureAtItsLimitAttacksInTheSameTurn) {
  bear().provocation_limit = 3;
  bear().provocations = 2;
  Creature& ogre = w.creature(301, "OGRE", 2);
  ogre.is_hostile = true;
  ogre.gender = 2;  // provocation_limit 0: attacks on the first turn together
  Creature& cat = w.creature(302, "CAT", 2);  // friendly: never attacks
  cat.provocation_limit = 0;

  EXPECT_EQ(attack_with(w, "BEAR"), strangle_hostile_bear);
  EXPECT_EQ(end_turn(w),
            "\n"
            "The bear seems to calm down for a moment,\n"
            "but suddenly attacks.\n"
            "Its mouth opens to reveal\n"
            "teeth grotesquely out of proportion to the rest\n"
            "of its body, a fact you notice as those same\n"
            "teeth tear your flesh into tiny pieces.\n"
            "\n"
            "The ogre seems to calm down for a moment,\n"
            "but suddenly attacks.\n"
            "Hands suddenly grasp our throat and begin to\n"
            "squeeze and squeeze and squeeze!!\n"
            "You fight for breath, but the struggle is in vain.\n");
  EXPECT_TRUE(w.state.player_dead);
  EXPECT_EQ(bear().provocations, 0) << "an attack from anger spends the anger";
}

// Either setting would make a living bear attack at the first end of turn, so silence here comes
// from its death alone.
TEST_F(Combat, AKilledCreatureNeverAttacks) {
  bear().provocation_limit = 0;
  bear().patience = 1;
  fire_at(w, "BEAR", "WITH", "RIFLE");
  EXPECT_EQ(end_turn(w), "");
  EXPECT_FALSE(w.state.player_dead);
}

// Positive counters go up by one, while zero and negative ones stand still. 32767 wraps to -32768
// in 16 bits, and being negative it then no longer runs.
TEST_F(Combat, RunningCountersAdvanceEachTurn) {
  w.state.counters[0] = 1;
  w.state.counters[7] = -4;
  w.state.counters[25] = 32767;
  end_turn(w);
  EXPECT_EQ(w.state.counters[0], 2);
  EXPECT_EQ(w.state.counters[1], 0);
  EXPECT_EQ(w.state.counters[7], -4);
  EXPECT_EQ(w.state.counters[25], -32768);
}

}  // namespace
}  // namespace quel::testing
