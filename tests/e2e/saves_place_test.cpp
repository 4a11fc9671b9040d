// Where the saved games and the transcript go: --save-dir, the player's own
// data directory when the game's cannot be written, and --restore NAME.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fault/processes.h"
#include "support/dice_world.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"

namespace quel::testing {
namespace {

namespace fs = std::filesystem;

// Serves as both the user and the group number when the data directory changes hands.
constexpr uid_t nobody = 65534;
// The directory and a full stop follow this text in the program's output.
constexpr const char* kept_in = "Saved games and the transcript QUEL.PRN are kept in ";

// The mask keeps the read, write and execute bits alone, so a set-group-ID bit taken over from the
// parent directory does not upset the comparison.
fs::perms permissions_of(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SaveDirectory, SavesAndTheTranscriptGoWhereTheOptionSays) {
  TempDir dir;
  write_dice_game(dir.path());
  // Neither directory exists yet, so the program has to make both levels, each open to its owner
  // only.
  const fs::path saves = dir / "my" / "saves";
  // LOOK comes after SCRIPT so that the transcript has a room description to be found in it.
  const std::string input = typed_lines({"NORTH", "SAVE", "ONE", "SCRIPT", "LOOK", "RESTORE", "ONE"});
  const RunResult run = run_quel(dir.path(), {"--save-dir", saves.string(), dice_game}, input);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(fs::is_regular_file(saves / "ONE.$AV"));
  EXPECT_FALSE(fs::exists(dir / "ONE.$AV"));
  EXPECT_NE(dir.read("my/saves/QUEL.PRN").find("You are in the Garden."), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "QUEL.PRN"));
  EXPECT_NE(run.output.find("Saved files on this disk: ONE"), std::string::npos) << run.output;
  EXPECT_EQ(permissions_of(dir / "my"), fs::perms::owner_all);
  EXPECT_EQ(permissions_of(saves), fs::perms::owner_all);
  // The player chose the place: nothing needs saying.
  EXPECT_EQ(run.output.find(kept_in), std::string::npos);

  // An ordinary file already has this name, so no directory can be made there and the program must
  // stop with code 1.
  dir.write("a-file", "");
  const RunResult refused = run_quel(dir.path(), {"--save-dir", (dir / "a-file").string(), dice_game}, input);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.errors.find("is no directory and cannot be made one"), std::string::npos) << refused.errors;
}

// The game's directory read-only, as for a game installed for every user
// (played as the user nobody when the tests run as root, whom permissions
// do not stop).
TEST(SaveDirectory, AGameWhoseDirectoryCannotBeWrittenSavesInThePlayersOwnAndSaysWhereOnce) {
  TempDir game_dir, data_home;
  write_dice_game(game_dir.path());
  Child::Limits limits;
  if (::geteuid() == 0) {
    limits.user = nobody;
    // The data directory belongs to root at first, and nobody could not create anything in it.
    ASSERT_EQ(::chown(data_home.path().c_str(), nobody, nobody), 0);
  }
  ::chmod(game_dir.path().c_str(), 0555);
  ::setenv("XDG_DATA_HOME", data_home.path().c_str(), 1);
  // The child takes its environment when it starts, so the variable is set just before and changed
  // straight after. Nothing can be created under /dev/null, so later runs from this process cannot
  // write there.
  Child quel;
  quel.start_on_pipes(game_dir.path(), {dice_game}, limits);
  ::setenv("XDG_DATA_HOME", "/dev/null/no-data-home", 1);
  ASSERT_TRUE(quel.started());
  quel.type(typed_lines({"NORTH", "SAVE", "ONE", "SCRIPT", "SAVE", "TWO", "RESTORE", "ONE"}));
  quel.close_input();
  // The game must have ended before its directory is made writable again, or a late save could
  // still land there.
  const Ending ending = quel.wait();
  ::chmod(game_dir.path().c_str(), 0755);
  // Only a run under the changed user may be skipped; any other goes on to the checks below.
  if (limits.user && ending.exited && ending.exit_code >= 125) {
    GTEST_SKIP() << "running as root, and the game cannot be played as the user nobody here";
  }
  const fs::path own = data_home.path() / "quel" / dice_game;
  EXPECT_NE(quel.output().find(kept_in + own.string() + ".\n"), std::string::npos) << quel.output();
  // Two saves, a transcript and a restore all use the directory, yet the player is told once.
  EXPECT_EQ(occurrences(quel.output(), kept_in), 1u) << quel.output();
  // The notice has to come before the first question for a name. If it were missing, find would
  // give the largest value and the check would fail.
  EXPECT_LT(quel.output().find(kept_in), quel.output().find("Name to save under"));
  for (const char* file : {"ONE.$AV", "TWO.$AV", "QUEL.PRN"}) EXPECT_TRUE(fs::is_regular_file(own / file)) << file;
  EXPECT_NE(quel.output().find("Saved files on this disk: "), std::string::npos);
  EXPECT_EQ(permissions_of(data_home.path() / "quel"), fs::perms::owner_all);
  EXPECT_EQ(permissions_of(own), fs::perms::owner_all);
}

TEST(RestoreOption, BeginsWithTheSavedGameOrSaysWhyNotAndBeginsAfresh) {
  TempDir dir;
  write_dice_game(dir.path());
  // North and then east leads to the cellar, away from the hall where a new game begins, so the
  // room shows whether the restore took place.
  ASSERT_EQ(run_quel(dir.path(), {dice_game}, typed_lines({"NORTH", "EAST", "SAVE", "CELLAR"})).exit_code, 0);
  struct Case {
    std::string name;
    std::string said;  // before the first room
    std::string room;
  };
  // The name is given in small letters but the file is CELLAR.$AV, so the option has to find it in
  // capitals, as the message about NOTHING.$AV shows too.
  const Case cases[] = {
      {"cellar", "", "You are in the Cellar."},
      {"nothing", "File not found, can't restore NOTHING.$AV\n", "You are in the Hall."},
      {"../cellar", "A saved game's name may hold only letters, digits, - and _.\n", "You are in the Hall."},
  };
  for (const Case& c : cases) {
    const RunResult run = run_quel(dir.path(), {dice_game, "--restore", c.name}, "SCORE\n");
    EXPECT_EQ(run.exit_code, 0);
    const std::size_t room = run.output.find(c.room);
    ASSERT_NE(room, std::string::npos) << run.output;
    // The room must be described before the first prompt, which shows that the restore needs no
    // typed command.
    EXPECT_LT(room, run.output.find("What Now?"));
    // An empty text is found at position 0 in any output, so checking it would prove nothing.
    if (!c.said.empty()) {
      EXPECT_LT(run.output.find(c.said), room) << run.output;
    }
    EXPECT_EQ(run.output.find("Saved files on this disk"), std::string::npos) << "no listing, no question";
  }
}

}  // namespace
}  // namespace quel::testing
