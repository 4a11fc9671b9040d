// Plain lines at a terminal (--plain, for screen readers): each typed line
// shows once and as typed, the room is named when it changes, the keys of
// the terminal are the game's keys, and the terminal gets its own settings
// back however the program ends.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "processes.h"
#include "support/dice_world.h"
#include "support/temp_dir.h"

namespace quel::testing {
namespace {

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Only these four local flags are compared, each masked out of c_lflag, so a difference in another
// setting goes unnoticed here.
void expect_terminal_as_before(const termios& before, const termios& after, const std::string& how) {
  for (const auto& [flag, name] : {std::pair{ICANON, "icanon"}, std::pair{ECHO, "echo"}, std::pair{ISIG, "isig"},
                                   std::pair{IEXTEN, "iexten"}}) {
    EXPECT_EQ(after.c_lflag & flag, before.c_lflag & flag) << how << ": " << name << " not restored";
  }
}

// The order of the members matters: quel is destroyed before dir, so a program still running is
// killed and reaped before its directory object goes.
struct PlainAtTerminal {
  TempDir dir;
  Child quel;
  termios before{};
  explicit PlainAtTerminal(std::vector<std::string> arguments = {"--plain", dice_game}) {
    write_dice_game(dir.path());
    quel.start_on_terminal(dir.path(), arguments);
    before = quel.terminal_settings();
  }
  // Counts prompts from the start of the output, not since the last call: at_prompt(3) waits for
  // the third prompt of the whole game. Moving one character past each match keeps the same prompt
  // from being counted twice.
  bool at_prompt(int prompts) {
    std::size_t from = 0;
    for (int i = 0; i < prompts; ++i) {
      if (!quel.wait_for("What Now? ", from)) return false;
      from = quel.output().find("What Now? ", from) + 1;
    }
    return true;
  }
};

TEST(PlainAtTerminal, EachLineShowsOnceAsTypedAndTheRoomIsNamed) {
  PlainAtTerminal game;
  ASSERT_TRUE(game.quel.started());
  ASSERT_TRUE(game.at_prompt(1)) << game.quel.output();
  const termios playing = game.quel.terminal_settings();
  EXPECT_EQ(playing.c_lflag & (ICANON | ECHO), 0u) << "the game reads each key and echoes it itself";
  EXPECT_NE(playing.c_lflag & ISIG, 0u) << "Ctrl-C still works";
  // The Enter key sends \r, not \n. The x and its rubbing out come after "lamp", so the typed text
  // still stands whole in the output.
  game.quel.type("get brass lampx\x7f\r");  // Delete rubs out as Backspace does
  ASSERT_TRUE(game.at_prompt(2)) << game.quel.output();
  game.quel.type("\x1b[A");  // the Up key walks north
  ASSERT_TRUE(game.at_prompt(3)) << game.quel.output();
  game.quel.type("look\r");
  ASSERT_TRUE(game.at_prompt(4)) << game.quel.output();
  const std::string shown = visible_text(game.quel.output());
  // An echo by the terminal on top of the game's own would make this two, and a repeat in capitals
  // would show up in the next count.
  EXPECT_EQ(occurrences(shown, "get brass lamp"), 1u) << shown;
  EXPECT_EQ(occurrences(shown, "GET BRASS LAMP"), 0u) << shown;
  EXPECT_NE(shown.find("You are now carrying the brass lamp."), std::string::npos) << shown;
  EXPECT_NE(shown.find("What Now? NORTH"), std::string::npos) << shown;
  // Once the room is shown, before the prompt.
  EXPECT_LT(shown.find("You are in the Hall."), shown.find("\nRoom: Hall\r\n")) << shown;
  EXPECT_LT(shown.find("\nRoom: Hall\r\n"), shown.find("What Now?"));
  EXPECT_NE(shown.find("You are in the Garden.\r\nRoom: Garden\r\n"), std::string::npos) << shown;
  // The two are Hall at the start and Garden after the walk north.
  EXPECT_EQ(occurrences(shown, "Room: "), 2u) << "LOOK in the same room names it no more\n" << shown;
  game.quel.type("quit\ry\r");
  const Ending ending = game.quel.wait();
  EXPECT_TRUE(ending.exited && ending.exit_code == 0);
  expect_terminal_as_before(game.before, game.quel.terminal_settings(), "QUIT");
}

TEST(PlainAtTerminal, TheTerminalGetsItsSettingsBackHoweverTheGameEnds) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    const std::string how = "signal " + std::to_string(signal_number);
    PlainAtTerminal game;
    ASSERT_TRUE(game.at_prompt(1)) << how << game.quel.output();
    // Half a line is typed, and its echo awaited, so that the signal arrives while the game is
    // reading keys with its own settings in force.
    game.quel.type("nor");
    ASSERT_TRUE(game.quel.wait_for("What Now? nor")) << how;
    game.quel.send(signal_number);
    const Ending ending = game.quel.wait();
    // The signal is set only when it killed the program, so a game that caught it and then left
    // through exit() fails here.
    EXPECT_EQ(ending.signal, signal_number) << how;
    expect_terminal_as_before(game.before, game.quel.terminal_settings(), how);
  }
}

}  // namespace
}  // namespace quel::testing
