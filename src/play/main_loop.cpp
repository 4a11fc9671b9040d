#include "play/main_loop.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/stop_request.h"
#include "base/text_utils.h"
#include "commands/custom_commands.h"
#include "console/colours.h"
#include "console/printer.h"
#include "game/game.h"
#include "game/line_input.h"
#include "parser/addressee.h"
#include "parser/normalise.h"
#include "parser/sentence.h"
#include "parser/vocabulary.h"
#include "play/snapshot.h"
#include "play/startup.h"
#include "progress/saved_games.h"
#include "progress/score.h"
#include "text/room_display.h"
#include "verbs/combat.h"
#include "verbs/dispatcher.h"
#include "world/queries.h"

namespace quel {
namespace {

// A sentence whose verb is QUIT ends the game, however it was carried out,
// unless the player declined when asked.
bool quits(const CurrentInput& input) {
  return (input.verb == "Q" || input.verb == "QUIT") && !input.quit_declined;
}
bool is_replay(const Line& line) { return line == "G" || line == "AGAIN"; }

void read_command(Game& game) {
  GameState& g = game.state;
  Console& console = game.console;
  console.draw_status_line(status_line(g));
  console.out_blank_line();
  console.out("What Now? ");
  console.set_input_colours();
  console.set_cursor_shape(block_cursor);
  g.previous_verb = " ";
  g.input_line = read_command_line(game);
}

void look_again(Game& game) {
  game.state.verb = "LOOK";
  show_room(game);
}

void colours_command(Game& game) {
  Console& console = game.console;
  apply_colours(console, game.state.input_line);
  console.use_full_screen();
  console.set_text_colours();
  console.clear_window();
  // Nothing has changed since the prompt: the line is the one it showed.
  console.write_status_row(status_line(game.state));
  console.use_output_window();
  console.set_text_colours();
  console.clear_window();
  console.out_blank_line();
  look_again(game);
}

void order_form_command(Game& game) {
  Console& console = game.console;
  print_order_form(console, game.files.directory);
  console.clear_window();
  console.out_blank_line();
  console.out_line("You just received 10 extra points for printing the order form.");
  game.state.bonus_points = wrap16(game.state.bonus_points + 10);
  console.out_blank_line();
  look_again(game);
}

// UNDO and RESTART belong to the player program, not to the game: the line
// is the word alone, said to no creature, and the game has no use for it.
bool asks_for(const GameState& g, std::string_view word) {
  return g.name_number == 0 && trim_upper_text(g.input_line) == word && !is_game_word(g, word);
}

void undo_command(Game& game, PlaySnapshot& history) {
  Console& console = game.console;
  const std::optional<Line> taken_back = history.undo(game);
  console.out_blank_line();
  if (!taken_back) {
    console.out_line(history.lines_let_go() ? "UNDO cannot go back any further." : "There is nothing to undo.");
    return;
  }
  console.out_line("Taken back: " + trim_upper_text(*taken_back));
  console.out_blank_line();
  game.state.forget_described_room();
  look_again(game);
}

// A new game of the same world, from its title on; nothing of the old one
// is left to take back.
void restart_command(Game& game, PlaySnapshot& history) {
  game.console.out_blank_line();
  game.console.out("Are you sure you want to start again from the beginning? (y/n) ");
  const Line answer = read_line(game);
  if (answer != "Y" && answer != "YES") return;
  history.forget();
  start_afresh(game);
}

void take_from_room(GameState& g) {
  if (!g.is_room(g.current_room)) return;
  const Room& room = g.here();
  g.game_won = room.wins_game;
  g.game_ended = room.ends_game;
  if (!g.player_dead) g.player_dead = room.kills_player;
}

void play_turn(Game& game) {
  GameState& g = game.state;
  g.turn_count = wrap16(g.turn_count + 1);
  g.fresh_start = g.start_pending;
  g.start_pending = false;
  run_custom_command_passes(game);
  if (g.sentence_pending) check_presence(game, g.noun_word, g.object_word);
  if (g.sentence_pending) dispatch_verb(game, g.verb, g.noun_word, g.preposition, g.object_word);
  show_room(game);
  end_of_turn_creatures(game);
  take_from_room(g);
}

// An internal fault (a table read out of range, say) inside a line: the
// game goes back to where it stood before the line, tells the player, and
// goes on at the prompt.
void undo_failed_line(Game& game, const PlaySnapshot& before, const std::exception& fault) {
  before.restore(game);
  Console& console = game.console;
  console.use_output_window();
  console.set_text_colours();
  if (console.cursor_column() > 1) console.out("\n");
  console.out_line("That command could not be carried out; the game is as it was before it.");
  console.flush();
  game.platform.report("internal fault while carrying out \"" + terminal_safe(game.state.input_line.view()) + "\" (" +
                       terminal_safe(fault.what()) + "); the game is as it was before that line");
}

// A damaged game file (a text past the end of the description file) and the
// end of the input are no faults of the line: they still end the game.
void handle_line_undoing_faults(Game& game, PlaySnapshot& before) {
  try {
    handle_input_line(game, &before);
  } catch (const GameFileError&) {
    throw;
  } catch (const std::exception& fault) {
    undo_failed_line(game, before, fault);
  }
}

bool takes_next_sentence(const GameState& g) {
  return !quits(g) && !g.player_dead && !g.game_won && !g.game_ended && !g.parse_failed &&
         g.more_sentences;
}

void sentence_loop(Game& game) {
  GameState& g = game.state;
  Line last_sentence;
  do {
    if (!is_replay(g.input_line)) {
      g.previous_input = g.input_line;
    } else if (g.compound_command) {
      // AGAIN after AND: the line to replay is this very line, which would
      // reach this AGAIN again for ever. It repeats the sentence before it.
      g.input_line = last_sentence;
    } else {
      g.input_line = g.previous_input;
    }
    next_sentence(g);
    last_sentence = g.sentence;
    g.sentence_pending = true;
    analyse_sentence(game);
    g.previous_verb = g.verb;
    if (!g.parse_failed) play_turn(game);
    if (!g.game_ended && g.player_dead && g.max_lives > 0) die_and_resurrect(game);
    game.console.paging().count(2);
  } while (takes_next_sentence(g));
}

// Stopped during a line, the game is kept as it stood before it; a line
// that began the game afresh (RESTART) leaves nothing to keep.
void keep_to_resume(Game& game, const PlaySnapshot* before_line) {
  if (before_line) before_line->restore(game);
  const bool something_to_keep = !before_line || before_line->holds_state();
  if (something_to_keep && save_for_resuming(game)) {
    game.console.out_line("The game was saved, to be resumed at its next start.");
  }
  game.descriptions.close();
  game.console.flush();
}

// Kept in an idle moment while the prompt waits, when the game stands as
// the last line left it; never once the prompt is left.
class KeptWhileIdle {
 public:
  KeptWhileIdle(Game& game, bool wanted) : backend_(game.console.backend()) {
    if (wanted) backend_.set_idle_task([&game] { save_for_resuming(game, KeptCheck::written_whole); });
  }
  ~KeptWhileIdle() { backend_.set_idle_task({}); }
  KeptWhileIdle(const KeptWhileIdle&) = delete;
  KeptWhileIdle& operator=(const KeptWhileIdle&) = delete;

