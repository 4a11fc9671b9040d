/*
 * Cuts words and numbers out of a sentence, changes letter case, swaps pieces of text and masks
 * bytes unfit for display. No function alters the caller's text or keeps state between calls.
 * first_word and rest_after_first_word take their boundaries from one shared helper, so the two
 * split a given text at the same point.
 */
#include "base/text_utils.h"

#include <charconv>

namespace quel {

char upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower_char(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string upper_case(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upper_char(c);
  return result;
}

std::string lower_case_text(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = lower_char(c);
  return result;
}

std::string trim_upper_text(std::string_view text) {
  const auto begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(' ');
  return upper_case(text.substr(begin, end - begin + 1));
}

bool is_word_character(char c) {
  return c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

namespace {
// Position just after the first word, and where it starts.
std::pair<std::size_t, std::size_t> first_word_span(std::string_view text) {
  // With no word character in the text, start and end both come out as text.size(), an empty span
  // that substr still accepts.
  std::size_t start = 0;
  while (start < text.size() && !is_word_character(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && is_word_character(text[end])) ++end;
  return {start, end};
}
}  // namespace

Word first_word(std::string_view text) {
  const auto [start, end] = first_word_span(text);
  return Word(text.substr(start, end - start));
}

Line rest_after_first_word(std::string_view text) {
  const auto [start, end] = first_word_span(text);
  // An empty span means no word was found. Otherwise the tail keeps its own leading blank and
  // gains one at the end: "take lamp" gives " lamp ".
  if (start == end) return Line(" ");
  return Line(std::string(text.substr(end)) + " ");
}

std::int16_t first_number(std::string_view text) {
  const auto digit = text.find_first_of("0123456789");
  if (digit == std::string_view::npos) return 0;
  // The run also takes in letters, up to 10 characters in all, so that digits with letters stuck
  // on fail the full-match test below: "12 lamps" gives 12, "12th" gives 0.
  std::size_t end = digit;
  while (end < text.size() && end - digit < 10 && static_cast<unsigned char>(text[end]) >= '0') ++end;
  const std::string_view taken = text.substr(digit, end - digit);
  long value = 0;
  const auto [ptr, error] = std::from_chars(taken.data(), taken.data() + taken.size(), value);
  if (error != std::errc() || ptr != taken.data() + taken.size()) return 0;
  // A number the game's integers cannot hold is no number to the game (it
  // must not come back as some other value).
  if (value > INT16_MAX) return 0;
  return static_cast<std::int16_t>(value);
}

Line replace_all(std::string_view pattern, std::string_view replacement, std::string_view text,
                 bool lower) {
  std::string insert(replacement.substr(0, 22));
  if (lower) insert = lower_case_text(insert);
  std::string work(text.substr(0, 255));
  // find matches an empty pattern at every position, so the loop below would never end.
  if (pattern.empty()) return Line(work);
  // A pattern inside its own replacement would never run out; one pass over
  // the text is all such a caller can mean.
  const bool self_renewing = insert.find(pattern) != std::string::npos;
  std::size_t from = 0;
  for (std::size_t at; (at = work.find(pattern, self_renewing ? from : 0)) != std::string::npos;) {
    work.replace(at, pattern.size(), insert);
    if (work.size() > 255) work.resize(255);
    // In a single pass the cut above can leave from beyond the end of work; find then returns npos
    // and the loop stops.
    from = at + insert.size();
  }
  return Line(work);
}

std::string number_text(int value) { return std::to_string(value); }

std::string terminal_safe(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  }
  return shown;
}

}  // namespace quel
