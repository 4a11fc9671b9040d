#include <gtest/gtest.h>

#include <string>

#include "play/walkthrough.h"

namespace quel::walkthrough {
namespace {

// A recording writes each typed line so that reading the walkthrough types
// it again exactly, with a backslash only where it would read as a note.
TEST(WalkthroughLine, EveryTypedLineIsReadBackAsTyped) {
  struct Case {
    std::string typed;
    bool escaped;
  };
  const Case cases[] = {
      {"", false},       {"   ", false},        {"look", false},    {"north   ", false}, {"a#b", false},
      {"ab\bc", false},  {"#x", true},          {" #x", true},      {"  > x", true},     {">x", true},
      {"\\x", true},     {"look # here", true}, {"a\t#b", true},    {"# seed 4", true},
  };
  for (const Case& c : cases) {
    const std::string line = walkthrough_line(c.typed);
    EXPECT_EQ(line != c.typed, c.escaped) << c.typed;
    const Walkthrough read = parse("# seed 9\n" + line + "\n");
    ASSERT_EQ(read.commands.size(), 1u) << c.typed;
    EXPECT_EQ(read.commands[0].text, c.typed);
    EXPECT_EQ(read.seed, 9u);
  }
}

}  // namespace
}  // namespace quel::walkthrough
