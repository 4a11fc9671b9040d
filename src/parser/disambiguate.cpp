#include "parser/disambiguate.h"

#include <algorithm>
#include <string>

#include "base/text_utils.h"
#include "game/game.h"
#include "game/line_input.h"
#include "parser/vocabulary.h"
#include "world/queries.h"

namespace quel {

namespace {

constexpr int stored_candidates = 5;

// The nouns in number order, then the creatures: the next one after
// `after` (0 to begin), or 0 when there is none.
int next_thing(const GameState& g, int after) {
  int n = std::max(after + 1, static_cast<int>(location::first_noun));
  if (n < location::first_creature && n <= last_noun_in_table(g)) return n;
  n = std::max(n, static_cast<int>(location::first_creature));
  return n <= last_creature_in_table(g) ? n : 0;
}

void add_candidate(GameState& g, int object) {
  ++g.candidate_count;
  if (g.candidate_count > stored_candidates) return;
  auto& entry = g.candidates[static_cast<std::size_t>(g.candidate_count - 1)];
  entry.number = static_cast<std::int16_t>(object);
  entry.adjective = thing_adjective(g, object);
  entry.name = thing_name(g, object);
}

// Several things answer to the word and the adjective chose none: the
// present ones are the candidates, and the last of them is the guess.
std::int16_t collect_candidates(GameState& g, const Word& word, int first) {
  g.candidate_count = 0;
  if (is_present(g, first)) add_candidate(g, first);
  int result = first;
  for (int n = next_thing(g, first); n != 0; n = next_thing(g, n)) {
    if (!thing_answers_to(g, n, word) || !is_present(g, n)) continue;
    add_candidate(g, n);
    result = n;
  }
  g.ambiguous = g.candidate_count >= 2;
  return static_cast<std::int16_t>(result);
}

int stored_count(const GameState& g) {
  return std::clamp(static_cast<int>(g.candidate_count), 0, stored_candidates);
}

std::string which_question(const GameState& g, const Word& word) {
  std::string question = "Which \"" + word.str() + "\"";
  for (int i = 0; i < stored_count(g); ++i) {
    const auto& entry = g.candidates[static_cast<std::size_t>(i)];
    question += (i == 0 ? ", the " : " or the ") + entry.adjective.str() + " " + entry.name.str();
  }
  return question + "?";
}

// An empty adjective is taken to be in every answer that says anything.
bool answer_names(const Line& answer, const Word& adjective) {
  return adjective.empty() ? !answer.empty() : answer.contains(adjective);
}

}  // namespace

std::int16_t resolve_object(GameState& g, std::string_view word) {
  const Word w = trim_upper_text(word);
  g.ambiguous = false;
  if (w.empty()) return 0;
  if (w == g.noun_word && g.noun_number != 0) return g.noun_number;
  if (w == g.object_word && g.object_number != 0) return g.object_number;

  // Every line's first word and every sentence's words come here: the nouns
  // and then the creatures are run through directly, in number order.
  int hits = 0;
  int first = 0;
  auto chosen_by_adjective = [&](int n, const auto& thing) {
    if (!answers_to(thing, w)) return false;
    ++hits;
    if (first == 0) first = n;
    return thing.adjective == g.adjective_word;
  };
  for (int n = location::first_noun, last = last_noun_in_table(g); n <= last; ++n) {
    if (chosen_by_adjective(n, g.noun(n))) return static_cast<std::int16_t>(n);
  }
  for (int n = location::first_creature, last = last_creature_in_table(g); n <= last; ++n) {
    if (chosen_by_adjective(n, g.creature(n))) return static_cast<std::int16_t>(n);
  }
  if (hits <= 1) return static_cast<std::int16_t>(first);
  return collect_candidates(g, w, first);
}

void disambiguate(Game& game, bool for_object) {
  GameState& g = game.state;
  const Word word = for_object ? g.object_word : g.noun_word;
  std::int16_t& chosen = for_object ? g.object_number : g.noun_number;
  bool answered = false;
  g.ambiguous = false;
  // More than five: too many to list, so the player is asked to say more.
  if (g.candidate_count <= stored_candidates) {
    game.console.out_line(which_question(g, word));
    const Line answer = read_line(game);
    game.console.out_blank_line();
    for (int i = 0; i < stored_count(g); ++i) {
      const auto& entry = g.candidates[static_cast<std::size_t>(i)];
      if (!answer_names(answer, entry.adjective)) continue;
      answered = true;
      chosen = entry.number;
    }
  }
  if (answered) return;
  game.console.out_line("Please repeat your command again and this time try to");
  game.console.out_line("be more specific about which \"" + word.str() + "\" you mean.");
  g.parse_failed = true;
}

}  // namespace quel
