// quel-test: walkthroughs with notes, plays with a fixed seed, and the
// first difference of two transcripts.

#include <gtest/gtest.h>

#include <string>

#include "pack/token_names.h"
#include "support/temp_dir.h"
#include "test/play.h"
#include "test/transcript_diff.h"
#include "play/walkthrough.h"
#include "writer/game_writer.h"

namespace quel::walkthrough {
namespace {

TEST(Walkthrough, CommandsCommentsExpectationsAndTheSeed) {
  const Walkthrough w = parse(
      "# seed 42\r\n"
      "> THE CAVE\n"
      "\n"
      "  # a comment of its own\n"
      "GET LAMP   # and one behind a command\n"
      ">  You are now carrying the lamp.\n"
      "> lamp\n"
      "GO#NORTH\n"
      "\\> SAY # ME\n"
      "N");
  EXPECT_EQ(w.seed, 42u);
  ASSERT_EQ(w.opening.size(), 1u);
  EXPECT_EQ(w.opening[0].text, "THE CAVE");
  EXPECT_EQ(w.opening[0].line_number, 2);
  ASSERT_EQ(w.commands.size(), 5u);
  EXPECT_EQ(w.commands[0].text, "");  // an empty line presses Enter
  EXPECT_EQ(w.commands[1].text, "GET LAMP");
  EXPECT_EQ(w.commands[1].line_number, 5);
  ASSERT_EQ(w.commands[1].expected.size(), 2u);
  EXPECT_EQ(w.commands[1].expected[0].text, " You are now carrying the lamp.");
  EXPECT_EQ(w.commands[1].expected[1].line_number, 7);
  EXPECT_EQ(w.commands[2].text, "GO#NORTH");  // a "#" inside a word is typed
  EXPECT_EQ(w.commands[3].text, "> SAY # ME");  // a backslash types the rest as it stands
  EXPECT_EQ(w.commands[4].text, "N");
  EXPECT_FALSE(parse("N\n# seed 42\n").seed);  // only the first line gives it
}

TEST(TranscriptDiff, ShowsTheFirstDifferingPartAsAUnifiedHunk) {
  EXPECT_EQ(first_difference("a\nb\n", "a\nb\n", "old", "new"), "");
  EXPECT_EQ(first_difference("1\n2\n3\n4\n5\n6\n7\n8\n", "1\n2\n3\n4\nfive\n6\n7\n8\n", "old", "new"),
            "--- old\n+++ new\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n");
  // Only the first of two parts far apart, and a word that more follow.
  std::string accepted, actual;
  for (int i = 1; i <= 30; ++i) {
    accepted += std::to_string(i) + "\n";
    actual += (i == 2 || i == 25 ? "x" : std::to_string(i)) + "\n";
  }
  EXPECT_EQ(first_difference(accepted, actual, "old", "new"),
            "--- old\n+++ new\n@@ -1,5 +1,5 @@\n 1\n-2\n+x\n 3\n 4\n 5\n(more differences follow)\n");
  EXPECT_EQ(first_difference("a\nb\n", "a\nb\nc\n", "old", "new"), "--- old\n+++ new\n@@ -1,2 +1,3 @@\n a\n b\n+c\n");
  EXPECT_EQ(first_difference("a\nb\n", "a\nb", "old", "new"),
            "--- old\n+++ new\n(the texts differ only in their last line end)\n");
}

// A room whose every look draws a random message.
authoring::World random_world() {
  authoring::World w;
  w.room(2, "Hall");
  w.state.has_custom_commands = true;
  for (int m = 1; m <= 6; ++m) w.text("MESSAGE", m, {"Omen number " + std::to_string(m) + "."});
  const auto random_message = static_cast<std::int16_t>(authoring::token_number("RANDOM_MESSAGE").value());
  w.command(0, "ANY", "ANY", "ANY", {random_message, 1, 6});  // on every sentence
  return w;
}

TEST(Play, TheSameSeedPlaysTheSameGame) {
  testing::TempDir dir;
  authoring::write_game(random_world(), dir.path(), "OMENS");
  const std::string game = (dir / "OMENS").string();
  const std::string moves = "\nN\nLOOK\nLOOK\nLOOK\nLOOK\nLOOK\nLOOK\n";
  const Play first = play(game, parse(moves), 5);
  EXPECT_EQ(first.transcript, play(game, parse(moves), 5).transcript);
  EXPECT_EQ(first.transcript, play(game, parse("# seed 5\n" + moves), parse("# seed 5\n").seed.value()).transcript);
  bool another = false;
  for (std::uint32_t seed = 1; seed <= 4 && !another; ++seed) {
    another = play(game, parse(moves), seed).transcript != first.transcript;
  }
  EXPECT_TRUE(another) << first.transcript;
  EXPECT_TRUE(first.walkthrough_ran_out);
  EXPECT_EQ(first.ending, Ending::quit);
  EXPECT_EQ(first.lines_played, 8);
}

}  // namespace
}  // namespace quel::walkthrough
