#pragma once

// A walkthrough: the lines a player types, one a line, as a recorded play
// writes them, with an author's notes beside them:
//   # a comment             a whole line, or after a blank behind a command
//   > expected text         must appear in the reply to the command above it
//                           (above the first command: in the opening text)
//   # seed N                as the first line: the seed the play was made with
//   \line                   typed as it stands after the backslash, "#" and ">" and all
// Every other line is typed as it stands; an empty line is a press of Enter.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel::walkthrough {

struct Expectation {
  std::string text;
  int line_number = 0;
};

struct Command {
  std::string text;  // what is typed, without the line end
  int line_number = 0;
  std::vector<Expectation> expected;  // in its reply
};

struct Walkthrough {
  std::vector<Expectation> opening;  // in the text before the first command
  std::vector<Command> commands;
  std::optional<std::uint32_t> seed;
};

Walkthrough parse(std::string_view text);

// A typed line as a walkthrough holds it so that parse gives it back as
// typed: with a backslash in front when it would read as a note otherwise.
std::string walkthrough_line(std::string_view typed);

// The text with every run of blanks and line ends as one blank, for finding
// an expected text however the game wrapped its lines.
std::string collapse_blanks(std::string_view text);

}  // namespace quel::walkthrough
