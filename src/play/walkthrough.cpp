/*
 * Turns walkthrough text into commands with the replies expected of them, and a typed line back
 * into text that parse reads as that same line. parse takes one line at a time and picks its kind
 * from its first characters. walkthrough_line repeats those tests, so a new kind of note must be
 * added to both.
 */
#include "play/walkthrough.h"

#include <charconv>

namespace quel::walkthrough {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// "# seed 42" gives 42.
std::optional<std::uint32_t> seed_of(std::string_view comment) {
  // The text must begin with its "#": substr(1) throws on an empty view.
  comment = trimmed(comment.substr(1));
  if (!comment.starts_with("seed")) return std::nullopt;
  comment = trimmed(comment.substr(4));
  std::uint32_t seed = 0;
  const auto [end, error] = std::from_chars(comment.data(), comment.data() + comment.size(), seed);
  // The number must fill the rest of the comment: "seed 42x", "seed -1" or a value past 32 bits
  // gives no seed.
  if (error != std::errc{} || end != comment.data() + comment.size()) return std::nullopt;
  return seed;
}

// A command without the comment behind it: a "#" after a blank starts one.
std::string_view without_comment(std::string_view line) {
  for (std::size_t at = 1; at < line.size(); ++at) {
    if (line[at] == '#' && is_blank(line[at - 1])) return trimmed(line.substr(0, at));
  }
  // Returned untrimmed, so blanks around a command without a comment survive, and walkthrough_line
  // can tell by the size alone whether something was cut.
  return line;
}

}  // namespace

Walkthrough parse(std::string_view text) {
  Walkthrough result;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line end takes all that is left; npos + 1 would wrap to 0 and the loop
    // would never finish.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = trimmed(line);
    // Tested on the untrimmed line and before the notes: a backslash counts only in the first
    // column, and "\# x" is typed as "# x".
    if (line.starts_with("\\")) {
      result.commands.push_back({std::string(line.substr(1)), number, {}});
    } else if (content.starts_with("#")) {
      if (number == 1) result.seed = seed_of(content);
    } else if (content.starts_with(">")) {
      std::string_view expected = content.substr(1);
      if (expected.starts_with(" ")) expected.remove_prefix(1);
      auto& list = result.commands.empty() ? result.opening : result.commands.back().expected;
      list.push_back({std::string(expected), number});
    } else {
      result.commands.push_back({std::string(without_comment(line)), number, {}});
    }
  }
  return result;
}

std::string walkthrough_line(std::string_view typed) {
  const std::string_view content = trimmed(typed);
  const bool reads_as_note = typed.starts_with("\\") || content.starts_with("#") || content.starts_with(">") ||
                             without_comment(typed).size() != typed.size();
  if (!reads_as_note) return std::string(typed);
  // Put together after the backslash rather than in front of a copy, which
  // g++ 12 at -O3 takes for an overlapping copy.
  std::string line = "\\";
  line += typed;
  return line;
}

std::string collapse_blanks(std::string_view text) {
  std::string result;
  bool blank = false;
  for (char c : text) {
    if (is_blank(c)) {
      blank = true;
      continue;
    }
    // A run of blanks is written only once a character follows it, so none is left at either end:
    // " a \n b " gives "a b".
    if (blank && !result.empty()) result += ' ';
    blank = false;
    result += c;
  }
  return result;
}

}  // namespace quel::walkthrough
