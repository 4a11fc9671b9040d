#pragma once

// The small text operations that the parser, the descriptions, the colour
// command and the custom-command actions share. None of them fails: a result
// that would be too long is cut.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/fixed_string.h"

namespace quel {

char upper_char(char c);  // only a..z change
char lower_char(char c);  // only A..Z change
std::string upper_case(std::string_view text);
std::string lower_case_text(std::string_view text);

// Removes blanks at both ends and turns a..z into A..Z.
std::string trim_upper_text(std::string_view text);

template <std::size_t N>
FixedString<N> trim_upper(const FixedString<N>& text) {
  return FixedString<N>(trim_upper_text(text.view()));
}
template <std::size_t N>
FixedString<N> lower_case(const FixedString<N>& text) {
  return FixedString<N>(lower_case_text(text.view()));
}

// The characters that may form a word: "-", digits, letters and "_".
bool is_word_character(char c);

Word first_word(std::string_view text);
Line rest_after_first_word(std::string_view text);
std::int16_t first_number(std::string_view text);

// Replaces every occurrence of pattern (searching again from the start after
// each replacement); the replacement is cut to 22 characters and, when lower
// is set, put into lower case; the result is cut to 80 characters.
Line replace_all(std::string_view pattern, std::string_view replacement, std::string_view text,
                 bool lower);

// The text with every byte that a terminal might act on (control bytes and
// bytes above 126) shown as "?": for quoting damaged or typed text.
std::string terminal_safe(std::string_view text);

// Text of a 16-bit number as the game writes numbers: no leading blanks or zeros.
std::string number_text(int value);

}  // namespace quel
