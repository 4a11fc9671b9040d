// The full-screen terminal front end, tried in a real terminal: tmux runs a
// small program on it (the terminal probe), types keys with send-keys and
// reads the screen back with capture-pane.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

using testing::quoted;
using testing::run;
using testing::TempDir;
using testing::Tmux;
using testing::tmux_present;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What a cell of the terminal shows, read from capture-pane -e: the
// terminal's colour numbers (0 to 15, or -1 for the terminal's default) and
// whether it is in reverse video.
struct ShownCell {
  int foreground = -1;
  int background = -1;
  bool reverse = false;
};

constexpr int red = 1, blue = 4, light_grey = 7;

// The cells of one row of capture-pane -e output, column by column, as the
// SGR sequences in front of each character leave them.
std::vector<ShownCell> cells_of(const std::string& row) {
  std::vector<ShownCell> cells;
  ShownCell now;
  for (std::size_t at = 0; at < row.size(); ++at) {
    if (row[at] == '\x1b' && at + 1 < row.size() && row[at + 1] == '[') {
      const std::size_t end = row.find('m', at);
      if (end == std::string::npos) break;
      std::vector<int> codes;
      std::istringstream in(row.substr(at + 2, end - at - 2));
      for (std::string code; std::getline(in, code, ';');) codes.push_back(code.empty() ? 0 : std::stoi(code));
      if (codes.empty()) codes.push_back(0);
      for (std::size_t i = 0; i < codes.size(); ++i) {
        const int c = codes[i];
        if (c == 0) now = ShownCell{};
        else if (c == 7) now.reverse = true;
        else if (c == 27) now.reverse = false;
        else if (c >= 30 && c <= 37) now.foreground = c - 30;
        else if (c == 39) now.foreground = -1;
        else if (c >= 40 && c <= 47) now.background = c - 40;
        else if (c == 49) now.background = -1;
        else if (c >= 90 && c <= 97) now.foreground = c - 90 + 8;
        else if (c >= 100 && c <= 107) now.background = c - 100 + 8;
        else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
          (c == 38 ? now.foreground : now.background) = codes[i + 2];
          i += 2;
        }
      }
      at = end;
    } else if ((static_cast<unsigned char>(row[at]) & 0xC0) != 0x80) {
      cells.push_back(now);  // the first byte of a character
    }
  }
  return cells;
}

const std::string probe = QUEL_TERMINAL_PROBE;

class TerminalProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_present()) GTEST_SKIP() << "tmux is not installed";
  }
};

// Waits until the status row counts the n-th line typed at the prompt.
bool wait_for_moves(Tmux& tmux, int moves) {
  const std::string ending = "MOVE: " + std::to_string(moves);
  return tmux.wait_until([&](const std::string& shown) {
    const auto rows = lines_of(shown);
    return !rows.empty() && rows[0].size() >= ending.size() &&
           rows[0].compare(rows[0].size() - ending.size(), ending.size(), ending) == 0;
  });
}

// Whether the probe's report of the n-th line typed is the line expected.
bool shows_line(Tmux& tmux, int moves, const std::string& line) {
  if (!wait_for_moves(tmux, moves)) return false;
  const std::string shown = tmux.screen();
  const auto last = shown.rfind("LINE [");
  return last != std::string::npos && shown.substr(last, shown.find('\n', last) - last) == "LINE [" + line + "]";
}

