#include "frontends/screen/screen_model.h"

namespace quel {

ScreenModel::ScreenModel() {
  for (auto& row : cells_) row.fill(blank());
}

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
  if (column_ > 1) {
    --column_;
  } else if (row_ > top()) {
    --row_;
    column_ = screen_columns;
  }
}

void ScreenModel::scroll_up() {
  if (window_ == Window::output && on_scrolled_out) on_scrolled_out(cells_[top() - 1]);
  for (int row = top(); row < screen_rows; ++row) cells_[row - 1] = cells_[row];
  cells_[screen_rows - 1].fill(blank());
}

void ScreenModel::go_to(int column, int row) {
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
  foreground_ = foreground & 15;
  background_ = background & 7;
}

std::optional<int> ScreenModel::read_key() {
  if (keys_.empty()) return std::nullopt;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

const Cell& ScreenModel::cell(int column, int row) const { return cells_.at(row - 1).at(column - 1); }

std::string ScreenModel::row_text(int row, bool keep_trailing_blanks) const {
  std::string text;
  for (const Cell& c : cells_.at(row - 1)) append_utf8(text, c.character);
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
