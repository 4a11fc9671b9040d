#pragma once

// Printing the game's texts from the description file, with paging and the
// substitution of variables, counters and the words of the sentence.

#include <cstdint>
#include <string_view>

#include "base/fixed_string.h"
#include "world/game_state.h"
#include "world/text_kinds.h"

namespace quel {

class Game;

// The text of this kind and number, line by line with its substitutions;
// a noun or creature without one shows its short description. An open noun
// then lists what it holds.
void print_description(Game& game, TextKind kind, int number);
void list_contents(Game& game, int container, int depth);
std::int16_t contents_count_of(const GameState& g, int location);
Word container_name(const GameState& g, int location);
// The #VAR, #CTR and $WORD$ substitutions of one description line.
Line substitute_line(GameState& g, const Line& line);

}  // namespace quel
