#include "text/room_display.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

bool room_is_lit(const GameState& g) {
  return {};
}

void show_room(Game& game) {}

void list_creatures(Game& game, int room) {}

void examine_object(Game& game, const Word& word) {}

}  // namespace quel
