/*
 * Finds the closed chains of nouns and creatures that lie in one another, by following each
 * thing's location until the walk leaves the things or meets one seen before, and words such a
 * chain for a message.
 */
#include "pack/location_rings.h"

#include <algorithm>
#include <array>

namespace quel::authoring {
namespace {

bool is_thing(const GameState& g, int n) { return g.is_noun(n) || g.is_creature(n); }

int location_of(const GameState& g, int thing) {
  return g.is_noun(thing) ? g.noun(thing).location : g.creature(thing).location;
}

}  // namespace

std::vector<std::vector<int>> location_rings(const GameState& g) {
  enum class Seen { not_yet, on_this_walk, done };
  std::array<Seen, 400> seen{};
  std::vector<std::vector<int>> rings;
  for (int start = location::first_noun; start <= location::last_possible_creature; ++start) {
    std::vector<int> walk;
    int at = start;
    while (is_thing(g, at) && seen[static_cast<std::size_t>(at)] == Seen::not_yet) {
      seen[static_cast<std::size_t>(at)] = Seen::on_this_walk;
      walk.push_back(at);
      at = location_of(g, at);
    }
    // Coming back to a thing of this same walk closes a ring; a thing already done belongs to an
    // earlier walk. The walk 200, 205, 203 that returns to 205 gives 205, 203, turned to 203, 205,
    // and leaves out 200, which merely leads into the ring.
    if (is_thing(g, at) && seen[static_cast<std::size_t>(at)] == Seen::on_this_walk) {
      std::vector<int> ring(std::find(walk.begin(), walk.end(), at), walk.end());
      std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end()), ring.end());
      rings.push_back(std::move(ring));
    }
    for (int thing : walk) seen[static_cast<std::size_t>(thing)] = Seen::done;
  }
  std::sort(rings.begin(), rings.end());
  return rings;
}

std::string ring_text(const std::vector<int>& ring, const std::function<std::string(int)>& name) {
  std::string text = name(ring[0]) + " lies in ";
  if (ring.size() == 1) return text + "itself";
  for (std::size_t i = 1; i <= ring.size(); ++i) text += (i > 1 ? ", which lies in " : "") + name(ring[i % ring.size()]);
  return text;
}

}  // namespace quel::authoring
