// The player at a real terminal (tmux), as a person meets the game: the
// cursor at the prompt, and terminals the full screen cannot drive.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/temp_dir.h"
#include "support/tmux.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

using testing::tmux_present;

// A one-room game played in a tmux session of its own on TERM=term.
class PlayedInTmux {
 public:
  explicit PlayedInTmux(const std::string& term)
      : tmux_("tmux -L quel-playtest-" + std::to_string(getpid()) + " -f /dev/null ") {
    authoring::World world;
    world.text("ROOM_DESCR", 2, {"You are in a great hall."});
    world.room(2, "Great Hall");
    world.count_contents();
    authoring::write_game(world, dir_.path(), "CAVE");
    tmux("new-session -d -s quel -x 80 -y 25 'cd " + dir_.path().string() + " && TERM=" + term + " " +
         QUEL_BINARY + " CAVE; echo GAME-OVER; sleep 30'");
  }
  ~PlayedInTmux() { tmux("kill-server"); }

  std::string tmux(const std::string& arguments) { return testing::run(tmux_ + arguments + " 2>/dev/null"); }
  std::string screen() { return tmux("capture-pane -p -t quel"); }
  // Up to 30 s: the first prompt comes after the title's five-second wait,
  // and the sanitizer build on a loaded machine is slow.
  bool shows(const std::string& text) {
    for (int tries = 0; tries < 750; ++tries) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return false;
  }

 private:
  std::string tmux_;
  testing::TempDir dir_;
};

TEST(TerminalPlaytest, TheCursorShowsWhereThePlayerTypes) {
  if (!tmux_present()) GTEST_SKIP() << "tmux is not installed";
  PlayedInTmux game("tmux-256color");
  ASSERT_TRUE(game.shows("What Now?")) << game.screen();
  EXPECT_EQ(game.tmux("display -p -t quel '#{cursor_flag} #{cursor_x}'"), "1 10\n");
}

// The keypad walks as the key chart shows and its Enter ends the line, in
// the terminal kinds that tmux and screen set as well as in xterm's.
class KeypadTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(KeypadTerminal, KeypadEnterEndsTheLineAndItsDigitsWalk) {
  if (!tmux_present()) GTEST_SKIP() << "tmux is not installed";
  PlayedInTmux game(GetParam());
  ASSERT_TRUE(game.shows("What Now?")) << game.screen();
  game.tmux("send-keys -t quel inventory KPEnter");
  EXPECT_TRUE(game.shows("What Now? INVENTORY\n\nYou aren't carrying anything.\n")) << game.screen();
  game.tmux("send-keys -t quel KP8");
  EXPECT_TRUE(game.shows("What Now? NORTH\n\nYou can't go north from here!\n")) << game.screen();
  game.tmux("send-keys -t quel look Enter");
  EXPECT_TRUE(game.shows("What Now? LOOK\n")) << game.screen();
  EXPECT_EQ(game.screen().find("SOUTHWEST"), std::string::npos) << game.screen();
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeypadTerminal, ::testing::Values("xterm-256color", "tmux-256color", "screen"));

class UndrivableTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(UndrivableTerminal, PlaysTheGameInPlainLines) {
  if (!tmux_present()) GTEST_SKIP() << "tmux is not installed";
  PlayedInTmux game(GetParam());
  EXPECT_TRUE(game.shows("What Now?")) << game.screen();
  game.tmux("send-keys -t quel 'quit' Enter 'y' Enter");
  EXPECT_TRUE(game.shows("OK - quitting game.")) << game.screen();
  EXPECT_TRUE(game.shows("GAME-OVER")) << game.screen();
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndrivableTerminal, ::testing::Values("no-such-terminal", "dumb"));

}  // namespace
}  // namespace quel
