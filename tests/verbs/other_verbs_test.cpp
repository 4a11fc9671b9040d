/*
 * Calls the handlers for handling, lighting, eating, reading and talking directly, without the
 * dispatcher, by way of run_sentence. That helper sets the words and object numbers in the game
 * state, empties the output, runs the handler and returns what it wrote. Handlers get some words
 * as arguments and can read the rest from the state. The fixture's say adds a check of the
 * contents counts after each sentence. The listing of exits and the room's help take no words and
 * are called as they are.
 */
#include "verbs/other_verbs.h"

#include <gtest/gtest.h>

#include "verbs/handler_calls.h"

namespace quel::testing {
namespace {

// Each handler with the words it is handed by the dispatcher.
const Handler turning = [](Game& game, const GameState& g) {
  // The preposition matters to turning, since ON and OFF decide what happens to a light.
  turn_noun(game, g.noun_word, g.preposition, g.object_word);
};
const Handler pushing = [](Game& game, const GameState& g) {
  push_noun(game, g.noun_word, g.preposition, g.object_word);
};
const Handler pulling = [](Game& game, const GameState& g) {
  pull_noun(game, g.noun_word, g.preposition, g.object_word);
};
const Handler playing = [](Game& game, const GameState& g) { play_noun(game, g.noun_word); };
const Handler changing = [](Game& game, const GameState& g) {
  // The noun word is the one word passed, so an object named after WITH has to be found through
  // the game state.
  change_locations(game, g.noun_word);
};
const Handler lighting = [](Game& game, const GameState& g) { light_noun(game, g.noun_word); };
const Handler extinguishing = [](Game& game, const GameState& g) {
  extinguish_noun(game, g.noun_word);
};
const Handler eating = [](Game& game, const GameState& g) { eat_noun(game, g.noun_word); };
const Handler drinking = [](Game& game, const GameState& g) { drink_noun(game, g.noun_word); };
const Handler reading = [](Game& game, const GameState& g) { read_noun(game, g.noun_word); };
const Handler telling = [](Game& game, const GameState& g) {
  // The preposition is not passed on, so the handler sees whom to address and the subject, but not
  // ABOUT.
  talk_to(game, g.noun_word, g.object_word);
};
const Handler asking = [](Game& game, const GameState& g) {
  ask_about(game, g.noun_word, g.object_word);
};

class OtherVerbs : public ::testing::Test {
 protected:
  void SetUp() override {
    w.room(2, "Hall");
    w.room(3, "Vault");
  }
  // The optional typed word is for replies that echo the player's own verb. When it is left empty,
  // run_sentence uses the verb itself.
  std::string say(const Handler& handler, std::string_view verb, std::string_view noun,
                  std::string_view preposition = "", std::string_view object = "",
                  std::string_view typed = "") {
    const std::string reply = run_sentence(w, handler, verb, noun, preposition, object, typed);
    // Runs after every sentence, so a test that writes a location directly must call
    // recount_contents before its next say.
    EXPECT_TRUE(contents_counts_match(w.state)) << verb << " " << noun;
    return reply;
  }
  VerbWorld w;
};

// The flag changes the reply for TURN, PUSH and PULL. PLAY and CHANGE_LOCATIONS answer the same
// either way, which is why their two texts are equal.
TEST_F(OtherVerbs, HandlingVerbsAnswerByTheNounsFlag) {
  Noun& dial = w.noun(200, "DIAL", 2);
  w.noun(201, "STONE", 3);
  const struct {
    const Handler* handler;
    const char* verb;
    const char *with_flag, *without_flag;
  } cases[] = {
      {&turning, "TURN", "Turning the dial doesn't seem to accomplish anything.\n",
       "You can't seem to turn the dial.\n"},
      {&pushing, "PUSH", "The dial cleverly ignores your touch.\n",
       "The dial cleverly resists your touch.\n"},
      {&pulling, "PULL", "Pulling the dial doesn't seem to affect it any.\n",
       "Pulling on the dial doesn't seem to work.\n"},
      {&playing, "PLAY", "You play with the dial for a while. Nothing significant happens.\n",
       "You play with the dial for a while. Nothing significant happens.\n"},
      {&changing, "CHANGE_LOCATIONS",
       "You move the dial for a while. Nothing significant happens.\n",
       "You move the dial for a while. Nothing significant happens.\n"},
  };
  for (const auto& c : cases) {
    for (bool flag : {true, false}) {
      dial.turnable = dial.pushable = dial.pullable = dial.playable = flag;
      // CHANGE_LOCATIONS repeats the typed word, so "move" gives "You move the dial". The other
      // verbs in the table use fixed wording.
      EXPECT_EQ(say(*c.handler, c.verb, "DIAL", "", "", "move"),
                flag ? c.with_flag : c.without_flag)
          << c.verb << " " << flag;
    }
    EXPECT_EQ(say(*c.handler, c.verb, "STONE"), "I see no stone here.\n") << c.verb;
    EXPECT_EQ(say(*c.handler, c.verb, "ALL"), "Not everything at once - one at a time!\n");
  }
  // ALL is refused as the object too, even when the noun itself is fine.
  EXPECT_EQ(say(pushing, "PUSH", "DIAL", "WITH", "ALL"),
            "Not everything at once - one at a time!\n");
}

// Hostility is varied for PUSH, where it selects the reply. The hound keeps the default gender and
// is treated as an animal, "it", while the guard with gender 1 is treated as a person, "her".
TEST_F(OtherVerbs, HandlingVerbsOnCreatures) {
  Creature& hound = w.creature(300, "HOUND", 2);
  Creature& guard = w.creature(301, "GUARD", 2);
  guard.gender = 1;
  const struct {
    const Handler* handler;
    const char *verb, *creature;
    bool hostile;
    const char* reply;
  } cases[] = {
      {&turning, "TURN", "HOUND", false, "I don't know how to turn the hound\n"},
      {&pulling, "PULL", "HOUND", false, "Pulling the hound doesn't seem possible.\n"},
      {&playing, "PLAY", "HOUND", false, "Playing with the hound doesn't make much sense!\n"},
      {&changing, "CHANGE_LOCATIONS", "HOUND", false,
       "To \"shift\" the hound doesn't make much sense!\n"},
      {&pushing, "PUSH", "HOUND", true,
       "The hound growls and snaps at your hand as you reach toward it.\n"},
      {&pushing, "PUSH", "HOUND", false,
       "The hound makes a pleasant sound as you pat it gently on the head.\n"},
      {&pushing, "PUSH", "GUARD", true,
       "The guard scowls and pushes your hand away as you reach toward her.\n"},
      {&pushing, "PUSH", "GUARD", false, "The guard smiles as your hand touches her.\n"},
  };
  for (const auto& c : cases) {
    hound.is_hostile = guard.is_hostile = c.hostile;
    EXPECT_EQ(say(*c.handler, c.verb, c.creature, "", "", "shift"), c.reply)
        << c.verb << " " << c.creature << " " << c.hostile;
  }
}

// Handling the room's special_key noun moves the player only if the noun has the flag for that
// verb and is not worn. The steps remove one obstacle at a time: not pushable, then worn, then
// lying in the room.
TEST_F(OtherVerbs, TheRoomsKeyNounLeadsToItsSpecialDestination) {
  Noun& button = w.noun(200, "BUTTON", 2);
  button.movable = false;
  w.state.room(2).special_key = 200;
  w.state.room(2).special_destination = 3;

  EXPECT_EQ(say(pushing, "PUSH", "BUTTON"), "The button cleverly resists your touch.\n");
  EXPECT_EQ(w.state.current_room, 2) << "not pushable: no move";

  button.pushable = true;
  button.location = location::worn;
  // The location was changed by hand, and say compares the stored counts after the sentence.
  recount_contents(w.state);
  EXPECT_EQ(say(pushing, "PUSH", "BUTTON"), "The button cleverly ignores your touch.\n");
  EXPECT_EQ(w.state.current_room, 2) << "worn: no move";

  button.location = 2;
  recount_contents(w.state);
  // The button is pushable but not pullable, so PULL gives its plain refusal and the player stays.
  EXPECT_EQ(say(pulling, "PULL", "BUTTON"), "Pulling on the button doesn't seem to work.\n");
  // A successful move gives no reply of its own; the change of room is the result.
  EXPECT_EQ(say(pushing, "PUSH", "BUTTON"), "");
  EXPECT_EQ(w.state.current_room, 3);
  EXPECT_FALSE(w.state.room(3).visited) << "shown in full at the end of the sentence";
}

// XYZZY names nothing, so the wand after WITH is used in its place. It has no handling flag set,
// which would have stopped PUSH, and the move still happens.
TEST_F(OtherVerbs, ChangeLocationsNeedsNoFlagAndTakesTheObjectWhenTheNounNamesNothing) {
  w.noun(200, "WAND", 1);
  w.state.room(2).special_key = 200;
  w.state.room(2).special_destination = 3;
  EXPECT_EQ(say(changing, "CHANGE_LOCATIONS", "XYZZY", "WITH", "WAND"), "");
  EXPECT_EQ(w.state.current_room, 3);
}

TEST_F(OtherVerbs, ALongTextIsFollowedByABlankLine) {
  TempDir dir;
  open_descriptions(w.game, dir, {"The wheel creaks round", "and stops."});
  Noun& wheel = w.noun(200, "WHEEL", 2);
  wheel.turnable = true;
  // The pair is the first record and the number of lines: {1, 2} prints records 1 and 2, the two
  // lines written above.
  w.state.turn_descriptions[200] = {1, 2};
  w.state.push_descriptions[200] = {1, 2};  // there, but the wheel is not pushable
  EXPECT_EQ(say(turning, "TURN", "WHEEL"), "The wheel creaks round\nand stops.\n\n");
  EXPECT_EQ(say(pushing, "PUSH", "WHEEL"), "The wheel cleverly resists your touch.\n");
}

// The steps share one lamp, so each depends on the state left by the step before. LIGHT and
// EXTINGUISH speak of lit and extinguished, TURN of on and off. TURN without a preposition acts as
// OFF, which is why the last step finds the lamp "not even on".
TEST_F(OtherVerbs, LightingAndPuttingOutInTheirOwnWordsAndInTurnWords) {
  Noun& lamp = w.noun(200, "LAMP", 1);
  lamp.is_light = true;
  w.noun(201, "ROCK", 1);
  // The plural noun checks that the reply says "are" instead of "is".
  w.noun(202, "CANDLES", 1).is_light = true;
  w.state.noun(202).is_plural = true;
  const struct {
    const Handler* handler;
    const char *verb, *noun, *preposition, *reply;
    bool on_after;
  } steps[] = {
      {&lighting, "LIGHT", "LAMP", "", "The lamp is now lit!\n", true},
      {&lighting, "LIGHT", "LAMP", "", "The lamp is already lit!\n", true},
      {&extinguishing, "EXTINGUISH", "LAMP", "", "The lamp is now extinguished!\n", false},
      {&extinguishing, "EXTINGUISH", "LAMP", "", "The lamp is not even lit!\n", false},
      {&turning, "TURN", "LAMP", "ON", "The lamp is now on!\n", true},
      {&turning, "TURN", "LAMP", "ON", "The lamp is already on!\n", true},
      {&turning, "TURN", "LAMP", "OFF", "The lamp is now off!\n", false},
      {&turning, "TURN", "LAMP", "", "The lamp is not even on!\n", false},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(say(*s.handler, s.verb, s.noun, s.preposition), s.reply)
        << s.verb << " " << s.noun << " " << s.preposition;
    EXPECT_EQ(lamp.is_on, s.on_after);
  }
  EXPECT_EQ(say(lighting, "LIGHT", "CANDLES"), "The candles are now lit!\n");
  // The rock is in the hands but is not a light, and that alone brings the refusal.
  EXPECT_EQ(say(lighting, "LIGHT", "ROCK"), "Sorry, I don't know how to do that with the rock\n");
}

// Food that is eaten goes to location 0, out of the game. A source that cannot be moved, such as
// the fountain, stays in place and can be used again.
TEST_F(OtherVerbs, EatingAndDrinking) {
  Noun& bread = w.noun(200, "BREAD", 1);
  bread.edible = true;
  Noun& fountain = w.noun(201, "FOUNTAIN", 2);
  fountain.drinkable = true;
  fountain.movable = false;
  w.noun(202, "ROCK", 1);
  w.noun(203, "CAKE", 3).edible = true;
  w.noun(204, "WINE", 3).drinkable = true;

  EXPECT_EQ(say(eating, "EAT", "BREAD"),
            "The bread slides down your throat, and your stomach quickly is full.\n");
  EXPECT_EQ(bread.location, 0);
  // The bread and the rock were carried; with the bread gone, one is left.
  EXPECT_EQ(w.state.carried_count, 1);
  EXPECT_EQ(say(drinking, "DRINK", "FOUNTAIN"),
            "The fountain slides down your throat, and your stomach quickly is full.\n");
  EXPECT_EQ(fountain.location, 2) << "a fixed source stays";

  // The rock is at hand but neither edible nor drinkable. The cake and the wine have the right
  // flag but are in room 3, so their replies are about absence.
  const struct {
    const Handler* handler;
    const char *verb, *noun, *reply;
  } refusals[] = {
      {&eating, "EAT", "ROCK", "Eat the rock?  You must be kidding!\n"},
      {&drinking, "DRINK", "ROCK", "You must be joking about drinking the rock!\n"},
      {&eating, "EAT", "CAKE", "The cake is not here to eat!\n"},
      {&drinking, "DRINK", "WINE", "The wine is not here to drink.\n"},
  };
  for (const auto& r : refusals) EXPECT_EQ(say(*r.handler, r.verb, r.noun), r.reply) << r.noun;
  EXPECT_FALSE(w.state.player_dead);
}

// The usual reply comes first and the poison text after it. The mushroom is used up as well, and
// it could be eaten from the floor without being picked up.
TEST_F(OtherVerbs, APoisonousMealKills) {
  Noun& mushroom = w.noun(200, "MUSHROOM", 2);
  mushroom.edible = mushroom.poisonous = true;
  EXPECT_EQ(say(eating, "EAT", "MUSHROOM"),
            "The mushroom slides down your throat, and your stomach quickly is full.\n"
            "After only a moment, you begin to sense a bitter taste,\n"
            "and your vision blurs. In only seconds, you slip to your\n"
            "knees and your throat closes. You gasp unsuccessfully\n"
            "for air.\n");
  EXPECT_TRUE(w.state.player_dead);
  EXPECT_EQ(mushroom.location, 0);
}

// The two replies are identical because they leave out the adjective, so the text alone cannot
// tell whether one apple was eaten twice. The locations below settle that. The rock is passed over
// without a refusal, and the pie in room 3 is out of reach.
TEST_F(OtherVerbs, EatAllTakesEveryQualifyingNounOnceEvenWhenTwoShareAName) {
  w.noun(200, "APPLE", 1, "RED").edible = true;
  w.noun(201, "APPLE", 2, "GREEN").edible = true;
  w.noun(202, "ROCK", 1);
  w.noun(203, "PIE", 3).edible = true;
  EXPECT_EQ(say(eating, "EAT", "ALL"),
            "The apple slides down your throat, and your stomach quickly is full.\n"
            "The apple slides down your throat, and your stomach quickly is full.\n");
  EXPECT_EQ(w.state.noun(200).location, 0);
  EXPECT_EQ(w.state.noun(201).location, 0);
  EXPECT_EQ(w.state.noun(203).location, 3);
  // With both apples gone, the rock is all that is left at hand, and it does not count as
  // something to eat.
  EXPECT_EQ(say(eating, "EAT", "ALL"), "There's nothing here to eat!\n");
  EXPECT_EQ(say(drinking, "DRINK", "ALL"), "There's nothing here to drink!\n");
}

// A readable noun shows its own text. Anything else is described instead: a noun from its help
// text, a creature from its short description. The pronoun follows is_plural or the gender, with 2
// giving "him".
TEST_F(OtherVerbs, Reading) {
  TempDir dir;
  open_descriptions(w.game, dir, {"BEWARE OF THE DOG", "A plain old brick."});
  Noun& sign = w.noun(200, "SIGN", 2);
  sign.readable = true;
  w.state.text_descriptions[200] = {1, 1};
  w.noun(201, "BRICKS", 1).is_plural = true;
  // Starts at record 2 and takes one line, "A plain old brick."
  w.state.help_descriptions[201] = {2, 1};
  w.noun(202, "SCROLL", 3).readable = true;
  w.creature(300, "KNIGHT", 2).gender = 2;
  w.state.creature(300).short_description = "A knight stands guard.";

  EXPECT_EQ(say(reading, "READ", "SIGN"), "BEWARE OF THE DOG\n");
  EXPECT_EQ(say(reading, "READ", "BRICKS"),
            "It is somewhat difficult to read the bricks...let me try to describe them.\n"
            "A plain old brick.\n");
  EXPECT_EQ(say(reading, "READ", "SCROLL"),
            "The scroll is not here -- which makes it difficult to read!\n");
  EXPECT_EQ(say(reading, "READ", "KNIGHT"),
            "It is somewhat difficult to read the knight...let me try to describe him.\n"
            "A knight stands guard.\n");
  EXPECT_EQ(say(reading, "READ", "ALL"), "Not everything at once - one at a time!\n");
}

// A noun that is no creature cannot be talked to. A creature with the default gender stays silent,
// and the guard with gender 2 holds a conversation. TELL works without a subject but ASK needs
// one, except that the parrot's silence comes before that check.
TEST_F(OtherVerbs, TellingAndAsking) {
  w.noun(200, "KEY", 1);
  w.creature(300, "PARROT", 2);
  w.creature(301, "GUARD", 2).gender = 2;
  const struct {
    const Handler* handler;
    const char *verb, *noun, *object, *reply;
  } cases[] = {
      {&telling, "TELL", "KEY", "", "Talking with the key is kind of silly, since the \n"
                                    "key can't talk back!\n"},
      {&asking, "ASK", "KEY", "GOLD", "Asking the key questions is kind of silly, since the \n"
                                      "key can't answer back!\n"},
      {&telling, "TELL", "PARROT", "KEY",
       "The parrot just listens to you, but remains strangely silent.\n"},
      {&asking, "ASK", "PARROT", "",
       "The parrot just listens to you, but remains strangely silent.\n"},
      {&telling, "TELL", "GUARD", "KEY",
       "You spend a few minutes in pleasant conversation with the guard\n"
       "chatting about the key.\n"
       "However, you don't learn anything that you didn't already know.\n"},
      {&telling, "TELL", "GUARD", "",
       "You spend a few minutes in pleasant conversation with the guard.\n"
       "However, you don't learn anything that you didn't already know.\n"},
      {&asking, "ASK", "GUARD", "KEY",
       "The guard tells you all about the key, but the guard\n"
       "isn't exactly a fountain of knowledge and you don't learn\n"
       "anything that you didn't already know.\n"},
      {&asking, "ASK", "GUARD", "", "You must ask the guard ABOUT something!\n"},
      {&asking, "ASK", "GUARD", "ALL",
       "You can only talk with one person at a time about one subject at a time!\n"},
  };
  for (const auto& c : cases) {
    // The preposition is given only when there is an object, so a row with an empty object ends
    // after the noun.
    EXPECT_EQ(say(*c.handler, c.verb, c.noun, c.object[0] ? "ABOUT" : "", c.object), c.reply)
        << c.verb << " " << c.noun << " " << c.object;
  }
}

// The slots are stored as north, south, east, west and then the diagonals, but the listing goes
// round the compass. Northwest, in slot 5, is therefore printed before east, in slot 2.
TEST_F(OtherVerbs, ExitsAreListedAroundTheCompass) {
  Room& hall = w.state.room(2);
  hall.exits = {3, 0, 3, 0, 1000, 3, 0, 0, 0, 3, 0, 0};  // N E NW DOWN; 1000 is no way
  list_exits(w.game);
  EXPECT_EQ(w.take_output(), "Obvious directions: north northwest east down  \n");

  hall.exits = {1004, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};  // a message and the hands lead nowhere
  list_exits(w.game);
  EXPECT_EQ(w.take_output(), "Obvious directions: NONE\n\n");

  // Without a working light the exits are not listed at all, whatever the slots hold.
  hall.light = 1;
  list_exits(w.game);
  EXPECT_EQ(w.take_output(), "It is too dark to see any exits!\n");
}

// The listing counts as one line for paging, lit or dark, whatever it shows.
TEST_F(OtherVerbs, TheExitsListCountsOneLineTowardsThePause) {
  Room& hall = w.state.room(2);
  const struct {
    std::int16_t first_exit, light;
  } cases[] = {{3, 0}, {0, 0}, {3, 1}};
  // One row has an exit, one has none and one is dark. The row without exits writes two line
  // breaks, yet it also counts as a single line.
  for (const auto& c : cases) {
    hall.exits = {};
    hall.exits[0] = c.first_exit;
    hall.light = c.light;
    // Starts the count at 5, so one more line must give 6.
    w.game.console.paging().restart(5);
    list_exits(w.game);
    EXPECT_EQ(w.game.console.paging().lines(), 6) << c.first_exit << " " << c.light;
  }
}

// The room's text is looked up by room number in the same table that holds the help texts of
// nouns. A room without an entry gets the stock refusal.
TEST_F(OtherVerbs, HelpIsTheRoomsOwnTextOrNone) {
  help(w.game);
  EXPECT_EQ(w.take_output(), "Sorry, you're on your own here.\n");
  TempDir dir;
  open_descriptions(w.game, dir, {"Try the lever."});
  w.state.help_descriptions[2] = {1, 1};
  help(w.game);
  EXPECT_EQ(w.take_output(), "Try the lever.\n");
}

}  // namespace
}  // namespace quel::testing
