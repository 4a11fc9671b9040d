// Standard input that ends where the game waits for an answer, and bytes no
// keyboard sends: the game must end cleanly or go on, never crash or hang.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_world.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"

namespace quel::testing {
namespace {

// Each case builds its own game in its own directory, so a file saved by one case, such as ONE,
// cannot change what the next one is asked.
struct FaultGame {
  TempDir dir;
  FaultGame() { write_fault_game(dir.path()); }
  RunResult play(const std::string& input) { return run_quel(dir.path(), {fault_game}, input); }
};

TEST(InputEnds, WhereverTheGameWaitsTheGameEndsWithItsReport) {
  struct Case {
    const char* input;
    const char* waiting_for;  // the last thing the game said before the input ran out
  };
  // Each input stops where an answer is due. DIAL takes 1 to 3, so 7 is turned down and the
  // question must appear twice. SWORD has no newline after it: an unfinished last line must still
  // show as typed. The first SAVE of ONE makes the file that the second one asks about.
  const Case cases[] = {
      {"GET LAMP\n", "Which \"LAMP\", the BRASS LAMP or the OIL LAMP?\n"},
      {"DIAL\n", "What number (from 1 to 3) ? "},
      {"DIAL\n7\n", "What number (from 1 to 3) ? 7\nWhat number (from 1 to 3) ? "},
      {"SING\n", "What is the password? "},
      {"SING\nSWORD", "What is the password? SWORD"},
      {"PRAY\n", "-- Hit <RETURN> to continue --"},
      {"SAVE\n", "Name to save under (1-8 characters, CR to abort): "},
      {"SAVE\nONE\nSAVE\nONE\n", "File exists. Overwrite (y/n)?"},
      {"RESTORE\n", "-- Hit <RETURN> to continue --"},
      {"QUIT\n", "(y/n) "},
  };
  for (const Case& c : cases) {
    FaultGame game;
    const RunResult result = game.play(c.input);
    EXPECT_FALSE(result.timed_out) << c.input;
    EXPECT_EQ(result.exit_code, 0) << c.input;
    // The last occurrence counts, since the same prompt may have been answered earlier. Without a
    // match the test must stop here: substr would throw on npos.
    const std::size_t waiting = result.output.rfind(c.waiting_for);
    ASSERT_NE(waiting, std::string::npos) << c.input << "\n" << result.output;
    const std::string after = result.output.substr(waiting);
    EXPECT_NE(after.find(final_report), std::string::npos) << c.input << "\n" << after;
    EXPECT_EQ(after.find("What Now?"), std::string::npos) << c.input << ": the game went on\n" << after;
    EXPECT_EQ(result.errors, "") << c.input;
  }
}

TEST(InputBytes, NulBytesHighBytesAndHugeLinesAreTakenInStride) {
  struct Case {
    const char* what;
    std::string line;
  };
  // The first string needs its length, 7, because one built from the bare literal would end at the
  // first NUL, as LO.
  const Case cases[] = {
      {"NUL bytes", std::string("LO\0\0OK\0", 7)},
      {"bytes above 127", "\xff\xfe\x80LOOK\xe9\xa0"},
      {"a 100,000-character line", std::string(100000, 'A')},
      {"a 100,000-byte line of everything", [] {
         std::string line;
         // Byte 10 would end the line early, so i = 10, 266, 522 and so on give a space instead.
         for (int i = 0; i < 100000; ++i) line += static_cast<char>(i % 256 == '\n' ? ' ' : i % 256);
         return line;
       }()},
      {"a line of nothing but NUL bytes", std::string(5000, '\0')},
  };
  for (const Case& c : cases) {
    FaultGame game;
    // NORTH shows that the odd line ended at its own newline and swallowed nothing after it.
    const RunResult result = game.play(c.line + "\nNORTH\n");
    EXPECT_FALSE(result.timed_out) << c.what;
    EXPECT_EQ(result.exit_code, 0) << c.what;
    EXPECT_NE(result.output.find("A dusty attic."), std::string::npos) << c.what << ": the next line was lost";
    EXPECT_NE(result.output.find(final_report), std::string::npos) << c.what;
    EXPECT_EQ(result.output.find('\0'), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace quel::testing
