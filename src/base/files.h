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
// Any file that opens is read, a pipe among them.
struct BoundedFile {
  std::string bytes;
  bool too_large = false;
  std::uint64_t size = 0;  // the file's size as far as it is known
};
// Empty optional when the file cannot be read.
std::optional<BoundedFile> read_file_up_to(const std::filesystem::path& path, std::size_t limit);

// How much of a file a FileReader holds at a time.
inline constexpr std::size_t file_piece_size = 16 * 1024;

// The bytes of a file from its start to its end, a piece at a time. A file
// on the disk comes through a buffer of file_piece_size, so that a file of
// any size takes little memory, and it ends where it ended when it was
// opened; bytes already in memory come as one piece.
class FileReader {
 public:
  FileReader(std::string bytes);  // NOLINT: bytes in memory read as a file
  // An ordinary file; empty when there is none at the path or it cannot be
  // opened. Opening never waits (on a FIFO, say).
  static std::optional<FileReader> open(const std::filesystem::path& path);
  FileReader(FileReader&& other) noexcept;
  FileReader& operator=(FileReader&& other) noexcept;
  ~FileReader();

  // How many bytes the file held when it was opened.
  std::uint64_t size() const { return size_; }
  // The next piece; empty at the end, or where the rest cannot be read.
  std::string_view next_piece();
  // True once a read has failed (rather than found the end).
  bool failed() const { return failed_; }

 private:
  FileReader(int fd, std::uint64_t size);

  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t left_ = 0;  // bytes not yet given
  bool failed_ = false;
  std::string bytes_;
  std::unique_ptr<char[]> buffer_;
};

// The first `limit` bytes of an ordinary file, or all of a shorter one;
// empty when it cannot be opened or read.
std::optional<std::string> read_file_start(const std::filesystem::path& path, std::size_t limit);

// The file that find_file finds, opened; the exact name is tried first,
// without a look through the directory.
std::optional<FileReader> open_file(const std::filesystem::path& dir, std::string_view name);

// A text file read a line at a time through a FileReader, whatever its
// size: each line is cut to `longest` characters and the rest of a longer
// line is skipped, never held. Lines end in LF or CR LF; a last line
// without a line end still counts. A file that cannot be opened, or is no
// ordinary file, reads as an empty one.
class LineReader {
 public:
  LineReader(const std::filesystem::path& path, std::size_t longest);

  // The next line without its line end; empty optional at the end.
  std::optional<std::string> next_line();
  // True when nothing is left to read.
  bool at_end();

 private:
  std::optional<FileReader> file_;
  std::size_t longest_;
  std::string_view piece_;
};

}  // namespace quel
