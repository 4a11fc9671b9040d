#pragma once

// The screen as the game sees it: the status line and the output window, the
// colour roles, the cursor, and the two text channels. game_output reaches
// the screen and, while scripting, the printer; the screen channel reaches
// the screen only.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/printer.h"
#include "game/game_state.h"

namespace quel {

inline constexpr std::string_view status_template =
    "                                                  SCORE:         MOVE:          ";

class Console {
 public:
  Console(ConsoleBackend& backend, Printer& printer, GameState& state);

  // game_output: each call is one chunk.
  void out(std::string_view text);
  void out_line(std::string_view text);  // text and a line end, one chunk
  void out_blank_line();                 // a blank and a line end: an empty line
  void out_number(int value);

  // screen channel
  void screen(std::string_view text);
  void screen_line(std::string_view text = {});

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
  void draw_status_line(int score);
  // Row 1 as COLORS draws it: the template, room name, score and moves in
  // the status colours. Leaves the output window active, its cursor at the
  // top left.
  void write_status_row(int score);
  void pause_for_return();
  // The console's ordinary line reading: echo on the screen, Backspace edits.
  std::string read_plain_line();

  // A key, or InputEnded thrown when the input is over.
  int read_key();
  void delay(int milliseconds);
  void tone(int hertz, int milliseconds);
  void flush();

  ConsoleBackend& backend() { return backend_; }
  Printer& printer() { return printer_; }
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
  void deliver(std::string_view chunk);
  void show_and_print(std::string_view chunk);

  ConsoleBackend& backend_;
  Printer& printer_;
  GameState& state_;
  std::uint8_t printer_error_ = 0;
};

}  // namespace quel
