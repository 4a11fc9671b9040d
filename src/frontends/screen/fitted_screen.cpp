#include "frontends/screen/fitted_screen.h"

#include <algorithm>
#include <string_view>

namespace quel {
namespace {

bool is_blank(const Cell& cell) { return cell.character == U' '; }

Cell blank_like(const Cell& cell) { return {U' ', cell.foreground, cell.background}; }

// Wraps one line at word boundaries, adding its rows and, when the cursor
// stands in it (at offset `cursor` from its start), the cursor's place.
void wrap_line(const std::vector<Cell>& cells, std::size_t length, std::size_t width, Cell fill,
               std::optional<std::size_t> cursor, FittedRows& out) {
  bool cursor_on_a_row_of_its_own = false;
  std::size_t from = 0;
  do {
    std::size_t end = length;
    std::size_t next = length;
    if (length - from > width) {
      // The last blank that the row can hold ends it, and is left out.
      end = from + width;
      next = end;
      for (std::size_t at = from + width; at > from; --at) {
        if (is_blank(cells[at])) {
          end = at;
          next = at + 1;
          break;
        }
      }
    }
    if (cursor && *cursor >= from && (*cursor < next || next == length)) {
      const std::size_t column = *cursor - from;
      // A cursor past a full row stands at the start of the next.
      if (column < width) {
        out.cursor = RowPlace{out.rows.size(), static_cast<int>(column)};
      } else {
        out.cursor = RowPlace{out.rows.size() + 1, 0};
        cursor_on_a_row_of_its_own = next == length;
      }
    }
    out.rows.push_back(
        {{cells.begin() + static_cast<std::ptrdiff_t>(from), cells.begin() + static_cast<std::ptrdiff_t>(end)}, fill});
    from = next;
  } while (from < length);
  if (cursor_on_a_row_of_its_own) out.rows.push_back({{}, fill});
}

std::size_t text_length(const ScreenRow& row) {
  std::size_t length = row.size();
  while (length > 0 && is_blank(row[length - 1])) --length;
  return length;
}

// A row of a paragraph that the game wrapped: one that reaches far to the
// right, followed by one that goes on with a word. A short row, an empty
// one, or an indented one (a list, a centred title, the key chart) stands
// on its own.
constexpr std::size_t paragraph_row_length = 60;

bool runs_on(const ScreenRow& row, const ScreenRow& next) {
  return text_length(row) >= paragraph_row_length && !is_blank(next.front());
}

std::u32string text_of(const ScreenRow& row, int first_column, int last_column) {
  std::u32string text;
  for (int column = first_column; column <= last_column; ++column) text.push_back(row[static_cast<std::size_t>(column - 1)].character);
  const auto last = text.find_last_not_of(U' ');
  text.erase(last == std::u32string::npos ? 0 : last + 1);
  const auto first = text.find_first_not_of(U' ');
  return first == std::u32string::npos ? std::u32string() : text.substr(first);
}

std::u32string ascii(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

bool goes_on(const ScreenRow& row, const SourceRow& next) { return next.continues || runs_on(row, *next.cells); }

std::size_t paragraph_start(const std::vector<SourceRow>& rows, std::size_t row) {
  while (row > 0 && goes_on(*rows[row - 1].cells, rows[row])) --row;
  return row;
}

FittedRows fit_rows(const std::vector<SourceRow>& rows, int width, std::optional<RowPlace> cursor) {
  FittedRows out;
  if (width >= screen_columns) {
    for (const SourceRow& row : rows) out.rows.push_back({{row.cells->begin(), row.cells->end()}, row.cells->back()});
    out.cursor = cursor;
    return out;
  }
  const auto wide = static_cast<std::size_t>(std::max(width, 1));
  for (std::size_t first = 0; first < rows.size();) {
    std::vector<Cell> cells;
    std::optional<std::size_t> at;
    std::size_t r = first;
    for (;; ++r) {
      const ScreenRow& row = *rows[r].cells;
      if (cursor && cursor->row == r) at = cells.size() + static_cast<std::size_t>(cursor->column);
      if (r + 1 == rows.size() || !goes_on(row, rows[r + 1])) {
        cells.insert(cells.end(), row.begin(), row.end());
        break;
      }
      if (rows[r + 1].continues) {
        cells.insert(cells.end(), row.begin(), row.end());
      } else {
        cells.insert(cells.end(), row.begin(), row.begin() + static_cast<std::ptrdiff_t>(text_length(row)));
        cells.push_back(blank_like(row.back()));
      }
    }
    std::size_t length = cells.size();
    while (length > 0 && is_blank(cells[length - 1])) --length;
    if (at) {
      *at = std::min(*at, cells.size());
      length = std::max(length, *at);
    }
    wrap_line(cells, length, wide, blank_like(cells.back()), at, out);
    first = r + 1;
  }
  return out;
}

ShownRow fit_status_row(const ScreenRow& row, int width) {
  const Cell colours = blank_like(row.front());
  if (width >= screen_columns) return {{row.begin(), row.end()}, row.back()};
  const auto wide = static_cast<std::size_t>(std::max(width, 0));
  const bool is_status = text_of(row, 51, 56) == U"SCORE:" && text_of(row, 66, 70) == U"MOVE:";
  if (!is_status) return {{row.begin(), row.begin() + static_cast<std::ptrdiff_t>(wide)}, colours};
  const std::u32string name = text_of(row, 2, 50);
  const std::u32string score = text_of(row, 58, 65);
  const std::u32string moves = text_of(row, 72, 80);
  std::u32string facts = ascii("SCORE: ") + score + ascii("  MOVE: ") + moves;
  // One blank at each end and one between: what is left is the name's.
  auto room_for_name = [&] { return wide > facts.size() + 3 ? wide - facts.size() - 3 : 0; };
  if (room_for_name() < std::min<std::size_t>(name.size(), 8)) facts = ascii("S:") + score + ascii(" M:") + moves;
  const std::u32string shown_name = name.substr(0, room_for_name());
  std::u32string text = U" " + shown_name;
  if (!shown_name.empty()) text.append(std::max<std::size_t>(wide - std::min(wide, text.size() + facts.size() + 1), 1), U' ');
  text += facts;
  text.push_back(U' ');
  text.resize(std::min(text.size(), wide));
  ShownRow shown{{}, colours};
  for (char32_t c : text) shown.cells.push_back({c, colours.foreground, colours.background});
  return shown;
}

}  // namespace quel
