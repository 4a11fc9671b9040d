#pragma once

// The lines the player typed at the main prompt, for Ctrl-P and Ctrl-N to
// bring back: the newest last, as they were shown, each once in a row.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace quel {

class LineHistory {
 public:
  static constexpr std::size_t lines_kept = 100;

  void add(std::string_view line) {
    if (line.empty() || (!lines_.empty() && lines_.back() == line)) return;
    lines_.emplace_back(line);
    if (lines_.size() > lines_kept) lines_.pop_front();
  }
  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  // Line 0 is the oldest kept.
  const std::string& operator[](std::size_t n) const { return lines_[n]; }

 private:
  std::deque<std::string> lines_;
};

}  // namespace quel
