#include "console/colours.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

int colour_number(std::string_view word) {
  return {};
}

void apply_colours(Game& game, std::string_view command) {}

}  // namespace quel
