/*
 * Checks what the console sends to the screen, to the printer and back from the keyboard. The
 * status line is drawn in a row of its own above the output window, and drawing it must leave the
 * window, cursor and colours of the game's text as they were. Game text goes to the screen and,
 * while scripting is on, to the printer as well. The tests with ScreenGame inspect cells and
 * cursor, and those with TestGame compare the plain stream of output.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen_game.h"

namespace quel {
namespace {

using testing::ScreenGame;
using testing::TestGame;

const std::string hall = "The Great Hall of the Mountain";  // 30 characters, the longest name

// Overwrites parts of the template without changing its length. The offsets count from 0, so the
// name begins in column 2, the score in column 58 and the moves in column 72.
std::string status_row(const std::string& name, const std::string& score, const std::string& moves) {
  std::string row(status_template);
  row.replace(1, name.size(), name);
  row.replace(57, score.size(), score);
  row.replace(71, moves.size(), moves);
  return row;
}

TEST(StatusLine, PlacesNameScoreAndMovesInTheirColumns) {
  ScreenGame t;
  // Spelled out by hand instead of through status_row, so the template itself is checked: 1 + 30 +
  // 19 characters, then "SCORE: " puts the digit at offset 57, and the row comes to 80.
  t.console.draw_status_line({hall, 5, 7});
  EXPECT_EQ(t.screen.row_text(1, true),
            " " + hall + std::string(19, ' ') + "SCORE: 5" + std::string(7, ' ') + "MOVE: 7" +
                std::string(8, ' '));
}

TEST(StatusLine, RewritesTheWholeRowEachTime) {
  struct Case {
    int score;
    int moves;
    std::string score_text;
    std::string moves_text;
  };
  // The order matters: 5 and 7 follow 100 and 1000 on the same screen, so a row that was only
  // partly rewritten would keep old digits.
  const Case cases[] = {
      {100, 1000, "100", "1000"},
      {5, 7, "5", "7"},  // no digits left over from the longer numbers
      {-12, -32768, "-12", "-32768"},
      {32767, 0, "32767", "0"},
  };
  ScreenGame t;
  for (const Case& c : cases) {
    t.console.draw_status_line({"Cellar", c.score, c.moves});
    EXPECT_EQ(t.screen.row_text(1, true), status_row("Cellar", c.score_text, c.moves_text)) << c.score;
  }
}

TEST(StatusLine, ComesBackToTheOutputWindowWhereTheCursorWas) {
  ScreenGame t;
  t.console.colours() = {1, 2, 3, 4, 5};
  t.console.set_text_colours();
  t.console.out("What Now? ");
  t.console.draw_status_line({"Cellar", 0, 0});

  EXPECT_EQ(t.screen.cell(2, 1), (Cell{U'C', 4, 5}));
  EXPECT_EQ(t.screen.cell(80, 1), (Cell{U' ', 4, 5}));
  EXPECT_EQ(t.screen.window(), Window::output);
  // "What Now? " is ten characters long, which leaves the cursor in column 11. Row 1 of the output
  // window is row 2 of the screen.
  EXPECT_EQ(t.screen.cursor_column(), 11);
  EXPECT_EQ(t.screen.cursor_row(), 1);
  EXPECT_EQ(t.screen.foreground(), 1);
  EXPECT_EQ(t.screen.background(), 2);
  EXPECT_EQ(t.screen.row_text(2), "What Now?");
}

TEST(StatusLine, WithoutARoomShowsTheNumbersOnly) {
  ScreenGame t;
  t.console.draw_status_line({"", 3, 0});
  EXPECT_EQ(t.screen.row_text(1, true), status_row("", "3", "0"));
}

TEST(StatusLine, RowAsColoursDrawsItLeavesTheOutputWindowActive) {
  ScreenGame t;
  t.console.write_status_row({"Cellar", 9, 0});
  EXPECT_EQ(t.screen.row_text(1, true), status_row("Cellar", "9", "0"));
  EXPECT_EQ(t.screen.window(), Window::output);
  t.console.out("x");
  EXPECT_EQ(t.screen.row_text(2), "x");
}

TEST(ColourRoles, UseTheSettingsOrTheMonochromeReplacements) {
  struct Case {
    bool monochrome;
    void (Console::*role)();
    int foreground;
    int background;
  };
  // The input role shares the text background, 2 in these settings. On a monochrome display the
  // five settings are ignored in favour of fixed pairs.
  const Case cases[] = {
      {false, &Console::set_status_colours, 4, 5}, {false, &Console::set_text_colours, 1, 2},
      {false, &Console::set_input_colours, 3, 2},  {true, &Console::set_status_colours, 0, 7},
      {true, &Console::set_text_colours, 7, 0},    {true, &Console::set_input_colours, 15, 0},
  };
  for (const Case& c : cases) {
    ScreenGame t;
    t.screen.monochrome = c.monochrome;
    t.game.console.colours() = {1, 2, 3, 4, 5};
    (t.console.*c.role)();
    EXPECT_EQ(t.screen.foreground(), c.foreground) << c.monochrome;
    EXPECT_EQ(t.screen.background(), c.background) << c.monochrome;
  }
}

// The cursor waits in column 80 on top of a z. A blank written to the screen for the empty line
// would erase that z, while the printer has to receive the blank before its line end.
TEST(GameOutput, AnEmptyLineLeavesNoBlankOnTheScreenButPrintsOne) {
  ScreenGame t;
  t.game.console.set_scripting(true);
  t.console.screen(std::string(80, 'z'));
  t.console.go_to(80, 1);
  t.console.out_blank_line();
  EXPECT_EQ(t.screen.cell(80, 2).character, U'z');
  EXPECT_EQ(t.screen.cursor_column(), 1);
  EXPECT_EQ(t.screen.cursor_row(), 2);
  t.console.out(" \n");
  EXPECT_EQ(t.screen.cursor_row(), 3);
  EXPECT_EQ(t.printer.printed, " \n \n");
}

// Scripting is switched on and off between the pieces of a line, so the paper begins in the middle
// of it. Text sent through screen_line stays off the paper even while scripting is on.
TEST(GameOutput, ReachesThePrinterOnlyWhileScripting) {
  TestGame t;
  t.game.console.out("You see ");
  t.game.console.set_scripting(true);
  t.game.console.out("a lamp");
  t.game.console.out_line(".");
  t.game.console.out_number(-42);
  t.game.console.screen_line("screen only");
  t.game.console.set_scripting(false);
  t.game.console.out_line("not printed");
  EXPECT_EQ(t.printer.printed, "a lamp.\n-42");
  EXPECT_EQ(t.take_output(), "You see a lamp.\n-42screen only\nnot printed\n");
}

// Takes the first few characters, then refuses every one.
class JammingPrinter : public Printer {
 public:
  explicit JammingPrinter(std::size_t capacity) : capacity_(capacity) {}
  // Reports ready even when full, so the failure can be noticed only through the status that
  // print() returns.
  bool ready() override { return true; }
  std::uint8_t print(char c) override {
    if (printed.size() >= capacity_) return 0x08;
    printed.push_back(c);
    return printer_ready_status;
  }
  std::string printed;

 private:
  std::size_t capacity_;
};

// After the refusal at "d" the rest of the chunk is not sent to paper, but scripting stays on. The
// next chunk is refused as well, this time without a second message.
TEST(GameOutput, ARefusedCharacterStopsOnlyThatChunkOnPaper) {
  testing::ScriptedBackend backend;
  JammingPrinter printer(3);
  Console console(backend, printer);
  console.set_scripting(true);
  console.out("abcdef");
  EXPECT_EQ(printer.printed, "abc");
  // The screen shows the chunk, and the player is told once, on the screen only.
  const std::string told = "abcdef\n *** Printer is not ready to Print ***\n";
  EXPECT_EQ(backend.output, told);
  EXPECT_TRUE(console.scripting());
  EXPECT_EQ(console.printer_error(), 0x08);
  console.out_line("more");
  EXPECT_EQ(backend.output, told + "more\n");
  EXPECT_EQ(printer.printed, "abc");
}

TEST(GameOutput, LongChunksNeverCutACharacterInTwo) {
  ScreenGame t;
  std::string line;
  // The character takes three bytes in UTF-8, so the line is 237 bytes long. Splitting it at a
  // byte count that is not a multiple of three would damage a character.
  for (int i = 0; i < 79; ++i) line += "─";
  t.console.out_line(line);
  EXPECT_EQ(t.screen.row_text(2), line);
}

TEST(PauseForReturn, WaitsForALineEchoedOnTheScreenOnly) {
  ScreenGame t;
  t.game.console.set_scripting(true);
  // The backspace removes the c, so "ab" remains on the screen.
  t.screen.type("abc\b\n");
  t.console.set_text_colours();
  t.console.pause_for_return();

  const std::string pause = std::string(20, ' ') + "-- Hit <RETURN> to continue --";
  EXPECT_EQ(t.screen.row_text(2), "");
  EXPECT_EQ(t.screen.row_text(3), pause + "ab");
  EXPECT_EQ(t.screen.cell(21, 3), (Cell{U'-', 14, 0}));
  EXPECT_EQ(t.screen.cursor_shape(), hidden_cursor);
  EXPECT_EQ(t.screen.foreground(), 3);
  // The empty line uses window row 1 and the prompt row 2; the Return and the closing empty line
  // then lead to row 4.
  EXPECT_EQ(t.screen.cursor_row(), 4);  // the Return, then the empty line
  EXPECT_EQ(t.screen.cursor_column(), 1);
  // The prompt and both empty lines reach the paper; the typed "ab" does not.
  EXPECT_EQ(t.printer.printed, " \n" + pause + " \n");
  EXPECT_FALSE(t.screen.keys_left());
}

TEST(PlainLineReading, EditsWithBackspaceAndSkipsExtendedKeys) {
  TestGame t;
  // The escape character and the H after it form one extended key and are dropped together. Each
  // backspace is echoed as back, blank, back, which wipes the character from the screen.
  t.type("a\x1bHb\b\bcd\n");
  EXPECT_EQ(t.game.console.read_plain_line(), "cd");
  EXPECT_EQ(t.take_output(), "ab\b \b\b \bcd\n");
}

// Without a Return the typed text is not handed back: the call throws, after closing the line on
// the screen.
TEST(PlainLineReading, EndOfInputEndsTheLineAndGoesOn) {
  TestGame t;
  t.type("xy");
  EXPECT_THROW(t.game.console.read_plain_line(), InputEnded);
  EXPECT_EQ(t.take_output(), "xy\n");
}

}  // namespace
}  // namespace quel
