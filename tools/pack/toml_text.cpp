/*
 * Turns game bytes into TOML values, choosing the plainest form that can hold them. Literal quotes
 * come first, and escaped strings are used when control bytes or quotes rule them out. Escapes are
 * added while the text is still bytes, and utf8 runs last, leaving the ASCII escapes as they are.
 */
#include "pack/toml_text.h"

#include <algorithm>
#include <cstdio>

#include "base/text_utils.h"

namespace quel::authoring {
namespace {

// A tab may stand in a TOML string as it is; a line feed counts as control here, so the block
// writers exempt it themselves.
bool is_control(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 32 && c != '\t') || u == 127;
}

bool needs_escapes(std::string_view text) { return std::any_of(text.begin(), text.end(), is_control); }

void append_escape(std::string& out, char c) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(c));
  out += escape;
}

std::string basic_string(std::string_view text) {
  std::string result = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      result += '\\';
      result += c;
    } else if (is_control(c)) {
      append_escape(result, c);
    } else {
      result += c;
    }
  }
  return utf8(result) + "\"";
}

// A """ block: line feeds stand as they are, a quote is escaped where it
// would run into two more, backslashes and other control bytes are escaped.
std::string multi_line_basic_string(std::string_view text) {
  std::string body;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // In three quotes followed by x, the first two are escaped and the third stands bare.
    if (c == '\\' || (c == '"' && (i + 1 == text.size() || text[i + 1] == '"'))) {
      body += '\\';
      body += c;
    } else if (c != '\n' && is_control(c)) {
      append_escape(body, c);
    } else {
      body += c;
    }
  }
  return "\"\"\"\n" + utf8(body) + "\"\"\"";
}

}  // namespace

// Byte 0xE9 becomes 0xC3 0xA9: its top two bits go into the first byte, the low six into the
// second.
std::string utf8(std::string_view bytes) {
  std::string result;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      result.push_back(static_cast<char>(c));
    } else {
      result.push_back(static_cast<char>(0xC0 | (c >> 6)));
      result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return result;
}

std::string toml_text(std::string_view text) {
  if (!needs_escapes(text) && text.find('\'') == std::string_view::npos) return std::string("'").append(utf8(text)).append("'");
  return basic_string(text);
}

std::string word_text(std::string_view text) {
  if (upper_case(text) == text) return toml_text(text);
  return "{ raw = " + toml_text(text) + " }";
}

std::string text_block(const std::vector<std::string>& lines) {
  if (lines.empty()) return "''";
  if (std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find('\n') != std::string::npos; })) {
    std::string list = "[\n";
    for (const std::string& line : lines) list += "  " + toml_text(line) + ",\n";
    return list + "]";
  }
  // A single empty line goes on to a block instead, because '' already stands for no lines at all.
  if (lines.size() == 1 && !lines[0].empty()) return toml_text(lines[0]);
  std::string joined;
  // The line feed after the last line also keeps a quote ending that line apart from the closing
  // quotes.
  for (const auto& line : lines) joined += line + "\n";
  const bool plain = std::none_of(joined.begin(), joined.end(), [](char c) { return c != '\n' && is_control(c); });
  if (plain && joined.find("'''") == std::string::npos) return "'''\n" + utf8(joined) + "'''";
  return multi_line_basic_string(joined);
}

}  // namespace quel::authoring
