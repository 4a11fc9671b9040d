#pragma once

// The PC screen shown on a terminal of another width. The game writes for
// 80 columns; on a narrower terminal its lines are wrapped again at word
// boundaries (a line that went on past column 80 is one line), and the
// status line brings the room's name, the score and the moves together.

#include <cstddef>
#include <optional>
#include <vector>

#include "frontends/screen/screen_model.h"

namespace quel {

// A row as the terminal shows it: its cells, and the cell whose colours fill
// the rest of the row.
struct ShownRow {
  std::vector<Cell> cells;
  Cell fill;
};

// A row of the PC screen, and whether it goes on from the row above.
struct SourceRow {
  const ScreenRow* cells;
  bool continues = false;
};

// A place among rows: the row's index and the column, from 0.
struct RowPlace {
  std::size_t row = 0;
  int column = 0;
  friend bool operator==(const RowPlace&, const RowPlace&) = default;
};

struct FittedRows {
  std::vector<ShownRow> rows;
  std::optional<RowPlace> cursor;  // where the cursor of the source rows stands now
};

// The rows wrapped again to `width` columns; at 80 columns or more they
// stay as they are. A word longer than the width is cut where the row ends.
FittedRows fit_rows(const std::vector<SourceRow>& rows, int width, std::optional<RowPlace> cursor);

// Whether `next` goes on with the paragraph of `row`: it continues a line
// longer than the screen, or the game wrapped its text there.
bool goes_on(const ScreenRow& row, const SourceRow& next);

// The first of the rows that one paragraph with rows[row] makes.
std::size_t paragraph_start(const std::vector<SourceRow>& rows, std::size_t row);

// Row 1 in `width` columns: as it is when it fits; else, when it is the
// status line, " name   SCORE: s  MOVE: m " with the name cut as needed
// (and the short "S:s M:m" on a very narrow terminal); any other row cut.
ShownRow fit_status_row(const ScreenRow& row, int width);

}  // namespace quel
