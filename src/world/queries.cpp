#include "world/queries.h"

#include "base/text_utils.h"

namespace quel {

std::int16_t direct_location(const GameState& g, int object) {
  if (g.is_noun(object)) return g.noun(object).location;
  if (g.is_creature(object)) return g.creature(object).location;
  return 0;
}

std::int16_t visible_location(const GameState& g, int object) {
  // A chain longer than the number of nouns can only be a cycle, which a
  // consistent game cannot hold; stop there rather than climb for ever.
  for (int steps = 0; steps <= 100; ++steps) {
    if (object == 0) return 0;
    const std::int16_t loc = direct_location(g, object);
    if (loc != location::worn && g.is_noun(loc) && g.noun(loc).is_open) {
      object = loc;
      continue;
    }
    return loc;
  }
  return 0;
}

bool is_present(const GameState& g, int object) {
  const std::int16_t loc = visible_location(g, object);
  return loc == location::carried || loc == location::worn || loc == g.current_room;
}

std::int16_t top_location(const GameState& g, int object) {
  // Each step climbs one holder; more steps than there are nouns and
  // creatures can only go round a ring.
  for (int steps = 0; steps <= 200; ++steps) {
    if (object < location::first_noun || object == location::worn) return static_cast<std::int16_t>(object);
    // Climb out of closed containers and creatures too.
    object = direct_location(g, object);
  }
  return 0;
}

namespace {
template <class Field>
std::int16_t carried_sum(const GameState& g, Field field) {
  int total = 0;
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    if (top_location(g, n) == location::carried) total += g.noun(n).*field;
  }
  return wrap16(total);
}
}  // namespace

std::int16_t carried_weight(const GameState& g) { return carried_sum(g, &Noun::weight); }
std::int16_t carried_size(const GameState& g) { return carried_sum(g, &Noun::size); }

void adjust_contents_count(GameState& g, int loc, int delta) {
  std::int16_t* count = nullptr;
  if (loc == location::worn) count = &g.worn_count;
  else if (loc == location::carried) count = &g.carried_count;
  else if (g.is_room(loc)) count = &g.room(loc).contents_count;
  else if (g.is_noun(loc)) count = &g.noun(loc).contents_count;
  else if (g.is_creature(loc)) count = &g.creature(loc).contents_count;
  if (count) *count = wrap16(*count + delta);
}

bool lies_within(const GameState& g, int thing, int holder) {
  // A chain longer than the nouns and creatures of a game can only be a
  // ring, which a damaged game file may hold: it ends there.
  for (int steps = 0; steps <= location::last_possible_creature; ++steps) {
    if (thing == holder) return true;
    if (!g.is_noun(thing) && !g.is_creature(thing)) return false;
    thing = direct_location(g, thing);
  }
  return false;
}

bool would_hold_itself(const GameState& g, int object, int destination) {
  return lies_within(g, destination, object);
}

bool move_thing(GameState& g, int object, int destination) {
  const std::int16_t to = wrap16(destination);
  if (would_hold_itself(g, object, to)) return false;
  if (g.is_creature(object)) {
    g.creature(object).location = to;
    return true;
  }
  if (!g.is_noun(object)) return false;
  Noun& noun = g.noun(object);
  adjust_contents_count(g, noun.location, -1);
  noun.location = to;
  adjust_contents_count(g, to, +1);
  return true;
}

Word adjective_of(const GameState& g, int object) {
  Word adjective;
  if (g.is_noun(object)) adjective = g.noun(object).adjective;
  else if (g.is_creature(object)) adjective = g.creature(object).adjective;
  if (adjective == " ") return {};
  return lower_case(adjective);
}

}  // namespace quel
