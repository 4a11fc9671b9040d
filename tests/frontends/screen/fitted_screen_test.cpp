/*
 * Checks how the 80-column rows of a ScreenModel are refitted to a terminal of another width. Text
 * is written to a model, Screen hands its rows from 2 down to fit_rows or paragraph_start as
 * SourceRows, and the result is compared as text. The status line goes another way, from row 1
 * straight to fit_status_row. SourceRows point at the model's own rows, so the model must outlive
 * them and stay unchanged while they are in use.
 */
#include "frontends/screen/fitted_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {
namespace {

std::string text_of(const std::vector<Cell>& cells) {
  std::string text;
  for (const Cell& c : cells) append_utf8(text, c.character);
  return text;
}

struct Screen {
  ScreenModel model;
  Screen() { model.set_window(Window::output); }

  // The output rows with text, and those up to the cursor.
  std::vector<SourceRow> sources() const {
    // Empty rows are dropped from the bottom, but never the cursor's own row. After the seven
    // lines of paragraph the cursor stands on an empty eighth row, which is therefore kept.
    int last = model.rows();
    while (last > 2 && model.row_text(last).empty() && last > model.screen_row()) --last;
    std::vector<SourceRow> rows;
    for (int row = 2; row <= last; ++row) rows.push_back({&model.screen_row_cells(row), model.row_continues(row)});
    return rows;
  }

