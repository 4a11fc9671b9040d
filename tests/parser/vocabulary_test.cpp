/*
 * Checks how single words are classified and how the verb at the front of a typed line is turned
 * into one of the game's own verbs. The word tests put a lamp, a key and a guard into the world
 * and ask the predicates directly. The rewriting tests pass a line through tokenise and then
 * normalise_verb, and compare the words left, the verb as typed and whether a verb was found.
 * GoogleTest builds a new fixture for each test, so synonyms and rooms set in one do not reach the
 * next; within a test they stay until changed.
 */
#include "parser/vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "parser/sentence.h"
#include "parser_world.h"

namespace quel {
namespace {

using testing::ParserWorld;

// The placeholder numbers interleave: DUMMY_VERB1 to 25 take the even numbers from 56 to 104, and
// DUMMY_VERB26 to 50 the odd ones from 57 to 105. So DUMMY_VERB3 is 60, not 58, which matters
// wherever a table is indexed by verb number.
TEST(VerbTable, NumbersTheBuiltInAndPlaceholderVerbs) {
  const struct {
    int number;
    std::string verb;
  } cases[] = {
      {0, "ANY"},           {1, "NORTH"},         {13, "SPECIAL"},      {21, "CHANGE_LOCATIONS"},
      {33, "GET"},          {55, "MAGIC_WORD"},   {56, "DUMMY_VERB1"},  {58, "DUMMY_VERB2"},
      {104, "DUMMY_VERB25"}, {57, "DUMMY_VERB26"}, {59, "DUMMY_VERB27"}, {105, "DUMMY_VERB50"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(verb_names[static_cast<std::size_t>(c.number)].view(), c.verb) << c.number;
    EXPECT_EQ(verb_number_of(c.verb), c.number) << c.verb;
  }
  EXPECT_EQ(std::count(verb_names.begin(), verb_names.end(), Word("none")), 0);
  // An unknown word gives 0, which is also the number of ANY, so a 0 alone does not tell the two
  // apart.
  EXPECT_EQ(verb_number_of("FOO"), 0);
}

TEST(VerbTable, VerbNamesAgreeWithTheTable) {
  // The loop ends at MAGIC_WORD, so the placeholder verbs after it are not compared here.
  for (int n = 0; n <= static_cast<int>(Verb::MAGIC_WORD); ++n) {
    EXPECT_EQ(verb_name(static_cast<Verb>(n)), verb_names[static_cast<std::size_t>(n)].view())
        << n;
  }
}

class WordTests : public ::testing::Test, public ParserWorld {
 protected:
  WordTests() {
    noun(200, "LAMP", "BRASS", hall);
    Noun& key = noun(201, "KEY", "IRON", hall);
    key.has_synonyms = true;
    // The blanks at both ends are part of the format: without them LATCHKEY and SKELETON would not
    // match.
    key.synonyms = " LATCHKEY SKELETON ";
    Creature& guard = creature(300, "GUARD", "BURLY", hall);
    guard.has_synonyms = true;
    // The guard's own name is in its list, so GUARD is still accepted; KEY leaves its name out and
    // is refused.
    guard.synonyms = " GUARD MAN ";
  }
};

TEST_F(WordTests, ClassifyWords) {
  // The classes overlap, so a word can be true in several columns: UP is a verb, a direction and a
  // preposition. Case and outer blanks do not matter for " lamp ", and a word of digits such as 42
  // counts as a noun, while 4A and -4 do not.
  const struct {
    std::string word;
    bool verb, direction, noun, creature, preposition;
  } cases[] = {
      {"ANY", true, false, true, false, true},
      {"VERB", true, false, true, false, false},
      {"DUMMY_VERB7", true, false, false, false, false},
      {"SPECIAL", true, true, false, false, false},
      {"ENTER", true, true, false, false, false},
      {"UP", true, true, false, false, true},
      {"GET", true, false, false, false, false},
      {"LAMP", false, false, true, false, false},
      {" lamp ", false, false, true, false, false},
      {"42", false, false, true, false, false},
      {"4A", false, false, false, false, false},
      {"-4", false, false, false, false, false},
      {"DOOR", false, false, true, false, false},
      {"KEY", false, false, false, false, false},  // it answers to its synonyms only
      {"LATCHKEY", false, false, true, false, false},
      {"SKELETON", false, false, true, false, false},
      {"MAN", false, false, false, true, false},
      {"GUARD", false, false, false, true, false},
      {"", false, false, false, false, false},
      {"none", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_verb_word(c.word), c.verb) << c.word;
    EXPECT_EQ(is_direction_word(c.word), c.direction) << c.word;
    EXPECT_EQ(is_noun_word(g, c.word), c.noun) << c.word;
    EXPECT_EQ(is_creature_word(g, c.word), c.creature) << c.word;
    EXPECT_EQ(is_noun_or_creature_word(g, c.word), c.noun || c.creature) << c.word;
    EXPECT_EQ(is_preposition(c.word), c.preposition) << c.word;
  }
  EXPECT_TRUE(is_noise_word("THE"));
  EXPECT_FALSE(is_noise_word("LAMP"));
  EXPECT_TRUE(needs_object("UNLOCK"));
  // GET is a verb as well, so needs_object must tell verbs apart and not just recognise them.
  EXPECT_FALSE(needs_object("GET"));
}

TEST_F(WordTests, ListsMatchOnlyWordsWithABlankOnEachSide) {
  EXPECT_TRUE(list_contains_word(" GRAB SNATCH ", "GRAB"));
  EXPECT_FALSE(list_contains_word("GRAB SNATCH ", "GRAB"));
  EXPECT_FALSE(list_contains_word(" GRAB SNATCH", "SNATCH"));
  EXPECT_FALSE(list_contains_word(" GRABBER ", "GRAB"));
  // The two blanks in a row would match an empty word with a blank on each side, so the empty word
  // has to be refused.
  EXPECT_FALSE(list_contains_word(" A  B ", ""));
}

TEST_F(WordTests, CountsBeyondTheTablesAreNotReadPast) {
  // ZZZ matches nothing, so a search for it runs as far as it is allowed and must stop at the end
  // of the table, not at these counts.
  g.last_noun = 400;
  g.last_creature = 500;
  EXPECT_TRUE(is_noun_word(g, "LAMP"));
  EXPECT_FALSE(is_noun_word(g, "ZZZ"));
  EXPECT_FALSE(is_creature_word(g, "ZZZ"));
}

// The words of a line after the verb rewriting, the verb as typed, and
// whether the first word is a verb.
struct Rewritten {
  // typed is in lower case, and is a single blank when no verb was found and no previous verb is
  // set.
  std::string words, typed;
  bool verb;
};

class VerbRewriting : public ::testing::Test, public ParserWorld {
 protected:
  Rewritten rewrite(std::string_view line) {
    WordList words = tokenise(t.game, line);
    // normalise_verb changes words in place and leaves the typed verb in g, so both are read only
    // after this call.
    const bool recognised = normalise_verb(g, words);
    std::string joined;
    // Words are numbered from 1 up to and including count.
    for (int i = 1; i <= words.count; ++i) joined.append(i > 1 ? " " : "").append(words[i].str());
    return {joined, g.typed_verb.str(), recognised};
  }
  // The lines run one after another on the same game, so a refused line after an accepted one also
  // shows that the typed verb does not carry over.
  void expect_rewrites(const std::vector<std::pair<std::string, Rewritten>>& cases) {
    for (const auto& [line, expected] : cases) {
      const Rewritten got = rewrite(line);
      EXPECT_EQ(got.words, expected.words) << line;
      EXPECT_EQ(got.typed, expected.typed) << line;
      EXPECT_EQ(got.verb, expected.verb) << line;
    }
  }
};

TEST_F(VerbRewriting, AbbreviationsAndTwoWordVerbs) {
  // The second word decides the verb only when it directly follows the first: PICK UP LAMP becomes
  // GET LAMP, but PICK LAMP UP is left alone. The typed form can be a set phrase instead of the
  // player's words, as LOOK IN BOX gives "look at" and GO IN gives "go into".
  expect_rewrites({
      {"E", {"EAST", "east", true}},
      {"Q", {"QUIT", "quit", true}},
      {"L", {"LOOK", "look", true}},
      {"EX LAMP", {"EXAMINE LAMP", "examine", true}},
      {"NW", {"NORTHWEST", "northwest", true}},
      {"EXT LAMP", {"EXTINGUISH LAMP", "extinguish", true}},
      {"LEAVE", {"EXIT", "exit", true}},
      {"PICK UP LAMP", {"GET LAMP", "pick up", true}},
      {"PICK LAMP UP", {"PICK LAMP UP", " ", false}},
      {"TAKE OFF HAT", {"REMOVE HAT", "take off", true}},
      {"TAKE LAMP", {"GET LAMP", "take", true}},
      {"CAST STONE", {"THROW STONE", "cast", true}},
      {"SCREAM", {"YELL", "scream", true}},
      {"INSPECT BOX", {"EXAMINE BOX", "inspect", true}},
      {"KILL TROLL", {"ATTACK TROLL", "kill", true}},
      {"TOUCH WALL", {"PUSH WALL", "touch", true}},
      {"SHOOT GUN", {"FIRE GUN", "shoot", true}},
      {"SHUT DOOR", {"CLOSE DOOR", "shut", true}},
      {"LOOK IN BOX", {"EXAMINE BOX", "look at", true}},
      {"L AT BOX", {"EXAMINE BOX", "look at", true}},
      {"GO IN", {"ENTER", "go into", true}},
      {"TALK TO GUARD", {"TELL GUARD", "talk to", true}},
      {"TALK WITH GUARD", {"TELL GUARD", "talk with", true}},
      {"PUT DOWN LAMP", {"DROP LAMP", "put down", true}},
      {"PUT ON HAT", {"WEAR HAT", "put on", true}},
      {"PUT OUT LAMP", {"EXTINGUISH LAMP", "put out", true}},
      {"PLACE BALL IN BOX", {"PUT BALL IN BOX", "place", true}},
      {"CHANGE_LOCATION", {"CHANGE_LOCATIONS", "change_locations", true}},
      {"DUMMY_VERB3", {"DUMMY_VERB3", "dummy_verb3", true}},
      {"X LAMP", {"X LAMP", " ", false}},
      {"GO NORTH", {"GO NORTH", " ", false}},
  });
}

TEST_F(VerbRewriting, AnUnknownVerbTakesThePreviousVerbAsTyped) {
  g.previous_verb = "GET";
  EXPECT_EQ(rewrite("BOX").typed, "get");
}

TEST_F(VerbRewriting, GameSynonymsWithTheHighestVerbNumberWinning) {
  g.verb_synonyms[33] = " GRAB SNATCH ";  // GET
  // SNATCH is now in the lists of both 33 and 60, and 60 wins; GRAB is only in 33 and still
  // becomes GET.
  g.verb_synonyms[60] = " SNATCH ";       // DUMMY_VERB3
  g.verb_synonyms[0] = " HOP ";           // never searched
  g.verb_synonyms[19] = "PEER GAZE ";     // LOOK; PEER has no blank before it
  g.verb_synonyms[20] = " X ";            // EXAMINE
  expect_rewrites({
      {"GRAB LAMP", {"GET LAMP", "grab", true}},
      {"SNATCH LAMP", {"DUMMY_VERB3 LAMP", "snatch", true}},
      {"HOP", {"HOP", " ", false}},
      {"PEER", {"PEER", " ", false}},
      {"GAZE", {"LOOK", "gaze", true}},
      {"X LAMP", {"EXAMINE LAMP", "x", true}},
  });
}

TEST_F(VerbRewriting, RoomWordsOverrideSynonymsOnlyInTheirRoom) {
  g.room(cellar).magic_words = " XYZZY PLUGH ";
  g.room(cellar).magic_verb = "MAGIC_WORD";
  // PLUGH is both a synonym of HELP and a word of the cellar, so its result shows which of the two
  // is looked up first.
  g.verb_synonyms[50] = " PLUGH ";  // HELP
  expect_rewrites({
      {"XYZZY", {"XYZZY", " ", false}},
      {"PLUGH", {"HELP", "plugh", true}},
  });
  // Only the current room changes, and the same two lines now both give the cellar's magic_verb.
  g.current_room = cellar;
  expect_rewrites({
      {"XYZZY", {"MAGIC_WORD", "xyzzy", true}},
      {"PLUGH", {"MAGIC_WORD", "plugh", true}},
  });
}

TEST_F(VerbRewriting, ACurrentRoomOutsideTheGameHasNoRoomWords) {
  g.last_room = 300;  // more rooms than the table holds
  // 250 is below last_room, so a check against last_room alone would let it through, while 1000 is
  // above it too.
  for (const int room : {0, 1, 150, 250, 1000}) {
    g.current_room = static_cast<std::int16_t>(room);
    EXPECT_FALSE(rewrite("XYZZY").verb) << room;
    // A room that cannot be looked up must cost only the room words; ordinary verbs still work.
    EXPECT_TRUE(rewrite("GET LAMP").verb) << room;
  }
}

}  // namespace
}  // namespace quel
