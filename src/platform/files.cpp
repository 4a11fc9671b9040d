#include "platform/files.h"

#include <fstream>
#include <sstream>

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
  std::ifstream in(*found, std::ios::binary);
  return in.is_open();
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace quel
