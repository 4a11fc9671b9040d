#pragma once

// The game's own verbs in a test world: a dummy verb given a word of its
// own, with one command under it for any noun and object.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "parser/vocabulary.h"
#include "world/tokens.h"
#include "writer/game_writer.h"

namespace quel::testing {

inline std::int16_t token(Token t) { return static_cast<std::int16_t>(t); }

inline void add_own_verb(authoring::World& world, const char* verb, const char* word, std::vector<std::int16_t> tokens) {
  const int number = verb_number_of(verb);
  world.state.verb_synonyms[static_cast<std::size_t>(number)] = std::string(" ") + word + " ";
  world.command(number, verb, "ANY", "ANY", std::move(tokens));
}

}  // namespace quel::testing
