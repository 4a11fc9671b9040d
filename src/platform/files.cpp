#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "parser/text_utils.h"

namespace quel {

std::optional<std::filesystem::path> find_file(const std::filesystem::path& dir,
                                               std::string_view name) {
  std::error_code error;
  const auto exact = dir / name;
  if (std::filesystem::is_regular_file(exact, error)) return exact;
  const std::string wanted = upper_case(name);
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (upper_case(entry.path().filename().string()) == wanted && entry.is_regular_file(error)) {
      return entry.path();
    }
  }
  return std::nullopt;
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
