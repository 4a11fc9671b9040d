#pragma once

// The PC text screen in memory: 80 by 25 cells, each a character with its
// foreground and background colour, an active window (the whole screen or
// the output window under the status row) with its own scrolling, the
// cursor, and a queue of keys. Tests read its cells; the terminal front end
// keeps its screen here and paints it onto the terminal, which may give it
// more rows (the output window takes them all) and have it keep the rows
// that scrolled away.

#include <array>
#include <cstdint>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

using ScreenRow = std::array<Cell, screen_columns>;

// A cell in 32 bits: the character in the low 21, then four bits of
// foreground colour and three of background.
constexpr std::uint32_t packed(const Cell& cell) {
  return static_cast<std::uint32_t>(cell.character) | static_cast<std::uint32_t>(cell.foreground) << 21 |
         static_cast<std::uint32_t>(cell.background) << 25;
}
constexpr Cell unpacked(std::uint32_t bits) {
  return {static_cast<char32_t>(bits & 0x1FFFFF), static_cast<std::uint8_t>((bits >> 21) & 15),
          static_cast<std::uint8_t>((bits >> 25) & 7)};
}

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

  // Rows 1 to rows(): 25 unless the screen was given more.
  int rows() const { return static_cast<int>(cells_.size()); }
  // A screen of more (or again fewer) rows, at least 25. Rows added come
  // above the text, from the newest kept rows that had scrolled away, as
  // far as there are any; rows taken away are the blank ones under the
  // cursor first, then rows scrolled away at the top.
  void set_rows(int rows);
  // Keeps the rows that scroll out of the output window, and those a
  // clearing of it takes away, up to this many (none unless asked).
  void keep_scrolled_rows(std::size_t rows);
  std::size_t scrolled_rows() const { return scrolled_.size(); }
  // Kept row n, 0 the oldest.
  ScreenRow scrolled_row(std::size_t n) const;
  // Whether the row goes on from the row above it: its text wrapped at
  // column 80 (a line of the game longer than the screen is wide).
  bool scrolled_row_continues(std::size_t n) const { return scrolled_[n].continues; }
  bool row_continues(int row) const { return continues_.at(static_cast<std::size_t>(row - 1)); }
  const ScreenRow& screen_row_cells(int row) const { return cells_.at(static_cast<std::size_t>(row - 1)); }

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
  // and whether it goes on from the row above, before it goes (the browser
  // keeps them for the player to scroll back to).
  std::function<void(const ScreenRow&, bool continues)> on_scrolled_out;
  int tones = 0;
  int bells = 0;
  long delayed_milliseconds = 0;

 private:
  int top() const { return window_ == Window::full_screen ? 1 : 2; }
  void put(char32_t character);
  void line_feed();
  void back_space();
  void scroll_up();
  void keep(const ScreenRow& row, bool continues);
  bool row_is_blank(int row) const;
  Cell blank() const;

  struct KeptRow {
    std::vector<std::uint32_t> cells;  // packed; blanks at the end beyond the first left out
    bool continues = false;
  };

  std::vector<ScreenRow> cells_;
  std::vector<bool> continues_;
  std::deque<KeptRow> scrolled_;
  std::size_t scrolled_kept_ = 0;
  Window window_ = Window::output;
  int column_ = 1;  // absolute
  int row_ = 2;     // absolute
  bool wrapped_ = false;  // the last character wrapped onto the cursor's row, and nothing came between
  int foreground_ = 7;
  int background_ = 0;
  std::uint16_t cursor_shape_ = hidden_cursor;
  std::deque<int> keys_;
};

}  // namespace quel
