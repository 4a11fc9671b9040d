// A small program on the full-screen terminal front end, for the tests that
// drive it in tmux: it draws the status line, reads lines at a prompt as the
// game's main prompt does, and shows what the line editor made of the keys.
//   KEYS    shows the codes of the keys pressed until Q
//   COLORS  as the game's command: new colours, screen redrawn
//   LONG    thirty lines, to see the output window scroll under row 1
//   WIDE    a paragraph as a game wraps it for 80 columns, and a line longer
//           than the screen is wide
//   QUIT    ends
// With an argument, writes its process number into that file first.

#include <unistd.h>

#include <fstream>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "frontends/terminal/terminal.h"

namespace {

using namespace quel;

constexpr std::string_view room_name = "Probe Room";

constexpr std::string_view wide_text[] = {
    "The lighthouse keeper left in a hurry: his logbook lies open on the table,",
    "the lamp oil stands by the door, and the last entry breaks off in the middle",
    "of a word.",
    "  A brass lantern hangs from a hook.",
    "Beyond the window the fog rolls in from the sea, thick and grey and cold, and the foghorn sounds once more.",
};

void show_key_codes(Console& console) {
  console.out_line("Press keys; Q ends.");
  for (;;) {
    const int key = console.read_key();
    console.out_line("KEY " + std::to_string(key));
    if (key == 'Q' || key == 'q') return;
  }
}

void redraw_in_new_colours(Console& console, const std::string& command, int moves) {
  apply_colours(console, command);
  console.set_text_colours();
  console.clear_screen();
  console.write_status_row({room_name, 0, moves});
  console.set_text_colours();
  console.clear_window();
  console.out_blank_line();
}

void play(Console& console) {
  for (int moves = 0;; ++moves) {
    console.draw_status_line({room_name, moves * 10, moves});
    console.out_blank_line();
    console.out("Probe> ");
    const std::string line = edit_line(console, LineKind::command).line.str();
    if (line == "QUIT") return;
    if (line == "KEYS") {
      show_key_codes(console);
    } else if (line.rfind("COLORS", 0) == 0) {
      redraw_in_new_colours(console, line, moves + 1);
    } else if (line == "LONG") {
      for (int i = 1; i <= 30; ++i) console.out_line("long line " + std::to_string(i));
    } else if (line == "WIDE") {
      for (std::string_view text : wide_text) console.out_line(text);
    } else {
      console.out_line("LINE [" + line + "]");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) std::ofstream(argv[1]) << getpid() << "\n";
  auto backend = make_terminal_backend();
  NoPrinter printer;
  Console console(*backend, printer);
  console.set_cursor_shape(hidden_cursor);
  console.set_text_colours();
  console.clear_screen();
  try {
    play(console);
  } catch (const InputEnded&) {
  }
  console.restore_cursor();
  return 0;
}
