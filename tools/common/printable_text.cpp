/*
 * Copies text one UTF-8 character at a time and writes control characters and malformed bytes as
 * escapes. The decoder's length of 0 is what tells the loop that a byte belongs to no character.
 */
#include "common/printable_text.h"

#include <cstdio>

namespace quel::authoring {
namespace {

// The length of the UTF-8 character at text[at] and its code point; 0 when
// the bytes there are no well-formed character.
std::size_t character_at(std::string_view text, std::size_t at, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  // C0 and C1 could only begin overlong two-byte forms, and F5 upwards would pass U+10FFFF, so
  // neither is accepted as a lead byte.
  if (lead < 0x80) length = 1, code = lead;
  else if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
  else return 0;
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Two-byte forms need no test here because C2 is the lowest lead; E0 80 80 decodes to 0 and is
  // refused as overlong.
  const bool shortest = length < 3 || (length == 3 ? code >= 0x800 : code >= 0x10000);
  const bool scalar = code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  return shortest && scalar ? length : 0;
}

}  // namespace

std::string printable_text(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const std::size_t length = character_at(text, at, code);
    char escape[12];
    if (length == 0) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[at]));
      result += escape;
      // Only the one bad byte is skipped, so a good character right after it is still read whole.
      ++at;
      continue;
    }
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(code));
      result += escape;
    } else {
      result.append(text, at, length);
    }
    at += length;
  }
  return result;
}

}  // namespace quel::authoring
