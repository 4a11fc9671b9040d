// Every condition of the game's commands, true and false, on the small world.

#include <functional>

#include "commands/command_world.h"
#include "progress/score.h"

namespace quel::testing {
namespace {

using T = Token;
using Setup = std::function<void(GameState&)>;

// Checks the conditions of the game's commands by running each as a small program and seeing
// whether it gets past the test. passes() puts an action setting flag 250 after the tokens, so the
// flag is set only if the conditions before it hold. Most cases are rows of one table: tokens, the
// expected result and an optional change to the world, made after the starting state is put back
// and before the program runs. Tests that need the computed score, typed replies or numbers
// outside the tables have their own loops.
struct ConditionCase {
  std::vector<std::int16_t> tokens;
  bool expected;
  Setup setup = {};
};

// Changes only the number of the sentence's noun; the noun word stays COIN. The number is captured
// by value because the function is kept in a static table and runs long after this call has
// returned.
Setup noun_is(int n) {
  return [n](GameState& g) { g.noun_number = static_cast<std::int16_t>(n); };
}
// The name also decides where passes() lists the program: under the creature's number instead of
// the verb's when it is not 0. It must therefore be set before passes() is called, as the table
// test does.
Setup name_is(int n) {
  return [n](GameState& g) { g.name_number = static_cast<std::int16_t>(n); };
}

// Gives known values to the fields that the table's numbers refer to, on top of the common world.
// Changing a value here means changing the rows that name it, for example counter 3, which is 4
// and is tested against 3, 4 and 5.
class Conditions : public CommandWorld {
 protected:
  Conditions() {
    g.first_visit = true;
    g.fresh_start = false;
    g.number_reply = 7;
    g.answer_correct = true;
    g.turn_count = 10;
    g.counters[3] = 4;
    g.variables[2] = 5;
    g.variables[4] = 9;
    // Random draws start at 0, so a variable of -1 is below every one of them and makes that
    // condition certain.
    g.variables[6] = -1;
    g.flags[5] = true;
  }
};

// Built once, on the first call, and shared by reference. The setups receive the state as an
// argument, so the table holds nothing that belongs to a single test's fixture.
const std::vector<ConditionCase>& condition_cases() {
  // ABOVE and BELOW are strict: a load of 10 is above 9 and below 11, but neither above nor below
  // 10. The ring in the carried bag shows how the place tests differ: it is present and carried,
  // but not directly in the hand. HERE is narrower than PRESENT and is false for the carried coin.
  // The rows that set carried_count or worn_count to 0 move nothing, so those tests go by the
  // counts. Random conditions use only limits with a certain result, such as a chance of 100 or 0.
  static const std::vector<ConditionCase> cases = {
      {{tk(T::ROOM_IS), hall}, true},
      {{tk(T::ROOM_IS), cellar}, false},
      {{tk(T::ROOM_ABOVE), 1}, true},
      {{tk(T::ROOM_ABOVE), hall}, false},
      {{tk(T::ROOM_BELOW), cellar}, true},
      {{tk(T::ROOM_BELOW), hall}, false},
      {{tk(T::NEW_ROOM)}, true},
      {{tk(T::NEW_ROOM)}, false, [](GameState& g) { g.first_visit = false; }},
      {{tk(T::FRESH_START)}, false},
      {{tk(T::FRESH_START)}, true, [](GameState& g) { g.fresh_start = true; }},
      {{tk(T::CARRYING_SOMETHING)}, true},
      {{tk(T::CARRYING_SOMETHING)}, false, [](GameState& g) { g.carried_count = 0; }},
      {{tk(T::CARRYING_NOTHING)}, false},
      {{tk(T::CARRYING_NOTHING)}, true, [](GameState& g) { g.carried_count = 0; }},
      {{tk(T::WEARING_SOMETHING)}, true},
      {{tk(T::WEARING_SOMETHING)}, false, [](GameState& g) { g.worn_count = 0; }},
      {{tk(T::WEARING_NOTHING)}, false},
      {{tk(T::WEARING_NOTHING)}, true, [](GameState& g) { g.worn_count = 0; }},
      // The coin (5 points) is in the hand; the ring (10) is in the bag.
      {{tk(T::CARRYING_POINTS), 5}, true},
      {{tk(T::CARRYING_POINTS), 6}, false},
      // Coin 3, bread 2, bag 4 and the ring in it 1; the worn hat does not count.
      {{tk(T::LOAD_IS), 10}, true},
      {{tk(T::LOAD_IS), 15}, false},
      {{tk(T::LOAD_ABOVE), 9}, true},
      {{tk(T::LOAD_ABOVE), 10}, false},
      {{tk(T::LOAD_BELOW), 11}, true},
      {{tk(T::LOAD_BELOW), 10}, false},
      {{tk(T::PRESENT), lamp}, true},
      {{tk(T::PRESENT), ring}, true},
      {{tk(T::PRESENT), gem}, false},  // in the closed box
      {{tk(T::PRESENT), potion}, false},
      {{tk(T::WORN), hat}, true},
      {{tk(T::WORN), coin}, false},
      {{tk(T::CARRIED), ring}, true},
      {{tk(T::CARRIED), lamp}, false},
      {{tk(T::NOWHERE), potion}, false},
      {{tk(T::NOWHERE), potion}, true, [](GameState& g) { g.noun(potion).location = 0; }},
      {{tk(T::SOMEWHERE), potion}, true},
      {{tk(T::SOMEWHERE), potion}, false, [](GameState& g) { g.noun(potion).location = 0; }},
      {{tk(T::HERE), lamp}, true},
      {{tk(T::HERE), coin}, false},
      {{tk(T::DIRECTLY_IN), gem, box}, true},
      {{tk(T::DIRECTLY_IN), ring, location::carried}, false},
      {{tk(T::TOGETHER), coin, ring}, true},
      {{tk(T::TOGETHER), lamp, coin}, false},
      {{tk(T::IS_ON), lamp}, true},
      {{tk(T::IS_ON), coin}, false},
      {{tk(T::IS_OFF), coin}, true},
      {{tk(T::IS_OFF), lamp}, false},
      {{tk(T::FOLLOWS), dog}, true},
      {{tk(T::FOLLOWS), guard}, false},
      {{tk(T::IS_OPEN), bag}, true},
      {{tk(T::IS_OPEN), box}, false},
      {{tk(T::IS_CLOSED), box}, true},
      {{tk(T::IS_CLOSED), bag}, false},
      {{tk(T::IS_LOCKED), box}, true},
      {{tk(T::IS_LOCKED), bag}, false},
      {{tk(T::IS_UNLOCKED), bag}, true},
      {{tk(T::IS_UNLOCKED), box}, false},
      {{tk(T::IS_EDIBLE), bread}, true},
      {{tk(T::IS_EDIBLE), coin}, false},
      {{tk(T::IS_DRINKABLE), potion}, true},
      {{tk(T::IS_DRINKABLE), bread}, false},
      {{tk(T::IS_POISONOUS), potion}, true},
      {{tk(T::IS_POISONOUS), bread}, false},
      {{tk(T::IS_MOVABLE), lamp}, true},
      {{tk(T::IS_MOVABLE), box}, false},
      {{tk(T::NOUN_PRESENT)}, true},
      {{tk(T::NOUN_PRESENT)}, false, noun_is(potion)},
      {{tk(T::NOUN_WORN)}, true, noun_is(hat)},
      {{tk(T::NOUN_WORN)}, false},
      {{tk(T::NOUN_CARRIED)}, true},
      {{tk(T::NOUN_CARRIED)}, false, noun_is(lamp)},
      {{tk(T::NOUN_NOWHERE)}, true, noun_is(0)},  // a sentence without a noun
      {{tk(T::NOUN_NOWHERE)}, false},
      {{tk(T::NOUN_SOMEWHERE)}, true},
      {{tk(T::NOUN_SOMEWHERE)}, false, noun_is(0)},
      {{tk(T::NOUN_HERE)}, true, noun_is(lamp)},
      {{tk(T::NOUN_HERE)}, false},
      {{tk(T::NOUN_DIRECTLY_IN), location::carried}, true},
      {{tk(T::NOUN_DIRECTLY_IN), location::carried}, false, noun_is(ring)},
      {{tk(T::NOUN_IS_ON)}, true, noun_is(lamp)},
      {{tk(T::NOUN_IS_ON)}, false},
      {{tk(T::NOUN_IS_OFF)}, true},
      {{tk(T::NOUN_IS_OFF)}, false, noun_is(lamp)},
      {{tk(T::NOUN_IS_OPEN)}, true, noun_is(bag)},
      {{tk(T::NOUN_IS_OPEN)}, false, noun_is(box)},
      {{tk(T::NOUN_IS_CLOSED)}, true, noun_is(box)},
      {{tk(T::NOUN_IS_CLOSED)}, false, noun_is(bag)},
      {{tk(T::NOUN_IS_LOCKED)}, true, noun_is(box)},
      {{tk(T::NOUN_IS_LOCKED)}, false, noun_is(bag)},
      {{tk(T::NOUN_IS_UNLOCKED)}, true, noun_is(bag)},
      {{tk(T::NOUN_IS_UNLOCKED)}, false, noun_is(box)},
      {{tk(T::NOUN_IS_EDIBLE)}, true, noun_is(bread)},
      {{tk(T::NOUN_IS_EDIBLE)}, false},
      {{tk(T::NOUN_IS_DRINKABLE)}, true, noun_is(potion)},
      {{tk(T::NOUN_IS_DRINKABLE)}, false},
      {{tk(T::NOUN_IS_POISONOUS)}, true, noun_is(potion)},
      {{tk(T::NOUN_IS_POISONOUS)}, false},
      {{tk(T::NOUN_IS_MOVABLE)}, true, noun_is(lamp)},
      {{tk(T::NOUN_IS_MOVABLE)}, false},
      {{tk(T::NOUN_POINTS_IS), 5}, true},
      {{tk(T::NOUN_POINTS_IS), 4}, false},
      {{tk(T::NOUN_POINTS_ABOVE), 4}, true},
      {{tk(T::NOUN_POINTS_ABOVE), 5}, false},
      {{tk(T::NOUN_POINTS_BELOW), 6}, true},
      {{tk(T::NOUN_POINTS_BELOW), 5}, false},
      {{tk(T::NOUN_WEIGHT_IS), 3}, true},
      {{tk(T::NOUN_WEIGHT_IS), 2}, false},
      {{tk(T::NOUN_WEIGHT_ABOVE), 2}, true},
      {{tk(T::NOUN_WEIGHT_ABOVE), 3}, false},
      {{tk(T::NOUN_WEIGHT_BELOW), 4}, true},
      {{tk(T::NOUN_WEIGHT_BELOW), 3}, false},
      {{tk(T::ROOM_LIT)}, true},
      // The lit lamp stays in the hall.
      {{tk(T::ROOM_LIT)}, false, [](GameState& g) { g.current_room = cellar; }},
      {{tk(T::ROOM_NEEDS_LIGHT)}, false},
      {{tk(T::ROOM_NEEDS_LIGHT)}, true, [](GameState& g) { g.current_room = cellar; }},
      {{tk(T::FLAG_SET), 5}, true},
      {{tk(T::FLAG_SET), 6}, false},
      {{tk(T::FLAG_CLEAR), 6}, true},
      {{tk(T::FLAG_CLEAR), 5}, false},
      {{tk(T::NUMBER_IS), 7}, true},
      {{tk(T::NUMBER_IS), 8}, false},
      {{tk(T::NUMBER_ABOVE), 6}, true},
      {{tk(T::NUMBER_ABOVE), 7}, false},
      {{tk(T::NUMBER_BELOW), 8}, true},
      {{tk(T::NUMBER_BELOW), 7}, false},
      {{tk(T::ANSWER_RIGHT)}, true},
      {{tk(T::ANSWER_RIGHT)}, false, [](GameState& g) { g.answer_correct = false; }},
      {{tk(T::ANSWER_WRONG)}, false},
      {{tk(T::ANSWER_WRONG)}, true, [](GameState& g) { g.answer_correct = false; }},
      {{tk(T::TURN_IS), 10}, true},
      {{tk(T::TURN_IS), 11}, false},
      {{tk(T::TURN_ABOVE), 9}, true},
      {{tk(T::TURN_ABOVE), 10}, false},
      {{tk(T::TURN_BELOW), 11}, true},
      {{tk(T::TURN_BELOW), 10}, false},
      {{tk(T::COUNTER_IS), 3, 4}, true},
      {{tk(T::COUNTER_IS), 3, 5}, false},
      {{tk(T::COUNTER_ABOVE), 3, 3}, true},
      {{tk(T::COUNTER_ABOVE), 3, 4}, false},
      {{tk(T::COUNTER_BELOW), 3, 5}, true},
      {{tk(T::COUNTER_BELOW), 3, 4}, false},
      {{tk(T::VARIABLE_IS), 2, 5}, true},
      {{tk(T::VARIABLE_IS), 2, 6}, false},
      {{tk(T::VARIABLE_ABOVE), 2, 4}, true},
      {{tk(T::VARIABLE_ABOVE), 2, 5}, false},
      {{tk(T::VARIABLE_BELOW), 2, 6}, true},
      {{tk(T::VARIABLE_BELOW), 2, 5}, false},
      {{tk(T::VARIABLE_BELOW_VARIABLE), 2, 4}, true},
      {{tk(T::VARIABLE_BELOW_VARIABLE), 4, 2}, false},
      {{tk(T::VARIABLE_BELOW_RANDOM), 6, 0}, true},   // a negative variable always passes
      {{tk(T::VARIABLE_BELOW_RANDOM), 2, 5}, false},  // 5 is below no draw from 0 to 5
      {{tk(T::NAMED_PRESENT)}, true, name_is(guard)},
      {{tk(T::NAMED_PRESENT)}, false, name_is(dog)},
      {{tk(T::NAMED_PRESENT)}, false},
      {{tk(T::NAMED_IS), guard}, true, name_is(guard)},
      {{tk(T::NAMED_IS), dog}, false, name_is(guard)},
      {{tk(T::NOUN_IS), coin}, true},
      {{tk(T::NOUN_IS), lamp}, false},
      {{tk(T::OBJECT_IS), guard}, true},
      {{tk(T::OBJECT_IS), dog}, false},
      {{tk(T::HOLDS_SOMETHING), box}, true},
      {{tk(T::HOLDS_SOMETHING), location::carried}, true},
      {{tk(T::HOLDS_SOMETHING), lamp}, false},
      {{tk(T::CHANCE), 100}, true},
      {{tk(T::CHANCE), 0}, false},
      {{tk(T::MOVEMENT_VERB)}, false},
      {{tk(T::MOVEMENT_VERB)}, true, [](GameState& g) { g.verb = "NORTH"; }},
      {{tk(T::MOVEMENT_VERB)}, true, [](GameState& g) { g.verb = "SPECIAL"; }},
      {{tk(T::NOUN_IS_CREATURE)}, false},
      {{tk(T::NOUN_IS_CREATURE)}, true, [](GameState& g) { g.noun_word = "DOG"; }},
      {{tk(T::OBJECT_IS_CREATURE)}, true},
      {{tk(T::OBJECT_IS_CREATURE)}, false, [](GameState& g) { g.object_word = "COIN"; }},
      {{tk(T::OBJECT_PRESENT)}, true},
      {{tk(T::OBJECT_PRESENT)}, false, [](GameState& g) { g.object_number = dog; }},
  };
  return cases;
}

TEST_F(Conditions, EachConditionIsTrueOrFalseAsTheWorldStands) {
  const GameState before = g;
  for (const ConditionCase& c : condition_cases()) {
    // Setups change things such as the current room or the verb, which would otherwise leak into
    // the rows after them.
    g = before;
    // Most rows have no setup, and calling an empty std::function throws.
    if (c.setup) c.setup(g);
    EXPECT_EQ(passes(c.tokens), c.expected)
        << "token " << c.tokens[0] << (c.tokens.size() > 1 ? std::string(" ").append(std::to_string(c.tokens[1])) : "");
  }
}

TEST_F(Conditions, ScoreConditionsCompareWithTheGamesScore) {
  // The score is computed rather than written as a number, so the test holds when the way of
  // scoring changes. One value serves all six runs because the programs do nothing but set flag
  // 250.
  const int score = compute_score(g);
  EXPECT_TRUE(passes({tk(T::SCORE_IS), static_cast<std::int16_t>(score)}));
  // Each comparison is tried at the score itself and one point away, which would catch a strict
  // test that had become "or equal".
  EXPECT_FALSE(passes({tk(T::SCORE_IS), static_cast<std::int16_t>(score + 1)}));
  EXPECT_TRUE(passes({tk(T::SCORE_ABOVE), static_cast<std::int16_t>(score - 1)}));
  EXPECT_FALSE(passes({tk(T::SCORE_ABOVE), static_cast<std::int16_t>(score)}));
  EXPECT_TRUE(passes({tk(T::SCORE_BELOW), static_cast<std::int16_t>(score + 1)}));
  EXPECT_FALSE(passes({tk(T::SCORE_BELOW), static_cast<std::int16_t>(score)}));
}

TEST_F(Conditions, YesAndNoAskThePlayerEachTimeTheyAreMet) {
  struct Case {
    Token token;
    const char* reply;
    bool expected;
  };
  // The first letter is enough and its case does not matter. An empty reply is neither yes nor no
  // and makes both tests false, so ANSWER_NO is not simply the opposite of ANSWER_YES.
  for (const Case& c : {Case{T::ANSWER_YES, "yes\n", true}, Case{T::ANSWER_YES, "no\n", false},
                        Case{T::ANSWER_NO, "N\n", true}, Case{T::ANSWER_NO, "\n", false},
                        Case{T::ANSWER_YES, "\n", false}}) {
    // The reply has to be waiting before the program runs, because the condition reads it while it
    // is being tested.
    type(c.reply);
    EXPECT_EQ(passes({tk(c.token)}), c.expected) << c.reply;
    // Taking the output also empties it, so each case has to produce its own question.
    EXPECT_NE(take_output().find("Please answer Yes or No: "), std::string::npos);
  }
  // Neither Y nor N: the first test fails (inverted here), the second asks again.
  type("MAYBE\nN\n");
  // MAYBE makes ANSWER_YES false, which NOT turns into true. ANSWER_NO then asks again and reads
  // N. NOT applies only to the condition right after it; if it reached the second one as well, the
  // program would fail.
  EXPECT_TRUE(passes({tk(T::NOT), tk(T::ANSWER_YES), tk(T::ANSWER_NO)}));
  EXPECT_EQ(occurrences(take_output(), "Please answer Yes or No: "), 2);
}

// A test of something that does not exist is false in either sense. FLAG_CLEAR, IS_OFF, IS_CLOSED
// and IS_UNLOCKED therefore cannot be worked out as the plain opposite of their partners: flag -1
// is neither set nor clear.
TEST_F(Conditions, NumbersOutsideTheGamesTablesMakeTestsOfThemFalse) {
  // The numbers are either just outside a table, as 256 for flags, 26 for counters and 209 for
  // nouns, or of the wrong kind: a room or creature where a noun is needed, and a noun where a
  // creature is needed. Comparing counter 26 with 0 would also reveal a missing entry being read
  // as 0.
  const std::vector<std::vector<std::int16_t>> cases = {
      {tk(T::FLAG_SET), 256},         {tk(T::FLAG_CLEAR), -1},
      {tk(T::COUNTER_IS), 26, 0},     {tk(T::COUNTER_BELOW), -1, 5},
      {tk(T::VARIABLE_IS), 26, 0},    {tk(T::VARIABLE_BELOW_VARIABLE), 2, 30},
      {tk(T::VARIABLE_BELOW_RANDOM), -3, 5},
      {tk(T::IS_OFF), 209},           {tk(T::IS_UNLOCKED), hall},
      {tk(T::IS_CLOSED), guard},      {tk(T::FOLLOWS), lamp},
      {tk(T::FOLLOWS), 303},          {tk(T::NOUN_IS_OFF)},
  };
  // Only the last row, NOUN_IS_OFF, depends on this; the others name their numbers themselves.
  g.noun_number = 250;  // beyond the game's nouns
  for (const auto& tokens : cases) {
    EXPECT_FALSE(passes(tokens)) << "token " << tokens[0];
    // False alone could also mean that the program was given up at the bad number. With NOT in
    // front the same test must let the program reach its end, which shows that it was evaluated
    // and that its operands were stepped over.
    std::vector<std::int16_t> negated = {tk(T::NOT)};
    negated.insert(negated.end(), tokens.begin(), tokens.end());
    EXPECT_TRUE(passes(negated)) << "NOT token " << tokens[0];
  }
}

}  // namespace
}  // namespace quel::testing
