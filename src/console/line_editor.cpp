#include "console/line_editor.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

Line read_line(Game& game) {
  return {};
}

void explain_keys(Game& game) {}

char ask_yes_no(Game& game) {
  return {};
}

}  // namespace quel
