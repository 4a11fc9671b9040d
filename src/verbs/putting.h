#pragma once

#include "base/fixed_string.h"
#include "world/game_state.h"

namespace quel {

class Game;

void put_noun(Game& game, Word noun_word, Word preposition, Word object_word);
void throw_noun(Game& game, Word noun_word, Word preposition, Word object_word);

// Moves a noun to a new place with the contents counts of both places kept
// right; a noun moved to 0 is gone from the game.
void move_noun_to(GameState& g, int noun, int to);

// Whether thing is holder itself or lies inside it, at any depth.
bool lies_within(const GameState& g, int thing, int holder);

}  // namespace quel
