/*
 * Finds files by name whatever their case and reads them with plain POSIX calls. A lookup tries
 * the exact name first and scans the directory only when that fails; file_path, can_read_file and
 * open_file build on it. Files are read whole, up to a limit, or in pieces through FileReader, on
 * which read_file_start and LineReader rest. A piece is a view into the reader's own storage, so
 * it must be used up before the next one is asked for. A file that cannot be opened gives an empty
 * optional, or for LineReader an immediate end.
 */
#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "base/text_utils.h"

namespace quel {
namespace {

// The sizes must be compared first, since std::equal reads as many characters of b as a has.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper_char(x) == upper_char(y); });
}

}  // namespace

std::optional<std::filesystem::path> find_file(const std::filesystem::path& dir,
                                               std::string_view name) {
  // Taking an error code makes a missing file or directory count as not found instead of throwing.
  std::error_code error;
  const auto exact = dir / name;
  if (std::filesystem::is_regular_file(exact, error)) return exact;
  // Every start looks for the title and instructions files, which most
  // games do not have: the names are compared where the directory gives
  // them, without building a path for each.
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return std::nullopt;
  std::optional<std::filesystem::path> found;
  while (const dirent* entry = ::readdir(listing)) {
    // The view points into the directory entry, which the next readdir may overwrite; candidate
    // holds its own copy.
    const std::string_view entry_name = entry->d_name;
    if (entry_name == "." || entry_name == ".." || !same_ignoring_case(entry_name, name)) continue;
    auto candidate = dir / entry_name;
    // A directory whose name matches is passed over and the search goes on. Among several matching
    // files, the first one listed wins.
    if (std::filesystem::is_regular_file(candidate, error)) {
      found = std::move(candidate);
      break;
    }
  }
  ::closedir(listing);
  return found;
}

std::filesystem::path file_path(const std::filesystem::path& dir, std::string_view name) {
  if (auto found = find_file(dir, name)) return *found;
  return dir / name;
}

bool can_read_file(const std::filesystem::path& dir, std::string_view name) {
  const auto found = find_file(dir, name);
  // AT_EACCESS asks with the effective user, the one that open would be judged by.
  return found && ::faccessat(AT_FDCWD, found->c_str(), R_OK, AT_EACCESS) == 0;
}

std::vector<std::string> files_with_extension(const std::filesystem::path& dir,
                                              std::string_view extension) {
  std::vector<std::string> names;
  std::error_code error;
  const std::string wanted = upper_case(extension);
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    // The length test keeps the subtraction from wrapping. For "A.TXT" and ".txt" the tail starts
    // at 5 - 4 = 1 and matches. The dot counts only if the caller includes it.
    if (name.size() >= wanted.size() &&
        upper_case(name.substr(name.size() - wanted.size())) == wanted &&
        entry.is_regular_file(error)) {
      names.push_back(name);
    }
  }
  return names;
}

bool make_private_directories(const std::filesystem::path& dir) {
  std::error_code error;
  if (std::filesystem::is_directory(dir, error)) return true;
  // Climbs to the nearest directory that exists, then makes the missing ones on the way back down.
  // The root is its own parent, so comparing the two ends the climb.
  if (dir.has_parent_path() && dir.parent_path() != dir && !make_private_directories(dir.parent_path())) {
    return false;
  }
  // Another process may have made it since the check above, so EEXIST is no failure yet; the last
  // line decides whether it is a directory.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return std::filesystem::is_directory(dir, error);
}

