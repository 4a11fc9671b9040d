// The player's own options at a real terminal (tmux, with a shell that has
// job control): plain lines for screen readers, recorded play replayed on
// the full screen, and the game saved when its terminal goes away.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/dice_world.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace quel::testing {
namespace {

class PlayerAtTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_present()) GTEST_SKIP() << "tmux is not installed";
    write_dice_game(dir.path());
  }
  // A shell of its own in the game's directory, as a player has: dash,
  // which leaves the terminal as a stopped program left it (bash puts its
  // own settings back, whatever the program did).
  Tmux& shell() {
    if (!tmux_) {
      tmux_ = std::make_unique<Tmux>(80, 25, "env PS1='$ ' dash -i");
      tmux_->wait_for("$");
      tmux_->send({"cd " + quoted(dir.path().string()) + " && clear", "Enter"});
    }
    return *tmux_;
  }
  void play(const std::string& arguments) {
    shell().send({quoted(QUEL_BINARY) + " " + arguments, "Enter"});
  }
  // Whether the terminal edits lines and echoes them, as the shell's stty
  // tells: "icanon echo" or "-icanon -echo".
  std::string terminal_settings() {
    shell().send({"clear; stty -a | grep -o -w -e '-\\?icanon' -e '-\\?echo' | tr '\\n' ' '; echo STTY-$((6*7))",
                  "Enter"});
    shell().wait_for("STTY-42");
    const std::string screen = shell().screen();
    const std::size_t end = screen.find("STTY-42");
    return end == std::string::npos ? screen : screen.substr(screen.rfind('\n', end) + 1, end - screen.rfind('\n', end) - 1);
  }

  TempDir dir;

 private:
  std::unique_ptr<Tmux> tmux_;
};

TEST_F(PlayerAtTerminal, PlainLinesGiveTheShellItsTerminalWhenStoppedAndTakeItBackOnGoing) {
  play("--plain DICE");
  ASSERT_TRUE(shell().wait_for("What Now?")) << shell().screen();
  shell().send({"C-z"});
  ASSERT_TRUE(shell().wait_for("Stopped")) << shell().screen();
  EXPECT_EQ(terminal_settings(), "icanon echo ");
  shell().send({"clear; fg", "Enter"});
  shell().send({"look", "Enter"});
  ASSERT_TRUE(shell().wait_for("You are in the Hall.")) << shell().screen();
  shell().send({"north", "Enter"});
  ASSERT_TRUE(shell().wait_for("Room: Garden")) << shell().screen();
  const std::string screen = shell().screen();
  EXPECT_NE(screen.find("What Now? north\n\nYou are in the Garden."), std::string::npos)
      << "shown once, as typed\n" << screen;
  shell().send({"quit", "Enter", "y", "Enter"});
  ASSERT_TRUE(shell().wait_for("OK - quitting game.")) << shell().screen();
  EXPECT_EQ(terminal_settings(), "icanon echo ");
}

TEST_F(PlayerAtTerminal, PlayRecordedOnTheFullScreenReplaysThereAndThenTheKeyboardTakesOver) {
  play("--seed 12 --record play.txt DICE");
  ASSERT_TRUE(shell().wait_for("What Now?")) << shell().screen();
  shell().send({"get lamp", "Enter"});
  ASSERT_TRUE(shell().wait_for("OIL LAMP?")) << shell().screen();
  shell().send({"oil", "Enter", "Up"});
  ASSERT_TRUE(shell().wait_for("You are in the Garden.")) << shell().screen();
  shell().send({"F7", "quit", "Enter", "y", "Enter"});
  ASSERT_TRUE(shell().wait_for("OK - quitting game.")) << shell().screen();
  EXPECT_EQ(dir.read("play.txt"), "# seed 12\nget lamp\noil\nNORTH\nINVENTORY\nquit\ny\n");

  shell().send({"clear", "Enter"});
  dir.write("play.txt", "# seed 12\nget lamp\noil\nNORTH\nroll\n");
  play("--replay play.txt DICE");
  ASSERT_TRUE(shell().wait_for("The die shows ", 3)) << "the title's pause holds up no replay\n" << shell().screen();
  shell().send({"score", "Enter"});
  EXPECT_TRUE(shell().wait_for("What Now? SCORE")) << shell().screen();
}

TEST_F(PlayerAtTerminal, ClosedTerminalKeepsTheGameAndTheNextStartOffersIt) {
  play("DICE");
  ASSERT_TRUE(shell().wait_for("What Now?")) << shell().screen();
  shell().send({"north", "Enter"});
  ASSERT_TRUE(shell().wait_for("You are in the Garden.")) << shell().screen();
  shell().close();
  const std::filesystem::path kept = dir / "DICE.AUTOSAVE";
  for (int tries = 0; tries < 250 && !std::filesystem::exists(kept); ++tries) ::usleep(20000);
  ASSERT_TRUE(std::filesystem::exists(kept));

  Tmux terminal(80, 25, "sh -c " + quoted("cd " + quoted(dir.path().string()) + " && exec " + quoted(QUEL_BINARY) + " DICE"));
  ASSERT_TRUE(terminal.wait_for("Resume it (y/n)?")) << terminal.screen();
  terminal.send({"y", "Enter"});
  EXPECT_TRUE(terminal.wait_for("You are in the Garden.")) << terminal.screen();
  EXPECT_TRUE(terminal.wait_for("MOVE: 1")) << terminal.screen();
}

}  // namespace
}  // namespace quel::testing
