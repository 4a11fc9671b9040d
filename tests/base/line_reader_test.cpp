#include <gtest/gtest.h>
#include <sys/stat.h>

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
// they fall in the pieces the file is read in.
TEST(LineReader, CutsLongLinesAndEndsLinesAsTheGameFilesDo) {
  const std::size_t buffer = file_piece_size;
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

std::string joined_pieces(FileReader& file) {
  std::string bytes;
  for (std::string_view piece; !(piece = file.next_piece()).empty();) {
    EXPECT_LE(piece.size(), file_piece_size);
    bytes += piece;
  }
  return bytes;
}

TEST(FileReader, GivesTheWholeFileInPiecesAndOpensOnlyOrdinaryFiles) {
  TempDir dir;
  std::string contents;
  for (int i = 0; contents.size() < 5 * file_piece_size / 2; ++i) contents += std::to_string(i) + "\r\n";
  dir.write("LONG", contents);
  dir.write("EMPTY", "");
  for (const char* name : {"LONG", "EMPTY"}) {
    auto file = FileReader::open(dir / name);
    ASSERT_TRUE(file) << name;
    EXPECT_EQ(file->size(), dir.read(name).size()) << name;
    EXPECT_EQ(joined_pieces(*file), dir.read(name)) << name;
  }
  for (std::size_t limit : {std::size_t{0}, std::size_t{10}, file_piece_size + 3, contents.size(), 2 * contents.size()}) {
    EXPECT_EQ(read_file_start(dir / "LONG", limit), contents.substr(0, limit)) << limit;
  }
  EXPECT_FALSE(read_file_start(dir / "MISSING", 10));

  FileReader in_memory(contents);
  EXPECT_EQ(in_memory.next_piece(), contents);
  EXPECT_TRUE(in_memory.next_piece().empty());

  // Neither a directory nor a FIFO is opened, and the FIFO without a writer
  // does not keep the opening waiting.
  ASSERT_EQ(::mkfifo((dir / "FIFO").c_str(), 0600), 0);
  EXPECT_FALSE(FileReader::open(dir / "FIFO"));
  EXPECT_FALSE(FileReader::open(dir.path()));
  EXPECT_FALSE(FileReader::open(dir / "MISSING"));
}

}  // namespace
}  // namespace quel::testing
