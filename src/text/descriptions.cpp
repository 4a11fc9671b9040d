#include "text/descriptions.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

void print_description(Game& game, std::string_view kind, int number) {}

void list_contents(Game& game, int container, int depth) {}

std::int16_t contents_count_of(const GameState& g, int location) {
  return {};
}

Word container_name(const GameState& g, int location) {
  return {};
}

void pause_if_page_full(Game& game) {}

Line substitute_line(GameState& g, const Line& line) {
  return {};
}

}  // namespace quel