TEST_F(TerminalProbe, KeysArriveAsTheGamesKeyCommands) {
  struct Case {
    std::vector<std::string> keys;
    std::string line;
  };
  const Case cases[] = {
      {{"get lamp", "Enter"}, "GET LAMP"},
      {{"F1", "box", "Enter"}, "GET BOX"},
      {{"Up"}, "NORTH"},
      {{"Home"}, "NORTHWEST"},
      {{"PPage"}, "NORTHEAST"},
      {{"Left"}, "WEST"},
      {{"Right"}, "EAST"},
      {{"End"}, "SOUTHWEST"},
      {{"Down"}, "SOUTH"},
      {{"NPage"}, "SOUTHEAST"},
      {{"IC"}, "ENTER"},
      {{"DC"}, "EXIT"},
      {{"F7"}, "INVENTORY"},
      {{"F10"}, "HELP"},
      {{"abc", "BSpace", "d", "Enter"}, "ABD"},
      {{"KP-"}, "UP"},
      {{"a", "KP+"}, "DOWN"},
      {{"C-c", "x", "Enter"}, "X"},  // Ctrl-C does not end the game
      {{"Escape", "H"}, "NORTH"},
  };
  Tmux tmux(80, 25, probe);
  ASSERT_TRUE(tmux.wait_for("Probe>"));
  int moves = 0;
  for (const Case& c : cases) {
    tmux.send(c.keys);
    EXPECT_TRUE(shows_line(tmux, ++moves, c.line)) << c.line << "\n" << tmux.screen();
  }
}

// Inside tmux and screen the terminal's kind is one whose description lacks
// the keypad, which still sends the sequences of its application mode; and
// tmux sends its own cursor keys whatever kind it claims to be.
class KeypadProbe : public TerminalProbe, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeypadProbe, KeypadKeysAreTheCursorBlockOfTheKeyChart) {
  struct Case {
    const char* bytes;  // sent first, as the terminal sends them
    std::vector<std::string> keys;
    std::string line;
  };
  const Case cases[] = {
      {"", {"KP7"}, "NORTHWEST"}, {"", {"KP8"}, "NORTH"},       {"", {"KP9"}, "NORTHEAST"},
      {"", {"KP4"}, "WEST"},      {"", {"KP6"}, "EAST"},        {"", {"KP1"}, "SOUTHWEST"},
      {"", {"KP2"}, "SOUTH"},     {"", {"KP3"}, "SOUTHEAST"},   {"", {"KP0"}, "ENTER"},
      {"", {"KP."}, "EXIT"},      {"", {"KP-"}, "UP"},          {"", {"a", "KP+"}, "DOWN"},
      {"", {"inventory", "KPEnter"}, "INVENTORY"},
      {"", {"a", "KP/", "b", "KP*", "c", "Enter"}, "A/B*C"},
      {"", {"KP5", "look", "Enter"}, "LOOK"},  // the middle key is no command
      {"", {"Home"}, "NORTHWEST"},  {"", {"End"}, "SOUTHWEST"},   {"", {"IC"}, "ENTER"},
      {"", {"PPage"}, "NORTHEAST"}, {"", {"Left"}, "WEST"},
      // Sequences that no terminal description knows are dropped whole.
      {"1b 5b 32 30 30 7e", {"x", "Enter"}, "X"},
      {"1b 5b 31 3b 35 5a", {"y", "Enter"}, "Y"},
      {"1b 4f 7a", {"z", "Enter"}, "Z"},
      {"", {"Escape", "H"}, "NORTH"},
  };
  Tmux tmux(80, 25, std::string("env TERM=") + GetParam() + " " + probe);
  ASSERT_TRUE(tmux.wait_for("Probe>"));
  int moves = 0;
  for (const Case& c : cases) {
    if (*c.bytes) tmux.send_bytes(c.bytes);
    tmux.send(c.keys);
    EXPECT_TRUE(shows_line(tmux, ++moves, c.line)) << GetParam() << ": " << c.line << "\n" << tmux.screen();
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeypadProbe, ::testing::Values("xterm-256color", "tmux-256color", "screen"));

TEST_F(TerminalProbe, StatusRowStaysInItsColoursWhileTheOutputScrolls) {
  Tmux tmux(80, 25, probe);
  ASSERT_TRUE(tmux.wait_for("Probe>"));
  tmux.send({"LONG", "Enter"});
  ASSERT_TRUE(tmux.wait_for("long line 30"));
  const auto rows = lines_of(tmux.screen());
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], " Probe Room                                       SCORE: 10      MOVE: 1");
  EXPECT_EQ(rows[1], "long line 9");
  EXPECT_EQ(rows[24], "Probe>");
  // Red on light grey, the default status colours, along the whole row;
  // the output window has its own.
  const auto shown = lines_of(tmux.screen_with_colours());
  const std::vector<ShownCell> status = cells_of(shown[0]);
  ASSERT_GE(status.size(), 71u) << shown[0];
  for (std::size_t column : {0u, 1u, 40u, 57u, 70u}) {
    EXPECT_EQ(status[column].foreground, red) << "column " << column + 1;
    EXPECT_EQ(status[column].background, light_grey) << "column " << column + 1;
    EXPECT_FALSE(status[column].reverse) << "column " << column + 1;
  }
  const std::vector<ShownCell> output = cells_of(shown[1]);
  ASSERT_FALSE(output.empty()) << shown[1];
  EXPECT_NE(output[0].background, light_grey);
}

