#pragma once

// From one sentence to verb, noun, preposition and object, with adjectives,
// pronouns and resolved object numbers.

#include <string_view>

#include "base/fixed_string.h"
#include "parser/vocabulary.h"

namespace quel {

class Game;

WordList tokenise(Game& game, std::string_view text);
void delete_word(WordList& words, int position);
Word extract_adjective(const GameState& g, WordList& words, int position);
// Sets parse_failed when the preposition or the object is missing.
void find_preposition_and_object(Game& game, std::string_view text, Word& preposition,
                                 Word& object);
void analyse_sentence(Game& game);
void check_presence(Game& game, const Word& noun_word, const Word& object_word);

}  // namespace quel
