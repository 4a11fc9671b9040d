/*
 * Runs the game's compiled commands against a sentence in up to three passes: for ANY, for ANYBODY
 * when somebody is addressed, and for the sentence itself. A pass picks a range of command numbers
 * by verb or addressee, walks it, and executes the token program of a command whose three words
 * match. The Interpreter carries the scan position, the words and the truth state, so conditions
 * and actions steer program and scan by changing it.
 */
#include "commands/custom_commands.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "base/text_utils.h"
#include "commands/interpreter.h"
#include "game/game.h"
#include "parser/vocabulary.h"
#include "world/tokens.h"

namespace quel {

namespace {

constexpr int not_token = token_number(Token::NOT);
constexpr int or_token = token_number(Token::OR);
// perform_token tests tokens numbered up to this one and performs those above it, so a token's
// place in the enumeration decides how it is run.
constexpr int last_condition = token_number(Token::OBJECT_PRESENT);

// A slot's value; slots past the program's end read as 0.
int slot_value(const CustomCommand& command, int k) {
  // k counts from 1, tokens from 0. The look-ahead after a program's last token may ask for the
  // slot past the end.
  if (k < 1 || k > token_slot_count) return 0;
  return command.tokens[static_cast<std::size_t>(k - 1)];
}

int slot_token(int slot) { return slot & 0xFF; }

// Only the pattern side is a wildcard: a sentence word ANY matches just patterns that are ANY, so
// the first pass starts out with commands that have ANY in all three places.
bool word_matches(const Word& pattern, const Word& word) { return pattern == "ANY" || pattern == word; }

bool matches(const CustomCommand& command, const Interpreter& run) {
  return command.verb_number < redirection_target_base && word_matches(command.verb_word, run.verb) &&
         word_matches(command.noun_word, run.noun) && word_matches(command.object_word, run.object);
}

void trace_header(Interpreter& run, const IndexRange& range) {
  const GameState& g = run.game.state;
  run.trace_line("For  Verb\"" + run.verb + "\"  Noun \"" + run.noun + "\"  Object \"" + run.object +
                 "\"");
  run.trace_line("For  Verb# or Name#=" + number_text(run.index_value) + "  Noun#=" +
                 number_text(g.noun_number) + "  Object#=" + number_text(g.object_number));
  run.trace_line("Verb#= " + number_text(run.index_value) + "  StartIndex= " + number_text(range.first) +
                 " EndIndex= " + number_text(range.last));
}

void trace_command(Interpreter& run, int number, const CustomCommand& command) {
  run.game.console.out_blank_line();
  run.trace_line("Considering CMD #" + number_text(number) + " " + command.verb_word + " " +
                 command.noun_word + " " + command.object_word);
}

void trace_token(Interpreter& run, bool negate, int slot, int n, int a, int b) {
  std::string line = negate ? "NOT " : "";
  line += "Token #" + number_text(slot) + " " + number_text(n) + " parameters ";
  if (n >= 1) line += number_text(a) + " ";
  if (n >= 2) line += number_text(b) + " ";
  line += " ";
  run.trace_line(line);
}

void perform_token(Interpreter& run, int command_number, int slot, int t, int a, int b) {
  if (t == not_token || t == or_token || t >= token_count) {
    run.game.console.out_line("ERROR: Illegal Token # " + number_text(slot) + " in CMD # " +
                              number_text(command_number));
  } else if (t <= last_condition) {
    run.go = test_condition(run, static_cast<Token>(t), a, b);
  } else {
    perform_action(run, static_cast<Token>(t), a, b);
  }
}

// Steps 7 and 8 of a token: the OR chain decides at the first action after
// it, and an OR opens the next group.
void follow_or_chain(Interpreter& run, int next) {
  if (run.or_mode) {
    // Inside a chain a failed condition is only remembered in group; go is set again so that later
    // alternatives are still reached.
    run.group = run.group && run.go;
    run.go = true;
    if (is_action_number(next)) {
      run.go = run.or_any || run.group;
      run.or_mode = false;
      run.or_any = false;
    }
  }
  if (next == or_token) {
    run.trace_line("OR");
    // The first OR takes the result of the one condition before it, later ones that of their
    // group. For A OR B and an action, with A false and B true: or_any stays false, go is set so
    // that B is tested, B leaves group true, and the action runs.
    run.or_any = run.or_any || (run.or_mode ? run.group : run.go);
    run.or_mode = true;
    run.go = true;
    run.group = true;
    ++run.k;
  }
}

void execute_program(Interpreter& run, int number) {
  const CustomCommand& command = run.game.state.commands[number];
  if (run.tracing) trace_command(run, number, command);
  run.k = 1;
  run.go = true;
  run.or_mode = false;
  run.or_any = false;
  run.group = true;
  while (run.go && run.k <= token_slot_count) {
    int slot = slot_value(command, run.k);
    int t = slot_token(slot);
    const bool negate = t == not_token;
    if (negate) {
      ++run.k;
      if (run.k > token_slot_count) break;  // a NOT in the last slot has nothing to invert
      slot = slot_value(command, run.k);
      t = slot_token(slot);
    }
    const int n = operand_count(t);
    // Operands that would lie past the last slot were never written by the
    // game: the token is not performed with made-up values.
    if (run.k + n > token_slot_count) break;
    const int a = n >= 1 ? slot_value(command, run.k + 1) : 0;
    const int b = n >= 2 ? slot_value(command, run.k + 2) : 0;
    if (run.tracing) trace_token(run, negate, slot, n, a, b);
    perform_token(run, number, slot, t, a, b);
    // Inverted before follow_or_chain, so that the chain records the negated result.
    if (negate) run.go = !run.go;
    // With k at 5 and two operands, the next token is in slot 8. The look-ahead below runs even
    // when go is false, since an OR there sets it again before the loop tests it.
    run.k += n + 1;
    follow_or_chain(run, slot_token(slot_value(command, run.k)));
  }
}

}  // namespace

void Interpreter::trace_line(std::string_view text) {
  if (tracing) game.console.out_line(text);
}

// or_mode must be cleared along with go: follow_or_chain still runs after the ending token and
// would set go again inside a chain.
void Interpreter::end_program() {
  go = false;
  or_mode = false;
  or_any = false;
}

IndexRange index_range(const Interpreter& run, int index_value) {
  if (index_value < 0 || index_value >= index_count) return {};
  const auto v = static_cast<std::size_t>(index_value);
  return {run.game.state.verb_first_command[v], run.game.state.verb_last_command[v]};
}

// The scan increments before it looks, so a first command of 12 gives 11 if that many are loaded;
// a first of 0 gives 0, not -1.
int scan_start(const Interpreter& run, const IndexRange& range) {
  const int command_count = run.game.state.command_count;
  int i = range.first - 1;
  if (i > command_count) i = command_count;
  if (i < 0) i = 0;
  return i;
}

void execute_custom_commands(Game& game, Word& verb, Word& noun, Word& object) {
  GameState& g = game.state;
  Interpreter run{game, verb, noun, object};
  run.index_value = verb_number_of(verb);
  // A name number replaces the verb's number as the index for this call; the saved one goes back
  // before any program runs.
  if (g.name_number != 0) {
    run.index_value = g.name_number;
    g.name_number = g.saved_name_number;
  }
  run.tracing = g.flags[0];
  const IndexRange range = index_range(run, run.index_value);
  if (run.tracing) trace_header(run, range);
  if (range.last < 0) return;
  run.last = range.last;
  run.i = scan_start(run, range);
  const int last_command = std::min<int>(g.command_count, max_commands);
  do {
    ++run.i;
    if (run.i <= last_command && matches(g.commands[run.i], run)) execute_program(run, run.i);
    // The loop reads i and last afresh each turn, because a program may move them; end_scan stops
    // it by making them equal.
    if (run.returned) return;
  } while (run.i < max_commands && run.i < run.last);
}

void run_custom_command_passes(Game& game) {
  GameState& g = game.state;
  if (!g.has_custom_commands) return;

  g.saved_name_number = g.name_number;
  g.name_number = 0;
  Word any_verb = "ANY";
  Word any_noun = "ANY";
  Word any_object = "ANY";
  execute_custom_commands(game, any_verb, any_noun, any_object);
  g.name_number = g.saved_name_number;

  // With anybody_index already the addressee, the last pass scans that range, so it is not scanned
  // here too.
  if (g.name_number != 0 && g.name_number != anybody_index) {
    g.saved_name_number = g.name_number;
    g.name_number = anybody_index;
    execute_custom_commands(game, g.verb, g.noun_word, g.object_word);
    g.name_number = g.saved_name_number;
  }

  if (g.sentence_pending) execute_custom_commands(game, g.verb, g.noun_word, g.object_word);
}

}  // namespace quel
