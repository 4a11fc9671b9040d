/*
 * Cuts text into lines and puts lines together again; joining ends each line with CR LF by
 * default, so a text with bare line feeds changes on its way through both.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quel::testing {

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
    // Steps over the line feed; a closing one thus ends the loop and adds no empty line.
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
