/*
 * Feeds scripted keystrokes to edit_line and checks four results: the returned line, the bytes or
 * cells shown, the text sent to the printer, and the keys left unread. Keys are queued first and
 * edit_line is called afterwards, so one queue may hold several lines and successive calls take
 * them in turn. The earlier tests mostly compare the raw echo of a TestGame, where rub-outs show
 * as backspaces. The later ones use a ScreenGame and compare rows of the in-memory screen, so they
 * check what remains visible after editing and not how it was drawn.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen_game.h"

namespace quel {
namespace {

using testing::ScreenGame;
using testing::TestGame;

// An extended key is two bytes in the input, Escape and then the scan code. Since 0x48 is the
// letter H, extended(0x48) and the literal "\x1bH" are the same keys.
std::string extended(int scan_code) { return std::string("\x1b") + static_cast<char>(scan_code); }

const std::string up = extended(0x48);
const std::string f1 = extended(0x3B);

struct Case {
  const char* what;
  std::string keys;
  // Selects LineKind::command when true and LineKind::answer when false. Two-byte keys are
  // recognised at the prompt; in an answer they stay two separate characters.
  bool at_prompt;
  bool echo_upper_case;
  std::string line;
  // The exact output, control characters included. Rubbing out one character is "\b \b". A key
  // command backs up over the typed text and writes its word on top, and an unknown scan code also
  // blanks the old text: two backspaces, two spaces, two backspaces for "ab".
  std::string echo;
};

TEST(ReadLine, TurnsKeysIntoTheLineAndEchoesThem) {
  const Case cases[] = {
      {"upper-case echo", "take lamp\n", false, true, "TAKE LAMP", "TAKE LAMP\n"},
      {"lower-case echo", "take lamp\n", false, false, "TAKE LAMP", "take lamp\n"},
      {"F1 leaves the line open", f1 + "lamp\n", true, true, "GET LAMP", "GET LAMP\n"},
      {"Up ends the line at once", up, true, true, "NORTH", "NORTH\n"},
      {"a key command replaces what was typed", "xy" + up, true, true, "NORTH", "XY\b\bNORTH\n"},
      {"F1 after typing", "xy" + f1 + "box\n", true, true, "GET BOX", "XY\b\bGET BOX\n"},
      {"Escape and H act as Up", "\x1bH", true, true, "NORTH", "NORTH\n"},
      {"F10", extended(0x44), true, true, "HELP", "HELP\n"},
      {"Del", extended(0x53), true, true, "EXIT", "EXIT\n"},
      {"Page Down", extended(0x51), true, true, "SOUTHEAST", "SOUTHEAST\n"},
      {"an unknown scan code empties the line", "ab" + extended(0x30) + "c\n", true, true, "C", "AB\b\b  \b\bC\n"},
      {"minus on an empty line", "-", false, true, "UP", "UP\n"},
      {"minus inside a line", "a-b\n", false, true, "A-B", "A-B\n"},
      {"plus anywhere", "ab+", false, true, "DOWN", "AB\b\bDOWN\n"},
      {"outside the prompt Up is two keys", up + "\n", false, true, "\x1bH", "\x1bH\n"},
      {"Escape alone is stored", "\x1b" "a\n", false, true, "\x1b" "A", "\x1b" "A\n"},
      {"backspace rubs out", "ab\b\bc\n", true, true, "C", "AB\b \b\b \bC\n"},
      {"backspace on an empty line", "\bx\n", true, true, "X", "X\n"},
      {"an empty line", "\n", true, true, "", "\n"},
  };
  for (const Case& c : cases) {
    // A new game per case keeps unread keys, recalled lines and the echo setting from leaking into
    // the next case.
    TestGame t;
    t.game.console.set_echo_upper_case(c.echo_upper_case);
    t.type(c.keys);
    t.type("z");  // must still be waiting afterwards
    const EditedLine edited = edit_line(t.game.console, c.at_prompt ? LineKind::command : LineKind::answer);
    EXPECT_EQ(edited.line, c.line) << c.what;
    EXPECT_FALSE(edited.key_chart_shown) << c.what;
    EXPECT_EQ(t.take_output(), c.echo) << c.what;
    // The one key left is the "z". A count of 0 would mean edit_line read past the end of its
    // line, which matters for key commands because they finish without a Return.
    EXPECT_EQ(t.backend.keys.size(), 1u) << c.what;
  }
}

TEST(ReadLine, HoldsEightyCharactersAndRefusesMoreWithTheBell) {
  TestGame t;
  // The 81st to 85th letters are dropped with one bell apiece, and the Return is still accepted on
  // a full line.
  t.type(std::string(85, 'a') + "\n");
  EXPECT_EQ(edit_line(t.game.console, LineKind::answer).line, std::string(80, 'A'));
  EXPECT_EQ(t.take_output(), std::string(80, 'A') + std::string(5, '\a') + "\n");
}

TEST(ReadLine, TypesInInputColoursUnderABlockCursorAndHidesItAfterwards) {
  ScreenGame t;
  t.console.set_text_colours();
  t.console.out("What Now? ");
  t.screen.type("go\n");
  edit_line(t.console, LineKind::answer);
  EXPECT_EQ(t.screen.cell(1, 2), (Cell{U'W', 3, 0}));
  // "What Now? " fills columns 1 to 10, so the first typed letter stands in column 11. It has the
  // input foreground 14 where the prompt has 3, and the foreground is back at 3 once the line is
  // done.
  EXPECT_EQ(t.screen.cell(11, 2), (Cell{U'G', 14, 0}));
  EXPECT_EQ(t.screen.cursor_shape(), hidden_cursor);
  EXPECT_EQ(t.screen.foreground(), 3);
  EXPECT_EQ(t.screen.cursor_row(), 2);
}

TEST(ReadLine, EchoesTheTypedLineToThePrinterWhileScripting) {
  TestGame t;
  t.game.console.set_scripting(true);
  // The first backspace removes the x and the second the blank before it, so "get" and "lamp"
  // join. The printer gets the finished line without the rub-outs. A typed line is followed by a
  // blank before its newline, while the word of a key command is not.
  t.type("get x\b\blamp\n" + up);
  edit_line(t.game.console, LineKind::command);
  edit_line(t.game.console, LineKind::command);
  EXPECT_EQ(t.printer.printed, "GETLAMP \nNORTH\n");
}

TEST(ReadLine, EndOfInputEndsTheLineOnTheScreenAndGoesOn) {
  TestGame t;
  t.type("ab");
  // There is no Return after "ab", so the call leaves by exception and returns no line. The
  // newline has already been written by then, which keeps later output off the unfinished line.
  EXPECT_THROW(edit_line(t.game.console, LineKind::answer), InputEnded);
  EXPECT_EQ(t.take_output(), "AB\n");
}

const std::string chart_heading =
    "EXPLAIN KEYS\n\n\n"
    "You may use a single key to enter many of the most common commands:\n\n"
    "        FUNCTION KEYS                        CURSOR KEYS\n";

// The box characters take several bytes each in UTF-8 but one column on the screen, so byte
// offsets in this string are not columns.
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

const std::string editing_keys =
    "On a line with text: <-- --> and Ctrl-A/E/B/F move, Del and Ctrl-D delete,\n"
    "Ctrl-K/U/W cut, Ctrl-Y pastes, Ctrl-P/N recall lines, Shift-PgUp/PgDn scroll.\n";

const std::string pause_line = std::string(20, ' ') + "-- Hit <RETURN> to continue --";

TEST(ExplainKeys, AQuestionMarkShowsTheChartAndTheLineBecomesLook) {
  TestGame t;
  // The question mark acts at once and is not echoed, hence "WHERE" directly before the heading.
  // The Return that follows it answers the pause below the chart and does not end a line, which is
  // why no keys remain.
  t.type("where?\n");
  const EditedLine edited = edit_line(t.game.console, LineKind::answer);
  EXPECT_EQ(edited.line, "LOOK");
  EXPECT_TRUE(edited.key_chart_shown);
  EXPECT_EQ(t.take_output(), "WHERE" + chart_heading + key_chart + "\n" + editing_keys + "\n" + pause_line + "\n\n");
  EXPECT_TRUE(t.backend.keys.empty());
}

TEST(ExplainKeys, F5OutsideThePromptOpensTheChartToo) {
  TestGame t;
  // Scan code 0x3F is also the character '?'. In an answer the two bytes are read separately, so
  // the second one opens the chart just as a typed question mark does.
  t.type(extended(0x3F) + "\n");
  EXPECT_EQ(edit_line(t.game.console, LineKind::answer).line, "LOOK");
  EXPECT_NE(t.take_output().find(key_chart), std::string::npos);
}

TEST(ExplainKeys, EveryChartCharacterTakesOneColumn) {
  ScreenGame t;
  t.screen.type("\n");
  explain_keys(t.console);
  // Twenty-seven lines and the Return of the pause have scrolled five rows
  // away: the chart's first line stands in row 3.
  EXPECT_EQ(t.screen.row_text(18), "    └─────────┴─────────┘");
  // The F9 line is the 14th of the chart's 16 lines, so it stands in row 3 + 13 = 16 and the
  // bottom border in row 18. The pause line comes five lines below that border, in row 23.
  EXPECT_EQ(t.screen.row_text(16), "    │   F9    │   F10   │");
  // After four blanks the borders stand ten columns apart: 5, 15 and 25 on the left, then 31 to 71
  // on the right. A box character counted as more than one column would push these two cells off
  // their places.
  EXPECT_EQ(t.screen.cell(25, 12).character, U'┤');
  EXPECT_EQ(t.screen.cell(71, 3).character, U'┐');
  EXPECT_EQ(t.screen.row_text(23), pause_line);
  // Called directly, explain_keys leaves the block cursor on, unlike edit_line, which hides it on
  // return.
  EXPECT_EQ(t.screen.cursor_shape(), block_cursor);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

using testing::ScreenGame;
using testing::TestGame;

// Takes an upper-case letter and gives its control code: 'A' becomes 1, 'K' 11 and 'Y' 25. A
// lower-case letter would give a different character.
std::string ctrl(char letter) { return std::string(1, static_cast<char>(letter - 'A' + 1)); }
// Builds the same two bytes as extended. The unnamed namespaces of one source file are a single
// scope, so a second function with that name and signature would not compile.
std::string key(int scan_code) { return std::string("\x1b") + static_cast<char>(scan_code); }
const std::string left = key(0x4B), right = key(0x4D), del = key(0x53), home = key(0x47);

// The line typed at the main prompt of the in-memory screen, and what its
// row shows.
struct Prompted {
  std::string line;
  // Includes the "What Now? " in front of the line.
  std::string shown;
};

Prompted prompt(ScreenGame& t, const std::string& keys) {
  t.console.out("What Now? ");
  // The row is noted before the line is read, because finishing the line moves the cursor off it.
  const int row = t.screen.screen_row();
  t.screen.type(keys);
  const Line line = edit_line(t.console, LineKind::command).line;
  return {line.str(), t.screen.row_text(row)};
}

TEST(LineEditing, KeysEditAtTheCursorAndTheScreenShowsTheLineThatRuns) {
  struct Case {
    const char* what;
    std::string keys;
    std::string line;
  };
  // The cursor position decides most of these. In "lokk", Left stands before the last k, Del
  // removes it, and another Left puts the o between o and k. After "get lan", Escape takes the t
  // as its scan code, which drops the line, so only "ern" remains to be read.
  const Case cases[] = {
      {"Ctrl-A, Ctrl-F, insertion", "gt lamp" + ctrl('A') + ctrl('F') + "e\n", "GET LAMP"},
      {"Ctrl-B and Ctrl-K", "get lamp" + ctrl('B') + ctrl('B') + ctrl('B') + ctrl('B') + ctrl('K') + "box\n", "GET BOX"},
      {"Ctrl-W cuts words", "get the lamp" + ctrl('W') + ctrl('W') + "lamp\n", "GET LAMP"},
      {"Ctrl-U, then Ctrl-Y pastes", "lamp" + ctrl('U') + "get " + ctrl('Y') + "\n", "GET LAMP"},
      {"Ctrl-D, Ctrl-E", "xlook" + ctrl('A') + ctrl('D') + ctrl('E') + "s\n", "LOOKS"},
      {"Left and Del with text", "lokk" + left + del + left + "o\n", "LOOK"},
      {"Right at the end stays", "n" + right + right + "\n", "N"},
      {"Backspace within the line", "nxorth" + left + left + left + left + "\b\n", "NORTH"},
      {"Left on an empty line walks", left, "WEST"},
      {"Right on an empty line walks", right, "EAST"},
      {"Del on an empty line is EXIT", del, "EXIT"},
      {"Home walks even after text", "get" + home, "NORTHWEST"},
      {"a key command after text", "get lamp" + key(0x48), "NORTH"},
      {"Escape drops the line, on the screen too", "get lan\x1btern\n", "ERN"},
      {"plus replaces the line", "ab+", "DOWN"},
  };
  for (const Case& c : cases) {
    ScreenGame t;
    const Prompted p = prompt(t, c.keys);
    EXPECT_EQ(p.line, c.line) << c.what;
    // Comparing the whole row catches leftovers of a longer earlier text, which the returned line
    // alone would not reveal.
    EXPECT_EQ(p.shown, "What Now? " + c.line) << c.what;
    EXPECT_FALSE(t.screen.keys_left()) << c.what;
  }
}

TEST(LineEditing, ALongLineEditedBackShowsTheLineThatRuns) {
  ScreenGame t;
  t.console.out("What Now? ");
  const int row = t.screen.screen_row();
  // Of 85 letters 80 fit. The b at the start is refused too, although the cursor is not at the
  // end. Three backspaces and xyz make 77 + 3 = 80 characters, and Ctrl-D at the start leaves 76 +
  // 3 = 79.
  t.screen.type(std::string(85, 'a') + ctrl('A') + "b" + ctrl('E') + "\b\b\bxyz" + ctrl('A') + ctrl('D') + "\n");
  const Line line = edit_line(t.console, LineKind::command).line;
  const std::string expected = std::string(76, 'A') + "XYZ";
  EXPECT_EQ(line, expected);
  EXPECT_EQ(t.screen.bells, 6);  // five past the 80th, one more at the full line's start
  // The prompt takes 10 of the 80 columns, so 70 characters fit beside it and the other 9 wrap to
  // the next row.
  EXPECT_EQ(t.screen.row_text(row), "What Now? " + expected.substr(0, 70));
  EXPECT_EQ(t.screen.row_text(row + 1), expected.substr(70));
}

TEST(LineEditing, CtrlPAndCtrlNWalkTheLinesTypedAtThePrompt) {
  ScreenGame t;
  for (const char* typed : {"look\n", "get lamp\n", "north\n"}) prompt(t, typed);
  const std::string p = ctrl('P'), n = ctrl('N');
  EXPECT_EQ(prompt(t, p + "\n").line, "NORTH");
  // Five Ctrl-P are more than there are lines, so the walk stops at the oldest, LOOK, and one
  // Ctrl-N steps forward to GET LAMP.
  EXPECT_EQ(prompt(t, p + p + p + p + p + n + "\n").shown, "What Now? GET LAMP");
  // The line being typed comes back past the newest; the arrows still walk.
  EXPECT_EQ(prompt(t, "dr" + p + p + n + n + "op lamp\n").line, "DROP LAMP");
  // A key command replaces even a recalled line. SOUTH is not kept in the history: the last check
  // of this test still finds DROP LAMP as the newest line.
  EXPECT_EQ(prompt(t, p + key(0x50)).line, "SOUTH");
  // Answers to questions are no lines of the prompt's.
  t.screen.type("yes\n" + p + "\n");
  edit_line(t.console, LineKind::answer);
  // Ctrl-P brings nothing into an answer, neither the "yes" just given nor a line from the prompt.
  EXPECT_EQ(edit_line(t.console, LineKind::answer).line, "");
  EXPECT_EQ(prompt(t, p + "\n").line, "DROP LAMP");
}

TEST(LineEditing, TheHistoryKeepsAHundredLines) {
  ScreenGame t;
  for (int i = 1; i <= 120; ++i) prompt(t, "line " + std::to_string(i) + "\n");
  std::string keys;
  for (int i = 0; i < 150; ++i) keys += ctrl('P');
  EXPECT_EQ(prompt(t, keys + "\n").line, "LINE 21");
}

// The transcript holds each line once, as it ran: no rub-outs, no redrawing.
TEST(LineEditing, ThePrinterGetsTheLineAsItRuns) {
  TestGame t;
  t.game.console.set_scripting(true);
  // Three lines in one queue: "get " inserted before "lamp", a key command that replaces "xy", and
  // "look" after "ab" was cut.
  t.type("lamp" + ctrl('A') + "get \n" + "xy" + key(0x48) + "ab" + ctrl('U') + "look\n");
  for (int i = 0; i < 3; ++i) edit_line(t.game.console, LineKind::command);
  EXPECT_EQ(t.printer.printed, "GET LAMP \nNORTH\nLOOK \n");
}

}  // namespace
}  // namespace quel
