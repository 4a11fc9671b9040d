#pragma once

// Game files are looked up in the game's directory without regard to case,
// since games copied from other systems come in either case. Files that the
// game creates get the upper-case names the game gives them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// The existing file in dir whose name equals name ignoring case (an exact
// match first); empty when there is none.
std::optional<std::filesystem::path> find_file(const std::filesystem::path& dir,
                                               std::string_view name);
// The path to open or create for name: the existing file, or dir / name.
std::filesystem::path file_path(const std::filesystem::path& dir, std::string_view name);
// True when the file can be opened for reading.
bool can_read_file(const std::filesystem::path& dir, std::string_view name);
// Ordinary files whose names end in the extension (ignoring case), in the
// order the directory gives them.
std::vector<std::string> files_with_extension(const std::filesystem::path& dir,
                                              std::string_view extension);
// Makes the directory and those above it that are missing, each readable
// and writable by its owner only (0700); true when it is a directory now.
bool make_private_directories(const std::filesystem::path& dir);
// True when files can be made in the directory.
bool can_write_in(const std::filesystem::path& dir);
// Whole file contents; empty optional when it cannot be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

// A file read only up to a limit: what it holds, or too_large (and no bytes)
// when it holds more than the limit, so that a huge file is never taken in.
struct BoundedFile {
  std::string bytes;
  bool too_large = false;
  std::uint64_t size = 0;  // the file's size as far as it is known
};
// Empty optional when the file cannot be read.
std::optional<BoundedFile> read_file_up_to(const std::filesystem::path& path, std::size_t limit);

// A text file read a line at a time through a small buffer, whatever its
// size: each line is cut to `longest` characters and the rest of a longer
// line is skipped, never held. Lines end in LF or CR LF; a last line
// without a line end still counts. A file that cannot be opened reads as
// an empty one.
class LineReader {
 public:
  LineReader(const std::filesystem::path& path, std::size_t longest);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line without its line end; empty optional at the end.
  std::optional<std::string> next_line();
  // True when nothing is left to read.
  bool at_end();

 private:
  bool fill();

  int fd_ = -1;
  std::size_t longest_;
  std::unique_ptr<char[]> buffer_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
};

}  // namespace quel
