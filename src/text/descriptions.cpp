#include "text/descriptions.h"

#include <array>
#include <optional>

#include "base/text_utils.h"
#include "game/game.h"
#include "parser/disambiguate.h"
#include "world/queries.h"

namespace quel {
namespace {

// Open containers nest no deeper than there are nouns; a deeper listing can
// only be two boxes inside each other, which no consistent game holds.
constexpr int deepest_listing = 100;

void print_fallback(Game& game, int number) {
  const GameState& g = game.state;
  if (g.is_noun(number)) return game.console.out_line(g.noun(number).short_description);
  if (g.is_creature(number)) return game.console.out_line(g.creature(number).short_description);
  game.console.out_line("Sorry, I can't describe that.");
}

// The number of a well-formed marker at `at` (one or two digits and a
// closing "#"), and how many digits it has.
struct MarkerNumber {
  int value;
  std::size_t digits;
};

std::optional<MarkerNumber> marker_number(std::string_view text, std::size_t at) {
  auto is_digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  std::size_t digits = 0;
  int value = 0;
  while (digits < 2 && is_digit(at + digits)) value = value * 10 + (text[at + digits++] - '0');
  if (digits == 0 || at + digits >= text.size() || text[at + digits] != '#') return std::nullopt;
  return MarkerNumber{value, digits};
}

// Replaces "#VAR7#" (or "#CTR7#") markers by the values of the table. Every
// "#VAR#" in the line takes the value of the marker just read, as the game
// texts expect. A marker that is not well formed leaves it and the rest of
// the line as they are: the author sees at once which marker is wrong.
Line substitute_numbers(const Line& line, std::string_view marker,
                        const std::array<std::int16_t, counter_count>& values) {
  std::string text = line.str();
  const std::string closed = std::string(marker) + "#";
  for (std::size_t at; (at = text.find(marker)) != std::string::npos;) {
    const std::size_t after = at + marker.size();
    const auto number = marker_number(text, after);
    if (!number) break;
    text.erase(after, number->digits);
    // A number beyond the table names no value: the marker vanishes.
    const std::string value = number->value < counter_count
                                  ? number_text(values[static_cast<std::size_t>(number->value)])
                                  : std::string();
    text = replace_all(closed, value, text, false).str();
  }
  return Line(text);
}

Line substitute_words(GameState& g, Line line) {
  if (!line.contains("$")) return line;
  const Word adjective = adjective_of(g, resolve_object(g, g.noun_word));
  line = replace_all("$ADJECTIVE$", adjective, line, true);
  line = replace_all("$PREPOSITION$", g.preposition, line, true);
  line = replace_all("$NOUN$", g.noun_word, line, true);
  line = replace_all("$VERB$", g.typed_verb, line, true);
  line = replace_all("$OBJECT$", g.object_word, line, true);
  return replace_all("$NAME$", g.name_word, line, false);
}

}  // namespace

void print_description(Game& game, TextKind kind, int number) {
  GameState& g = game.state;
  const DescriptionRef text = g.text(kind, number);
  if (!text.exists()) {
    print_fallback(game, number);
  } else {
    game.descriptions.read_records(text.first, text.count,
                                   [&](const Line& line) { game.console.page_line(substitute_line(g, line)); });
  }
  if (g.is_noun(number) && g.noun(number).is_open) list_contents(game, number, 2);
}

Line substitute_line(GameState& g, const Line& line) {
  Line result = substitute_numbers(line, "#VAR", g.variables);
  result = substitute_numbers(result, "#CTR", g.counters);
  return substitute_words(g, result);
}

void list_contents(Game& game, int container, int depth) {
  const GameState& g = game.state;
  if (contents_count_of(g, container) < 1 || depth > deepest_listing) return;
  for (int i = location::first_noun; i <= g.last_noun; ++i) {
    const Noun& noun = g.noun(i);
    if (noun.location != container) continue;
    std::string text(static_cast<std::size_t>(2 * depth), ' ');
    text += noun.short_description.view();
    if (depth == 1 && noun.position != "none") text += " (" + noun.position + ")";
    if (depth > 1) text += " (in the " + container_name(g, container) + ")";
    text += " ";
    game.console.page_line(text);
    if (noun.is_open) list_contents(game, i, depth + 1);
  }
}

std::int16_t contents_count_of(const GameState& g, int location) {
  if (location == location::carried) return g.carried_count;
  if (location == location::worn) return g.worn_count;
  if (g.is_room(location)) return g.room(location).contents_count;
  if (g.is_noun(location)) return g.noun(location).contents_count;
  if (g.is_creature(location)) return g.creature(location).contents_count;
  return 0;
}

Word container_name(const GameState& g, int location) {
  Word name;
  if (g.is_room(location)) name = g.room(location).name;
  else if (g.is_noun(location)) name = g.noun(location).name;
  else if (g.is_creature(location)) name = g.creature(location).name;
  return lower_case(name);
}

}  // namespace quel
