/*
 * Packs the sample game from its source into a temporary directory, then plays it through the
 * quel-test program and through the player, and compares exit codes and printed text. Each test
 * builds its own copy with the packing code, assembles a command line and runs it as a separate
 * process. The expected numbers and sentences, such as 43 moves and 65 points, belong to the files
 * in the games directory, so a change to the sample game or its walkthrough usually needs a change
 * here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/files.h"
#include "pack/source_reader.h"
#include "run_tool.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"
#include "play/walkthrough.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

const std::filesystem::path games = std::filesystem::path(QUEL_SOURCE_DIR) / "games";

// The result is the path of the game without an extension, which is the form quel-test takes as
// GAME. The directory must outlive every run that uses it.
std::string packed_sample(const testing::TempDir& dir, const std::string& source) {
  const auto game = authoring::read_game_source(source, "lantern.toml");
  authoring::write_game(game.world, dir.path(), game.name);
  return (dir / game.name).string();
}

// A file that cannot be read gives an empty text here, so the failure shows up later, in the
// reader or in a test's own assertion.
std::string sample_source() { return read_whole_file(games / "lantern.toml").value_or(""); }

// The arguments reach the shell unquoted, so paths in them must be free of spaces and shell
// characters.
std::string quel_test(const std::string& arguments) { return std::string(QUEL_TEST_BINARY) + " " + arguments; }

// The line of the walkthrough that holds text.
int walkthrough_line(const std::string& text) {
  const std::string walkthrough = read_whole_file(games / "lantern.walkthrough").value_or("");
  const auto at = walkthrough.find(text);
  return at == std::string::npos ? -1 : 1 + static_cast<int>(std::count(walkthrough.begin(), walkthrough.begin() + static_cast<long>(at), '\n'));
}

// The first run writes the transcript with --update, the player must then reproduce it, and the
// last run, without --update, compares a fresh play with it. That holds only if play is repeatable
// from one run to the next.
TEST(SampleGame, TheWalkthroughWinsWithEveryPoint) {
  testing::TempDir dir;
  const std::string game = packed_sample(dir, sample_source());
  const std::string walkthrough = (games / "lantern.walkthrough").string();
  const auto run = testing::run_tool(quel_test(game + " " + walkthrough + " --expect won --score 65 --transcript " +
                                               (dir / "transcript.txt").string() + " --update"));
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find(": 43 moves, 13 rooms seen, score 65, won, "), std::string::npos) << run.output;
  const std::string out = dir.read("transcript.txt");
  for (const char* line : {"What Now? THROW BOATHOOK AT CRAB", "it fades away in a cloud of green smoke.",
                           "The air shimmers, and you stand in the cottage once more.",
                           "You have now unlocked the heavy door, using the key.",
                           "*** Congratulations. You have won the game. ***",
                           "Your score is 65 out of a possible 65 points."}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }
  // A walkthrough could still win after a mistyped or useless command, so the usual refusals must
  // be absent from the whole transcript.
  for (const char* refusal : {"I don't understand", "There is no", "Sorry, you can't do that", "You can't go"}) {
    EXPECT_EQ(out.find(refusal), std::string::npos) << refusal << "\n" << out;
  }
  // The player reading the walkthrough from a pipe writes the same transcript.
  std::string typed;
  // Parsing leaves just the commands; the expectations and notes of the walkthrough must not be
  // typed to the player.
  for (const auto& command : walkthrough::parse(read_whole_file(walkthrough).value_or("")).commands) {
    typed += command.text + "\n";
  }
  EXPECT_EQ(testing::run_quel(dir.path(), {"LANTERN"}, typed).output, out);
  EXPECT_EQ(testing::run_tool(quel_test(game + " " + walkthrough + " --transcript " + (dir / "transcript.txt").string()))
                .exit_code,
            0);
}

// One exit less, and the walkthrough says where it went wrong.
TEST(SampleGame, ABrokenCopyFailsAtTheWalkthroughLineWhereItWentWrong) {
  std::string source = sample_source();
  const std::string exits = "exits = { east = \"cliff_path\", north = \"boathouse\", south = \"dunes\", west = \"sea_cave\" }";
  // This guards the replace below, which would throw on npos if the sample's exits were reworded.
  ASSERT_NE(source.find(exits), std::string::npos);
  source.replace(source.find(exits), exits.size(), "exits = { east = \"cliff_path\", south = \"dunes\", west = \"sea_cave\" }");
  testing::TempDir dir;
  const std::string game = packed_sample(dir, source);
  const auto run = testing::run_tool(quel_test(game + " " + (games / "lantern.walkthrough").string() + " --expect won --score 65"));
  EXPECT_EQ(run.exit_code, 1);
  // The expectation stands directly below the command it checks, which is why the message names
  // line - 1 for "N".
  const int line = walkthrough_line("> An old boathouse");
  EXPECT_NE(run.output.find("lantern.walkthrough:" + std::to_string(line) +
                            ": \"An old boathouse with a rotten rowing boat\" was expected in the reply to \"N\" (line " +
                            std::to_string(line - 1) + "); it said:\n  | You can't go north from here!\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("stopped at line " + std::to_string(line) + ", "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(": FAILED\n"), std::string::npos) << run.output;
}

// Each expectation of the command line, and a transcript accepted and then changed.
TEST(SampleGame, EveryExpectationOfTheCommandLineIsChecked) {
  // Exit code 0 means the play passed, 1 that it missed an expectation, and 2 that the command
  // line itself was not usable.
  testing::TempDir dir;
  const std::string game = packed_sample(dir, sample_source());
  const std::string walkthrough = (games / "lantern.walkthrough").string();
  // The walkthrough has already won when these two commands come up, so they are left unplayed.
  dir.write("longer.txt", read_whole_file(walkthrough).value_or("") + "LOOK\nINVENTORY\n");
  dir.write("short.txt", "\nN\nGET LANTERN\n");
  // The closing NO turns down the resurrection, so that the game ends with the player dead.
  dir.write("drowned.txt", "\nN\nN\nN\nW\nW\nW\nWAIT\nWAIT\nWAIT\nWAIT\nWAIT\nWAIT\nWAIT\nWAIT\nWAIT\nWAIT\nWAIT\nWAIT\nNO\n");
  // The cases below share this file and depend on their order. It is missing at first, a failed
  // play must not create it, the full walkthrough then writes it, and the later cases compare with
  // it.
  const std::string transcript = (dir / "accepted.txt").string();
  struct Case {
    std::string arguments;
    int exit_code;
    std::string says;
  };
  // The score has to match exactly, while --turns is an upper limit that may be reached: 43 turns
  // pass with 43 and fail with 40. Without --expect, a win is expected, as the bare short.txt case
  // shows.
  const Case cases[] = {
      {walkthrough + " --score 60", 1, "the final score is 65, 60 was expected"},
      {walkthrough + " --turns 40", 1, "the game took 43 turns, at most 40 were expected"},
      {walkthrough + " --turns 43 --expect won", 0, "passed"},
      {walkthrough + " --expect dead", 1, "the game was expected to end dead, but it ended won"},
      {(dir / "longer.txt").string(), 1, "the game was over (won) after line " + std::to_string(walkthrough_line("LIGHT GREAT LAMP")) +
                                             "; the walkthrough's lines from here on were never played"},
      {(dir / "short.txt").string() + " --expect quit", 0, "not over when the walkthrough ran out"},
      {(dir / "short.txt").string(), 1, "short.txt:3: the game was expected to end won, but the walkthrough ran out"},
      {(dir / "drowned.txt").string() + " --expect dead", 0, "dead"},
      {walkthrough + " --transcript " + transcript, 1, "cannot be read (--update writes it)"},
      {(dir / "short.txt").string() + " --transcript " + transcript + " --update", 1, "not updated: the play did not pass"},
      {walkthrough + " --transcript " + transcript + " --update", 0, "accepted.txt: updated"},
      {walkthrough + " --transcript " + transcript, 0, "passed"},
      {(dir / "short.txt").string() + " --expect quit --transcript " + transcript, 1,
       "@@ -36,15 +36,6 @@\n \n You are now carrying the brass lantern.\n \n-What Now? LIGHT LANTERN\n"},
      {(dir / "short.txt").string() + " --expect quit --transcript " + transcript, 1,
       "-What Now? GET LOGBOOK\n-\n+What Now? \n+You have seen 1 locations (out of 15), in 1 turns.\n"},
      {walkthrough + " --expect lost", 2, "--expect takes won, dead, quit or ended"},
      {walkthrough + " --update", 2, "--update needs --transcript FILE"},
      {"--seed", 2, "--seed needs a value"},
  };
  for (const Case& c : cases) {
    const auto run = testing::run_tool(quel_test(game + " " + c.arguments));
    EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments << "\n" << run.output;
    // A fragment is enough, since the output also holds the path of the temporary directory, which
    // changes between runs.
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
  }
  const auto help = testing::run_tool(quel_test("--help"));
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("usage: quel-test GAME WALKTHROUGH [options]"), std::string::npos);
}

// The YES answers the question about resurrection that follows the drowning, and LOOK then shows
// that play continues, back in the cottage. The drowned walkthrough above answers NO instead.
TEST(SampleGame, TheTideDrownsAPlayerWhoLingersAndTheGameGoesOnAfterwards) {
  const auto source = read_whole_file(games / "lantern.toml");
  ASSERT_TRUE(source);
  const auto game = authoring::read_game_source(*source, "lantern.toml");
  testing::TempDir dir;
  authoring::write_game(game.world, dir.path(), game.name);
  // In the dark the crab takes no notice, but the tide does.
  std::string input = "\nN\nN\nW\nW\nW\n";
  for (int i = 0; i < 12; ++i) input += "WAIT\n";
  input += "YES\nLOOK\n";
  const auto run = testing::run_quel(dir.path(), {"LANTERN"}, input);
  EXPECT_NE(run.output.find("The tide is on the turn."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("the sea takes you."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Would you like me to try to get you resurrected?.... YES"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("You are in the keeper's cottage"), std::string::npos);
}

}  // namespace
}  // namespace quel
