#pragma once

// Long output stops for the Return key once a page is full. The game counts
// the lines written since the last pause, one count for every kind of long
// output: a listing line finds the page full once more than a listing page
// has been written since the pause, a centred title line once a title page
// has.

#include <cstdint>

#include "base/wrap16.h"

namespace quel {

class Paging {
 public:
  static constexpr int listing_page_lines = 20;
  static constexpr int title_page_lines = 23;

  std::int16_t lines() const { return lines_; }
  void count(int lines = 1) { lines_ = wrap16(lines_ + lines); }
  // A new page, with lines on it already.
  void restart(int lines = 0) { lines_ = wrap16(lines); }
  bool listing_page_full() const { return lines_ > listing_page_lines; }
  bool title_page_full() const { return lines_ >= title_page_lines; }

 private:
  std::int16_t lines_ = 0;
};

}  // namespace quel
