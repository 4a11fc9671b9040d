// Texts of many lines come from the description file many records at a
// time: every line must still arrive once, in order, and a line that is
// missing must fail where it is missing, after the lines before it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "formats/description_file.h"
#include "support/temp_dir.h"

namespace quel {
namespace {

std::string record(std::string_view text) {
  std::string r(description_record_size, '\0');
  r[0] = static_cast<char>(text.size());
  text.copy(r.data() + 1, text.size());
  return r;
}

// Record 0 is the filler; record n holds "line n".
std::string numbered_records(int count) {
  std::string bytes = record("");
  for (int n = 1; n < count; ++n) bytes += record("line " + std::to_string(n));
  return bytes;
}

std::vector<std::string> numbered_lines(int first, int count) {
  std::vector<std::string> lines;
  for (int n = first; n < first + count; ++n) lines.push_back("line " + std::to_string(n));
  return lines;
}

struct Reading {
  std::vector<std::string> lines;
  std::string error;
};

Reading read_text(const DescriptionFile& file, int first, int count) {
  Reading reading;
  try {
    file.read_records(first, count, [&](const Line& line) { reading.lines.push_back(line.str()); });
  } catch (const GameFileError& error) {
    reading.error = error.what();
  }
  return reading;
}

TEST(DescriptionRuns, LongTextsArriveWholeAndShortOnesFailWhereTheFileEnds) {
  testing::TempDir dir;
  dir.write("CAVE.D$$", numbered_records(120));
  DescriptionFile file;
  ASSERT_TRUE(file.open(dir / "CAVE.D$$"));

  struct Case {
    int first, count, lines_read;
    std::string error;
  };
  const Case cases[] = {
      {1, 1, 1, ""},
      {5, 3, 3, ""},
      {1, 119, 119, ""},  // several reads' worth, up to the last record
      {100, 0, 0, ""},
      {90, 40, 30, "CAVE.D$$: text line 120 lies past the end of the file (120 lines)"},
      {-1, 3, 0, "CAVE.D$$: text line -1 lies past the end of the file (120 lines)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("records " + std::to_string(c.first) + ", " + std::to_string(c.count));
    const Reading reading = read_text(file, c.first, c.count);
    EXPECT_EQ(reading.lines, numbered_lines(c.first, c.lines_read));
    EXPECT_EQ(reading.error, c.error);
  }
}

TEST(DescriptionRuns, AFileThatShrankGivesTheLinesStillThereThenFails) {
  testing::TempDir dir;
  dir.write("CAVE.D$$", numbered_records(80));
  DescriptionFile file;
  ASSERT_TRUE(file.open(dir / "CAVE.D$$"));
  dir.write("CAVE.D$$", numbered_records(50));

  const Reading reading = read_text(file, 40, 30);
  EXPECT_EQ(reading.lines, numbered_lines(40, 10));
  EXPECT_EQ(reading.error, "CAVE.D$$: text line 50 cannot be read");
}

}  // namespace
}  // namespace quel
