// The action tokens of the game's commands. An action given a number that
// names no noun, creature, room, flag, counter or variable of the game (only
// a faulty game gives one) does nothing.

#include "commands/actions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>

#include "base/text_utils.h"
#include "commands/interpreter.h"
#include "game/game.h"
#include "game/line_input.h"
#include "progress/score.h"
#include "text/descriptions.h"
#include "text/room_display.h"
#include "verbs/movement.h"
#include "verbs/other_verbs.h"
#include "verbs/taking.h"
#include "world/queries.h"

namespace quel {

void move_object(GameState& g, int object, int destination) {
  if (move_thing(g, object, destination)) clear_position(g, object);
}

namespace {

using T = Token;

bool is_counter_or_variable(int a) { return a >= 0 && a < counter_count; }
bool is_flag(int a) { return a >= 0 && a < flag_count; }

std::int16_t& variable(GameState& g, int a) { return g.variables[static_cast<std::size_t>(a)]; }

void set_variable(GameState& g, int a, int value) {
  if (is_counter_or_variable(a)) variable(g, a) = wrap16(value);
}

// A room that is no room of the game would leave the player nowhere: the
// move does not happen.
void go_to(GameState& g, int room) {
  if (!g.is_room(room)) return;
  move_followers(g, g.current_room, room);
  g.current_room = static_cast<std::int16_t>(room);
}

// A range that holds no number but the current room leaves the player where
// they are instead of drawing for ever. Bounds given the wrong way round
// draw nothing but the first one.
void go_to_random(Game& game, int a, int b) {
  GameState& g = game.state;
  const int span = b - a + 1;
  if (span <= 1 && a == g.current_room) return;
  int r = 0;
  do {
    r = a + game.random_below(span);
  } while (r == g.current_room);
  go_to(g, r);
}

void move_nouns(GameState& g, int from, int to, int points_above, bool any_points) {
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    if (g.noun(n).location == from && (any_points || g.noun(n).points > points_above)) move_object(g, n, to);
  }
}

bool is_thing(const GameState& g, int n) { return g.is_noun(n) || g.is_creature(n); }

// When one of the two holds the other, the exchange would leave the holder
// inside itself: then neither moves.
void swap_places(GameState& g, int a, int b) {
  if (!is_thing(g, a) || !is_thing(g, b)) return;
  const std::int16_t place_of_a = direct_location(g, a);
  const std::int16_t place_of_b = direct_location(g, b);
  if (would_hold_itself(g, a, place_of_b) || would_hold_itself(g, b, place_of_a)) return;
  move_object(g, a, place_of_b);
  move_object(g, b, place_of_a);
}

// Only a thing of the game has a place to share; anything else would send
// the thing moved out of the game.
void send_to_same_place(GameState& g, int thing, int other) {
  if (is_thing(g, other)) move_object(g, thing, direct_location(g, other));
}

void set_following(GameState& g, int a, bool follows) {
  if (g.is_creature(a)) g.creature(a).follows_player = follows;
}

void set_open(GameState& g, int a, bool open) {
  if (g.is_noun(a)) g.noun(a).is_open = open;
}

void set_locked(GameState& g, int a, bool locked) {
  if (g.is_noun(a)) g.noun(a).is_locked = locked;
}

void describe(Game& game, int a) {
  const GameState& g = game.state;
  if (g.is_room(a)) print_description(game, TextKind::room_description, a);
  else if (g.is_noun(a)) print_description(game, TextKind::noun_description, a);
  else if (g.is_creature(a)) print_description(game, TextKind::creature_description, a);
}

void redisplay_room(Game& game) {
  GameState& g = game.state;
  if (!g.is_room(g.current_room)) return;
  g.here().visited = false;
  g.forget_described_room();
  show_room(game);
}

// The pause is a whole number of seconds; a game cannot ask for more than the
// 65 seconds a 16-bit count of milliseconds holds, nor for less than nothing.
void delay_seconds(Game& game, int a) {
  if (a <= 0) return;
  game.console.delay(std::min(a, 65) * 1000);
}

// A tone of no frequency is a rest: silence for its length.
void sound_tone(Game& game, int hertz, int milliseconds) {
  if (milliseconds <= 0) return;
  if (hertz <= 0) game.console.delay(milliseconds);
  else game.console.tone(hertz, milliseconds);
}

void set_flag(GameState& g, int a, bool value) {
  if (is_flag(a)) g.flags[static_cast<std::size_t>(a)] = value;
}

void toggle_flag(GameState& g, int a) {
  if (is_flag(a)) g.flags[static_cast<std::size_t>(a)] = !g.flags[static_cast<std::size_t>(a)];
}

void set_counter(GameState& g, int a, std::int16_t value) {
  if (is_counter_or_variable(a)) g.counters[static_cast<std::size_t>(a)] = value;
}

void combine_variables(GameState& g, int a, int b, int sign) {
  if (!is_counter_or_variable(a) || !is_counter_or_variable(b)) return;
  variable(g, a) = wrap16(variable(g, a) + sign * variable(g, b));
}

// A word read as a whole decimal number (with an optional minus sign); 0 when
// it is none or lies outside the 16-bit range.
std::int16_t decimal_value(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc() || end != word.data() + word.size()) return 0;
  if (value < -32768 || value > 32767) return 0;
  return static_cast<std::int16_t>(value);
}

