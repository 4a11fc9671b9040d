#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "support/temp_dir.h"

namespace quel::testing {
namespace {

std::vector<std::string> lines_read(const std::string& contents, std::size_t longest) {
  TempDir dir;
  dir.write("FILE", contents);
  LineReader in(dir / "FILE", longest);
  std::vector<std::string> lines;
  while (auto line = in.next_line()) lines.push_back(*line);
  EXPECT_TRUE(in.at_end());
  return lines;
}

// Lines as the game's text files have them, cut to their length, wherever
// they fall in the reader's buffer (64 KiB).
TEST(LineReader, CutsLongLinesAndEndsLinesAsTheGameFilesDo) {
  const std::size_t buffer = 64 * 1024;
  const std::string x80(80, 'x');
  // Empty lines up to a CR that is the buffer's last byte, its LF the next one's first.
  std::vector<std::string> split_line_end(buffer - 2, "");
  split_line_end.insert(split_line_end.end(), {"a", "b"});
  struct Case {
    const char* what;
    std::string contents;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"an empty file", "", {}},
      {"CR LF, LF and no line end", "one\r\ntwo\nthree", {"one", "two", "three"}},
      {"empty lines", "\r\n\n", {"", ""}},
      {"a full line before its CR", x80 + "\r\nnext\r\n", {x80, "next"}},
      {"a CR inside a cut line", x80 + "\ry\r\n", {x80}},
      {"a line much longer than the buffer", std::string(3 * buffer, 'y') + "\r\nafter",
       {std::string(80, 'y'), "after"}},
      {"a line end on the buffer's edge", std::string(buffer - 1, 'z') + "\nnext", {std::string(80, 'z'), "next"}},
      {"CR and LF on either side of the edge", std::string(buffer - 2, '\n') + "a\r\nb", split_line_end},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_read(c.contents, 80), c.lines) << c.what;
}

}  // namespace
}  // namespace quel::testing
