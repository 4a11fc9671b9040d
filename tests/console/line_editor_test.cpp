#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen_game.h"

namespace quel {
namespace {

using testing::ScreenGame;
using testing::TestGame;

std::string extended(int scan_code) { return std::string("\x1b") + static_cast<char>(scan_code); }

const std::string up = extended(0x48);
const std::string f1 = extended(0x3B);

struct Case {
  const char* what;
  std::string keys;
  bool at_prompt;
  bool echo_upper_case;
  std::string line;
  std::string echo;
};

TEST(ReadLine, TurnsKeysIntoTheLineAndEchoesThem) {
  const Case cases[] = {
      {"upper-case echo", "take lamp\n", false, true, "TAKE LAMP", "TAKE LAMP\n"},
      {"lower-case echo", "take lamp\n", false, false, "TAKE LAMP", "take lamp\n"},
      {"F1 leaves the line open", f1 + "lamp\n", true, true, "GET LAMP", "GET LAMP\n"},
      {"Up ends the line at once", up, true, true, "NORTH", "NORTH\n"},
      {"a key command replaces what was typed", "xy" + up, true, true, "NORTH", "XYNORTH\n"},
      {"F1 after typing", "xy" + f1 + "box\n", true, true, "GET BOX", "XYGET BOX\n"},
      {"Escape and H act as Up", "\x1bH", true, true, "NORTH", "NORTH\n"},
      {"F10", extended(0x44), true, true, "HELP", "HELP\n"},
      {"Del", extended(0x53), true, true, "EXIT", "EXIT\n"},
      {"Page Down", extended(0x51), true, true, "SOUTHEAST", "SOUTHEAST\n"},
      {"an unknown scan code empties the line", "ab" + extended(0x30) + "c\n", true, true, "C", "ABC\n"},
      {"minus on an empty line", "-", false, true, "UP", "UP\n"},
      {"minus inside a line", "a-b\n", false, true, "A-B", "A-B\n"},
      {"plus anywhere", "ab+", false, true, "DOWN", "ABDOWN\n"},
      {"outside the prompt Up is two keys", up + "\n", false, true, "\x1bH", "\x1bH\n"},
      {"Escape alone is stored", "\x1b" "a\n", false, true, "\x1b" "A", "\x1b" "A\n"},
      {"backspace rubs out", "ab\b\bc\n", true, true, "C", "AB\b \b\b \bC\n"},
      {"backspace on an empty line", "\bx\n", true, true, "X", "X\n"},
      {"an empty line", "\n", true, true, "", "\n"},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.game.console.set_echo_upper_case(c.echo_upper_case);
    t.type(c.keys);
    t.type("z");  // must still be waiting afterwards
    const EditedLine edited = edit_line(t.game.console, c.at_prompt ? LineKind::command : LineKind::answer);
    EXPECT_EQ(edited.line, c.line) << c.what;
    EXPECT_FALSE(edited.key_chart_shown) << c.what;
    EXPECT_EQ(t.take_output(), c.echo) << c.what;
    EXPECT_EQ(t.backend.keys.size(), 1u) << c.what;
  }
}

TEST(ReadLine, HoldsEightyCharactersButEchoesMore) {
  TestGame t;
  t.type(std::string(85, 'a') + "\n");
  EXPECT_EQ(edit_line(t.game.console, LineKind::answer).line, std::string(80, 'A'));
  EXPECT_EQ(t.take_output(), std::string(85, 'A') + "\n");
}

TEST(ReadLine, TypesInInputColoursUnderABlockCursorAndHidesItAfterwards) {
  ScreenGame t;
  t.console.set_text_colours();
  t.console.out("What Now? ");
  t.screen.type("go\n");
  edit_line(t.console, LineKind::answer);
  EXPECT_EQ(t.screen.cell(1, 2), (Cell{U'W', 3, 0}));
  EXPECT_EQ(t.screen.cell(11, 2), (Cell{U'G', 14, 0}));
  EXPECT_EQ(t.screen.cursor_shape(), hidden_cursor);
  EXPECT_EQ(t.screen.foreground(), 3);
  EXPECT_EQ(t.screen.cursor_row(), 2);
}

TEST(ReadLine, EchoesTheTypedLineToThePrinterWhileScripting) {
  TestGame t;
  t.game.console.set_scripting(true);
  t.type("get x\b\blamp\n" + up);
  edit_line(t.game.console, LineKind::command);
  edit_line(t.game.console, LineKind::command);
  EXPECT_EQ(t.printer.printed, "GET X\b \b\b \bLAMP \nNORTH\n");
}

TEST(ReadLine, EndOfInputEndsTheLineOnTheScreenAndGoesOn) {
  TestGame t;
  t.type("ab");
  EXPECT_THROW(edit_line(t.game.console, LineKind::answer), InputEnded);
  EXPECT_EQ(t.take_output(), "AB\n");
}

const std::string chart_heading =
    "EXPLAIN KEYS\n\n\n"
    "You may use a single key to enter many of the most common commands:\n\n"
    "        FUNCTION KEYS                        CURSOR KEYS\n";

const std::string key_chart =
    "    ┌─────────┬─────────┐     ┌─────────┬─────────┬─────────┬─────────┐\n"
    "    │    F1   │   F2    │     │  Home   │    ^    │  Pg Up  │    -    │\n"
    "    │   GET   │  DROP   │     │NORTHWEST│  NORTH  │NORTHEAST│   UP    │\n"
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┤\n"
    "    │    F3   │   F4    │     │   <--   │         │   -->   │    +    │\n"
    "    │ EXAMINE │  READ   │     │   WEST  │         │   EAST  │  DOWN   │\n"
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┘\n"
    "    │   F5    │   F6    │     │   End   │    v    │  Pg Dn  │\n"
    "    │  OPEN   │  CLOSE  │     │SOUTHWEST│  SOUTH  │SOUTHEAST│\n"
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┘\n"
    "    │   F7    │   F8    │     │   Ins   │   Del   │\n"
    "    │INVENTORY│  LOOK   │     │  ENTER  │  EXIT   │\n"
    "    ├─────────┼─────────┤     └─────────┴─────────┘\n"
    "    │   F9    │   F10   │\n"
    "    │  SCORE  │  HELP   │\n"
    "    └─────────┴─────────┘\n";

const std::string pause_line = std::string(20, ' ') + "-- Hit <RETURN> to continue --";

TEST(ExplainKeys, AQuestionMarkShowsTheChartAndTheLineBecomesLook) {
  TestGame t;
  t.type("where?\n");
  const EditedLine edited = edit_line(t.game.console, LineKind::answer);
  EXPECT_EQ(edited.line, "LOOK");
  EXPECT_TRUE(edited.key_chart_shown);
  EXPECT_EQ(t.take_output(), "WHERE" + chart_heading + key_chart + "\n\n" + pause_line + "\n\n");
  EXPECT_TRUE(t.backend.keys.empty());
}

TEST(ExplainKeys, F5OutsideThePromptOpensTheChartToo) {
  TestGame t;
  t.type(extended(0x3F) + "\n");
  EXPECT_EQ(edit_line(t.game.console, LineKind::answer).line, "LOOK");
  EXPECT_NE(t.take_output().find(key_chart), std::string::npos);
}

TEST(ExplainKeys, EveryChartCharacterTakesOneColumn) {
  ScreenGame t;
  t.screen.type("\n");
  explain_keys(t.console);
  // Twenty-five lines and the Return of the pause have scrolled three rows
  // away: the chart's first line stands in row 5.
  EXPECT_EQ(t.screen.row_text(20), "    └─────────┴─────────┘");
  EXPECT_EQ(t.screen.row_text(18), "    │   F9    │   F10   │");
  EXPECT_EQ(t.screen.cell(25, 14).character, U'┤');
  EXPECT_EQ(t.screen.cell(71, 5).character, U'┐');
  EXPECT_EQ(t.screen.row_text(23), pause_line);
  EXPECT_EQ(t.screen.cursor_shape(), block_cursor);
}

}  // namespace
}  // namespace quel