void ask_number(Game& game, int a, int b) {
  // Bounds written the wrong way round would refuse every reply and hold the
  // player at the prompt for good; they are taken as the same range.
  const int low = std::min(a, b);
  const int high = std::max(a, b);
  for (;;) {
    game.console.out("What number");
    if (a == b) game.console.out(" ? ");
    else game.console.out(" (from " + number_text(a) + " to " + number_text(b) + ") ? ");
    const int number = first_number(read_line(game));
    if (a == b || (number >= low && number <= high)) {
      game.state.number_reply = static_cast<std::int16_t>(number);
      return;
    }
  }
}

// The answer as the reply is searched for it: every blank removed, and one
// blank before and after, so that it is found only as a whole word.
std::string answer_as_word(std::string_view text) {
  std::string result(1, ' ');
  for (char c : text) {
    if (c != ' ') result.push_back(c);
  }
  result.push_back(' ');
  return result;
}

void ask_question(Game& game, int a) {
  GameState& g = game.state;
  g.answer_correct = false;
  if (a < 1 || a > question_count || g.questions[a] == "NONE") return;
  const std::string answer = answer_as_word(g.answers[a]);
  g.answers[a] = answer;
  const std::string_view question = g.questions[a].view();
  game.console.out(question.substr(std::min(question.find_first_not_of(' '), question.size())));
  const Line reply = "   " + read_line(game) + "   ";
  g.answer_correct = reply.contains(answer);
}

void link_exit(Interpreter& run, int a, int b) {
  GameState& g = run.game.state;
  // The exit is given as 1 to 12, in record order.
  if (a < 1 || a > exit_count || (b != 0 && !g.is_room(b)) || !g.is_room(g.current_room)) return;
  const auto exit = static_cast<Exit>(a - 1);
  const Exit back = opposite(exit);
  const int linked = g.here().exit(exit);
  run.trace_line("Direction   = " + number_text(static_cast<int>(exit_slot(exit))));
  run.trace_line("Opposite    = " + number_text(static_cast<int>(exit_slot(back))));
  run.trace_line("Target Room = " + number_text(b));
  run.trace_line("Linked Room = " + number_text(linked));
  g.here().exit(exit) = static_cast<std::int16_t>(b);
  if (b != 0) g.room(b).exit(back) = g.current_room;
  else if (g.is_room(linked)) g.room(linked).exit(back) = 0;
}

// What a placeholder word of a redirection target stands for.
Word placeholder(const Word& word, const Word& verb, const Word& noun, const Word& object, const Word& name) {
  if (word == "VERB") return verb;
  if (word == "NOUN") return noun;
  if (word == "OBJECT") return object;
  if (word == "NAME") return name;
  return word;
}

