#pragma once

#include <string_view>

namespace quel {

class Game;
struct ColourSettings;

int colour_number(std::string_view word);
void apply_colours(Game& game, std::string_view command);

}  // namespace quel
