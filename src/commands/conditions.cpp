// The condition tokens of the game's commands. Numbers that name no noun,
// creature, flag, counter or variable of the game come only from a faulty
// game: a test of such a thing's fields is false and reads nothing. Where a
// thing is is asked of every number alike, since a number that is no noun or
// creature is nowhere.

#include <cstddef>

#include "commands/interpreter.h"
#include "game/game.h"
#include "game/line_input.h"
#include "parser/vocabulary.h"
#include "progress/score.h"
#include "text/descriptions.h"
#include "text/room_display.h"
#include "world/queries.h"

namespace quel {

namespace {

using T = Token;

// The member pointer lets one helper serve every yes-or-no property of a noun. is_noun must come
// first because it guards the lookup. A number that is no noun fails whichever value is wanted, so
// IS_OPEN and IS_CLOSED can both be false for it.
bool noun_test(const GameState& g, int n, bool Noun::*field, bool wanted) {
  return g.is_noun(n) && g.noun(n).*field == wanted;
}

enum class Compare { equal, above, below };

// Above and below are strict: a value of 5 against an operand of 5 satisfies equal alone.
bool compare(int value, Compare how, int operand) {
  switch (how) {
    case Compare::equal: return value == operand;
    case Compare::above: return value > operand;
    case Compare::below: return value < operand;
  }
  return false;
}

bool noun_number_test(const GameState& g, int n, std::int16_t Noun::*field, Compare how, int a) {
  return g.is_noun(n) && compare(g.noun(n).*field, how, a);
}

// Slot 0 is valid and slot size is not. Callers must test this before they cast to size_t, where a
// negative number would become a huge index.
bool in_range(int n, int size) { return n >= 0 && n < size; }

bool flag_is(const GameState& g, int a, bool wanted) {
  return in_range(a, flag_count) && g.flags[static_cast<std::size_t>(a)] == wanted;
}

bool counter_test(const GameState& g, int a, Compare how, int b) {
  return in_range(a, counter_count) && compare(g.counters[static_cast<std::size_t>(a)], how, b);
}

// Variables have the same bound as the counters, counter_count, so one number can name both a
// counter and a variable, each with its own value.
bool variable_test(const GameState& g, int a, Compare how, int b) {
  return in_range(a, counter_count) && compare(g.variables[static_cast<std::size_t>(a)], how, b);
}

// Looks for one noun worth at least a, not for a total: two carried nouns of 5 points each do not
// satisfy an a of 10. The noun's own location field must say carried.
bool carrying_points(const GameState& g, int a) {
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    if (g.noun(n).location == location::carried && g.noun(n).points >= a) return true;
  }
  return false;
}

bool variable_below_random(Game& game, int a, int b) {
  const GameState& g = game.state;
  if (!in_range(a, counter_count)) return false;
  // Drawn only once the slot is known to be valid, so a bad slot uses up no random number. A
  // variable of 4 passes on a draw of 5 and fails on a draw of 4.
  const int r = game.random_below(b + 1);
  return g.variables[static_cast<std::size_t>(a)] < r;
}

bool room_needs_light(const GameState& g) { return g.is_room(g.current_room) && g.here().light > 0; }

}  // namespace

