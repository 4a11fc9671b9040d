/*
 * Turns the game's text into rows of coloured cells. write splits the bytes into characters and
 * control codes, put stores a character at the cursor, and a full row or a line end goes through
 * line_feed, which scrolls at the bottom. cells_ and continues_ run in parallel, so a row added,
 * moved or dropped in one must be so in the other. Rows leaving the output window are packed into
 * scrolled_, from which set_rows can bring them back.
 */
#include "frontends/screen/screen_model.h"

#include <algorithm>

namespace quel {

ScreenModel::ScreenModel() : cells_(screen_rows), continues_(screen_rows, false) {
  // Filled here and not in the initialiser list, because blank() reads the colours, which are
  // declared after cells_ and so get their values later.
  for (auto& row : cells_) row.fill(blank());
}

Cell ScreenModel::blank() const {
  return {U' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
}

void ScreenModel::set_window(Window window) {
  window_ = window;
  column_ = 1;
  row_ = top();
  wrapped_ = false;
}

void ScreenModel::write(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    char32_t character = 0;
    if (const std::size_t length = utf8_length(text, at, character)) {
      put(character);
      at += length - 1;
      continue;
    }
    // A bell leaves wrapped_ set, so a line with a bell between its 80th and 81st characters still
    // counts as one line.
    if (byte == '\n' || byte == '\r' || byte == '\b') wrapped_ = false;
    switch (byte) {
      case '\n':  // inside the game a line end is carriage return and line feed
        column_ = 1;
        line_feed();
        // line_feed has already moved to the new row, so this marks that row as the start of a
        // line.
        continues_[row_ - 1] = false;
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

// A row goes on from the row above once the text that wrapped there goes
// on to it: the status line's last column wraps too, but its row 2 is the
// game's text, written before.
void ScreenModel::put(char32_t character) {
  // The 80th character moves the cursor down but marks nothing; the 81st, arriving here with
  // wrapped_ set, marks its own row.
  if (wrapped_) continues_[row_ - 1] = true;
  wrapped_ = false;
  cells_[row_ - 1][column_ - 1] = {character, static_cast<std::uint8_t>(foreground_),
                                   static_cast<std::uint8_t>(background_)};
  if (++column_ > screen_columns) {
    column_ = 1;
    line_feed();
    wrapped_ = true;
  }
}

void ScreenModel::line_feed() {
  if (row_ < rows()) {
    ++row_;
  } else {
    scroll_up();
  }
}

// Backspace at the start of a row goes back to the end of the row above, so
// that a line typed past column 80 can be rubbed out across the wrap.
void ScreenModel::back_space() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > top()) {
    --row_;
    column_ = screen_columns;
  }
}

void ScreenModel::scroll_up() {
  const auto first = static_cast<std::size_t>(top() - 1);
  if (window_ == Window::output) {
    if (on_scrolled_out) on_scrolled_out(cells_[first], continues_[first]);
    keep(cells_[first], continues_[first]);
  }
  // The rotation carries the top row to the bottom, where it is blanked for reuse, so the row has
  // to be reported and kept before this.
  std::rotate(cells_.begin() + static_cast<std::ptrdiff_t>(first), cells_.begin() + static_cast<std::ptrdiff_t>(first) + 1,
              cells_.end());
  cells_.back().fill(blank());
  continues_.erase(continues_.begin() + static_cast<std::ptrdiff_t>(first));
  continues_.push_back(false);
}

void ScreenModel::keep_scrolled_rows(std::size_t rows) {
  scrolled_kept_ = rows;
  while (scrolled_.size() > scrolled_kept_) scrolled_.pop_front();
}

void ScreenModel::keep(const ScreenRow& row, bool continues) {
  if (scrolled_kept_ == 0) return;
  KeptRow kept{{}, continues};
  kept.cells.reserve(screen_columns);
  for (const Cell& cell : row) kept.cells.push_back(packed(cell));
  // Equal blanks at the end shrink to one, which scrolled_row repeats up to column 80: HELLO and
  // 75 like blanks are kept as 6 cells. One cell must stay, as scrolled_row reads the last.
  while (kept.cells.size() > 1 && kept.cells.back() == kept.cells[kept.cells.size() - 2] &&
         unpacked(kept.cells.back()).character == U' ') {
    kept.cells.pop_back();
  }
  kept.cells.shrink_to_fit();
  scrolled_.push_back(std::move(kept));
  if (scrolled_.size() > scrolled_kept_) scrolled_.pop_front();
}

ScreenRow ScreenModel::scrolled_row(std::size_t n) const {
  const KeptRow& kept = scrolled_.at(n);
  ScreenRow row;
  const Cell fill = unpacked(kept.cells.back());
  for (std::size_t column = 0; column < row.size(); ++column) {
    row[column] = column < kept.cells.size() ? unpacked(kept.cells[column]) : fill;
  }
  return row;
}

bool ScreenModel::row_is_blank(int row) const {
  const ScreenRow& cells = cells_[static_cast<std::size_t>(row - 1)];
  return std::all_of(cells.begin(), cells.end(), [](const Cell& c) { return c.character == U' '; });
}

void ScreenModel::set_rows(int rows) {
  rows = std::max(rows, screen_rows);
  while (this->rows() < rows) {
    // A kept row comes back above the text, or a blank row under it.
    if (scrolled_.empty()) {
      cells_.emplace_back().fill(blank());
      continues_.push_back(false);
      continue;
    }
    // Index 1 is the row under the status row. The newest kept row goes in first and older ones
    // above it, and the cursor moves down with its text: growing from 25 to 27 rows takes it from
    // row 10 to 12.
    cells_.insert(cells_.begin() + 1, scrolled_row(scrolled_.size() - 1));
    continues_.insert(continues_.begin() + 1, scrolled_.back().continues);
    scrolled_.pop_back();
    if (row_ > 1) ++row_;
  }
  while (this->rows() > rows) {
    if (this->rows() > row_ && row_is_blank(this->rows())) {
      cells_.pop_back();
      continues_.pop_back();
      continue;
    }
    if (on_scrolled_out) on_scrolled_out(cells_[1], continues_[1]);
    keep(cells_[1], continues_[1]);
    cells_.erase(cells_.begin() + 1);
    continues_.erase(continues_.begin() + 1);
    if (row_ > 2) --row_;
  }
}

void ScreenModel::go_to(int column, int row) {
  const int absolute_row = row + top() - 1;
  // A place outside the window changes nothing: in the output window of a 25-row screen, row 24 is
  // screen row 25, and row 25 is ignored.
  if (column < 1 || column > screen_columns || row < 1 || absolute_row > rows()) return;
  column_ = column;
  row_ = absolute_row;
  wrapped_ = false;
}

int ScreenModel::cursor_column() const { return column_; }
int ScreenModel::cursor_row() const { return row_ - top() + 1; }

void ScreenModel::clear_window() {
  // What the output window showed can still be read back, as what scrolled away.
  int last = rows();
  while (last >= 2 && row_is_blank(last)) --last;
  // Starts at row 2 in either window, so the status row is not kept. on_scrolled_out is not called
  // for these rows.
  for (int row = 2; row <= last; ++row) keep(cells_[static_cast<std::size_t>(row - 1)], continues_[static_cast<std::size_t>(row - 1)]);
  for (int row = top(); row <= rows(); ++row) {
    cells_[static_cast<std::size_t>(row - 1)].fill(blank());
    continues_[static_cast<std::size_t>(row - 1)] = false;
  }
  column_ = 1;
  row_ = top();
  wrapped_ = false;
}

void ScreenModel::set_colours(int foreground, int background) {
  foreground_ = foreground & 15;
  background_ = background & 7;
}

std::optional<int> ScreenModel::read_key() {
  if (keys_.empty()) return std::nullopt;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

const Cell& ScreenModel::cell(int column, int row) const {
  return cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
}

std::string ScreenModel::row_text(int row, bool keep_trailing_blanks) const {
  std::string text;
  for (const Cell& c : cells_.at(static_cast<std::size_t>(row - 1))) append_utf8(text, c.character);
  // On a blank row the search gives npos, and npos + 1 is 0, so the whole text is erased.
  if (!keep_trailing_blanks) text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void ScreenModel::type(std::string_view keys) {
  for (char c : keys) keys_.push_back(c == '\n' ? 13 : static_cast<unsigned char>(c));
}

void ScreenModel::press_extended(int scan_code) {
  keys_.push_back(27);
  keys_.push_back(scan_code);
}

}  // namespace quel