void redirect(Interpreter& run) {
  GameState& g = run.game.state;
  run.end_program();
  const int target_number = run.i + 1;
  // A REDIRECT in the last command has no target to take its words from.
  if (target_number > std::min<int>(g.command_count, max_commands)) return;
  // Commands that redirect to each other would go round for ever; no game
  // needs more redirections in one sentence than it has commands.
  if (++run.redirections > max_commands) {
    run.returned = true;
    return;
  }
  const CustomCommand& target = g.commands[target_number];
  const std::int16_t name_number = g.name_number;
  std::int16_t new_noun = g.noun_number;
  std::int16_t new_object = g.object_number;
  run.i = target_number;
  const int v = target.verb_number - redirection_target_base;

  const Word verb = run.verb;
  const Word noun = run.noun;
  const Word object = run.object;
  const Word name = trim_upper(g.name_word);
  if (target.noun_word == "OBJECT") new_noun = g.object_number;
  if (target.noun_word == "NAME") new_noun = name_number;
  if (target.object_word == "NOUN") new_object = g.noun_number;
  if (target.object_word == "NAME") new_object = name_number;
  run.verb = placeholder(target.verb_word, verb, noun, object, name);
  run.noun = placeholder(target.noun_word, verb, noun, object, name);
  run.object = placeholder(target.object_word, verb, noun, object, name);
  g.noun_number = new_noun;
  g.object_number = new_object;
  g.name_number = name_number;

  const IndexRange range = index_range(run, v);
  if (range.last < 0) {
    run.returned = true;
    return;
  }
  run.index_value = v;
  run.last = range.last;
  run.i = scan_start(run, range);
  run.trace_line("Re-Directing to " + run.verb + " " + run.noun + " " + run.object);
  run.trace_line("Verb# = " + number_text(v) + "  Start = " + number_text(range.first) +
                 "  End = " + number_text(range.last));
}

void end_turn(Interpreter& run) {
  run.go = false;
  run.end_scan();
  run.game.state.sentence_pending = false;
}

void print_message(Game& game, int number) { print_description(game, TextKind::message, number); }

}  // namespace

