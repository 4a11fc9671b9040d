#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/text_utils.h"

namespace quel {
namespace {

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

}  // namespace quel
