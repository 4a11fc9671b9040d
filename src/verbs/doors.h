/*
 * Declares the four verbs that open, close, unlock and lock nouns; CLOSE alone takes no tool
 * words.
 */
#pragma once

#include "base/fixed_string.h"

namespace quel {

class Game;

void open_noun(Game& game, Word noun_word, Word preposition, Word object_word);
void close_noun(Game& game, Word noun_word);
void unlock_noun(Game& game, Word noun_word, Word preposition, Word object_word);
void lock_noun(Game& game, Word noun_word, Word preposition, Word object_word);

}  // namespace quel
