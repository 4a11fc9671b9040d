#pragma once

#include <array>
#include <cstddef>

namespace quel {

// A table indexed directly by object number, First..Last inclusive. Reading
// outside the range is a programming error and throws instead of touching
// memory that is not the table's.
template <class T, int First, int Last>
class NumberedTable {
 public:
  static constexpr int first = First;
  static constexpr int last = Last;
  static constexpr bool holds(int n) { return n >= First && n <= Last; }
  T& operator[](int n) { return entries_.at(static_cast<std::size_t>(n - First)); }
  const T& operator[](int n) const { return entries_.at(static_cast<std::size_t>(n - First)); }
  void fill(const T& value) { entries_.fill(value); }
  // Entries from..Last set to the value (none when from is past Last).
  void fill_from(int from, const T& value) {
    for (int n = from < First ? First : from; n <= Last; ++n) entries_[static_cast<std::size_t>(n - First)] = value;
  }

 private:
  std::array<T, Last - First + 1> entries_{};
};

}  // namespace quel
