#pragma once

// The characters of the game's texts: UTF-8 where the bytes form it, and the
// PC's own character set (code page 437) for the bytes of old game texts.

#include <cstddef>
#include <string>
#include <string_view>

namespace quel {

// The character a byte shows on the PC screen (code page 437), for bytes
// that do not belong to a UTF-8 character.
char32_t pc_character(unsigned char byte);
// Length of the UTF-8 character that starts at text[at], its value in
// character; 0 when the bytes there are no UTF-8 character (old game texts
// come in the PC's code page).
std::size_t utf8_length(std::string_view text, std::size_t at, char32_t& character);
// Appends a character as UTF-8.
void append_utf8(std::string& text, char32_t character);

}  // namespace quel
