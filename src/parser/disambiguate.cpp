#include "parser/disambiguate.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

std::int16_t resolve_object(GameState& g, std::string_view word) {
  return {};
}

void disambiguate(Game& game, bool for_object) {}

}  // namespace quel