// The status row as a monochrome display shows it: in reverse video, never red.
void expect_monochrome_status_row(const std::string& row) {
  const std::vector<ShownCell> status = cells_of(row);
  ASSERT_GE(status.size(), 71u) << row;
  for (std::size_t column : {0u, 1u, 40u, 57u, 70u}) {
    EXPECT_TRUE(status[column].reverse) << "column " << column + 1;
    EXPECT_NE(status[column].foreground, red) << "column " << column + 1;
  }
}

TEST_F(TerminalProbe, NoColorGivesMonochromeWithTheStatusRowInReverse) {
  Tmux tmux(80, 25, "env NO_COLOR=1 " + probe);
  ASSERT_TRUE(tmux.wait_for("Probe>"));
  tmux.send({"COLORS WHITE YELLOW BLUE", "Enter"});  // a monochrome display keeps the mono scheme
  ASSERT_TRUE(wait_for_moves(tmux, 1));
  const auto shown = lines_of(tmux.screen_with_colours());
  expect_monochrome_status_row(shown[0]);
  // No cell anywhere in the COLORS command's blue.
  for (const std::string& row : shown) {
    for (const ShownCell& cell : cells_of(row)) EXPECT_NE(cell.background, blue) << row;
  }
}

TEST_F(TerminalProbe, QuestionMarkShowsTheKeyChartInBoxCharacters) {
  Tmux tmux(80, 25, probe);
  ASSERT_TRUE(tmux.wait_for("Probe>"));
  tmux.send({"?"});
  ASSERT_TRUE(tmux.wait_for("-- Hit <RETURN> to continue --"));
  const std::string shown = tmux.screen();
  EXPECT_NE(shown.find("    ┌─────────┬─────────┐     ┌─────────┬─────────┬─────────┬─────────┐\n"),
            std::string::npos) << shown;
  EXPECT_NE(shown.find("    │INVENTORY│  LOOK   │     │  ENTER  │  EXIT   │\n"), std::string::npos);
  tmux.send({"Enter"});
  EXPECT_TRUE(shows_line(tmux, 1, "LOOK"));
}

TEST_F(TerminalProbe, ASmallTerminalIsToldOnceAndStillPlays) {
  Tmux tmux(80, 25, probe);
  ASSERT_TRUE(tmux.wait_for("Probe>"));
  EXPECT_EQ(tmux.screen().find("Quel wants"), std::string::npos);
  tmux.resize(60, 15);
  ASSERT_TRUE(tmux.wait_for("Quel wants a terminal of 80 by 25; this one is 60 by 15."));
  tmux.send({"LONG", "Enter"});
  ASSERT_TRUE(tmux.wait_for("long line 30"));
  auto rows = lines_of(tmux.screen());
  ASSERT_EQ(rows.size(), 15u);
  // The status row stays on top; the rows shown follow the cursor.
  EXPECT_EQ(rows[0].rfind(" Probe Room", 0), 0u) << rows[0];
  EXPECT_EQ(rows[12], "long line 30");
  EXPECT_EQ(rows[14], "Probe>");

  tmux.resize(70, 20);  // once is enough
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.wait_for("long line 9\n"));
  rows = lines_of(tmux.screen());
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], " Probe Room                                       SCORE: 10      MOVE: 1");
  EXPECT_EQ(rows[24], "Probe>");
}

// The row where the line last reported was typed: the prompt and the line
// as the screen shows it.
std::string prompt_row_of_last_line(Tmux& tmux) {
  const auto rows = lines_of(tmux.screen());
  for (std::size_t r = rows.size(); r-- > 1;) {
    if (rows[r].rfind("LINE [", 0) == 0) return rows[r - 1];
  }
  return {};
}

