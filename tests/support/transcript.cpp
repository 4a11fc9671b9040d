/*
 * Judges the text that a run of the program printed, and makes such a text by writing a world to a
 * temporary directory and running the program on it.
 */
#include "support/transcript.h"

#include "support/run_quel.h"
#include "support/temp_dir.h"

namespace quel::testing {

::testing::AssertionResult in_order(const std::string& transcript, const std::vector<std::string>& pieces) {
  std::size_t at = 0;
  for (const std::string& piece : pieces) {
    const std::size_t found = transcript.find(piece, at);
    if (found == std::string::npos) {
      return ::testing::AssertionFailure() << "missing, or out of order: \"" << piece << "\"\n--- transcript ---\n"
                                           << transcript;
    }
    // The search goes on behind the match, so a piece listed twice must occur twice.
    at = found + piece.size();
  }
  return ::testing::AssertionSuccess();
}

int occurrences(const std::string& text, std::string_view piece) {
  int n = 0;
  // Moving on by one character counts overlapping matches too: "aa" occurs twice in "aaa".
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

std::string play_world(authoring::World& world, std::string_view name, const std::string& input) {
  world.count_contents();
  TempDir dir;
  authoring::write_game(world, dir.path(), name);
  const RunResult result = run_quel(dir.path(), {std::string(name)}, input);
  // Neither check stops the function, so the caller gets the output even from a failed run.
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0) << result.errors;
  return result.output;
}

}  // namespace quel::testing
