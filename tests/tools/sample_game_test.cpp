#include <gtest/gtest.h>

#include <string>

#include "pack/source_reader.h"
#include "base/files.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

const std::filesystem::path games = std::filesystem::path(QUEL_SOURCE_DIR) / "games";

TEST(SampleGame, TheWalkthroughWinsWithEveryPoint) {
  const auto source = read_whole_file(games / "lantern.toml");
  const auto walkthrough = read_whole_file(games / "lantern.walkthrough");
  ASSERT_TRUE(source && walkthrough);
  const auto game = authoring::read_game_source(*source, "lantern.toml");
  testing::TempDir dir;
  authoring::write_game(game.world, dir.path(), game.name);

  const auto run = testing::run_quel(dir.path(), {"LANTERN"}, *walkthrough);
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  const std::string& out = run.output;
  for (const char* line : {"What Now? THROW BOATHOOK AT CRAB", "it fades away in a cloud of green smoke.",
                           "The air shimmers, and you stand in the cottage once more.",
                           "You have now unlocked the heavy door, using the key.",
                           "*** Congratulations. You have won the game. ***",
                           "Your score is 65 out of a possible 65 points."}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }
  for (const char* refusal : {"I don't understand", "There is no", "Sorry, you can't do that", "You can't go"}) {
    EXPECT_EQ(out.find(refusal), std::string::npos) << refusal << "\n" << out;
  }
}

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
