#pragma once

// Hands one sentence straight to a built-in verb's handler, with the words
// and object numbers set as the parser leaves them, and gives back what
// was written. Also a description file written for a test.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "support/temp_dir.h"
#include "verbs/verb_world.h"

namespace quel::testing {

using Handler = std::function<void(Game&, const GameState&)>;

inline std::string run_sentence(VerbWorld& w, const Handler& handler, std::string_view verb,
                                std::string_view noun = "", std::string_view preposition = "",
                                std::string_view object = "", std::string_view typed_verb = "") {
  GameState& g = w.state;
  g.verb = verb;
  g.typed_verb = lower_case_text(typed_verb.empty() ? verb : typed_verb);
  g.noun_word = noun;
  g.preposition = preposition;
  g.object_word = object;
  g.adjective_word = "";
  g.noun_number = 0;
  g.object_number = 0;
  g.noun_number = resolve_object(g, noun);
  g.object_number = resolve_object(g, object);
  g.parse_failed = false;
  w.take_output();
  handler(w.game, g);
  return w.take_output();
}

// Writes the lines as a description file (record 0 unused, the lines from
// record 1 on) and opens it for the game.
inline void open_descriptions(Game& game, const TempDir& dir,
                              const std::vector<std::string>& lines) {
  std::string records(description_record_size, '\0');
  for (const std::string& line : lines) {
    std::string record(description_record_size, '\0');
    record[0] = static_cast<char>(line.size());
    line.copy(record.data() + 1, line.size());
    records += record;
  }
  dir.write("GAME.D$$", records);
  game.descriptions.open(dir / "GAME.D$$");
}

}  // namespace quel::testing
