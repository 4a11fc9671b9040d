// Faults the fuzzers found in the game's commands, kept as the inputs that
// showed them.

#include "commands/command_world.h"

namespace quel::testing {
namespace {

using T = Token;

class FuzzRegression : public CommandWorld {
 protected:
  void redirecting(int index, int next_index, const char* next_verb, std::vector<std::int16_t> tokens) {
    add(index, "ANY", "ANY", "ANY", std::move(tokens));
    add_target(next_index, next_verb, "OBJECT", "NOUN");
  }
};

// Found with GIVE PARROT TO PARROT in the fuzzers' world: a command that
// swaps the noun and the object of GIVE and redirects to GIVE again matches
// its own new sentence, and the scan went round for ever. A circle of
// redirections now ends the scan; the sentence goes on to the built-in verbs.
TEST_F(FuzzRegression, RedirectionsInACircleEndTheScan) {
  constexpr int give = 56, offer = 57;
  struct Case {
    const char* what;
    bool two_commands;
  };
  const Case cases[] = {{"a command redirected to itself", false}, {"two commands redirecting to each other", true}};
  for (const Case& c : cases) {
    clear_commands();
    g.variables.fill(0);
    const std::vector<std::int16_t> counted = {tk(T::NOUN_IS_CREATURE), tk(T::OBJECT_IS_CREATURE),
                                               tk(T::ADD_TO_VARIABLE), 1, 1, tk(T::REDIRECT)};
    if (c.two_commands) {
      redirecting(give, offer, "DUMMY_VERB2", counted);
      redirecting(offer, give, "DUMMY_VERB1", counted);
    } else {
      redirecting(give, give, "DUMMY_VERB1", counted);
    }
    sentence("DUMMY_VERB1", "DOG", "GUARD", dog, guard);
    execute();
    EXPECT_GT(g.variables[1], 1) << c.what << ": the redirections were followed";
    EXPECT_LE(g.variables[1], 2 * max_commands) << c.what;
    EXPECT_TRUE(g.sentence_pending) << c.what;
  }
}

}  // namespace
}  // namespace quel::testing
