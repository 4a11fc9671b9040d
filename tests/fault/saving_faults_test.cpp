// Saving where the file cannot be written, and the program killed in the
// middle of SAVE: the player is told, the game goes on, and a game saved
// earlier under the same name is never lost or left half written.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "fault_world.h"
#include "processes.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"

namespace quel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* not_saved = "The saved game could not be written - the game was not saved.\n";
constexpr const char* saved_file = "ONE.$AV";
constexpr uid_t nobody = 65534;

std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

struct SavingGame {
  TempDir dir;
  std::set<std::string> game_files;
  SavingGame() {
    write_fault_game(dir.path());
    game_files = files_in(dir.path());
  }
  RunResult play(const std::string& input) { return run_quel(dir.path(), {fault_game}, input); }
  // Saves under ONE after a move north, and returns the file.
  std::string save_one() {
    const RunResult result = play("NORTH\nSAVE\nONE\n");
    EXPECT_EQ(result.exit_code, 0);
    return dir.read(saved_file);
  }
  std::set<std::string> new_files() {
    std::set<std::string> names = files_in(dir.path());
    for (const auto& name : game_files) names.erase(name);
    return names;
  }
};

void expect_refused_save_and_game_goes_on(const RunResult& result,
                                          const std::string& refusal_text = not_saved) {
  EXPECT_EQ(result.exit_code, 0);
  const std::size_t refusal = result.output.find(refusal_text);
  ASSERT_NE(refusal, std::string::npos) << result.output;
  EXPECT_NE(result.output.find("A dusty attic.", refusal), std::string::npos) << "the game went on";
  EXPECT_NE(result.output.find(final_report, refusal), std::string::npos);
}

TEST(SavingFails, InAReadOnlyGameDirectoryTheGameSaysSoAndGoesOn) {
  SavingGame game;
  // Root writes into a read-only directory all the same: the game is then
  // played as the user nobody.
  Child::Limits limits;
  if (::geteuid() == 0) limits.user = nobody;
  ::chmod(game.dir.path().c_str(), 0555);
  Child quel;
  quel.start_on_pipes(game.dir.path(), {fault_game}, limits);
  ASSERT_TRUE(quel.started());
  quel.type("SAVE\nONE\nNORTH\n");
  quel.close_input();
  const Ending ending = quel.wait();
  ::chmod(game.dir.path().c_str(), 0755);
  // 125: the user could not be changed; 126, 127: nobody cannot reach the game or the program.
  if (limits.user && ending.exited && ending.exit_code >= 125) {
    GTEST_SKIP() << "running as root, and the game cannot be played as the user nobody here";
  }
  expect_refused_save_and_game_goes_on({quel.output(), "", ending.exit_code, ending.timed_out});
  EXPECT_EQ(game.new_files(), std::set<std::string>{});
}

TEST(SavingFails, WhereADirectoryHoldsTheSavedGamesName) {
  SavingGame game;
  fs::create_directories(game.dir / saved_file / "inside");
  const RunResult result = game.play("SAVE\nONE\nY\nNORTH\n");
  EXPECT_NE(result.output.find("File exists. Overwrite (y/n)?"), std::string::npos) << result.output;
  expect_refused_save_and_game_goes_on(result, "ONE.$AV is not an ordinary file - the game was not saved.\n");
  EXPECT_EQ(game.new_files(), std::set<std::string>{saved_file}) << "no temporary file is left behind";
  EXPECT_TRUE(fs::is_directory(game.dir / saved_file / "inside"));
}

TEST(SaveInterrupted, KilledAtTheOverwriteQuestionTheEarlierSaveStaysWhole) {
  SavingGame game;
  const std::string earlier = game.save_one();
  Child quel;
  quel.start_on_pipes(game.dir.path(), {fault_game});
  ASSERT_TRUE(quel.started());
  quel.type("GET BRASS LAMP\nSAVE\nONE\n");
  ASSERT_TRUE(quel.wait_for("File exists. Overwrite (y/n)?")) << quel.output();
  quel.send(SIGKILL);
  EXPECT_EQ(quel.wait().signal, SIGKILL);
  EXPECT_EQ(game.dir.read(saved_file), earlier);
  EXPECT_EQ(game.new_files(), std::set<std::string>{saved_file});
}

TEST(SaveInterrupted, KilledWhileWritingTheFileTheEarlierSaveStaysWholeAndRestores) {
  SavingGame game;
  const std::string earlier = game.save_one();
  ASSERT_GT(earlier.size(), 1000u);
  // The system stops the program once the new file passes 600 bytes:
  // in the middle of writing the saved game.
  Child quel;
  quel.start_on_pipes(game.dir.path(), {fault_game}, {.file_size = 600, .user = {}});
  ASSERT_TRUE(quel.started());
  quel.type("GET BRASS LAMP\nSAVE\nONE\nY\n");
  quel.close_input();
  const Ending ending = quel.wait();
  ASSERT_EQ(ending.signal, SIGXFSZ) << "the program should have been stopped in the write\n" << quel.output();
  EXPECT_EQ(game.dir.read(saved_file), earlier);

  // Whatever the interrupted write left lies beside the saved game, not in
  // its place: the saved games listed are the same, and ONE restores.
  const RunResult restored = game.play("RESTORE\nONE\nLOOK\n");
  EXPECT_NE(restored.output.find("Saved files on this disk: ONE\n"), std::string::npos) << restored.output;
  EXPECT_NE(restored.output.find("A dusty attic."), std::string::npos) << restored.output;
  EXPECT_EQ(restored.output.find("can't restore"), std::string::npos) << restored.output;
}

// A save killed while writing leaves its temporary file behind; the next save
// removes it, but not the file of another player saving in the same directory
// at that moment, and RESTORE never lists such files as saved games.
TEST(SaveInterrupted, WhatAKilledSaveLeftIsRemovedByTheNextSave) {
  SavingGame game;
  Child quel;
  quel.start_on_pipes(game.dir.path(), {fault_game}, {.file_size = 600, .user = {}});
  ASSERT_TRUE(quel.started());
  const pid_t killed = quel.pid();
  quel.type("SAVE\nONE\n");
  quel.close_input();
  ASSERT_EQ(quel.wait().signal, SIGXFSZ) << quel.output();
  const std::string left = ".ONE.$AV." + std::to_string(killed) + ".0.tmp";
  ASSERT_EQ(game.new_files(), std::set<std::string>{left});

  // This test program stands for the other player: it is running.
  const std::string in_progress = ".TWO.$AV." + std::to_string(::getpid()) + ".0.tmp";
  game.dir.write(in_progress, "half a saved game");
  // Another program's file of a like name is none of the game's business.
  const std::string not_a_save = ".NOTES.TXT." + std::to_string(killed) + ".0.tmp";
  game.dir.write(not_a_save, "notes");
  const RunResult listed = game.play("RESTORE\n\n\n");  // no saved game yet
  EXPECT_NE(listed.output.find("No saved files on this disk."), std::string::npos) << listed.output;
  const RunResult saved = game.play("SAVE\nTHREE\nRESTORE\n\n");
  EXPECT_NE(saved.output.find("Saved files on this disk: THREE\n"), std::string::npos) << saved.output;
  EXPECT_EQ(game.new_files(), (std::set<std::string>{"THREE.$AV", in_progress, not_a_save}));
}

}  // namespace
}  // namespace quel::testing
