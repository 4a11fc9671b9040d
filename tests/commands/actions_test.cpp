// The actions of the game's commands on the small world.

#include <functional>
#include <set>
#include <string>

#include "commands/actions.h"
#include "commands/command_world.h"
#include "formats/saved_game_file.h"
#include "verbs/movement.h"

namespace quel::testing {
namespace {

using T = Token;

// Runs action tokens through the game's own command interpreter and checks the state they leave in
// g. run() passes a program to passes(), which replaces the command list with that one program,
// appends an action setting flag 250 and makes one scan for the sentence in hand. That sentence is
// GET COIN FROM GUARD unless a test changes it, so the NOUN forms of the actions act on the coin.
// State carries over from one run() to the next within a test; the table tests that need a fresh
// world copy g first and put the copy back before each case.
class Actions : public CommandWorld {
 protected:
  // Runs the tokens as one program for the sentence in hand.
  void run(std::vector<std::int16_t> tokens) { passes(std::move(tokens)); }
  // Nouns and creatures share one number range, nouns from 200 and creatures from 300, but have
  // separate records. Whatever is not a noun is looked up as a creature, so pass only numbers of
  // existing things. The state is a parameter so that a saved copy can be asked as well as g.
  static int where_in(const GameState& state, int n) {
    return state.is_noun(n) ? state.noun(n).location : state.creature(n).location;
  }
  int where(int n) const { return where_in(g, n); }
};

TEST_F(Actions, MovingThingsKeepsTheContentsCountsRight) {
  struct Case {
    std::vector<std::int16_t> tokens;
    std::vector<std::pair<int, int>> places;  // thing, location afterwards
  };
  // The rows depend on where the world puts things. DROP_ALL and SEND_ALL_CARRIED move what is
  // directly in hand, so the coin, bread and bag go, the ring travels inside the bag and the hat
  // stays worn. SEND_TREASURES takes a destination and a limit that the points must exceed: the
  // coin's 5 points pass a limit of 0 but not one of 5.
  const std::vector<Case> cases = {
      {{tk(T::GET), lamp}, {{lamp, location::carried}}},
      {{tk(T::WEAR), lamp}, {{lamp, location::worn}}},
      {{tk(T::DROP), coin}, {{coin, hall}}},
      {{tk(T::LEAVE_HERE), ring}, {{ring, hall}}},
      {{tk(T::PUT_HERE), hat}, {{hat, hall}}},
      {{tk(T::SEND), gem, 7}, {{gem, 7}}},
      {{tk(T::SEND), coin, box}, {{coin, box}}},
      {{tk(T::SEND), guard, 9}, {{guard, 9}}},
      {{tk(T::DESTROY), potion}, {{potion, location::nowhere}}},
      {{tk(T::GET_NOUN)}, {{coin, location::carried}}},
      {{tk(T::WEAR_NOUN)}, {{coin, location::worn}}},
      {{tk(T::DROP_NOUN)}, {{coin, hall}}},
      {{tk(T::LEAVE_NOUN_HERE)}, {{coin, hall}}},
      {{tk(T::PUT_NOUN_HERE)}, {{coin, hall}}},
      {{tk(T::SEND_NOUN), 5}, {{coin, 5}}},
      {{tk(T::DESTROY_NOUN)}, {{coin, location::nowhere}}},
      {{tk(T::DROP_ALL)}, {{coin, hall}, {bread, hall}, {bag, hall}, {ring, bag}, {hat, location::worn}}},
      {{tk(T::DROP_ALL_WORN)}, {{hat, hall}, {coin, location::carried}}},
      {{tk(T::SEND_ALL_CARRIED), 5}, {{coin, 5}, {bread, 5}, {bag, 5}, {ring, bag}, {hat, location::worn}}},
      // Worth more than 0 and in the hand: the coin; the ring in the bag stays.
      {{tk(T::SEND_TREASURES), 6, 0}, {{coin, 6}, {bread, location::carried}, {ring, bag}}},
      {{tk(T::SEND_TREASURES), 6, 5}, {{coin, location::carried}}},
      {{tk(T::SEND_CONTENTS), bag, location::carried}, {{ring, location::carried}}},
      {{tk(T::SWAP), coin, lamp}, {{coin, hall}, {lamp, location::carried}}},
      {{tk(T::SEND_TO_SAME_PLACE), lamp, potion}, {{lamp, 4}}},
      {{tk(T::SEND_TO_SAME_PLACE), guard, dog}, {{guard, cellar}}},
      {{tk(T::SEND_NOUN_TO_SAME_PLACE), gem}, {{coin, box}}},
      {{tk(T::SET_VARIABLE), 4, lamp, tk(T::GET_VARIABLE), 4}, {{lamp, location::carried}}},
      {{tk(T::SET_VARIABLE), 4, 8, tk(T::SEND_TO_VARIABLE), gem, 4}, {{gem, 8}}},
  };
  // The copy includes the sentence, since its words and numbers are fields of the state too.
  const GameState before = g;
  for (const Case& c : cases) {
    g = before;
    run(c.tokens);
    for (const auto& [thing, place] : c.places) {
      EXPECT_EQ(where(thing), place) << "token " << c.tokens[0] << ", thing " << thing;
    }
    // A thing can have the right location while the count kept for its old or new holder is stale,
    // so the counts are checked apart from the places.
    EXPECT_TRUE(contents_counts_match(g)) << "token " << c.tokens[0];
  }
}

// The box is moved, not the lamp: the lamp's record says it stands on the box, and that is no
// longer true once the box is taken. The lamp's position must go back to "none" and its link to 0,
// and the box must lose its mark as a reference.
TEST_F(Actions, MovingANounForgetsWhereItWasPut) {
  g.noun(lamp).position = "on the box";
  g.noun(lamp).placed_relative_to = box;
  g.noun(box).is_reference = true;
  run({tk(T::GET), box});
  EXPECT_EQ(g.noun(lamp).position, "none");
  EXPECT_EQ(g.noun(lamp).placed_relative_to, 0);
  EXPECT_FALSE(g.noun(box).is_reference);
}

TEST_F(Actions, ThingsTheGameDoesNotHaveAreNotMoved) {
  const GameState before = g;
  // Each number just misses: the last noun is 208 and the last creature 302, the hall is a room,
  // and variable 26 lies outside the table. In the SWAP and SEND_TO_SAME_PLACE rows the coin
  // exists but its partner is no thing, so the coin must stay too.
  for (const std::vector<std::int16_t>& tokens : std::vector<std::vector<std::int16_t>>{
           {tk(T::GET), 209}, {tk(T::GET), hall}, {tk(T::DESTROY), 303}, {tk(T::SEND), 0, 5},
           {tk(T::SWAP), coin, 250}, {tk(T::SEND_TO_SAME_PLACE), coin, hall},
           {tk(T::GET_VARIABLE), 26}, {tk(T::SEND_TO_VARIABLE), coin, -1}}) {
    run(tokens);
    EXPECT_TRUE(contents_counts_match(g)) << "token " << tokens[0];
  }
  // The state is not put back between the programs, so these two checks judge all of them
  // together.
  EXPECT_EQ(where(coin), location::carried) << "the coin has nothing to change places with";
  EXPECT_EQ(g.carried_count, before.carried_count);
}

// Things held inside each other would be out of reach for good, and no
// saved game can hold them: a move that would put a thing inside itself,
// directly or through what it holds, does not happen. The bag (carried)
// holds the ring, the box (in the hall) the gem, the cat follows the player.
TEST_F(Actions, NoMovePutsAThingInsideItself) {
  // A row lists just the things that move. An empty list means that the whole program leaves
  // everything in place.
  struct Case {
    std::vector<std::int16_t> tokens;
    std::vector<std::pair<int, int>> moved;  // thing, location afterwards; all else stays
  };
  // A refused move does not undo or stop the others. SEND_ALL_CARRIED to the ring moves the coin
  // and bread, while the bag stays because it holds the ring. SEND_CONTENTS from the hall to the
  // gem moves the lamp but not the box, which holds the gem. The limit of -1 in SEND_TREASURES
  // lets the bread through with its 0 points. In the last row the cat cannot follow into the lamp
  // it holds.
  const std::vector<Case> cases = {
      {{tk(T::SEND), bag, bag}, {}},
      {{tk(T::SEND), bag, ring}, {}},
      {{tk(T::SEND), box, ring, tk(T::SEND), bag, gem}, {{box, ring}}},  // gem in box in ring in bag
      {{tk(T::SEND), lamp, coin, tk(T::SEND_NOUN), lamp}, {{lamp, coin}}},  // the noun is the coin
      {{tk(T::SET_VARIABLE), 4, ring, tk(T::SEND_TO_VARIABLE), bag, 4}, {}},
      {{tk(T::SEND_ALL_CARRIED), ring}, {{coin, ring}, {bread, ring}}},
      {{tk(T::SEND_TREASURES), ring, -1}, {{coin, ring}, {bread, ring}}},
      {{tk(T::SEND_CONTENTS), hall, gem}, {{lamp, gem}}},
      {{tk(T::SWAP), bag, ring}, {}},
      {{tk(T::SWAP), ring, bag}, {}},
      {{tk(T::SEND), box, ring, tk(T::SWAP), bag, gem}, {{box, ring}}},
      {{tk(T::SEND_TO_SAME_PLACE), bag, ring}, {}},
      {{tk(T::SEND), lamp, coin, tk(T::SEND_NOUN_TO_SAME_PLACE), lamp}, {{lamp, coin}}},
      {{tk(T::SEND), lamp, guard, tk(T::SEND), guard, lamp}, {{lamp, guard}}},
      {{tk(T::SEND), guard, lamp, tk(T::SEND), lamp, guard}, {{guard, lamp}}},
      {{tk(T::SEND), lamp, cat, tk(T::MOVE_FOLLOWERS), lamp}, {{lamp, cat}}},
  };
  const GameState before = g;
  for (const Case& c : cases) {
    g = before;
    run(c.tokens);
    // Many rows start with the same token, so a failure shows the whole program.
    std::string what;
    for (auto t : c.tokens) what.append(1, ' ').append(std::to_string(t));
    // These are all nine nouns and three creatures, so a move that a row does not list shows up as
    // well.
    for (int thing : {lamp, coin, box, gem, hat, bread, potion, bag, ring, guard, dog, cat}) {
      int expected = where_in(before, thing);
      for (const auto& [moved, place] : c.moved) {
        if (moved == thing) expected = place;
      }
      EXPECT_EQ(where(thing), expected) << "tokens" << what << ", thing " << thing;
    }
    EXPECT_TRUE(contents_counts_match(g)) << "tokens" << what;
    const SavedGameShape shape = saved_game_shape(g, "TEST.DAT", 1);
    // The state is turned into a saved game, written as text and read back against the shape of
    // that same state. A thing held inside itself would make the reader report a problem.
    EXPECT_EQ(read_saved_game(saved_game_text(saved_game_of(g, "TEST.DAT", 1)), shape).problem,
              SavedGameProblem::none)
        << "tokens" << what << ": the game saves and restores";
  }
}

TEST_F(Actions, GoingSomewhereTakesAlongTheFollowersInTheRoomLeft) {
  // The dog follows the player but is put in room 4, away from the room being left. The guard is
  // in that room but does not follow. Only the cat meets both conditions.
  g.creature(dog).location = 4;
  run({tk(T::GO_TO), 5});
  EXPECT_EQ(g.current_room, 5);
  EXPECT_EQ(where(cat), 5);
  EXPECT_EQ(where(dog), 4);
  EXPECT_EQ(where(guard), hall);

  run({tk(T::GO_TO), 150});  // no room of the game
  EXPECT_EQ(g.current_room, 5);
  EXPECT_EQ(where(cat), 5);

  run({tk(T::SET_VARIABLE), 9, 7, tk(T::GO_TO_VARIABLE), 9});
  EXPECT_EQ(g.current_room, 7);

  // MOVE_FOLLOWERS sends the cat on alone; the player stays in room 7.
  run({tk(T::MOVE_FOLLOWERS), 11});
  EXPECT_EQ(g.current_room, 7);
  EXPECT_EQ(where(cat), 11);

  run({tk(T::STOP_FOLLOWING), cat, tk(T::START_FOLLOWING), guard});
  EXPECT_FALSE(g.creature(cat).follows_player);
  EXPECT_TRUE(g.creature(guard).follows_player);
}

TEST_F(Actions, GoingToARandomRoomNeverStaysWhileAnotherIsPossible) {
  std::set<int> reached;
  for (int i = 0; i < 60; ++i) {
    // The player goes back to room 6 before each draw, because the room to be avoided is the
    // current one. From 5 to 7 that leaves 5 and 7, and 60 draws make it very unlikely that either
    // is missed.
    g.current_room = 6;
    run({tk(T::GO_TO_RANDOM), 5, 7});
    reached.insert(g.current_room);
  }
  EXPECT_EQ(reached, (std::set<int>{5, 7}));

  struct Case {
    std::int16_t a, b;
    int room_after;
  };
  // A range holding just the current room leaves the player there. With the bounds the wrong way
  // round the first one is the result: 8 to 6 leads to room 8, and 6 to 4 gives 6, where the
  // player already is.
  for (const Case& c : {Case{6, 6, 6}, Case{8, 6, 8}, Case{6, 4, 6}}) {
    g.current_room = 6;
    run({tk(T::GO_TO_RANDOM), c.a, c.b});
    EXPECT_EQ(g.current_room, c.room_after) << c.a << " to " << c.b;
  }
}

TEST_F(Actions, FlagsCountersAndVariables) {
  // Flag 7 is set and then toggled off, flag 8 toggled on and then cleared. Flag 255 is the
  // highest that exists, as 256 is refused further down.
  run({tk(T::SET_FLAG), 7, tk(T::TOGGLE_FLAG), 8, tk(T::TOGGLE_FLAG), 7, tk(T::CLEAR_FLAG), 8,
       tk(T::SET_FLAG), 255});
  EXPECT_FALSE(g.flags[7]);
  EXPECT_FALSE(g.flags[8]);
  EXPECT_TRUE(g.flags[255]);

  g.counters[2] = 9;
  // Starting a counter sets it to 1, and stopping it sets it to 0 whatever it had reached.
  run({tk(T::START_COUNTER), 1, tk(T::STOP_COUNTER), 2});
  EXPECT_EQ(g.counters[1], 1);
  EXPECT_EQ(g.counters[2], 0);

  // The first operand is the variable that changes. Variable 2 becomes 10 - 3 = 7, variable 3
  // becomes 4 + 7 = 11, and then variable 2 becomes 7 - 11 = -4, so the order of the steps
  // matters.
  run({tk(T::SET_VARIABLE), 1, 32767, tk(T::ADD_TO_VARIABLE), 1, 1, tk(T::SET_VARIABLE), 2, 10,
       tk(T::SUBTRACT_FROM_VARIABLE), 2, 3, tk(T::SET_VARIABLE), 3, 4, tk(T::ADD_VARIABLE), 3, 2,
       tk(T::SUBTRACT_VARIABLE), 2, 3});
  EXPECT_EQ(g.variables[1], -32768) << "16-bit arithmetic wraps";
  EXPECT_EQ(g.variables[3], 11);
  EXPECT_EQ(g.variables[2], -4);

  // A random draw runs from 0 up to and including the bound, so a bound of 0 can give only 0.
  run({tk(T::STORE_ROOM), 4, tk(T::STORE_NOUN), 5, tk(T::STORE_OBJECT), 6, tk(T::RANDOM_VARIABLE), 7, 0});
  EXPECT_EQ(g.variables[4], hall);
  EXPECT_EQ(g.variables[5], coin);
  EXPECT_EQ(g.variables[6], guard);
  EXPECT_EQ(g.variables[7], 0);
  for (int i = 0; i < 30; ++i) {
    run({tk(T::RANDOM_VARIABLE), 8, 3});
    EXPECT_GE(g.variables[8], 0);
    EXPECT_LE(g.variables[8], 3);
  }

  // Numbers outside the tables change nothing.
  const auto flags = g.flags;
  const auto counters = g.counters;
  const auto variables = g.variables;
  // ADD_VARIABLE 1, 26 names a valid target with a source outside the table, and the target must
  // stay as it was. Comparing all flags works because the earlier runs had already set flag 250,
  // which passes() clears and sets again here.
  run({tk(T::SET_FLAG), 256, tk(T::TOGGLE_FLAG), -1, tk(T::START_COUNTER), 26, tk(T::SET_VARIABLE), -1, 5,
       tk(T::ADD_VARIABLE), 1, 26, tk(T::STORE_ROOM), 26, tk(T::RANDOM_VARIABLE), 30, 5});
  EXPECT_EQ(g.flags, flags);
  EXPECT_EQ(g.counters, counters);
  EXPECT_EQ(g.variables, variables);
}

TEST_F(Actions, WordsReadAsNumbers) {
  struct Case {
    const char* word;
    int value;
  };
  // The whole word must be a number that fits 16 bits: "4A" gives 0 rather than 4, and 99999 gives
  // 0 rather than a wrapped or clipped value.
  for (const Case& c : {Case{"42", 42}, Case{"-7", -7}, Case{"4A", 0}, Case{"LAMP", 0}, Case{"", 0},
                        Case{"99999", 0}}) {
    g.noun_word = c.word;
    g.object_word = c.word;
    // Variable 1 is set to 5 first so that a result of 0 has to be written and cannot be left
    // over.
    run({tk(T::SET_VARIABLE), 1, 5, tk(T::NOUN_WORD_TO_VARIABLE), 1, tk(T::OBJECT_WORD_TO_VARIABLE), 2});
    EXPECT_EQ(g.variables[1], c.value) << c.word;
    EXPECT_EQ(g.variables[2], c.value) << c.word;
  }
}

TEST_F(Actions, StatesOfNounsAndRooms) {
  // These actions set the states directly, without the rules a player meets: the box is opened
  // while it is still locked.
  run({tk(T::OPEN), box, tk(T::UNLOCK), box, tk(T::CLOSE), bag, tk(T::LOCK), bag});
  EXPECT_TRUE(g.noun(box).is_open);
  EXPECT_FALSE(g.noun(box).is_locked);
  EXPECT_FALSE(g.noun(bag).is_open);
  EXPECT_TRUE(g.noun(bag).is_locked);
  // The NOUN forms go by the noun's number; the noun word still says COIN.
  g.noun_number = box;
  run({tk(T::CLOSE_NOUN), tk(T::LOCK_NOUN)});
  EXPECT_FALSE(g.noun(box).is_open);
  EXPECT_TRUE(g.noun(box).is_locked);
  run({tk(T::UNLOCK_NOUN), tk(T::OPEN_NOUN)});
  EXPECT_TRUE(g.noun(box).is_open);
  EXPECT_FALSE(g.noun(box).is_locked);

  run({tk(T::ADD_POINTS), 10, tk(T::SUBTRACT_POINTS), 3});
  EXPECT_EQ(g.bonus_points, 7);

  // WIN_GAME and END_GAME mark the room the player is in when they run. The move between them puts
  // the two marks on different rooms.
  run({tk(T::WIN_GAME), tk(T::GO_TO), 4, tk(T::END_GAME)});
  EXPECT_TRUE(g.room(hall).wins_game);
  EXPECT_FALSE(g.room(hall).ends_game);
  EXPECT_TRUE(g.room(4).ends_game);
}

TEST_F(Actions, KillingThePlayerEndsTheTurn) {
  // Flag 20 would show that the rest of this program ran, flag 21 that the scan went on to the
  // next command. The test calls execute() itself because passes() would clear both commands.
  add(static_cast<int>(Verb::GET), "GET", "ANY", "ANY", {tk(T::KILL_PLAYER), tk(T::SET_FLAG), 20});
  add(static_cast<int>(Verb::GET), "GET", "ANY", "ANY", {tk(T::SET_FLAG), 21});
  execute();
  EXPECT_TRUE(g.player_dead);
  EXPECT_FALSE(g.sentence_pending);
  EXPECT_FALSE(g.flags[20]);
  EXPECT_FALSE(g.flags[21]);
}

TEST_F(Actions, ALinkedExitLeadsThereAndTheOppositeWayLeadsBack) {
  // Opposite exits are mostly neighbouring numbers, such as 1 and 2, but among the diagonals 5
  // pairs with 8 and 6 with 7.
  const struct {
    int exit;  // as LINK_EXIT numbers the exits
    const char* there;
    const char* back;
  } cases[] = {
      {1, "NORTH", "SOUTH"},         {2, "SOUTH", "NORTH"},         {3, "EAST", "WEST"},
      {4, "WEST", "EAST"},           {5, "NORTHEAST", "SOUTHWEST"}, {6, "NORTHWEST", "SOUTHEAST"},
      {7, "SOUTHEAST", "NORTHWEST"}, {8, "SOUTHWEST", "NORTHEAST"}, {9, "UP", "DOWN"},
      {10, "DOWN", "UP"},            {11, "ENTER", "EXIT"},         {12, "EXIT", "ENTER"},
  };
  for (const auto& c : cases) {
    g.current_room = 10;
    run({tk(T::LINK_EXIT), static_cast<std::int16_t>(c.exit), 12});
    go_direction(game, c.there);
    EXPECT_EQ(g.current_room, 12) << c.there;
    go_direction(game, c.back);
    EXPECT_EQ(g.current_room, 10) << c.back;
    // A target of 0 closes the exit of the current room. The way back has returned the player to
    // room 10, so it is that room's exit which closes.
    run({tk(T::LINK_EXIT), static_cast<std::int16_t>(c.exit), 0});
    go_direction(game, c.there);
    EXPECT_EQ(g.current_room, 10) << c.there << " closed again";
  }
}

TEST_F(Actions, LinkingExitsWorksBothWays) {
  g.current_room = 10;
  run({tk(T::LINK_EXIT), 1, 12});
  // Exit numbers start at 1 and the array at 0, so exit 1 is exits[0]. Northeast, 5, is exits[4],
  // and its way back, southwest, 8, is exits[7].
  EXPECT_EQ(g.room(10).exits[0], 12) << "north of room 10";
  EXPECT_EQ(g.room(12).exits[1], 10) << "south of room 12";

  run({tk(T::LINK_EXIT), 5, 11});  // northeast, back southwest
  EXPECT_EQ(g.room(10).exits[4], 11);
  EXPECT_EQ(g.room(11).exits[7], 10);

  // Closing the north exit also clears the way back in room 12, the room it led to.
  run({tk(T::LINK_EXIT), 1, 0});
  EXPECT_EQ(g.room(10).exits[0], 0);
  EXPECT_EQ(g.room(12).exits[1], 0);

  // A message exit is closed on this side only.
  g.room(10).exits[2] = 1005;
  run({tk(T::LINK_EXIT), 3, 0});
  EXPECT_EQ(g.room(10).exits[2], 0);

  const auto exits = g.room(10).exits;
  // Exits 13 and 0 lie outside 1 to 12, room 150 is beyond the last room, and room 1 is refused as
  // a target too.
  run({tk(T::LINK_EXIT), 13, 12, tk(T::LINK_EXIT), 0, 12, tk(T::LINK_EXIT), 2, 150, tk(T::LINK_EXIT), 2, 1});
  EXPECT_EQ(g.room(10).exits, exits);
}

TEST_F(Actions, AskNumberRepeatsUntilTheReplyIsInRange) {
  // 7 is out of range and ABC is no number, so the question is put three times before 2 is taken.
  type("7\nABC\n2\n");
  EXPECT_TRUE(passes({tk(T::ASK_NUMBER), 1, 3, tk(T::NUMBER_IS), 2}));
  const std::string output = take_output();
  EXPECT_EQ(occurrences(output, "What number (from 1 to 3) ? "), 3) << output;

  type("XYZ\n");
  run({tk(T::ASK_NUMBER), 5, 5});
  EXPECT_EQ(g.number_reply, 0) << "any reply is taken when both bounds are equal";
  EXPECT_NE(take_output().find("What number ? "), std::string::npos);

  // 0 and 99 are refused. Unlike a word of the sentence, a reply may have a blank before the
  // number and text after it, so " 2 apples" counts as 2.
  type("0\n99\n 2 apples\n");
  run({tk(T::ASK_NUMBER), 3, 1});
  EXPECT_EQ(g.number_reply, 2) << "bounds the wrong way round still bound the reply";
  EXPECT_EQ(occurrences(take_output(), "What number (from 3 to 1) ? "), 3);
}

TEST_F(Actions, AskQuestionLooksForTheAnswerAsAWholeWord) {
  g.questions[1] = "   What colour is the sky? ";
  g.answers[1] = "BLUE";
  g.questions[2] = "Say the two words: ";
  g.answers[2] = "DARK BLUE";
  struct Case {
    int question;
    const char* reply;
    bool right;
  };
  // Case does not matter, but BLUE must stand as a word of its own, which BLUEBERRY fails. Blanks
  // inside a stored answer are dropped, so DARK BLUE is met by DARKBLUE and not by the two words.
  for (const Case& c : {Case{1, "BLUE\n", true}, Case{1, "it is blue\n", true}, Case{1, "BLUEBERRY\n", false},
                        Case{1, "\n", false}, Case{2, "DARKBLUE\n", true}, Case{2, "DARK BLUE\n", false}}) {
    type(c.reply);
    // Starting from the opposite value means that the action itself has to set the result.
    g.answer_correct = !c.right;
    run({tk(T::ASK_QUESTION), static_cast<std::int16_t>(c.question)});
    EXPECT_EQ(g.answer_correct, c.right) << c.reply;
    const std::string output = take_output();
    if (c.question == 1) {
      // Finding the text at position 0 shows that the blanks before the stored question are not
      // printed.
      EXPECT_EQ(output.rfind("What colour is the sky? ", 0), 0u) << output;
    }
  }
  // Asking stores the answer in its compared form, with one blank on each side. Question 1 has
  // been asked four times by now, so repeated asking must not add more.
  EXPECT_EQ(g.answers[1], " BLUE ");
  EXPECT_EQ(g.answers[2], " DARKBLUE ");

  // An absent question only clears the answer.
  g.answer_correct = true;
  type("BLUE\n");
  // Question 3 still has the text NONE, which marks it as absent; 26 and 0 are no questions of the
  // game. The four letters and the return must all still be waiting afterwards.
  run({tk(T::ASK_QUESTION), 3, tk(T::ASK_QUESTION), 26, tk(T::ASK_QUESTION), 0});
  EXPECT_FALSE(g.answer_correct);
  EXPECT_EQ(take_output(), "");
  EXPECT_EQ(backend.keys.size(), 5u) << "nothing was read";
}

TEST_F(Actions, DelaysAndTones) {
  // Delays are given in seconds and end up in milliseconds, with 70 seconds cut to 65000. A tone
  // of 0 hertz becomes a silent pause of its length. Delays of 0 or less and a tone of negative
  // length leave no entry.
  run({tk(T::DELAY), 2, tk(T::TONE), 440, 500, tk(T::DELAY), 70, tk(T::DELAY), 0, tk(T::DELAY), -3,
       tk(T::TONE), 0, 200, tk(T::TONE), 440, -5});
  EXPECT_EQ(backend.sounds,
            (std::vector<std::string>{"delay 2000", "tone 440 500", "delay 65000", "delay 200"}));
}

TEST_F(Actions, TextsAndTheScreen) {
  run({tk(T::MESSAGE), 3});
  EXPECT_EQ(take_output(), "Sorry, I can't describe that.\n");
  // A random message from 5 to 5 has one possible number, which keeps the output predictable.
  run({tk(T::SET_VARIABLE), 1, 4, tk(T::MESSAGE_VARIABLE), 1, tk(T::RANDOM_MESSAGE), 5, 5});
  EXPECT_EQ(take_output(), "Sorry, I can't describe that.\nSorry, I can't describe that.\n");
  run({tk(T::DESCRIBE), coin, tk(T::DESCRIBE), guard, tk(T::DESCRIBE), 1000});
  EXPECT_EQ(take_output(), "A coin.\nA guard is here.\n");
  // Numbers beyond the game's texts and holders are no fault of the player.
  EXPECT_NO_THROW(run({tk(T::MESSAGE), 0, tk(T::MESSAGE), 999, tk(T::RANDOM_MESSAGE), -9, -2,
                       tk(T::LIST_CONTENTS), 999, tk(T::LIST_CONTENTS), -1}));
  take_output();

  game.console.paging().restart(4);
  // Both lines are printed, yet the line count may rise only from 4 to 5.
  run({tk(T::BLANK_LINE), tk(T::TIME_PASSES)});
  EXPECT_EQ(take_output(), "\nTime passes...\n");
  EXPECT_EQ(game.console.paging().lines(), 5);

  type("\n");
  // The wait uses up the return typed before it and leaves the line count as it was.
  run({tk(T::WAIT_FOR_RETURN)});
  EXPECT_NE(take_output().find("-- Hit <RETURN> to continue --"), std::string::npos);
  EXPECT_EQ(game.console.paging().lines(), 5);
  EXPECT_TRUE(backend.keys.empty());

  run({tk(T::CLEAR_SCREEN)});
  EXPECT_EQ(game.console.paging().lines(), 0);
}

TEST_F(Actions, RedisplayingTheRoomShowsItAsOnAFirstVisit) {
  // The world starts with the hall visited and described. Clearing first_visit makes the action
  // turn it on again, while the room must still end up visited and last described.
  g.first_visit = false;
  run({tk(T::REDISPLAY_ROOM)});
  EXPECT_TRUE(g.first_visit);
  EXPECT_TRUE(g.room(hall).visited);
  EXPECT_EQ(g.last_described_room, hall);
  EXPECT_NE(take_output(), "");
}

}  // namespace
}  // namespace quel::testing
