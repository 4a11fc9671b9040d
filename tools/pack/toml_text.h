#pragma once

// The game's bytes as TOML text: strings, words and texts of many lines,
// written so that the packer reads back exactly the same bytes.

#include <string>
#include <string_view>
#include <vector>

namespace quel::authoring {

// Game bytes are 8-bit; a source is UTF-8, the bytes above 127 standing for
// the characters U+0080..U+00FF.
std::string utf8(std::string_view bytes);

// A one-line string: '...' when nothing needs an escape, else "..." with escapes.
std::string toml_text(std::string_view text);

// A word that the packer would put into capitals, as { raw = ... } unless
// it is in capitals already.
std::string word_text(std::string_view text);

// A text of lines: one string for one line, ''' or """ blocks for more
// (line ends as they stand, odd bytes as escapes), and a list of strings
// when a line holds a line end of its own.
std::string text_block(const std::vector<std::string>& lines);

}  // namespace quel::authoring
