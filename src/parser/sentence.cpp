#include "parser/sentence.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

WordList tokenise(Game& game, std::string_view text) {
  return {};
}

void delete_word(WordList& words, int position) {}

Word extract_adjective(const GameState& g, WordList& words, int position) {
  return {};
}

void find_preposition_and_object(Game& game, std::string_view text, Word& preposition, Word& object) {}

void analyse_sentence(Game& game) {}

void check_presence(Game& game, const Word& noun_word, const Word& object_word) {}

}  // namespace quel