TEST_F(TerminalProbe, TheLineEditorsKeysEditAndTheScreenShowsTheLineThatRuns) {
  struct Case {
    std::vector<std::string> keys;
    std::string line;
  };
  const Case cases[] = {
      {{"lamp", "C-a", "get ", "Enter"}, "GET LAMP"},
      {{"lokk", "Left", "DC", "Left", "o", "Enter"}, "LOOK"},
      {{"get the lamp", "C-w", "C-w", "box", "C-b", "C-b", "C-b", "C-k", "lamp", "Enter"}, "GET LAMP"},
      {{"xyz", "C-u", "look", "C-a", "C-d", "C-e", "C-y", "Enter"}, "OOKXYZ"},
      {{"C-p", "C-p", "Enter"}, "GET LAMP"},
      {{"S-Up", "S-Up", "S-Up", "S-Down", "Enter"}, "OOKXYZ"},
      {{"xy", "Up"}, "NORTH"},
      {{"get lan", "Escape", "t", "ern", "Enter"}, "ERN"},
      {{"Left"}, "WEST"},
      {{"DC"}, "EXIT"},
  };
  Tmux tmux(80, 25, probe);
  ASSERT_TRUE(tmux.wait_for("Probe>"));
  int moves = 0;
  for (const Case& c : cases) {
    tmux.send(c.keys);
    EXPECT_TRUE(shows_line(tmux, ++moves, c.line)) << c.line << "\n" << tmux.screen();
    EXPECT_EQ(prompt_row_of_last_line(tmux), "Probe> " + c.line) << tmux.screen();
  }
}

TEST_F(TerminalProbe, ANarrowTerminalWrapsTheTextAgainAtWordBoundaries) {
  Tmux tmux(36, 25, probe);
  ASSERT_TRUE(tmux.wait_for("Probe>"));
  tmux.send({"WIDE", "Enter"});
  ASSERT_TRUE(wait_for_moves(tmux, 1)) << tmux.screen();
  const auto rows = lines_of(tmux.screen());
  EXPECT_EQ(rows[0], " Probe Room      SCORE: 10  MOVE: 1");
  const std::vector<std::string> expected = {
      "Probe> WIDE",
      "The lighthouse keeper left in a",
      "hurry: his logbook lies open on the",
      "table, the lamp oil stands by the",
      "door, and the last entry breaks off",
      "in the middle of a word.",
      "  A brass lantern hangs from a hook.",
      "Beyond the window the fog rolls in",
      "from the sea, thick and grey and",
      "cold, and the foghorn sounds once",
      "more.",
      "",
      "Probe>",
  };
  ASSERT_GE(rows.size(), expected.size() + 2);
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 2, rows.begin() + 2 + static_cast<std::ptrdiff_t>(expected.size())),
            expected) << tmux.screen();
  // Typing past the width goes on at the next row, a whole word at a time.
  tmux.send({"get the brass lantern from the hook"});
  EXPECT_TRUE(tmux.wait_for("Probe> GET THE BRASS LANTERN FROM\nTHE HOOK")) << tmux.screen();
  tmux.resize(80, 25);  // and at 80 columns the game's own lines come back
  EXPECT_TRUE(tmux.wait_for("The lighthouse keeper left in a hurry: his logbook lies open on the table,\n"))
      << tmux.screen();
}

TEST_F(TerminalProbe, ATallTerminalGivesTheOutputWindowEveryRow) {
  Tmux tmux(80, 40, probe);
  ASSERT_TRUE(tmux.wait_for("Probe>"));
  tmux.send({"LONG", "Enter"});
  ASSERT_TRUE(tmux.wait_for("long line 30"));
  auto rows = lines_of(tmux.screen());
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(rows[0], " Probe Room                                       SCORE: 10      MOVE: 1");
  EXPECT_EQ(rows[2], "Probe> LONG");
  EXPECT_EQ(rows[3], "long line 1");
  EXPECT_EQ(rows[34], "Probe>");
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.wait_until([](const std::string& shown) { return lines_of(shown).size() == 25; }));
  ASSERT_TRUE(tmux.wait_for("long line 9\n"));
  EXPECT_EQ(lines_of(tmux.screen())[24], "Probe>");
  tmux.resize(80, 40);  // the rows that went come back above the text
  EXPECT_TRUE(tmux.wait_for("Probe> LONG\nlong line 1\n")) << tmux.screen();
}

