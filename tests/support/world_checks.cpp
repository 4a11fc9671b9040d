/*
 * Compares the contents counts stored in a game state with a recount of the nouns, or overwrites
 * them with that recount. Both ways walk the same map from holder number to a pointer into the
 * state, so a kind of holder added to that map is checked and reset alike. The nouns' locations
 * are taken as the truth; the stored counts are what gets reported or changed.
 */
#include "support/world_checks.h"

#include <cstdint>
#include <map>

namespace quel::testing {
namespace {

// The two special numbers must be tested first: 1 would otherwise read as a room and 1000 as a
// creature.
std::string holder_name(int holder) {
  if (holder == location::carried) return "hands";
  if (holder == location::worn) return "body";
  if (holder < location::first_noun) return "room " + std::to_string(holder);
  if (holder < location::first_creature) return "noun " + std::to_string(holder);
  return "creature " + std::to_string(holder);
}

// The stored count of every holder in use, by holder number (read-only
// pointers for a const state, writable ones otherwise).
template <class State>
auto stored_counts(State& g) {
  std::map<int, decltype(&g.carried_count)> counts;
  counts[location::carried] = &g.carried_count;
  counts[location::worn] = &g.worn_count;
  for (int r = location::first_room; r <= g.last_room; ++r) counts[r] = &g.room(r).contents_count;
  for (int n = location::first_noun; n <= g.last_noun; ++n) counts[n] = &g.noun(n).contents_count;
  for (int c = location::first_creature; c <= g.last_creature; ++c)
    counts[c] = &g.creature(c).contents_count;
  return counts;
}

std::map<int, int> counted_contents(const GameState& g) {
  std::map<int, int> counted;
  // Adds to the direct holder alone: a coin in a box in a chest counts 1 for the box and nothing
  // for the chest.
  for (int n = location::first_noun; n <= g.last_noun; ++n) ++counted[g.noun(n).location];
  return counted;
}

}  // namespace

std::string contents_count_differences(const GameState& g) {
  const auto counted = counted_contents(g);
  std::string differences;
  for (const auto& [holder, stored] : stored_counts(g)) {
    const auto found = counted.find(holder);
    // A holder without nouns has no entry in the recount, which stands for 0.
    const int recount = found == counted.end() ? 0 : found->second;
    if (*stored != recount) {
      differences += holder_name(holder) + ": stored " + std::to_string(*stored) + ", counted " +
                     std::to_string(recount) + "\n";
    }
  }
  return differences;
}

::testing::AssertionResult contents_counts_match(const GameState& g) {
  const std::string differences = contents_count_differences(g);
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "contents counts out of step:\n" << differences;
}

void recount_contents(GameState& g) {
  const auto counted = counted_contents(g);
  // The map is a temporary, but its pointers lead into g, so the counts written here stay.
  for (auto& [holder, stored] : stored_counts(g)) {
    const auto found = counted.find(holder);
    *stored = static_cast<std::int16_t>(found == counted.end() ? 0 : found->second);
  }
}

}  // namespace quel::testing
