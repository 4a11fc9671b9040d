/*
 * Declares verb handlers that return nothing: whatever a verb does shows in the Game it is given.
 * Words are passed by value, so a handler works on its own copies.
 */
#pragma once

#include "base/fixed_string.h"

namespace quel {

// Declaring the class is enough here, because the handlers take Game by reference.
class Game;

void turn_noun(Game& game, Word noun_word, Word preposition, Word object_word);
void push_noun(Game& game, Word noun_word, Word preposition, Word object_word);
void pull_noun(Game& game, Word noun_word, Word preposition, Word object_word);
void play_noun(Game& game, Word noun_word);
void change_locations(Game& game, Word noun_word);
void light_noun(Game& game, Word noun_word);
void extinguish_noun(Game& game, Word noun_word);
void eat_noun(Game& game, Word noun_word);
void drink_noun(Game& game, Word noun_word);
void consume(Game& game, Word noun_word);
void read_noun(Game& game, Word noun_word);
void talk_to(Game& game, Word noun_word, Word object_word);
void ask_about(Game& game, Word noun_word, Word object_word);
void list_exits(Game& game);
void help(Game& game);
void wait_turn(Game& game);
void yell(Game& game);

}  // namespace quel
