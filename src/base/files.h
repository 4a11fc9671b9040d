#pragma once

// Game files are looked up in the game's directory without regard to case,
// since games copied from other systems come in either case. Files that the
// game creates get the upper-case names the game gives them.

#include <cstdint>
#include <filesystem>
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
// Whole file contents; empty optional when it cannot be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

}  // namespace quel
