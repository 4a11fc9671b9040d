#pragma once

#include <string_view>

namespace quel {

class Console;

// The five colour settings of the screen.
struct ColourSettings {
  int text_colour = 3;
  int background_colour = 0;
  int input_colour = 14;
  int status_colour = 4;
  int status_background = 7;
};

int colour_number(std::string_view word);
// A COLORS command (or a colour line of the title): MONO, DEFAULT, or the
// colours by name in the order text, input, background, status, status
// background. A monochrome display always keeps the mono scheme.
void apply_colours(Console& console, std::string_view command);

}  // namespace quel
