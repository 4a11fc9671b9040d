/*
 * Checks that DescriptionFile finds text records by number and refuses, with an exact message,
 * those it cannot give. The first test runs the same bytes through a file on disk and through
 * memory and expects the same answers from both. The second goes through the failures: numbers out
 * of range, a file cut short after opening, a closed file and paths that cannot be opened. Both
 * build their data with record and compare refusals through message_of.
 */
#include "formats/description_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/errors.h"
#include "support/temp_dir.h"

namespace quel {
namespace {

// A record is one length byte and 80 bytes of text, padded with NULs. The length is given apart
// from the text so that the two can disagree: record(5, "Hello, world") must read as "Hello".
std::string record(int length_byte, std::string_view characters) {
  std::string r(81, '\0');
  r[0] = static_cast<char>(length_byte);
  characters.substr(0, 80).copy(r.data() + 1, std::min<std::size_t>(characters.size(), 80));
  return r;
}

// Other exception types pass through and fail the test.
std::string message_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const GameFileError& error) {
    return error.what();
  }
  return "no error";
}

TEST(DescriptionFile, ReadsOneRecordAtATimeByNumberFromAPathOrFromBytes) {
  testing::TempDir dir;
  const std::string long_text(80, 'x');
  // A filler, two lines, a length byte above 80, then half a record.
  const std::string bytes = record(0, "") + record(5, "Hello, world") + record(0, "ignored") +
                            record(200, long_text) + std::string(40, 'z');
  dir.write("CAVE.D$$", bytes);
  DescriptionFile from_path;
  ASSERT_TRUE(from_path.open(dir / "CAVE.D$$"));
  DescriptionFile from_bytes;
  from_bytes.open_bytes(bytes, "CAVE.D$$");
  for (const DescriptionFile* file : {&from_path, &from_bytes}) {
    EXPECT_TRUE(file->is_open());
    // The data is 4 * 81 + 40 = 364 bytes, which holds four whole records, numbered 0 to 3.
    EXPECT_EQ(file->record_count(), 4) << "half a record does not count";
    EXPECT_EQ(file->read_record(1), "Hello");
    EXPECT_EQ(file->read_record(2), "");
    // The length byte says 200, but a record has room for only 80 characters.
    EXPECT_EQ(file->read_record(3), long_text);
    EXPECT_EQ(file->read_record(1), "Hello") << "reading goes back as well as forward";
    EXPECT_EQ(message_of([&] { file->read_record(4); }),
              "CAVE.D$$: text line 4 lies past the end of the file (4 lines)");
  }
  from_bytes.close();
  EXPECT_FALSE(from_bytes.is_open());
  EXPECT_EQ(from_bytes.record_count(), 0);
}

TEST(DescriptionFile, RefusesRecordsOutsideTheFile) {
  testing::TempDir dir;
  dir.write("CAVE.D$$", record(0, "") + record(3, "One"));
  DescriptionFile file;
  ASSERT_TRUE(file.open(dir / "CAVE.D$$"));
  EXPECT_EQ(message_of([&] { file.read_record(2); }),
            "CAVE.D$$: text line 2 lies past the end of the file (2 lines)");
  EXPECT_EQ(message_of([&] { file.read_record(-1); }),
            "CAVE.D$$: text line -1 lies past the end of the file (2 lines)");

  // A file that shrinks after it was opened fails the read itself.
  dir.write("CAVE.D$$", record(0, ""));
  // Record 1 is still within the two counted at opening, so the message is that of a failed read,
  // not of a number past the end.
  EXPECT_EQ(message_of([&] { file.read_record(1); }), "CAVE.D$$: text line 1 cannot be read");

  file.close();
  EXPECT_FALSE(file.is_open());
  // Number 0 was in range while the file was open, so only the closing can explain this refusal.
  EXPECT_EQ(message_of([&] { file.read_record(0); }), "CAVE.D$$: the description file is not open");
  EXPECT_FALSE(file.open(dir / "MISSING.D$$"));
  EXPECT_FALSE(file.open(dir.path())) << "a directory is no description file";
}

}  // namespace
}  // namespace quel
