/*
 * Keeps short texts in place, as an array of characters and a length byte, so that they need no
 * memory of their own. Text from outside or from another capacity enters through assign, which
 * cuts it to fit; comparison, search and joining go through view. Characters past the length are
 * leftovers and carry no meaning.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quel {

// A text of at most N characters, as the game files store them. Assigning a
// longer text keeps its first N characters.
template <std::size_t N>
class FixedString {
  static_assert(N <= 255, "the game files store the length in one byte");

 public:
  static constexpr std::size_t capacity = N;

  constexpr FixedString() = default;
  constexpr FixedString(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose
  constexpr FixedString(const char* text) : FixedString(std::string_view(text)) {}
  FixedString(const std::string& text) : FixedString(std::string_view(text)) {}
  template <std::size_t M>
  constexpr FixedString(const FixedString<M>& other) : FixedString(other.view()) {}

  constexpr FixedString& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  constexpr FixedString& operator=(const char* text) { return *this = std::string_view(text); }
  FixedString& operator=(const std::string& text) { return *this = std::string_view(text); }
  // The same capacity is left to the built-in copy assignment, which needs no cutting.
  template <std::size_t M>
    requires(M != N)
  constexpr FixedString& operator=(const FixedString<M>& other) {
    return *this = other.view();
  }

  constexpr void assign(std::string_view text) {
    // A text of 30 characters put into a Word keeps its first 22, without any sign to the caller.
    length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
    // The rest is not cleared: "BOX" over "LAMP" leaves BOXP in the array, with length 3.
    std::copy_n(text.data(), length_, chars_.data());
  }

  // Valid while this object lives and keeps its text, and not closed by a zero; str gives an
  // independent copy.
  constexpr std::string_view view() const { return {chars_.data(), length_}; }
  std::string str() const { return std::string(view()); }
  constexpr operator std::string_view() const { return view(); }  // NOLINT

  constexpr std::size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr char operator[](std::size_t i) const { return chars_[i]; }
  // Changes a character but not the length, so writing at or past size() adds nothing to the text.
  constexpr char& operator[](std::size_t i) { return chars_[i]; }
  constexpr const char* begin() const { return chars_.data(); }
  constexpr const char* end() const { return chars_.data() + length_; }
  constexpr char* begin() { return chars_.data(); }
  constexpr char* end() { return chars_.data() + length_; }

  constexpr bool contains(std::string_view part) const {
    return view().find(part) != std::string_view::npos;
  }

  friend constexpr bool operator==(const FixedString& a, const FixedString& b) {
    // Compares the views, not the arrays, so leftovers cannot make equal texts differ. Case
    // counts.
    return a.view() == b.view();
  }
  friend constexpr bool operator==(const FixedString& a, std::string_view b) { return a.view() == b; }
  friend constexpr bool operator==(const FixedString& a, const char* b) {
    return a.view() == std::string_view(b);
  }
  friend bool operator==(const FixedString& a, const std::string& b) { return a.view() == b; }

 private:
  std::array<char, N> chars_{};
  std::uint8_t length_ = 0;
};

template <std::size_t N>
std::string operator+(const FixedString<N>& a, std::string_view b) {
  // The result is a std::string, so nothing is cut here: a full Word and ten more characters give
  // 32. Cutting happens when it is assigned back.
  return a.str().append(b);
}
template <std::size_t N>
std::string operator+(std::string a, const FixedString<N>& b) {
  return a.append(b.view());
}

using Word = FixedString<22>;      // verbs, nouns, adjectives, prepositions, names
using Line = FixedString<80>;      // input lines, sentences, text lines
using RoomName = FixedString<30>;  // room names

}  // namespace quel
