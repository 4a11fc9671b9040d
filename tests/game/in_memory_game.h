#pragma once

// Game files held in memory, by extension, as the loader asks for them.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/loader.h"

namespace quel::testing {

using GameFileBytes = std::map<std::string, std::string>;

inline GameFileSource source_of(const GameFileBytes& files) {
  return [&files](std::string_view extension) -> std::optional<std::string> {
    const auto found = files.find(std::string(extension));
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
}

// The lines of a text file, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

inline std::string join_lines(const std::vector<std::string>& lines, std::string_view line_end = "\r\n") {
  std::string text;
  for (const auto& line : lines) text += line + std::string(line_end);
  return text;
}

}  // namespace quel::testing