TEST_F(TerminalProbe, ShiftPageUpReadsBackWhatScrolledAwayUntilTheNextKey) {
  Tmux tmux(80, 25, probe);
  ASSERT_TRUE(tmux.wait_for("Probe>"));
  tmux.send({"first", "Enter"});
  ASSERT_TRUE(wait_for_moves(tmux, 1));
  for (int moves = 2; moves <= 3; ++moves) {
    tmux.send({"LONG", "Enter"});
    ASSERT_TRUE(wait_for_moves(tmux, moves));
  }
  EXPECT_EQ(tmux.screen().find("LINE [FIRST]"), std::string::npos);
  for (int i = 0; i < 4; ++i) tmux.send({"S-PPage"});
  EXPECT_TRUE(tmux.wait_for("Probe> FIRST\nLINE [FIRST]\n\nProbe> LONG\nlong line 1\n")) << tmux.screen();
  EXPECT_EQ(lines_of(tmux.screen())[0].rfind("Reading back: Shift-PgUp/PgDn scroll", 0), 0u) << tmux.screen();
  tmux.send({"S-NPage"});
  EXPECT_TRUE(tmux.wait_until([](const std::string& shown) {
    return shown.find("LINE [FIRST]") == std::string::npos && shown.find("Reading back") != std::string::npos;
  })) << tmux.screen();
  // Escape only brings the game back; any other key is typed too.
  tmux.send({"Escape"});
  EXPECT_TRUE(wait_for_moves(tmux, 3)) << tmux.screen();
  tmux.send({"look", "Enter"});
  EXPECT_TRUE(shows_line(tmux, 4, "LOOK")) << tmux.screen();
  tmux.send({"S-PPage"});
  ASSERT_TRUE(tmux.wait_for("Reading back"));
  tmux.send({"x", "Enter"});
  EXPECT_TRUE(shows_line(tmux, 5, "X")) << tmux.screen();
}

TEST_F(TerminalProbe, TheTerminalIsRestoredHoweverTheProgramEnds) {
  struct Case {
    const char* how;
    int exit_status;
  };
  const Case cases[] = {{"QUIT", 0}, {"TERM", 128 + SIGTERM}, {"HUP", 128 + SIGHUP}, {"SEGV", 128 + SIGSEGV}};
  for (const Case& c : cases) {
    TempDir dir;
    const std::string pid_file = (dir / "probe.pid").string();
    const std::string report = (dir / "report").string();
    Tmux tmux(80, 25,
              "sh -c " + quoted("ulimit -c 0; " + probe + " " + pid_file + "; echo exit=$? > " + report +
                                "; stty -a >> " + report + "; sleep 30"));
    ASSERT_TRUE(tmux.wait_for("Probe>")) << c.how;
    if (std::string(c.how) == "QUIT") {
      tmux.send({"quit", "Enter"});
    } else {
      run("kill -" + std::string(c.how) + " $(cat " + pid_file + ")");
    }
    std::string stty;
    for (int i = 0; i < 100 && stty.find("echo") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      stty = dir.read("report");
    }
    EXPECT_EQ(stty.rfind("exit=" + std::to_string(c.exit_status) + "\n", 0), 0u) << c.how << "\n" << stty;
    for (char& ch : stty) if (ch == '\n') ch = ' ';
    for (const char* setting : {" icanon ", " echo ", " isig ", " icrnl "}) {
      EXPECT_NE(stty.find(setting), std::string::npos) << c.how << ":" << setting << "not restored";
    }
  }
}

