#pragma once

#include <cstdint>
#include <string_view>

#include "world/game_state.h"

namespace quel {

class Game;

// The object number a word (with adjective_word) names; 0 for none. Sets
// ambiguous and the candidates when several present things answer to it.
std::int16_t resolve_object(GameState& g, std::string_view word);
// Asks which of the candidates is meant; sets noun_number or object_number,
// or parse_failed.
void disambiguate(Game& game, bool for_object);

}  // namespace quel
