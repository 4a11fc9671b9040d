#pragma once

// One fuzzer input as a whole set of game files: the parts between the
// markers are, in order, the .DA1, .DA2, .DA3, .DA4 and .DA5 files, and
// then the keys a player types into the loaded game. A file whose part is
// missing is missing from the game. A marker (rather than lengths in front
// of the parts) lets the fuzzer grow or shrink one file without moving the
// others.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quel::fuzzing {

inline constexpr std::string_view part_marker = "\n%%QUEL-PART%%\n";
inline constexpr std::array<std::string_view, 5> game_file_extensions = {".DA1", ".DA2", ".DA3", ".DA4",
                                                                         ".DA5"};

struct GameFileSet {
  std::map<std::string, std::string> files;  // by extension
  std::string keys;
  bool has_keys = false;
};

inline GameFileSet split_game_file_set(std::string_view input) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = input.find(part_marker);
    parts.push_back(input.substr(0, at));
    if (at == std::string_view::npos) break;
    input.remove_prefix(at + part_marker.size());
  }
  GameFileSet set;
  for (std::size_t i = 0; i < parts.size() && i < game_file_extensions.size(); ++i) {
    set.files[std::string(game_file_extensions[i])] = std::string(parts[i]);
  }
  if (parts.size() > game_file_extensions.size()) {
    set.has_keys = true;
    set.keys = std::string(parts[game_file_extensions.size()]);
  }
  return set;
}

inline std::string join_game_file_set(const std::map<std::string, std::string>& files, std::string_view keys) {
  std::string input;
  for (std::size_t i = 0; i < game_file_extensions.size(); ++i) {
    if (i > 0) input += part_marker;
    const auto found = files.find(std::string(game_file_extensions[i]));
    if (found != files.end()) input += found->second;
  }
  input += part_marker;
  input += keys;
  return input;
}

}  // namespace quel::fuzzing