// Answers one condition token; what a and b mean depends on the token, and operands it has no use
// for are ignored. Many cases only read the state, but VARIABLE_BELOW_RANDOM and CHANCE draw a
// random number, and ANSWER_YES and ANSWER_NO question the player. How often and in what order
// conditions are tested therefore matters.
bool test_condition(Interpreter& run, Token t, int a, int b) {
  Game& game = run.game;
  GameState& g = game.state;
  const int noun = g.noun_number;
  switch (t) {
    case T::ROOM_IS: return g.current_room == a;
    case T::ROOM_ABOVE: return g.current_room > a;
    case T::ROOM_BELOW: return g.current_room < a;
    case T::NEW_ROOM: return g.first_visit;
    case T::FRESH_START: return g.fresh_start;
    case T::CARRYING_SOMETHING: return g.carried_count > 0;
    case T::CARRYING_NOTHING: return g.carried_count < 1;
    case T::WEARING_SOMETHING: return g.worn_count > 0;
    case T::CARRYING_POINTS: return carrying_points(g, a);
    case T::WEARING_NOTHING: return g.worn_count < 1;
    case T::LOAD_IS: return carried_weight(g) == a;
    case T::LOAD_ABOVE: return carried_weight(g) > a;
    case T::LOAD_BELOW: return carried_weight(g) < a;
    case T::PRESENT: return is_present(g, a);
    case T::WORN: return visible_location(g, a) == location::worn;
    case T::CARRIED: return visible_location(g, a) == location::carried;
    case T::NOWHERE: return visible_location(g, a) == location::nowhere;
    case T::SOMEWHERE: return visible_location(g, a) != location::nowhere;
    case T::HERE: return visible_location(g, a) == g.current_room;
    case T::DIRECTLY_IN: return direct_location(g, a) == b;
    // Two things that are both nowhere compare equal and so count as together.
    case T::TOGETHER: return visible_location(g, a) == visible_location(g, b);
    case T::IS_ON: return noun_test(g, a, &Noun::is_on, true);
    case T::IS_OFF: return noun_test(g, a, &Noun::is_on, false);
    case T::FOLLOWS: return g.is_creature(a) && g.creature(a).follows_player;
    case T::IS_OPEN: return noun_test(g, a, &Noun::is_open, true);
    case T::IS_CLOSED: return noun_test(g, a, &Noun::is_open, false);
    case T::IS_LOCKED: return noun_test(g, a, &Noun::is_locked, true);
    case T::IS_UNLOCKED: return noun_test(g, a, &Noun::is_locked, false);
    case T::IS_EDIBLE: return noun_test(g, a, &Noun::edible, true);
    case T::IS_DRINKABLE: return noun_test(g, a, &Noun::drinkable, true);
    case T::IS_POISONOUS: return noun_test(g, a, &Noun::poisonous, true);
    case T::IS_MOVABLE: return noun_test(g, a, &Noun::movable, true);
    case T::NOUN_PRESENT: return is_present(g, noun);
    case T::NOUN_WORN: return visible_location(g, noun) == location::worn;
    case T::NOUN_CARRIED: return visible_location(g, noun) == location::carried;
    case T::NOUN_NOWHERE: return visible_location(g, noun) == location::nowhere;
    case T::NOUN_SOMEWHERE: return visible_location(g, noun) != location::nowhere;
    case T::NOUN_HERE: return visible_location(g, noun) == g.current_room;
    // The sentence's noun fills the first place, so the place to compare comes in a, where
    // DIRECTLY_IN has it in b.
    case T::NOUN_DIRECTLY_IN: return direct_location(g, noun) == a;
    case T::NOUN_IS_ON: return noun_test(g, noun, &Noun::is_on, true);
    case T::NOUN_IS_OFF: return noun_test(g, noun, &Noun::is_on, false);
    case T::NOUN_IS_OPEN: return noun_test(g, noun, &Noun::is_open, true);
    case T::NOUN_IS_CLOSED: return noun_test(g, noun, &Noun::is_open, false);
    case T::NOUN_IS_LOCKED: return noun_test(g, noun, &Noun::is_locked, true);
    case T::NOUN_IS_UNLOCKED: return noun_test(g, noun, &Noun::is_locked, false);
    case T::NOUN_IS_EDIBLE: return noun_test(g, noun, &Noun::edible, true);
    case T::NOUN_IS_DRINKABLE: return noun_test(g, noun, &Noun::drinkable, true);
    case T::NOUN_IS_POISONOUS: return noun_test(g, noun, &Noun::poisonous, true);
    case T::NOUN_IS_MOVABLE: return noun_test(g, noun, &Noun::movable, true);
    case T::NOUN_POINTS_IS: return noun_number_test(g, noun, &Noun::points, Compare::equal, a);
    case T::NOUN_POINTS_ABOVE: return noun_number_test(g, noun, &Noun::points, Compare::above, a);
    case T::NOUN_POINTS_BELOW: return noun_number_test(g, noun, &Noun::points, Compare::below, a);
    case T::NOUN_WEIGHT_IS: return noun_number_test(g, noun, &Noun::weight, Compare::equal, a);
    case T::NOUN_WEIGHT_ABOVE: return noun_number_test(g, noun, &Noun::weight, Compare::above, a);
    case T::NOUN_WEIGHT_BELOW: return noun_number_test(g, noun, &Noun::weight, Compare::below, a);
    case T::ROOM_LIT: return room_is_lit(g);
    case T::ROOM_NEEDS_LIGHT: return room_needs_light(g);
    case T::FLAG_SET: return flag_is(g, a, true);
    case T::FLAG_CLEAR: return flag_is(g, a, false);
    // The score is computed anew for each of these three tests rather than read from a stored
    // field.
    case T::SCORE_IS: return compute_score(g) == a;
    case T::SCORE_ABOVE: return compute_score(g) > a;
    case T::SCORE_BELOW: return compute_score(g) < a;
    // ASK_NUMBER stores this reply, so a command has to run that action before these tests can
    // speak of the player's latest number.
    case T::NUMBER_IS: return g.number_reply == a;
    case T::NUMBER_ABOVE: return g.number_reply > a;
    case T::NUMBER_BELOW: return g.number_reply < a;
    case T::ANSWER_RIGHT: return g.answer_correct;
    // ASK_QUESTION clears answer_correct before it checks the question number, so a question that
    // cannot be asked also reads as answered wrongly.
    case T::ANSWER_WRONG: return !g.answer_correct;
    case T::TURN_IS: return g.turn_count == a;
    case T::TURN_ABOVE: return g.turn_count > a;
    case T::TURN_BELOW: return g.turn_count < a;
    case T::COUNTER_IS: return counter_test(g, a, Compare::equal, b);
    case T::COUNTER_ABOVE: return counter_test(g, a, Compare::above, b);
    case T::COUNTER_BELOW: return counter_test(g, a, Compare::below, b);
    case T::VARIABLE_IS: return variable_test(g, a, Compare::equal, b);
    case T::VARIABLE_ABOVE: return variable_test(g, a, Compare::above, b);
    case T::VARIABLE_BELOW: return variable_test(g, a, Compare::below, b);
    case T::VARIABLE_BELOW_VARIABLE:
      // b is checked here because its variable is read to form the argument, before variable_test
      // runs; variable_test itself checks only a.
      return in_range(b, counter_count) &&
             variable_test(g, a, Compare::below, g.variables[static_cast<std::size_t>(b)]);
    case T::VARIABLE_BELOW_RANDOM: return variable_below_random(game, a, b);
    // The name must belong to a creature: the number of a noun fails even when that noun is
    // present.
    case T::NAMED_PRESENT: return g.is_creature(g.name_number) && is_present(g, g.name_number);
    case T::NAMED_IS: return g.name_number == a;
    case T::NOUN_IS: return g.noun_number == a;
    case T::OBJECT_IS: return g.object_number == a;
    case T::HOLDS_SOMETHING: return contents_count_of(g, a) > 0;
    // The draw has to be below a: with an a of 30, a draw of 29 passes and a draw of 30 fails.
    case T::CHANCE: return a > game.random_below(100);
    // Each of these two tests calls ask_yes_no for itself, so a command that tests both puts the
    // question twice.
    case T::ANSWER_YES: return ask_yes_no(game) == YesNo::yes;
    case T::ANSWER_NO: return ask_yes_no(game) == YesNo::no;
    case T::MOVEMENT_VERB: return is_direction_word(g.verb);
    case T::NOUN_IS_CREATURE: return is_creature_word(g, g.noun_word);
    case T::OBJECT_IS_CREATURE: return is_creature_word(g, g.object_word);
    case T::OBJECT_PRESENT: return is_present(g, g.object_number);
    // A token that is none of these conditions hands back run.go as it stands, so it does not
    // change the outcome reached so far.
    default: return run.go;
  }
}

}  // namespace quel
