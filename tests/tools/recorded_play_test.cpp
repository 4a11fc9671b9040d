// Recorded play through the real player on pipes: --record writes what the
// player types, --replay plays it back to the same transcript, and so does
// quel-test, for which the recording is a walkthrough.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/dice_world.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"
#include "run_tool.h"

namespace quel::testing {
namespace {

namespace fs = std::filesystem;

// Typed lines of every kind: answers to questions, key commands (Escape and
// the scan code, as on a pipe), the key chart and its pause, the keypad's
// minus, rub-outs, and lines that a walkthrough would read as its notes.
const std::string typed =
    "get lamp\nbrass\nroll\n"
    "\x1b\x48"            // the Up key: NORTH
    "\x1b\x3blamp\n"      // F1 and LAMP: GET LAMP
    "?\n"                 // the key chart, and Return at its pause
    "-"                   // UP at once
    "ab\bc\n"
    "jump\n#hash\n  > gt\n\\back\nlook # here\nsave\none\nquit\nn\nroll\n";

const std::vector<std::string> recorded_lines = {
    "# seed 77", "get lamp", "brass", "roll",   "NORTH",     "GET LAMP",        "?",    "UP",  "ab\bc",
    "jump",      "\\#hash",  "\\  > gt",        "\\\\back", "\\look # here", "save", "one", "quit", "n", "roll",
};

std::string quel_test(const fs::path& dir, const std::string& arguments) {
  return QUEL_TEST_BINARY " " + (dir / dice_game).string() + " " + arguments;
}

TEST(RecordedPlay, ReplaysToTheSameTranscriptInThePlayerAndInQuelTest) {
  TempDir dir;
  write_dice_game(dir.path());
  const std::string recording = (dir / "play.txt").string();
  const RunResult played = run_quel(dir.path(), {"--seed", "77", "--record", recording, dice_game}, typed);
  ASSERT_EQ(played.exit_code, 0) << played.errors;
  EXPECT_EQ(lines_of(dir.read("play.txt")), recorded_lines);
  EXPECT_NE(played.output.find("Which \"LAMP\""), std::string::npos) << played.output;

  fs::remove(dir / "ONE.$AV");
  const RunResult replayed = run_quel(dir.path(), {"--replay", recording, dice_game}, "");
  EXPECT_EQ(replayed.exit_code, 0);
  EXPECT_EQ(replayed.output, played.output);

  fs::remove(dir / "ONE.$AV");
  const RunResult reseeded = run_quel(dir.path(), {"--replay", recording, "--seed", "78", dice_game}, "");
  EXPECT_NE(reseeded.output, played.output) << "--seed wins over the recorded seed";

  fs::remove(dir / "ONE.$AV");
  dir.write("played.transcript", played.output);
  const ToolRun checked =
      run_tool(quel_test(dir.path(), recording + " --expect quit --transcript " + (dir / "played.transcript").string()));
  EXPECT_EQ(checked.exit_code, 0) << checked.output;
}

TEST(RecordedPlay, AWalkthroughReplaysAsQuelTestPlaysItAndThenTheKeyboardTakesOver) {
  TempDir dir;
  write_dice_game(dir.path());
  dir.write("walk.txt", "# no seed: quel-test's 1\nroll\n> The die shows\njump   # somewhere\nroll\n");
  const ToolRun accepted = run_tool(quel_test(dir.path(), (dir / "walk.txt").string() + " --expect quit --update " +
                                              "--transcript " + (dir / "walk.transcript").string()));
  ASSERT_EQ(accepted.exit_code, 0) << accepted.output;
  const RunResult replayed = run_quel(dir.path(), {"--replay", (dir / "walk.txt").string(), dice_game}, "");
  EXPECT_EQ(replayed.output, dir.read("walk.transcript"));

  const RunResult went_on = run_quel(dir.path(), {"--replay", (dir / "walk.txt").string(), dice_game}, "score\n");
  const std::string replay_part = dir.read("walk.transcript").substr(0, replayed.output.rfind("What Now? "));
  EXPECT_EQ(went_on.output.substr(0, replay_part.size()), replay_part);
  EXPECT_NE(went_on.output.find("What Now? SCORE", replay_part.size()), std::string::npos) << went_on.output;
}

TEST(RecordedPlay, ARecordingGoesOnOnlyWhereItsReplayEnds) {
  TempDir dir;
  write_dice_game(dir.path());
  const std::string recording = (dir / "play.txt").string();
  ASSERT_EQ(run_quel(dir.path(), {"--seed", "5", "--record", recording, dice_game}, "roll\nnorth\n").exit_code, 0);

  const RunResult refused = run_quel(dir.path(), {"--record", recording, dice_game}, "roll\n");
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_NE(refused.errors.find("holds a recorded play already"), std::string::npos) << refused.errors;
  const RunResult other_seed =
      run_quel(dir.path(), {"--record", recording, "--replay", recording, "--seed", "6", dice_game}, "roll\n");
  EXPECT_EQ(other_seed.exit_code, 2);
  EXPECT_EQ(lines_of(dir.read("play.txt")), (std::vector<std::string>{"# seed 5", "roll", "north"}));

  const RunResult went_on = run_quel(dir.path(), {"--replay", recording, "--record", recording, dice_game}, "jump\n");
  EXPECT_EQ(went_on.exit_code, 0);
  EXPECT_EQ(lines_of(dir.read("play.txt")), (std::vector<std::string>{"# seed 5", "roll", "north", "jump"}));
  EXPECT_EQ(run_quel(dir.path(), {"--replay", recording, dice_game}, "").output, went_on.output);

  // Without --seed a seed is drawn, and written first.
  const std::string fresh = (dir / "fresh.txt").string();
  ASSERT_EQ(run_quel(dir.path(), {"--record", fresh, dice_game}, "roll\n").exit_code, 0);
  const std::vector<std::string> lines = lines_of(dir.read("fresh.txt"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("# seed ", 0), 0u);
  EXPECT_GT(lines[0].size(), std::string("# seed ").size());
}

}  // namespace
}  // namespace quel::testing
