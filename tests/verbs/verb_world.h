#pragma once

// A small world built directly in a game's state for the tests of the
// built-in verbs, and a way to hand it one sentence as the parser would.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_utils.h"
#include "parser/disambiguate.h"
#include "parser/vocabulary.h"
#include "support/test_game.h"
#include "support/world_checks.h"
#include "verbs/dispatcher.h"
#include "world/game_state.h"

namespace quel::testing {

struct VerbWorld : TestGame {
  VerbWorld() {
    state.current_room = 2;
  }

  Room& room(int number, std::string_view name = "Room") {
    state.last_room = static_cast<std::int16_t>(std::max<int>(state.last_room, number));
    state.room(number).name = name;
    return state.room(number);
  }

  Noun& noun(int number, std::string_view name, int location, std::string_view adjective = " ") {
    state.last_noun = static_cast<std::int16_t>(std::max<int>(state.last_noun, number));
    Noun& n = state.noun(number);
    n.name = name;
    n.adjective = adjective;
    n.short_description = "A " + lower_case_text(name) + ".";
    n.position = "none";
    n.location = static_cast<std::int16_t>(location);
    n.movable = true;
    recount_contents(state);
    return n;
  }

  Creature& creature(int number, std::string_view name, int location) {
    state.last_creature = static_cast<std::int16_t>(std::max<int>(state.last_creature, number));
    Creature& c = state.creature(number);
    c.name = name;
    c.short_description = "A " + lower_case_text(name) + " is here.";
    c.location = static_cast<std::int16_t>(location);
    return c;
  }

  // One sentence as the parser leaves it: canonical words, the typed verb,
  // the resolved numbers; then the built-in verb. Returns what was written.
  std::string say(std::string_view verb, std::string_view noun = "",
                  std::string_view preposition = "", std::string_view object = "",
                  std::string_view typed_verb = "") {
    GameState& g = state;
    g.verb = verb;
    g.typed_verb = lower_case_text(typed_verb.empty() ? verb : typed_verb);
    g.noun_word = noun;
    g.preposition = preposition;
    g.object_word = object;
    g.noun_number = 0;
    g.object_number = 0;
    g.adjective_word = "";
    g.noun_number = resolve_object(g, noun);
    g.object_number = resolve_object(g, object);
    g.parse_failed = false;
    take_output();
    dispatch_verb(game, g.verb, g.noun_word, g.preposition, g.object_word);
    return take_output();
  }
};

}  // namespace quel::testing