 private:
  ConsoleBackend& backend_;
};

}  // namespace

void handle_input_line(Game& game, PlaySnapshot* history) {
  GameState& g = game.state;
  normalise_line(g.input_line);
  recognise_addressee(g);
  g.compound_command = false;
  g.more_sentences = false;
  game.console.set_cursor_shape(hidden_cursor);
  game.console.set_text_colours();
  game.console.paging().restart();
  if (g.input_line.view().starts_with("COLORS")) {
    colours_command(game);
  } else if (g.input_line == "PRINT ORDER FORM") {
    order_form_command(game);
  } else if (history && asks_for(g, "UNDO")) {
    undo_command(game, *history);
  } else if (history && asks_for(g, "RESTART")) {
    restart_command(game, *history);
  } else {
    sentence_loop(game);
  }
}

bool game_over(const Game& game) {
  const GameState& g = game.state;
  return quits(g) || g.player_dead || g.game_won || g.game_ended;
}

void end_game(Game& game) {
  show_final_score(game);
  game.descriptions.close();
  game.console.restore_cursor();
  game.console.flush();
}

void main_loop(Game& game, KeptGame keeping) {
  // The state before each line; its copy of the play is made when the first
  // line is in, so that the first prompt need not wait for it.
  PlaySnapshot before;
  bool in_line = false;
  bool line_played = false;  // a game offered and declined stays kept until then
  try {
    do {
      in_line = false;
      {
        const KeptWhileIdle kept(game, keeping == KeptGame::while_idle && line_played);
        read_command(game);
      }
      before.take(game);
      in_line = true;
      handle_line_undoing_faults(game, before);
      line_played = true;
    } while (!game_over(game));
  } catch (const InputEnded&) {
    // Told to stop (the terminal has gone): kept to be resumed as it stood
    // between two lines, and ended without the report.
    if (stop_request()) return keep_to_resume(game, in_line ? &before : nullptr);
    // The keyboard has nothing more to say: the game ends as if the player
    // had quit, with the usual report.
  }
  end_game(game);
}

}  // namespace quel