  // The output rows with text, fitted to the width.
  FittedRows fitted(int width, bool with_cursor = true) {
    const std::vector<SourceRow> rows = sources();
    std::optional<RowPlace> cursor;
    // The model counts rows and columns from 1 and its output starts at row 2, while RowPlace
    // counts both from 0: row 2, column 1 becomes {0, 0}.
    if (with_cursor) cursor = RowPlace{static_cast<std::size_t>(model.screen_row() - 2), model.screen_column() - 1};
    return fit_rows(rows, width, cursor);
  }
};

std::vector<std::string> texts(const FittedRows& fitted) {
  std::vector<std::string> rows;
  for (const ShownRow& row : fitted.rows) rows.push_back(text_of(row.cells));
  return rows;
}

// The first two lines break at 75 and 74 characters, where the next word would pass column 80, and
// are expected to be joined again. "Short lines stay" had room for "as", so that break must
// survive, as must those around the indented and empty lines.
const std::string paragraph =
    "You are in the keeper's cottage, a single low room with a cold hearth and a\n"
    "scrubbed table. The door stands open to the cliff path to the north, and a\n"
    "trapdoor opens onto steps going down.\n"
    "  A brass lantern hangs from a hook.\n"
    "\n"
    "Short lines stay\n"
    "as they are.\n";

TEST(FittedScreen, ANarrowTerminalWrapsTheGamesParagraphsAgainAtWordBoundaries) {
  Screen s;
  s.model.write(paragraph + "What Now? GET LA");
  const FittedRows fitted = s.fitted(30);
  const std::vector<std::string> rows = texts(fitted);
  for (const std::string& row : rows) EXPECT_LE(row.size(), 30u) << row;
  const std::vector<std::string> expected = {
      "You are in the keeper's",
      "cottage, a single low room",
      "with a cold hearth and a",
      "scrubbed table. The door",
      "stands open to the cliff path",
      "to the north, and a trapdoor",
      "opens onto steps going down.",
      "  A brass lantern hangs from a",
      "hook.",
      "",
      "Short lines stay",
      "as they are.",
      "What Now? GET LA",
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(fitted.cursor, (RowPlace{12, 16}));
}

TEST(FittedScreen, ALineLongerThanTheScreenIsOneLineAndAWordTooLongIsCut) {
  Screen s;
  // The model itself wraps this at column 80, after nine of the b's, yet the word must come out
  // whole. The last piece of a's is 10 long, and 10 + 1 + 20 is 31, one too many for 30, so the
  // b's start a new row.
  s.model.write(std::string(70, 'a') + " bbbbbbbbbbbbbbbbbbbb cc\n");
  const std::vector<std::string> rows = texts(s.fitted(30, false));
  EXPECT_EQ(rows, (std::vector<std::string>{std::string(30, 'a'), std::string(30, 'a'), std::string(10, 'a'),
                                            "bbbbbbbbbbbbbbbbbbbb cc", ""}));
}

TEST(FittedScreen, TheCursorPastAFullRowStandsOnTheNext) {
  Screen s;
  // The prompt's 10 characters and 20 more fill the width exactly, leaving no column for the
  // cursor, so an empty row is added for it.
  s.model.write("What Now? " + std::string(20, 'x'));
  const FittedRows fitted = s.fitted(30);
  EXPECT_EQ(texts(fitted), (std::vector<std::string>{"What Now? " + std::string(20, 'x'), ""}));
  EXPECT_EQ(fitted.cursor, (RowPlace{1, 0}));
}

TEST(FittedScreen, AParagraphStartsAtItsFirstRow) {
  Screen s;
  s.model.write(paragraph + std::string(70, 'a') + " bbbbbbbbbbbbbbbbbbbb cc\n");
  const std::vector<SourceRow> rows = s.sources();
  // The cottage's three rows, the indented line, the empty row, two short
  // lines, and a line that goes on past column 80.
  const std::size_t starts[] = {0, 0, 0, 3, 4, 5, 6, 7, 7};
  // The loop indexes rows by the table's length, so a shorter list must stop the test here.
  ASSERT_GE(rows.size(), std::size(starts));
  for (std::size_t row = 0; row < std::size(starts); ++row) EXPECT_EQ(paragraph_start(rows, row), starts[row]) << row;
}

TEST(FittedScreen, EightyColumnsOrMoreShowTheRowsAsTheyAre) {
  Screen s;
  s.model.write(paragraph);
  const FittedRows fitted = s.fitted(120);
  // Seven lines and the cursor's empty row. Each keeps its 80 cells, blanks included, and is not
  // widened to 120.
  ASSERT_EQ(fitted.rows.size(), 8u);
  EXPECT_EQ(fitted.rows[0].cells.size(), 80u);
  EXPECT_EQ(text_of(fitted.rows[1].cells).substr(0, 15), "scrubbed table.");
  EXPECT_EQ(fitted.cursor, (RowPlace{7, 0}));
}

TEST(FittedScreen, TheStatusLineKeepsNameScoreAndMovesInTheWidthItHas) {
  ScreenModel model;
  model.set_window(Window::full_screen);
  model.set_colours(4, 7);
  // These 80 characters put SCORE: at column 51 and MOVE: at column 66; the name and numbers are
  // then written over the blanks.
  model.write(std::string(50, ' ') + "SCORE:         MOVE:          ");
  model.go_to(2, 1);
  model.write("The Frosty Library");
  model.go_to(58, 1);
  model.write("125");
  model.go_to(72, 1);
  model.write("1000");
  const ScreenRow& row = model.screen_row_cells(1);
  struct Case {
    int width;
    std::string shown;
  };
  // At 32 the long form's "SCORE: 125  MOVE: 1000 " takes 23 columns, leaving 7 for the name
  // between its two blanks. The short form takes 13 and leaves 17, hence "The Frosty Librar". At
  // 10 the name is gone and the moves are cut.
  const Case cases[] = {
      {80, " The Frosty Library                               SCORE: 125     MOVE: 1000      "},
      {50, " The Frosty Library        SCORE: 125  MOVE: 1000 "},
      {32, " The Frosty Librar S:125 M:1000 "},  // the short form once the name would get fewer than 8
      {24, " The Frost S:125 M:1000 "},
      {10, " S:125 M:1"},
  };
  for (const Case& c : cases) {
    const ShownRow shown = fit_status_row(row, c.width);
    EXPECT_EQ(text_of(shown.cells), c.shown.substr(0, static_cast<std::size_t>(c.width))) << c.width;
    EXPECT_EQ(shown.cells.front(), (Cell{U' ', 4, 7})) << c.width;
    EXPECT_EQ(shown.fill, (Cell{U' ', 4, 7})) << c.width;
  }
  // A row without score and moves is simply cut at the width.
  model.clear_window();
  model.write("THE LANTERN OF HARROW HEAD");
  EXPECT_EQ(text_of(fit_status_row(model.screen_row_cells(1), 12).cells), "THE LANTERN ");
}

}  // namespace
}  // namespace quel
