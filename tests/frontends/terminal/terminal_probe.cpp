// A small program on the full-screen terminal front end, for the tests that
// drive it in tmux: it draws the status line, reads lines at a prompt as the
// game's main prompt does, and shows what the line editor made of the keys.
//   KEYS    shows the codes of the keys pressed until Q
//   COLORS  as the game's command: new colours, screen redrawn
//   LONG    thirty lines, to see the output window scroll under row 1
//   QUIT    ends
// With an argument, writes its process number into that file first.

#include <unistd.h>

#include <fstream>
#include <string>

#include "console/colours.h"
#include "console/line_editor.h"
#include "game/game.h"
#include "frontends/system/system_platform.h"
#include "frontends/terminal/terminal.h"

namespace {

using namespace quel;

void show_key_codes(Game& game) {
  game.console.out_line("Press keys; Q ends.");
  for (;;) {
    const int key = game.console.read_key();
    game.console.out_line("KEY " + std::to_string(key));
    if (key == 'Q' || key == 'q') return;
  }
}

void redraw_in_new_colours(Game& game, const std::string& command) {
  apply_colours(game, command);
  game.console.set_text_colours();
  game.console.clear_screen();
  game.console.write_status_row(0);
  game.console.set_text_colours();
  game.console.clear_window();
  game.console.out_blank_line();
}

void play(Game& game) {
  for (;;) {
    game.console.draw_status_line(game.state.turn_count * 10);
    game.console.out_blank_line();
    game.console.out("Probe> ");
    game.state.reading_command = true;
    const std::string line = read_line(game).str();
    game.state.reading_command = false;
    ++game.state.turn_count;
    if (line == "QUIT") return;
    if (line == "KEYS") {
      show_key_codes(game);
    } else if (line.rfind("COLORS", 0) == 0) {
      redraw_in_new_colours(game, line);
    } else if (line == "LONG") {
      for (int i = 1; i <= 30; ++i) game.console.out_line("long line " + std::to_string(i));
    } else {
      game.console.out_line("LINE [" + line + "]");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) std::ofstream(argv[1]) << getpid() << "\n";
  auto backend = make_terminal_backend();
  NoPrinter printer;
  SystemPlatform platform;
  Game game(*backend, printer, platform);
  game.state.last_room = 2;
  game.state.current_room = 2;
  game.state.room(2).name = "Probe Room";
  game.console.set_cursor_shape(hidden_cursor);
  game.console.set_text_colours();
  game.console.clear_screen();
  try {
    play(game);
  } catch (const InputEnded&) {
  }
  game.console.restore_cursor();
  return 0;
}
