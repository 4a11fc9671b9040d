// The game kept when its player is cut off: at a terminal, SIGHUP (the
// terminal went away) or SIGTERM saves the game to a file of its own, the
// next start there offers to resume it, and the game's end removes it. On
// pipes nothing of this happens.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "fault_world.h"
#include "processes.h"
#include "support/dice_world.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"

namespace quel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* resume_question = "Your last game was saved when it was stopped. Resume it (y/n)? ";
const std::string dice_autosave = std::string(dice_game) + ".AUTOSAVE";

std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// The dice game with a treasury up from the tower, where the game is won.
void write_winnable_dice_game(const fs::path& dir) {
  authoring::World world = dice_world();
  world.room(5, "Tower").exits[8] = 6;  // up
  world.room(6, "Treasury").wins_game = true;
  world.text("ROOM_DESCR", 6, {"Gold everywhere."});
  authoring::write_game(world, dir, dice_game);
}

// Plays the lines in plain lines at a terminal until the text shows, then
// stops the game with the signal.
void play_and_stop(const fs::path& dir, const char* game, const std::string& lines, const std::string& until,
                   int signal_number) {
  Child quel;
  quel.start_on_terminal(dir, {"--plain", game});
  ASSERT_TRUE(quel.wait_for("What Now? "));
  quel.type(lines);
  ASSERT_TRUE(quel.wait_for(until)) << quel.output();
  quel.send(signal_number);
  EXPECT_EQ(quel.wait().signal, signal_number);
}

// Waits until the output shows the text n times in all.
bool shown_times(Child& quel, const std::string& text, int times) {
  std::size_t from = 0;
  for (int i = 0; i < times; ++i) {
    if (!quel.wait_for(text, from)) return false;
    from = quel.output().find(text, from) + 1;
  }
  return true;
}

TEST(Autosave, TheFullScreenKeepsTheGameWhenTheTerminalGoesAwayAndOffersItAtTheNextStart) {
  for (const int signal_number : {SIGHUP, SIGTERM}) {
    const std::string name = signal_number == SIGHUP ? "SIGHUP" : "SIGTERM";
    TempDir dir;
    write_dice_game(dir.path());
    const std::set<std::string> game_files = files_in(dir.path());
    {
      Child quel;
      quel.start_on_terminal(dir.path(), {dice_game});
      ASSERT_TRUE(quel.wait_for_shown("What Now?")) << name;
      quel.type("north\r");
      ASSERT_TRUE(quel.wait_for_shown("You are in the Garden.")) << name;
      quel.type("sou");  // half a line in the editor
      ASSERT_TRUE(quel.wait_for_shown("What Now? SOU")) << name;
      quel.send(signal_number);
      EXPECT_EQ(quel.wait().signal, signal_number) << name << ": ends as the signal asks";
    }
    std::set<std::string> expected = game_files;
    expected.insert(dice_autosave);
    EXPECT_EQ(files_in(dir.path()), expected) << name << ": the kept game and nothing else";

    Child again;
    again.start_on_terminal(dir.path(), {dice_game});
    ASSERT_TRUE(again.wait_for_shown(resume_question)) << name << "\n" << visible_text(again.output());
    again.type("y\r");
    ASSERT_TRUE(again.wait_for_shown("MOVE: 1")) << name << "\n" << visible_text(again.output());
    again.type("quit\ry\r");
    const Ending ending = again.wait();
    EXPECT_TRUE(ending.exited && ending.exit_code == 0) << name;
    EXPECT_NE(visible_text(again.output()).find("You are in the Garden."), std::string::npos) << name;
    EXPECT_EQ(files_in(dir.path()), game_files) << name << ": a confirmed QUIT removes it";
  }
}

// Plain lines at a terminal keep the game too, and show quicker (no title pause).
TEST(Autosave, StoppedInTheMiddleOfALineTheGameIsKeptAsItStoodBeforeTheLine) {
  TempDir dir;
  write_fault_game(dir.path());
  play_and_stop(dir.path(), fault_game, "north\rsing\r", "What is the password? ", SIGTERM);
  Child again;
  again.start_on_terminal(dir.path(), {"--plain", fault_game});
  ASSERT_TRUE(again.wait_for(resume_question)) << again.output();
  again.type("yes\rscore\rrestore\r\r\r");
  ASSERT_TRUE(again.wait_for("in 2 turns")) << "the north, and the SCORE\n" << again.output();
  // A player's saves are listed; the kept game is none of them.
  EXPECT_TRUE(again.wait_for("No saved files on this disk.")) << again.output();
  again.type("quit\ry\r");
  again.wait();
  EXPECT_NE(again.output().find("(This game was saved 0 times and restored 0 times.)"), std::string::npos)
      << "resuming is no RESTORE\n" << again.output();
}

TEST(Autosave, DeclinedItWaitsForAnotherStartAndTheGamesEndRemovesIt) {
  TempDir dir;
  write_winnable_dice_game(dir.path());
  play_and_stop(dir.path(), dice_game, "north\reast\rsouth\r", "You are in the Tower.", SIGHUP);
  ASSERT_TRUE(fs::exists(dir / dice_autosave));
  {
    Child declined;
    declined.start_on_terminal(dir.path(), {"--plain", dice_game});
    ASSERT_TRUE(declined.wait_for(resume_question)) << declined.output();
    declined.type("n\rquit\rn\r");
    ASSERT_TRUE(shown_times(declined, "What Now? ", 2)) << declined.output();
    EXPECT_NE(declined.output().find("You are in the Hall."), std::string::npos) << "a fresh game";
    declined.send(SIGKILL);
    declined.wait();
  }
  ASSERT_TRUE(fs::exists(dir / dice_autosave)) << "a No loses nothing";
  Child won;
  won.start_on_terminal(dir.path(), {"--plain", dice_game});
  ASSERT_TRUE(won.wait_for(resume_question)) << won.output();
  won.type("y\rwest\rnorth\reast\rsouth\rup\r");
  const Ending ending = won.wait();
  EXPECT_TRUE(ending.exited && ending.exit_code == 0) << won.output();
  EXPECT_NE(won.output().find("Gold everywhere."), std::string::npos) << won.output();
  EXPECT_FALSE(fs::exists(dir / dice_autosave)) << "a win removes it";
}

TEST(Autosave, ScriptsOnPipesNeitherKeepNorAsk) {
  TempDir dir;
  write_dice_game(dir.path());
  const std::string input = "look\nnorth\nquit\ny\n";
  const RunResult before = run_quel(dir.path(), {dice_game}, input);
  {
    Child quel;
    quel.start_on_pipes(dir.path(), {dice_game});
    quel.type("north\n");
    ASSERT_TRUE(quel.wait_for("You are in the Garden."));
    quel.send(SIGTERM);
    EXPECT_EQ(quel.wait().signal, SIGTERM);
    EXPECT_FALSE(fs::exists(dir / dice_autosave));
  }
  play_and_stop(dir.path(), dice_game, "look\r", "What Now? look", SIGHUP);
  ASSERT_TRUE(fs::exists(dir / dice_autosave));
  const std::string kept = dir.read(dice_autosave);
  const RunResult scripted = run_quel(dir.path(), {dice_game}, input);
  EXPECT_EQ(scripted.output, before.output) << "no question, nothing else";
  EXPECT_EQ(dir.read(dice_autosave), kept) << "a script's QUIT leaves it alone";
}

}  // namespace
}  // namespace quel::testing