bool can_write_in(const std::filesystem::path& dir) {
  // Making a file takes write permission and search permission on the directory; an empty path
  // means the current one.
  return ::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
  // The game files are read at every start: straight into the string with
  // plain reads, without the set-up of a stream.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  const bool sized = ::fstat(fd, &info) == 0 && info.st_size > 0;
  // One byte more than the size, so that the read that finds the end needs no growing.
  std::string bytes(sized ? static_cast<std::size_t>(info.st_size) + 1 : 4096, '\0');
  std::size_t used = 0;
  for (;;) {
    // The reported size is only a hint: a file that grew, or one that reports 0 and started with
    // 4096 bytes, gets a doubled buffer.
    if (used == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the end, or what could be read of it
    used += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.resize(used);
  return bytes;
}

std::optional<BoundedFile> read_file_up_to(const std::filesystem::path& path, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  BoundedFile file;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) file.size = static_cast<std::uint64_t>(info.st_size);
  // A file already known to be too large is given up before any of it is read.
  if (file.size > limit) {
    ::close(fd);
    file.too_large = true;
    return file;
  }
  // One byte beyond the limit tells a file that grew while it was read.
  file.bytes.resize(std::min<std::size_t>(file.size, limit) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == file.bytes.size()) {
      if (used > limit) break;
      // With limit 10 and a pipe, whose size stays 0, the buffer grows 1, 2, 4, 8, 11; once the
      // eleventh byte arrives, the loop stops and the result is too_large.
      file.bytes.resize(std::min(2 * used, limit + 1));
    }
    const ssize_t got = ::read(fd, file.bytes.data() + used, file.bytes.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    used += static_cast<std::size_t>(got);
  }
  ::close(fd);
  file.size = std::max<std::uint64_t>(file.size, used);
  if (used > limit) {
    file.too_large = true;
    used = 0;
  }
  file.bytes.resize(used);
  return file;
}

// Members are initialised in the order they are declared, so both sizes are taken before bytes is
// moved away. fd_ stays -1, which marks a reader in memory.
FileReader::FileReader(std::string bytes) : size_(bytes.size()), left_(bytes.size()), bytes_(std::move(bytes)) {}

FileReader::FileReader(int fd, std::uint64_t size)
    : fd_(fd),
      size_(size),
      left_(size),
      // Left unfilled: only the part that reading fills takes memory.
      buffer_(new char[file_piece_size]) {}

std::optional<FileReader> FileReader::open(const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the check on the open
  // descriptor then turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  return FileReader(fd, static_cast<std::uint64_t>(info.st_size));
}

// The source is left with no descriptor and nothing to give, so its destructor closes nothing.
FileReader::FileReader(FileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      left_(std::exchange(other.left_, 0)),
      failed_(other.failed_),
      bytes_(std::move(other.bytes_)),
      buffer_(std::move(other.buffer_)) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
  // Without this test, moving a reader onto itself would close its own descriptor.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    left_ = std::exchange(other.left_, 0);
    failed_ = other.failed_;
    bytes_ = std::move(other.bytes_);
    buffer_ = std::move(other.buffer_);
  }
  return *this;
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::string_view FileReader::next_piece() {
  if (left_ == 0) return {};
  if (fd_ < 0) {
    left_ = 0;
    return bytes_;
  }
  for (;;) {
    // Never asks beyond the size at opening, so bytes added later stay unread. A file of 40000
    // bytes comes as 16384, 16384 and 7232 if no read falls short.
    const ssize_t got = ::read(fd_, buffer_.get(), std::min<std::uint64_t>(left_, file_piece_size));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // The end, or what could be read of the file.
      failed_ = got < 0;
      left_ = 0;
      return {};
    }
    left_ -= static_cast<std::uint64_t>(got);
    return {buffer_.get(), static_cast<std::size_t>(got)};
  }
}

std::optional<std::string> read_file_start(const std::filesystem::path& path, std::size_t limit) {
  auto file = FileReader::open(path);
  if (!file) return std::nullopt;
  std::string bytes;
  while (bytes.size() < limit) {
    const std::string_view piece = file->next_piece();
    if (piece.empty()) break;
    bytes.append(piece.substr(0, limit - bytes.size()));
  }
  // A failed read discards what was gathered, so a caller cannot take part of the start for the
  // whole.
  if (file->failed()) return std::nullopt;
  return bytes;
}

std::optional<FileReader> open_file(const std::filesystem::path& dir, std::string_view name) {
  if (auto exact = FileReader::open(dir / name)) return exact;
  const auto found = find_file(dir, name);
  return found ? FileReader::open(*found) : std::nullopt;
}

LineReader::LineReader(const std::filesystem::path& path, std::size_t longest)
    : file_(FileReader::open(path)), longest_(longest) {}

// Also fetches the next piece when the current one is used up, so next_line relies on it before
// touching piece_. An empty piece means the end, and the file is closed there.
bool LineReader::at_end() {
  while (piece_.empty()) {
    if (!file_) return true;
    piece_ = file_->next_piece();
    if (piece_.empty()) file_.reset();
  }
  return false;
}

std::optional<std::string> LineReader::next_line() {
  if (at_end()) return std::nullopt;
  // One character beyond the longest is kept to tell a CR before the line
  // end from a line that was cut.
  std::string line;
  do {
    const std::size_t length = std::min(piece_.find('\n'), piece_.size());
    // With longest 5, "HELL" CR "X" keeps six characters and is cut to five, its CR included.
    // Without the spare character that CR would pass for part of the line end.
    const std::size_t room = longest_ + 1 - std::min(line.size(), longest_ + 1);
    line.append(piece_.data(), std::min(length, room));
    const bool ended = length < piece_.size();
    piece_.remove_prefix(ended ? length + 1 : length);
    // Leaves before the loop condition, which could read on needlessly. A line that runs past its
    // piece goes round again with the next.
    if (ended) break;
  } while (!at_end());
  if (line.size() > longest_) line.resize(longest_);
  else if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace quel
