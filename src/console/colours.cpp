/*
 * Turns colour words into the console's five stored settings, as a whole scheme or one by one in a
 * fixed order; nothing is drawn here.
 */
#include "console/colours.h"

#include <array>

#include "base/text_utils.h"
#include "console/console.h"

namespace quel {
namespace {

constexpr std::array<std::string_view, 16> colour_names = {
    "BLACK",    "BLUE",      "GREEN",      "CYAN",      "RED",      "MAGENTA",
    "BROWN",    "LIGHTGRAY", "DARKGRAY",   "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN",
    "LIGHTRED", "LIGHTMAGENTA", "YELLOW",  "WHITE"};

// The values follow the fields of ColourSettings (text, background, input, status, status
// background), not the word order of a command.
constexpr ColourSettings mono_scheme{7, 0, 15, 0, 7};
constexpr ColourSettings default_scheme{3, 0, 14, 4, 7};

}  // namespace

int colour_number(std::string_view word) {
  for (std::size_t i = 0; i < colour_names.size(); ++i) {
    if (colour_names[i] == word) return static_cast<int>(i);
  }
  return -1;
}

void apply_colours(Console& console, std::string_view command) {
  ColourSettings& colours = console.colours();
  if (command.find("MONO") != std::string_view::npos || console.is_monochrome()) {
    colours = mono_scheme;
    return;
  }
  if (command.find("DEFAULT") != std::string_view::npos) {
    colours = default_scheme;
    return;
  }
  struct Setting {
    int* value;
    int modulus;
  };
  // Backgrounds are reduced to 0..7, so bright names fold onto dark ones: YELLOW as a background
  // gives 14 % 8 = 6, BROWN.
  const std::array<Setting, 5> order = {{{&colours.text_colour, 16},
                                         {&colours.input_colour, 16},
                                         {&colours.background_colour, 8},
                                         {&colours.status_colour, 16},
                                         {&colours.status_background, 8}}};
  Line rest(command);
  for (const Setting& setting : order) {
    // Cutting before reading drops the command word itself on the first turn.
    rest = rest_after_first_word(rest);
    const Word word = first_word(rest);
    if (word.empty()) return;
    const int number = colour_number(word);
    // Colours set before an unknown word stay: after the command word, WHITE PUCE RED sets the
    // text colour to 15 and leaves the other four alone.
    if (number < 0) return;
    *setting.value = number % setting.modulus;
  }
}

}  // namespace quel
