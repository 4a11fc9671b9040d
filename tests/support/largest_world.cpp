/*
 * Builds a game at its full size from a seeded stream of random values. Filler is the visitor that
 * visit_fields hands each field of a record to, and it picks the kind of value by the field's
 * type. All draws come from one generator, so the order of the calls decides every value: a field
 * or text added in the middle changes all that follow it for the same seed.
 */
#include "support/largest_world.h"

#include <random>

#include "formats/record_layout.h"

namespace quel::testing {

using authoring::World;

namespace {

// Values that differ from field to field and record to record: negative
// numbers, both truth values, texts of every length up to the full one.
class Filler {
 public:
  // The same seed repeats the same values, as long as the standard library is the same:
  // uniform_int_distribution may differ between libraries.
  explicit Filler(unsigned seed) : random_(seed) {}
  void operator()(std::size_t, std::int16_t& value) {
    value = static_cast<std::int16_t>(std::uniform_int_distribution<int>(-32768, 32767)(random_));
  }
  void operator()(std::size_t, bool& value) { value = random_() % 2 == 1; }
  void operator()(std::size_t, std::uint8_t& value) { value = static_cast<std::uint8_t>(random_() % 3); }
  template <std::size_t N>
  void operator()(std::size_t, FixedString<N>& value) {
    // Half of the texts are exactly N long, to reach the limit often; the others take any length
    // from 0 to N.
    value = text(random_() % 2 == 0 ? N : random_() % (N + 1));
  }
  std::string text(std::size_t length) {
    std::string s;
    // The 95 characters from the space (32) to the tilde (126), so these texts are printable.
    for (std::size_t i = 0; i < length; ++i) s += static_cast<char>(' ' + random_() % 95);
    return s;
  }
  // Gives 0 to n - 1; n must be above zero, since it is a divisor.
  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

 private:
  std::mt19937 random_;
};

}  // namespace

// A const at namespace scope is normally private to its source file; the extern declarations in
// the header make these two lists visible to the tests.
const std::vector<std::string> room_kinds = {"ROOM_DESCR", "HELP", "SPECIAL"};
const std::vector<std::string> noun_kinds = {"NOUN_DESCR", "PUSH_DESCR", "PULL_DESCR",
                                             "TEXT",       "TURN_DESCR", "PLAY_DESCR"};

// The largest game there can be, every field filled.
World largest_world(unsigned seed) {
  World w;
  Filler fill(seed);
  GameState& g = w.state;
  // Fixed, not random: these limits must agree with the loops below, which fill rooms 2 to 199,
  // nouns 200 to 299 and creatures 300 to 399.
  g.last_room = 199;
  g.last_noun = 299;
  g.last_creature = 399;
  g.command_count = 400;
  g.has_custom_commands = true;
  for (std::int16_t* setting : {&g.start_room, &g.treasure_room, &g.resurrection_room, &g.max_lives, &g.max_score,
                                &g.carried_count, &g.worn_count}) {
    fill(0, *setting);
  }
  for (int r = 2; r <= 199; ++r) visit_fields(g.rooms[r], fill);
  for (int n = 200; n <= 299; ++n) visit_fields(g.nouns[n], fill);
  for (int c = 300; c <= 399; ++c) visit_fields(g.creatures[c], fill);
  for (int i = 1; i <= 400; ++i) visit_fields(g.commands[i], fill);
  for (int i = 1; i <= question_count; ++i) {
    fill(0, g.questions[i]);
    fill(0, g.answers[i]);
  }
  for (auto& synonyms : g.verb_synonyms) fill(0, synonyms);
  for (std::size_t v = 0; v < index_count; ++v) {
    fill(0, g.verb_first_command[v]);
    fill(0, g.verb_last_command[v]);
  }
  // Texts of 0 to 3 lines, with every byte value, for every reference.
  auto add_text = [&](const std::string& kind, int number) {
    std::vector<std::string> lines(static_cast<std::size_t>(fill.below(4)));
    for (auto& line : lines) {
      line = fill.text(static_cast<std::size_t>(fill.below(81)));
      // Only the first character takes any byte, including zero and line ends; the rest of the
      // line stays printable.
      if (!line.empty()) line[0] = static_cast<char>(fill.below(256));
    }
    w.text(kind, number, lines);
  };
  for (int r = 2; r <= 199; ++r) {
    for (const auto& kind : room_kinds) add_text(kind, r);
  }
  for (int n = 200; n <= 299; ++n) {
    for (const auto& kind : noun_kinds) add_text(kind, n);
  }
  for (int c = 300; c <= 399; ++c) add_text("CREATURE_DESCR", c);
  for (int m = 1; m <= message_count; ++m) add_text("MESSAGE", m);
  add_text("INTRO", 0);
  return w;
}


}  // namespace quel::testing
