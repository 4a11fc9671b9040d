#pragma once

// The PC text screen in memory: 80 by 25 cells, each a character with its
// foreground and background colour, an active window (the whole screen or
// the output window under the status row) with its own scrolling, the
// cursor, and a queue of keys. Tests read its cells; the terminal front end
// keeps its screen here and paints it onto the terminal.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/characters.h"
#include "console/backend.h"

namespace quel {

inline constexpr int screen_columns = 80;
inline constexpr int screen_rows = 25;

struct Cell {
  char32_t character = U' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenModel : public ConsoleBackend {
 public:
  ScreenModel();

  void set_window(Window window) override;
  void write(std::string_view text) override;
  void go_to(int column, int row) override;
  int cursor_column() const override;
  int cursor_row() const override;
  void clear_window() override;
  void set_colours(int foreground, int background) override;
  void set_cursor_shape(std::uint16_t shape) override { cursor_shape_ = shape; }
  void restore_cursor() override { cursor_shape_ = standard_cursor(); }
  bool is_monochrome() const override { return monochrome; }
  std::optional<int> read_key() override;
  void delay(int milliseconds) override { delayed_milliseconds += milliseconds; }
  void tone(int, int) override { ++tones; }

  // Cells in screen coordinates, from (1, 1) at the top left.
  const Cell& cell(int column, int row) const;
  // One row as UTF-8 text, trailing blanks included or not.
  std::string row_text(int row, bool keep_trailing_blanks = false) const;
  Window window() const { return window_; }
  std::uint16_t cursor_shape() const { return cursor_shape_; }
  std::uint16_t standard_cursor() const { return monochrome ? 0x0B0C : 0x0607; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  // Absolute cursor position on the screen, from (1, 1).
  int screen_column() const { return column_; }
  int screen_row() const { return row_; }

  // Queues keys: "\n" becomes Enter (13); other bytes are keys as they are.
  void type(std::string_view keys);
  // Queues an extended key: 27, then its scan code.
  void press_extended(int scan_code);
  bool keys_left() const { return !keys_.empty(); }

  bool monochrome = false;
  // Told of each row that scrolling pushes off the top of the output window,
  // before it goes (the browser keeps them for the player to scroll back to).
  std::function<void(const std::array<Cell, screen_columns>&)> on_scrolled_out;
  int tones = 0;
  int bells = 0;
  long delayed_milliseconds = 0;

 private:
  int top() const { return window_ == Window::full_screen ? 1 : 2; }
  void put(char32_t character);
  void line_feed();
  void back_space();
  void scroll_up();
  Cell blank() const;

  std::array<std::array<Cell, screen_columns>, screen_rows> cells_{};
  Window window_ = Window::output;
  int column_ = 1;  // absolute
  int row_ = 2;     // absolute
  int foreground_ = 7;
  int background_ = 0;
  std::uint16_t cursor_shape_ = hidden_cursor;
  std::deque<int> keys_;
};

}  // namespace quel
