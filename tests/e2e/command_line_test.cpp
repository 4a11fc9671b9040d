// The player's command line through the real program: its own options, the
// original's words beside them, and the seed that makes a run repeatable.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "play/options.h"
#include "support/dice_world.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"

namespace quel::testing {
namespace {

// Printed on standard output with exit code 0, unlike the complaints about options, which go to
// standard error with code 2.
const std::string original_usage =
    "\nCommand format: QUEL filename\n (where \"filename\" is 1..8 characters; do not specify any file "
    "extension.)\n\n";

TEST(PlayerCommandLine, HelpAndVersionNeedNoGame) {
  TempDir dir;
  for (const char* asked : {"--help", "-h"}) {
    const RunResult run = run_quel(dir.path(), {asked}, "");
    EXPECT_EQ(run.exit_code, 0) << asked;
    EXPECT_EQ(run.output, player_usage()) << asked;
    EXPECT_EQ(run.errors, "") << asked;
  }
  // The directory is empty, so CAVE does not exist. The version is printed without looking for it.
  const RunResult version = run_quel(dir.path(), {"--version", "CAVE"}, "");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.output, std::string("quel ") + QUEL_VERSION + "\n");
}

TEST(PlayerCommandLine, AWrongOptionIsNamedWithExitCode2) {
  TempDir dir;
  write_dice_game(dir.path());
  // Covers an unknown option before and after the game name, a missing value, a value that is no
  // number, and a value given to an option that takes none. The game is really there, so the
  // option alone causes the failure.
  const std::vector<std::string> wrong[] = {
      {"--frobnicate", dice_game}, {dice_game, "-q"}, {dice_game, "--seed"}, {dice_game, "--seed", "many"},
      {"--help=me"},
  };
  for (const auto& arguments : wrong) {
    const RunResult run = run_quel(dir.path(), arguments, "LOOK\n");
    EXPECT_EQ(run.exit_code, 2) << arguments.front();
    // Nothing may be played or printed before the options have been checked.
    EXPECT_EQ(run.output, "") << arguments.front();
    EXPECT_EQ(run.errors.rfind("quel: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find("Try \"quel --help\" for the options."), std::string::npos) << run.errors;
  }
  EXPECT_EQ(run_quel(dir.path(), {dice_game, "--seed"}, "").errors,
            "quel: --seed needs N\nTry \"quel --help\" for the options.\n");
}

TEST(PlayerCommandLine, TheOriginalWordsWorkAsTheyAlwaysDid) {
  TempDir dir;
  write_dice_game(dir.path());
  // No argument, a request for help, an unknown word, and three words after the name where two are
  // the limit.
  const std::vector<std::string> usage_asked[] = {{}, {"HELP"}, {"?"}, {dice_game, "X"}, {dice_game, "L", "B", "L"}};
  for (const auto& arguments : usage_asked) {
    const RunResult run = run_quel(dir.path(), arguments, "");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, original_usage) << arguments.size();
  }
  // L echoes as typed; the options of today may stand among the old words.
  const RunResult echoed = run_quel(dir.path(), {"--seed", "3", dice_game, "l", "--no-color", "/b"}, "look\n");
  EXPECT_EQ(echoed.exit_code, 0);
  // The lower-case echo comes from the "l". Without it the line would appear as LOOK.
  EXPECT_NE(echoed.output.find("What Now? look\n"), std::string::npos) << echoed.output;
}

TEST(Seed, TheSameSeedAndInputPrintTheSameBytes) {
  TempDir dir;
  write_dice_game(dir.path());
  const std::string input = typed_lines({"ROLL", "ROLL", "JUMP", "ROLL AND JUMP AND ROLL", "JUMP", "ROLL", "ROLL",
                                         "JUMP", "ROLL", "ROLL", "ROLL", "JUMP"});
  const RunResult first = run_quel(dir.path(), {"--seed", "2024", dice_game}, input);
  // The seed is written here in its other form and after the game name; neither may change the
  // play.
  const RunResult second = run_quel(dir.path(), {dice_game, "--seed=2024"}, input);
  const RunResult other = run_quel(dir.path(), {"--seed", "2025", dice_game}, input);
  ASSERT_EQ(first.exit_code, 0);
  // Makes sure a die was really thrown. Without a throw, the equal outputs below would prove
  // nothing about the seed.
  ASSERT_NE(first.output.find("The die shows "), std::string::npos) << first.output;
  EXPECT_EQ(first.output, second.output);
  EXPECT_NE(first.output, other.output) << "another seed plays another game";
}

TEST(StatusLines, OnPipesOnlyWhenAskedAndOnlyWhenTheRoomChanges) {
  TempDir dir;
  write_dice_game(dir.path());
  const std::string input = typed_lines({"LOOK", "NORTH", "LOOK AND SCORE", "EAST", "QUIT", "Y"});
  const RunResult plain = run_quel(dir.path(), {dice_game}, input);
  EXPECT_EQ(plain.output.find("Room: "), std::string::npos) << "scripts see what they always saw";
  const RunResult with_rooms = run_quel(dir.path(), {"--status-lines", dice_game}, input);
  ASSERT_EQ(with_rooms.exit_code, 0);
  // The expected text is the plain run with a room line inserted after the first description of
  // each of the three rooms. The second LOOK in the hall and the one in the garden get none, and
  // the comparison of the full text would show an extra one.
  std::string expected = plain.output;
  for (const auto& [room, text] : {std::pair{"Hall", "  An oil lamp. \n"}, std::pair{"Garden", "Garden.\n"},
                                   std::pair{"Cellar", "Cellar.\n"}}) {
    const std::size_t after = expected.find(text);
    // Has to stop the test: adding the text's length to npos would wrap round to a small number
    // and insert at an unrelated place.
    ASSERT_NE(after, std::string::npos) << text;
    expected.insert(after + std::string(text).size(), std::string("Room: ") + room + "\n");
  }
  EXPECT_EQ(with_rooms.output, expected);
}

}  // namespace
}  // namespace quel::testing
