/*
 * Keeps a text screen as a grid of coloured cells, with a cursor and a queue of keys. Text passes
 * through write(), which turns bytes into characters and hands them to put(); that moves the
 * cursor and, by way of line_feed() and scroll_up(), shifts the rows of the current window. The
 * cursor is held in screen coordinates counted from 1, while go_to() and cursor_row() count rows
 * from the window's top. Keys queued by type() and press_extended() come out of read_key() in the
 * same order.
 */
#include "console/screen_model.h"

namespace quel {
namespace {

constexpr std::array<char32_t, 32> pc_control_glyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

constexpr std::array<char32_t, 128> pc_upper_glyphs = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Answers 0 both for plain ASCII and for bytes that are not well-formed UTF-8, so the caller then
// treats the byte on its own. The character may be half built by then and counts only when the
// length is not 0. For C3 A9 the lead gives 3, and 3 << 6 | 29 hex makes E9 hex, length 2.
std::size_t utf8_length(std::string_view text, std::size_t at, char32_t& character) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are touched.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!is_continuation(byte)) return 0;
    character = (character << 6) | (byte & 0x3F);
  }
  // Indexed by length: a character that would have fitted in fewer bytes is refused. E0 80 AF
  // yields 2F hex, below 800 hex, so the answer is 0.
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (character < smallest[length] || character > 0x10FFFF) return 0;
  return length;
}

char32_t pc_character(unsigned char byte) {
  if (byte < 0x20) return pc_control_glyphs[byte];
  if (byte == 0x7F) return U'\u2302';
  if (byte >= 0x80) return pc_upper_glyphs[byte - 0x80];
  return byte;
}

// Takes the character as it is, without checking its range. U+2022 becomes E2 80 A2.
void append_utf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (c >> 6)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (c >> 12)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (c >> 18)));
    text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

ScreenModel::ScreenModel() {
  for (auto& row : cells_) row.fill(blank());
}

// Blanks carry the current colours, so cleared and scrolled-in rows take the background set last.
Cell ScreenModel::blank() const {
  return {U' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
}

void ScreenModel::set_window(Window window) {
  window_ = window;
  column_ = 1;
  row_ = top();
}

void ScreenModel::write(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    char32_t character = 0;
    if (const std::size_t length = utf8_length(text, at, character)) {
      put(character);
      // The loop's own ++at steps over the remaining byte.
      at += length - 1;
      continue;
    }
    switch (byte) {
      case '\n':  // inside the game a line end is carriage return and line feed
        column_ = 1;
        line_feed();
        break;
      case '\r':
        column_ = 1;
        break;
      case '\b':
        back_space();
        break;
      case '\a':
        ++bells;
        break;
      default:
        put(pc_character(byte));
    }
  }
}

void ScreenModel::put(char32_t character) {
  cells_[row_ - 1][column_ - 1] = {character, static_cast<std::uint8_t>(foreground_),
                                   static_cast<std::uint8_t>(background_)};
  // The wrap comes as soon as the last column is filled, not with the next character, so filling
  // the last cell of the bottom row scrolls at once.
  if (++column_ > screen_columns) {
    column_ = 1;
    line_feed();
  }
}

void ScreenModel::line_feed() {
  if (row_ < screen_rows) {
    ++row_;
  } else {
    scroll_up();
  }
}

// Backspace at the start of a row goes back to the end of the row above, so
// that a line typed past column 80 can be rubbed out across the wrap.
void ScreenModel::back_space() {
  // Only the cursor moves; the cell keeps its character until another is put there. At the
  // window's top left corner nothing happens.
  if (column_ > 1) {
    --column_;
  } else if (row_ > top()) {
    --row_;
    column_ = screen_columns;
  }
}

void ScreenModel::scroll_up() {
  // The row must be handed over before the loop below overwrites it. Only the output window
  // reports its lost rows.
  if (window_ == Window::output && on_scrolled_out) on_scrolled_out(cells_[top() - 1]);
  // Rows count from 1 and cells_ from 0, so cells_[row] is the row below. Rows above top() stay
  // put.
  for (int row = top(); row < screen_rows; ++row) cells_[row - 1] = cells_[row];
  cells_[screen_rows - 1].fill(blank());
}

void ScreenModel::go_to(int column, int row) {
  // With top() at 3, row 2 of the window is screen row 4. A position outside the window leaves the
  // cursor where it was.
  const int absolute_row = row + top() - 1;
  if (column < 1 || column > screen_columns || row < 1 || absolute_row > screen_rows) return;
  column_ = column;
  row_ = absolute_row;
}

int ScreenModel::cursor_column() const { return column_; }
int ScreenModel::cursor_row() const { return row_ - top() + 1; }

void ScreenModel::clear_window() {
  for (int row = top(); row <= screen_rows; ++row) cells_[row - 1].fill(blank());
  column_ = 1;
  row_ = top();
}

void ScreenModel::set_colours(int foreground, int background) {
  // Masking keeps the foreground in 0 to 15 and the background in 0 to 7; a foreground of 17
  // becomes 1. Cells already written keep their colours.
  foreground_ = foreground & 15;
  background_ = background & 7;
}

// Never waits: an empty queue gives no value.
std::optional<int> ScreenModel::read_key() {
  if (keys_.empty()) return std::nullopt;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

// Row and column are screen positions from 1, whatever the window; at() throws std::out_of_range
// for others.
const Cell& ScreenModel::cell(int column, int row) const { return cells_.at(row - 1).at(column - 1); }

std::string ScreenModel::row_text(int row, bool keep_trailing_blanks) const {
  std::string text;
  for (const Cell& c : cells_.at(row - 1)) append_utf8(text, c.character);
  // On a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  if (!keep_trailing_blanks) text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void ScreenModel::type(std::string_view keys) {
  // A line end becomes 13, the Return key. The cast keeps bytes above 127 from turning negative.
  for (char c : keys) keys_.push_back(c == '\n' ? 13 : static_cast<unsigned char>(c));
}

// Takes two read_key() calls to read: 27 first, then the scan code.
void ScreenModel::press_extended(int scan_code) {
  keys_.push_back(27);
  keys_.push_back(scan_code);
}

}  // namespace quel
