/*
 * Runs complete sentences through w.say and compares the reply text, and where a verb changes the
 * game, the state left behind. The fixture puts a lamp in the player's hands and a closable box on
 * the floor of room 2. Tests that need other output, such as the printer's copy or the answer to a
 * question, arrange it before the sentence is said.
 */
#include "verbs/dispatcher.h"

#include <gtest/gtest.h>

#include "progress/score.h"
#include "verbs/other_verbs.h"
#include "verbs/verb_world.h"

namespace quel::testing {
namespace {

class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    w.room(2, "Hall");
    w.room(3, "Attic");
    w.noun(200, "LAMP", 1);
    w.noun(201, "BOX", 2).closable = true;
  }
  VerbWorld w;
};

// A missing noun gets the same reply whether or not the verb has behaviour of its own, as SHOW,
// GET and OPEN show. An empty verb gives no reply at all, even with a noun beside it.
TEST_F(Dispatcher, VerbsWithoutBuiltInBehaviourAndMissingNouns) {
  const struct {
    const char* verb;
    const char* noun;
    const char* reply;
  } cases[] = {
      {"SHOW", "", "You need to specify a noun!\n"},
      {"SHOW", "LAMP", "Sorry, you can't do that....\n"},
      {"LIST", "BOX", "Sorry, you can't do that....\n"},
      {"DUMMY_VERB7", "LAMP", "Sorry, you can't do that....\n"},
      {"DUMMY_VERB7", "", "You need to specify a noun!\n"},
      {"ANY", "LAMP", "Sorry, you can't do that....\n"},
      {"GET", "", "You need to specify a noun!\n"},
      {"OPEN", "", "You need to specify a noun!\n"},
      {"", "LAMP", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(w.say(c.verb, c.noun), c.reply) << c.verb << " " << c.noun;
}

TEST_F(Dispatcher, ScoreAndExitsAnswerToTheirWordPairs) {
  // The expected texts come from calling the two functions directly, so old output has to be
  // emptied first or it would end up in score.
  w.take_output();
  show_final_score(w.game);
  const std::string score = w.take_output();
  list_exits(w.game);
  const std::string exits = w.take_output();
  EXPECT_EQ(w.say("SCORE"), score);
  EXPECT_EQ(w.say("SHOW", "SCORE"), score);
  EXPECT_EQ(w.say("LIST_EXITS"), exits);
  EXPECT_EQ(w.say("SHOW", "EXITS"), exits);
  EXPECT_EQ(w.say("LIST", "EXITS"), exits);
  EXPECT_NE(w.say("LIST", "SCORE"), score);
}

TEST_F(Dispatcher, SettingsAndLookChangeStateQuietly) {
  // Set beforehand so that the clearing done by LOOK can be seen.
  w.state.room(2).visited = true;
  EXPECT_EQ(w.say("LOOK"), "");
  EXPECT_FALSE(w.state.room(2).visited);
  EXPECT_EQ(w.say("BRIEF"), "");
  EXPECT_FALSE(w.state.verbose);
  EXPECT_EQ(w.say("VERBOSE"), "");
  EXPECT_TRUE(w.state.verbose);
}

TEST_F(Dispatcher, RemoveOfOneThingDropsIt) {
  // The lamp is in the hands, not worn, yet REMOVE still puts it down in room 2. The double space
  // is where an adjective would stand.
  EXPECT_EQ(w.say("REMOVE", "LAMP"), "You remove the  lamp.\n");
  EXPECT_EQ(w.state.noun(200).location, 2);
  EXPECT_TRUE(contents_counts_match(w.state));
  EXPECT_EQ(w.say("INVENTORY"), "You aren't carrying anything.\n");
}

TEST_F(Dispatcher, AnAbsentDoorAsToolIsUselessAndNotPrinted) {
  w.game.console.set_scripting(true);
  w.printer.printed.clear();
  EXPECT_EQ(w.say("UNLOCK", "BOX", "WITH", "DOOR"),
            "To unlock the box with the door suddenly seems rather useless,\n"
            "so you decide not to after all.\n");
  EXPECT_EQ(w.say("PUT", "LAMP", "IN", "DOORS"),
            "To put the lamp in the doors suddenly seems rather useless,\n"
            "so you decide not to after all.\n");
  EXPECT_EQ(w.printer.printed, "");
  // Proves the empty printer text above is a property of that reply and not of a printer that
  // receives nothing.
  w.say("SHOW", "LAMP");  // while ordinary replies do reach the printer
  EXPECT_NE(w.printer.printed.find("Sorry, you can't do that...."), std::string::npos);
  w.game.console.set_scripting(false);

  w.noun(202, "DOOR", 2);  // a door noun at hand is an ordinary object
  EXPECT_EQ(w.say("UNLOCK", "BOX", "WITH", "DOOR"), "You aren't carrying the door!\n");
}

TEST_F(Dispatcher, ExaminingInTheDarkDependsOnTheKindOfDarkness) {
  w.state.room(2).light = 1;
  EXPECT_EQ(w.say("EXAMINE", "BOX"),
            "It is pitch black.  You can examine nothing, not even your hands.\n");
  w.state.room(2).light = 250;  // lit only by a noun that is not here
  EXPECT_EQ(w.say("EXAMINE", "BOX"), "For some reason, you can't see or examine anything here.\n");
  w.state.room(2).light = 0;
  EXPECT_EQ(w.say("EXAMINE", "ALL"), "Not everything at once! Pick one thing at a time!\n");
}

TEST_F(Dispatcher, QuitAsksFirstAndKeepsTheAnswerForTheSentence) {
  // The answer has to be waiting before the sentence is said, because QUIT reads it while it runs.
  w.type("N\n");
  EXPECT_NE(w.say("QUIT").find("Are you sure you want to quit now? (y/n) "), std::string::npos);
  EXPECT_TRUE(w.state.quit_declined);
  w.type("Y\n");
  EXPECT_NE(w.say("QUIT").find("OK - quitting game."), std::string::npos);
  EXPECT_FALSE(w.state.quit_declined);
}

}  // namespace
}  // namespace quel::testing
