#include "parser/normalise.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/text_utils.h"

namespace quel {

namespace {

struct Rewrite {
  std::string_view pattern, replacement;
};

// In this order: each rule sees what the rules before it made of the line.
constexpr std::array<Rewrite, 8> rewrites = {{
    {",", " AND "},
    {";", " AND "},
    {"  ", " "},
    {" AND AND ", " AND "},
    {" AND THEN ", " AND "},
    {" IN TO ", " INTO "},
    {" NEAR BY ", " BY "},
    {" NEXT TO ", " NEAR "},
}};

}  // namespace

void normalise_line(Line& input_line) {
  for (const auto& rule : rewrites) {
    input_line = replace_all(rule.pattern, rule.replacement, input_line, false);
  }
}

void next_sentence(CurrentInput& input) {
  const std::string_view line = input.input_line;
  const std::size_t at_then = line.find(" THEN ");
  const std::size_t at_and = line.find(" AND ");
  const std::size_t at = std::min(at_then, at_and);
  if (at == std::string_view::npos) {
    input.sentence = input.input_line;
    input.more_sentences = false;
    return;
  }
  input.more_sentences = true;
  input.compound_command = true;
  input.sentence = line.substr(0, at);
  // Five characters on: exactly past " AND ", and onto the last blank of
  // " THEN ", which sentence analysis skips.
  input.input_line = Line(line.substr(at + 5));
}

}  // namespace quel