// A game of one room, a hall with a lamp, written into dir: the command
// that plays it.
std::string hall_with_a_lamp(const TempDir& dir, const std::string& options = "") {
  authoring::World world;
  world.text("ROOM_DESCR", 2, {"You are in a great hall."});
  world.room(2, "Great Hall");
  world.noun(200, "LAMP", "A brass lamp.", 2).movable = true;
  world.count_contents();
  authoring::write_game(world, dir.path(), "CAVE");
  return "sh -c " + quoted("cd " + quoted(dir.path().string()) + " && exec " + quoted(QUEL_BINARY) + " " + options +
                           " CAVE");
}

TEST(TerminalPlayer, PlaysAGameWithTheKeysOfTheKeyChart) {
  if (!tmux_present()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  Tmux tmux(80, 25, hall_with_a_lamp(dir));
  ASSERT_TRUE(tmux.wait_for("What Now?", 15)) << tmux.screen();  // after the title's pause
  EXPECT_EQ(lines_of(tmux.screen())[0], " Great Hall                                       SCORE: 0       MOVE: 0");
  tmux.send({"F8"});
  ASSERT_TRUE(tmux.wait_for("What Now? LOOK")) << tmux.screen();
  tmux.send({"F1", "lamp", "Enter"});
  ASSERT_TRUE(tmux.wait_for("What Now? GET LAMP")) << tmux.screen();
  EXPECT_TRUE(tmux.wait_for("You are now carrying the")) << tmux.screen();
  EXPECT_TRUE(wait_for_moves(tmux, 2)) << tmux.screen();
}

// The title's wait ends at the first key, and the keys typed are the
// game's; UNDO and RESTART at the full screen.
TEST(TerminalPlayer, TheTitleWaitEndsAtAKeyAndUndoAndRestartWork) {
  if (!tmux_present()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  Tmux tmux(80, 25, hall_with_a_lamp(dir));
  ASSERT_TRUE(tmux.wait_for("Q U E L", 15)) << tmux.screen();
  const auto typed = std::chrono::steady_clock::now();
  tmux.send({"get lamp", "Enter"});
  ASSERT_TRUE(tmux.wait_for("You are now carrying the", 15)) << tmux.screen();
  EXPECT_LT(std::chrono::steady_clock::now() - typed, std::chrono::milliseconds(3500)) << "the title waited its five seconds";
  EXPECT_TRUE(tmux.wait_for("What Now? GET LAMP")) << tmux.screen();

  tmux.send({"undo", "Enter"});
  ASSERT_TRUE(tmux.wait_for("Taken back: GET LAMP")) << tmux.screen();
  EXPECT_TRUE(tmux.wait_for("A brass lamp.")) << tmux.screen();
  EXPECT_TRUE(wait_for_moves(tmux, 0)) << tmux.screen();

  tmux.send({"look", "Enter"});
  ASSERT_TRUE(wait_for_moves(tmux, 1)) << tmux.screen();
  tmux.send({"restart", "Enter"});
  ASSERT_TRUE(tmux.wait_for("start again from the beginning? (y/n)")) << tmux.screen();
  tmux.send({"y", "Enter"});
  ASSERT_TRUE(tmux.wait_for("Q U E L")) << tmux.screen();
  tmux.send({"inventory", "Enter"});
  EXPECT_TRUE(tmux.wait_for("You aren't carrying anything.")) << tmux.screen();
  EXPECT_TRUE(wait_for_moves(tmux, 1)) << tmux.screen();
  tmux.send({"undo", "Enter"});
  EXPECT_TRUE(tmux.wait_for("Taken back: INVENTORY")) << tmux.screen();
  tmux.send({"undo", "Enter"});
  EXPECT_TRUE(tmux.wait_for("There is nothing to undo.")) << tmux.screen();
}

// --no-color asks what NO_COLOR asks, with the variable unset.
TEST(TerminalPlayer, NoColorOptionGivesMonochromeWithTheStatusRowInReverse) {
  if (!tmux_present()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  Tmux tmux(80, 25, hall_with_a_lamp(dir, "--no-color"));
  ASSERT_TRUE(tmux.wait_for("What Now?", 15)) << tmux.screen();
  const auto shown = lines_of(tmux.screen_with_colours());
  expect_monochrome_status_row(shown[0]);
}

}  // namespace
}  // namespace quel
