#pragma once

// The screen as the game sees it: the status line and the output window, the
// colour roles, the cursor, and the two text channels. game_output reaches
// the screen and, while scripting, the printer; the screen channel reaches
// the screen only. It knows nothing of the game being played: the status
// line's contents, the colours and whether to script are handed to it.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/colours.h"
#include "console/line_history.h"
#include "console/paging.h"
#include "console/printer.h"
#include "console/typed_lines.h"

namespace quel {

inline constexpr std::string_view status_template =
    "                                                  SCORE:         MOVE:          ";

// What row 1 shows: the room's name (none outside the rooms), the score and
// the moves.
struct StatusLine {
  std::string_view room_name;
  int score = 0;
  int moves = 0;
};

// What the game sets on the console: the colours, the page count, whether
// game_output is echoed to the printer, and whether typing is echoed in
// upper case.
struct ConsoleSettings {
  ColourSettings colours;
  Paging paging;
  bool scripting = false;
  bool echo_upper_case = true;
};

class Console {
 public:
  Console(ConsoleBackend& backend, Printer& printer);

  // game_output: each call is one chunk.
  void out(std::string_view text);
  void out_line(std::string_view text);  // text and a line end, one chunk
  void out_blank_line();                 // a blank and a line end: an empty line
  void out_number(int value);

  // screen channel
  void screen(std::string_view text);
  void screen_line(std::string_view text = {});
  // The terminal's bell: a key the line cannot take.
  void bell();
  // The printer's copy alone, while scripting: the line the player typed
  // reaches it once, as it runs, not each key that edited it.
  void transcribe(std::string_view text);

  void use_full_screen();
  void use_output_window();
  bool is_monochrome() const;
  void set_status_colours();
  void set_text_colours();
  void set_input_colours();
  void set_cursor_shape(std::uint16_t shape);
  void restore_cursor();
  void go_to(int column, int row);
  int cursor_column() const;
  int cursor_row() const;
  void clear_window();
  void clear_screen();  // the whole screen, then back to the output window

  // Redraws row 1 and returns to the output window where the cursor was.
  void draw_status_line(const StatusLine& status);
  // Row 1 as COLORS draws it: the template, room name, score and moves in
  // the status colours. Leaves the output window active, its cursor at the
  // top left.
  void write_status_row(const StatusLine& status);
  void pause_for_return();
  // One line of a long listing: the pause when the page is full, the line,
  // and its count.
  void page_line(std::string_view text);
  // The pause for the Return key when a listing has filled the page.
  void pause_if_page_full();
  // The console's ordinary line reading: echo on the screen, Backspace edits.
  std::string read_plain_line();

  // A key, or InputEnded thrown when the input is over.
  int read_key();
  // Who is told of the keys and lines typed (a recording of the play).
  void watch_typing(TypedLines* watcher) { typing_watcher_ = watcher; }
  void line_finished(std::string_view line) {
    if (typing_watcher_) typing_watcher_->line_finished(line);
  }
  void delay(int milliseconds);
  void tone(int hertz, int milliseconds);
  void flush();

  ConsoleBackend& backend() { return backend_; }
  Printer& printer() { return printer_; }
  // The lines typed at the main prompt, for the line editor.
  LineHistory& line_history() { return line_history_; }
  ConsoleSettings& settings() { return settings_; }
  const ConsoleSettings& settings() const { return settings_; }
  ColourSettings& colours() { return settings_.colours; }
  const ColourSettings& colours() const { return settings_.colours; }
  Paging& paging() { return settings_.paging; }
  const Paging& paging() const { return settings_.paging; }
  // While scripting, game_output goes to the printer as well.
  bool scripting() const { return settings_.scripting; }
  void set_scripting(bool on) { settings_.scripting = on; }
  // The line editor echoes what is typed in upper case, or as typed.
  bool echo_upper_case() const { return settings_.echo_upper_case; }
  void set_echo_upper_case(bool upper) { settings_.echo_upper_case = upper; }
  // Status of the printer's refusal while scripting: set when it refuses a
  // chunk, 0 again once it prints one whole or scripting starts anew.
  std::uint8_t printer_error() const { return printer_error_; }
  void clear_printer_error() { printer_error_ = 0; }

 private:
  struct ColourPair {
    int foreground;
    int background;
  };
  void set_role_colours(ColourPair settings, ColourPair monochrome);
  void deliver(std::string_view text);
  void in_pieces(std::string_view text, void (Console::*take)(std::string_view));
  void show_and_print(std::string_view chunk);
  void print_copy(std::string_view chunk);

  ConsoleBackend& backend_;
  Printer& printer_;
  ConsoleSettings settings_;
  LineHistory line_history_;
  std::uint8_t printer_error_ = 0;
  TypedLines* typing_watcher_ = nullptr;
};

}  // namespace quel