void perform_action(Interpreter& run, Token t, int a, int b) {
  Game& game = run.game;
  GameState& g = game.state;
  const int here = g.current_room;
  const int noun = g.noun_number;
  switch (t) {
    case T::GO_TO: go_to(g, a); break;
    case T::GO_TO_RANDOM: go_to_random(game, a, b); break;
    case T::STORE_ROOM: set_variable(g, a, here); break;
    case T::STORE_NOUN: set_variable(g, a, noun); break;
    case T::STORE_OBJECT: set_variable(g, a, g.object_number); break;
    case T::GO_TO_VARIABLE:
      if (is_counter_or_variable(a)) go_to(g, variable(g, a));
      break;
    case T::SEND_TO_VARIABLE:
      if (is_counter_or_variable(b)) move_object(g, a, variable(g, b));
      break;
    case T::GET_VARIABLE:
      if (is_counter_or_variable(a)) move_object(g, variable(g, a), location::carried);
      break;
    case T::MESSAGE_VARIABLE:
      if (is_counter_or_variable(a)) print_message(game, variable(g, a));
      break;
    case T::GET: move_object(g, a, location::carried); break;
    case T::WEAR: move_object(g, a, location::worn); break;
    case T::DROP:
    case T::LEAVE_HERE:
    case T::PUT_HERE: move_object(g, a, here); break;
    case T::GET_NOUN: move_object(g, noun, location::carried); break;
    case T::WEAR_NOUN: move_object(g, noun, location::worn); break;
    case T::DROP_NOUN:
    case T::LEAVE_NOUN_HERE:
    case T::PUT_NOUN_HERE: move_object(g, noun, here); break;
    case T::DROP_ALL: move_nouns(g, location::carried, here, 0, true); break;
    case T::DROP_ALL_WORN: move_nouns(g, location::worn, here, 0, true); break;
    case T::KILL_PLAYER:
      g.player_dead = true;
      end_turn(run);
      break;
    case T::SEND: move_object(g, a, b); break;
    case T::SEND_NOUN: move_object(g, noun, a); break;
    case T::SEND_ALL_CARRIED: move_nouns(g, location::carried, a, -1, false); break;
    case T::SEND_TREASURES: move_nouns(g, location::carried, a, b, false); break;
    case T::SEND_CONTENTS: move_nouns(g, a, b, 0, true); break;
    case T::DESTROY: move_object(g, a, location::nowhere); break;
    case T::DESTROY_NOUN: move_object(g, noun, location::nowhere); break;
    case T::SWAP: swap_places(g, a, b); break;
    case T::SEND_TO_SAME_PLACE: send_to_same_place(g, a, b); break;
    case T::SEND_NOUN_TO_SAME_PLACE: send_to_same_place(g, noun, a); break;
    case T::START_FOLLOWING: set_following(g, a, true); break;
    case T::STOP_FOLLOWING: set_following(g, a, false); break;
    case T::MOVE_FOLLOWERS: move_followers(g, here, a); break;
    case T::REDIRECT: redirect(run); break;
    case T::RANDOM_MESSAGE: print_message(game, a + game.random_below(b - a + 1)); break;
    case T::LIST_CONTENTS: list_contents(game, a, 1); break;
    case T::OPEN: set_open(g, a, true); break;
    case T::CLOSE: set_open(g, a, false); break;
    case T::LOCK: set_locked(g, a, true); break;
    case T::UNLOCK: set_locked(g, a, false); break;
    case T::OPEN_NOUN: set_open(g, noun, true); break;
    case T::CLOSE_NOUN: set_open(g, noun, false); break;
    case T::LOCK_NOUN: set_locked(g, noun, true); break;
    case T::UNLOCK_NOUN: set_locked(g, noun, false); break;
    case T::SHOW_SCORE: show_final_score(game); break;
    case T::ADD_POINTS: g.bonus_points = wrap16(g.bonus_points + a); break;
    case T::SUBTRACT_POINTS: g.bonus_points = wrap16(g.bonus_points - a); break;
    case T::SHOW_INVENTORY: show_inventory(game); break;
    case T::WAIT_FOR_RETURN: game.console.pause_for_return(); break;
    case T::TIME_PASSES: wait_turn(game); break;
    case T::DELAY: delay_seconds(game, a); break;
    case T::CLEAR_SCREEN:
      game.console.clear_window();
      game.console.paging().restart();
      break;
    case T::DESCRIBE: describe(game, a); break;
    case T::REDISPLAY_ROOM: redisplay_room(game); break;
    case T::MESSAGE: print_message(game, a); break;
    case T::BLANK_LINE:
      game.console.out_blank_line();
      game.console.paging().count();
      break;
    case T::TONE: sound_tone(game, a, b); break;
    case T::ASK_NUMBER: ask_number(game, a, b); break;
    case T::ASK_QUESTION: ask_question(game, a); break;
    case T::LINK_EXIT: link_exit(run, a, b); break;
    case T::SET_FLAG: set_flag(g, a, true); break;
    case T::CLEAR_FLAG: set_flag(g, a, false); break;
    case T::TOGGLE_FLAG: toggle_flag(g, a); break;
    case T::START_COUNTER: set_counter(g, a, 1); break;
    case T::STOP_COUNTER: set_counter(g, a, 0); break;
    case T::SET_VARIABLE: set_variable(g, a, b); break;
    case T::ADD_TO_VARIABLE:
      if (is_counter_or_variable(a)) set_variable(g, a, variable(g, a) + b);
      break;
    case T::SUBTRACT_FROM_VARIABLE:
      if (is_counter_or_variable(a)) set_variable(g, a, variable(g, a) - b);
      break;
    case T::ADD_VARIABLE: combine_variables(g, a, b, +1); break;
    case T::SUBTRACT_VARIABLE: combine_variables(g, a, b, -1); break;
    case T::RANDOM_VARIABLE:
      if (is_counter_or_variable(a)) set_variable(g, a, game.random_below(b + 1));
      break;
    case T::NOUN_WORD_TO_VARIABLE: set_variable(g, a, decimal_value(g.noun_word)); break;
    case T::OBJECT_WORD_TO_VARIABLE: set_variable(g, a, decimal_value(g.object_word)); break;
    case T::WIN_GAME:
      if (g.is_room(here)) g.here().wins_game = true;
      break;
    case T::END_GAME:
      if (g.is_room(here)) g.here().ends_game = true;
      break;
    case T::END_COMMAND: run.go = false; break;
    case T::END_COMMANDS:
      run.go = false;
      run.end_scan();
      break;
    case T::END_TURN: end_turn(run); break;
    default: break;
  }
}

}  // namespace quel
