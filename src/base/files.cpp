#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/text_utils.h"

namespace quel {
namespace {

// Enough for many lines at a time, small beside any memory.
constexpr std::size_t line_buffer_size = 64 * 1024;

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper_char(x) == upper_char(y); });
}

}  // namespace

std::optional<std::filesystem::path> find_file(const std::filesystem::path& dir,
                                               std::string_view name) {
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
    const std::string_view entry_name = entry->d_name;
    if (entry_name == "." || entry_name == ".." || !same_ignoring_case(entry_name, name)) continue;
    auto candidate = dir / entry_name;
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
  auto found = find_file(dir, name);
  if (!found) return false;
  const int fd = ::open(found->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::vector<std::string> files_with_extension(const std::filesystem::path& dir,
                                              std::string_view extension) {
  std::vector<std::string> names;
  std::error_code error;
  const std::string wanted = upper_case(extension);
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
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
  if (dir.has_parent_path() && dir.parent_path() != dir && !make_private_directories(dir.parent_path())) {
    return false;
  }
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return std::filesystem::is_directory(dir, error);
}

bool can_write_in(const std::filesystem::path& dir) {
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

LineReader::LineReader(const std::filesystem::path& path, std::size_t longest)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)),
      longest_(longest),
      // Left unfilled: only the part that reading fills takes memory.
      buffer_(new char[line_buffer_size]) {}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineReader::fill() {
  at_ = 0;
  end_ = 0;
  while (fd_ >= 0) {
    const ssize_t got = ::read(fd_, buffer_.get(), line_buffer_size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // The end, or what could be read of the file.
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    end_ = static_cast<std::size_t>(got);
    return true;
  }
  return false;
}

bool LineReader::at_end() { return at_ == end_ && !fill(); }

std::optional<std::string> LineReader::next_line() {
  if (at_end()) return std::nullopt;
  // One character beyond the longest is kept to tell a CR before the line
  // end from a line that was cut.
  std::string line;
  do {
    const char* begin = buffer_.get() + at_;
    const char* stop = static_cast<const char*>(std::memchr(begin, '\n', end_ - at_));
    const std::size_t length = stop ? static_cast<std::size_t>(stop - begin) : end_ - at_;
    const std::size_t room = longest_ + 1 - std::min(line.size(), longest_ + 1);
    line.append(begin, std::min(length, room));
    at_ += length;
    if (stop) {
      ++at_;
      break;
    }
  } while (fill());
  if (line.size() > longest_) line.resize(longest_);
  else if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace quel
