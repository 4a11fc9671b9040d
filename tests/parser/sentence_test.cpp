/*
 * Runs typed lines through the sentence analysis and compares the words, numbers, failure flag and
 * reply that each sentence leaves behind. The fixture places its things in the hall, in the cellar
 * or with the player; play_line then normalises a line, splits it and analyses one sentence after
 * another until one fails, and analyse returns the first result. GoogleTest builds a new fixture
 * for each test, but all cases of a table share one world and whatever g still holds from the case
 * before. The later tests call check_presence on the words the last analysis left in g, or work on
 * a word list directly.
 */
#include "parser/sentence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser_world.h"

namespace quel {
namespace {

using testing::Analysis;
using testing::ParserWorld;

class SentenceAnalysis : public ::testing::Test, public ParserWorld {
 protected:
  SentenceAnalysis() {
    noun(200, "LAMP", "BRASS", hall);
    noun(201, "BOX", "WOODEN", hall).is_open = true;
    noun(202, "BALL", "RED", hall);
    noun(203, "BAG", "", carried);
    noun(204, "BED", "OLD", hall);
    // The coins and the troll are in the cellar, out of the player's reach, for the presence
    // checks below. The plural flag makes the refusal say "There are no coins" where the troll
    // gets "There is no troll".
    noun(205, "COINS", "GOLD", cellar).is_plural = true;
    Creature& guard = creature(300, "GUARD", "BURLY", hall);
    guard.has_synonyms = true;
    guard.synonyms = " GUARD MAN ";
    creature(301, "TROLL", "UGLY", cellar);
  }
  // The constructor above can use this name before its declaration, because the body of a member
  // function sees the whole class.
  static constexpr int carried = location::carried;
};

// The output of one analysis: the empty line it starts with, then the reply.
std::string written(const std::string& reply) { return reply.empty() ? "\n" : "\n" + reply + "\n"; }

TEST_F(SentenceAnalysis, SingleSentences) {
  // With "GET " in front this makes a line of exactly 80 characters, the length normalise_line
  // cuts to, so the word arrives whole and is shortened to 22 characters by the analysis.
  const std::string long_word(76, 'X');
  // GET, ten times THE and LAMP make twelve words, which still pass. The last case puts one more
  // THE in and fails, so articles count towards the limit although they are dropped from the
  // result.
  const std::string twelve_words = "GET THE THE THE THE THE THE THE THE THE THE LAMP";
  // A word that is no adjective of the following noun takes the noun's place and pushes the rest
  // along: in "GET BLUE LAMP" BLUE becomes the noun and LAMP lands in the preposition. A failure
  // leaves both numbers at 0, even for "PUT BALL IN FOO", where BALL is known. "LOOK UNDER BED"
  // has a single thing, which is stored as noun and as object. A number such as 42 is accepted as
  // a noun without a thing behind it.
  const struct {
    std::string line;
    std::string verb, noun, preposition, object, noun_adjective, object_adjective;
    int noun_number, object_number;
    bool failed;
    std::string typed, reply;
  } cases[] = {
      {"GET LAMP", "GET", "LAMP", "", "", "", "", 200, 0, false, "get", ""},
      {"GET THE LAMP", "GET", "LAMP", "", "", "", "", 200, 0, false, "get", ""},
      {"TAKE BRASS LAMP", "GET", "LAMP", "", "", "BRASS", "", 200, 0, false, "take", ""},
      {"GET BLUE LAMP", "GET", "BLUE", "LAMP", "", "", "", 0, 0, true, "get",
       "I don't understand BLUE as a noun."},
      {"PUT RED BALL IN WOODEN BOX", "PUT", "BALL", "IN", "BOX", "RED", "WOODEN", 202, 201, false,
       "put", ""},
      {"PLACE BALL INTO THE BAG", "PUT", "BALL", "INTO", "BAG", "", "", 202, 203, false, "place",
       ""},
      {"PUT BALL IN FOO", "PUT", "BALL", "IN", "FOO", "", "", 0, 0, true, "put",
       "I don't understand FOO as the object of a preposition."},
      {"PUT BALL BOX", "PUT", "BALL", "BOX", "", "", "", 0, 0, true, "put",
       "I don't understand BOX as a preposition"},
      {"PUT LAMP ON TROLL", "PUT", "LAMP", "ON", "TROLL", "", "", 200, 301, false, "put", ""},
      {"LOOK UNDER BED", "LOOK", "BED", "UNDER", "BED", "", "", 204, 204, false, "look", ""},
      {"LOOK UNDER OLD BED", "LOOK", "BED", "UNDER", "BED", "OLD", "OLD", 204, 204, false, "look",
       ""},
      {"LOOK UNDER", "LOOK", "UNDER", "", "", "", "", 0, 0, true, "look",
       "I don't understand  as the object of a preposition."},
      {"EXAMINE FOO", "EXAMINE", "FOO", "", "", "", "", 0, 0, true, "examine",
       "You see nothing unusual."},
      {"LOOK FOO", "LOOK", "FOO", "", "", "", "", 0, 0, true, "look",
       "I don't understand FOO as a noun."},
      {"X LAMP", "X", "LAMP", "", "", "", "", 0, 0, true, " ", "I don't understand X as a verb."},
      {"GO NORTH", "GO", "NORTH", "", "", "", "", 0, 0, true, " ",
       "I don't understand GO as a verb."},
      {"NORTH FAST", "NORTH", "FAST", "", "", "", "", 0, 0, false, "north", ""},
      {"N", "NORTH", "", "", "", "", "", 0, 0, false, "north", ""},
      {"", "", "", "", "", "", "", 0, 0, true, "", "Eh?"},
      {" ", "", "", "", "", "", "", 0, 0, true, " ", "I don't understand  as a verb."},
      {"EXAMINE MAN", "EXAMINE", "GUARD", "", "", "", "", 300, 0, false, "examine", ""},
      {"KILL BURLY MAN", "ATTACK", "GUARD", "", "", "BURLY", "", 300, 0, false, "kill", ""},
      {"GET 42", "GET", "42", "", "", "", "", 0, 0, false, "get", ""},
      {"DON'T", "DON'T", "", "", "", "", "", 0, 0, true, " ",
       "I don't understand DON'T as a verb."},
      {"GET LAMP?", "GET", "LAMP?", "", "", "", "", 0, 0, true, "get",
       "I don't understand LAMP? as a noun."},
      {"GET -LAMP", "GET", "LAMP", "", "", "", "", 200, 0, false, "get", ""},
      {"GET \xC4LAMP\xFF", "GET", "LAMP", "", "", "", "", 200, 0, false, "get", ""},
      {"GET " + long_word, "GET", long_word.substr(0, 22), "", "", "", "", 0, 0, true, "get",
       "I don't understand " + long_word.substr(0, 22) + " as a noun."},
      {twelve_words, "GET", "LAMP", "", "", "", "", 200, 0, false, "get", ""},
      {"GET THE " + twelve_words.substr(4), "GET", "", "", "", "", "", 0, 0, true, "get",
       "Too many words in sentence"},
  };
  // The expected reply is compared in full with the empty line before it, so a case with no reply
  // also proves that nothing else was written.
  for (const auto& c : cases) {
    g.typed_verb = "";  // an empty sentence leaves it alone
    const Analysis a = analyse(c.line);
    EXPECT_EQ(a.verb, c.verb) << c.line;
    EXPECT_EQ(a.noun_word, c.noun) << c.line;
    EXPECT_EQ(a.preposition, c.preposition) << c.line;
    EXPECT_EQ(a.object_word, c.object) << c.line;
    EXPECT_EQ(a.noun_adjective, c.noun_adjective) << c.line;
    EXPECT_EQ(a.object_adjective, c.object_adjective) << c.line;
    EXPECT_EQ(a.noun_number, c.noun_number) << c.line;
    EXPECT_EQ(a.object_number, c.object_number) << c.line;
    EXPECT_EQ(a.parse_failed, c.failed) << c.line;
    EXPECT_EQ(a.typed_verb, c.typed) << c.line;
    EXPECT_EQ(a.output, written(c.reply)) << c.line;
  }
}

TEST_F(SentenceAnalysis, CompoundLines) {
  struct Sentence {
    std::string verb, noun, preposition, object;
    bool failed;
    std::string reply;
  };
  // A sentence without preposition borrows one with its object from a later sentence: "PUT BALL
  // AND BOX IN BAG" puts both in the bag. It does not work backwards, so in "PUT BALL IN BAG AND
  // BOX" the second sentence fails. A missing verb comes from the sentence before; for "LAMP AND
  // BOX" that is the single blank play_line starts with. After a failure the remaining sentences
  // are not analysed, which is why "X AND Y" yields one result.
  const struct {
    std::string line;
    std::vector<Sentence> sentences;
  } cases[] = {
      {"GET LAMP AND BOX", {{"GET", "LAMP", "", "", false, ""}, {"GET", "BOX", "", "", false, ""}}},
      {"GET LAMP, BRASS LAMP",
       {{"GET", "LAMP", "", "", false, ""}, {"GET", "LAMP", "", "", false, ""}}},
      {"PUT BALL AND BOX IN BAG",
       {{"PUT", "BALL", "IN", "BAG", false, ""}, {"PUT", "BOX", "IN", "BAG", false, ""}}},
      {"PUT BALL AND RED BALL INTO WOODEN BOX",
       {{"PUT", "BALL", "INTO", "BOX", false, ""}, {"PUT", "BALL", "INTO", "BOX", false, ""}}},
      {"X AND Y", {{"X", "", "", "", true, "I don't understand X as either a verb or a noun."}}},
      {"LAMP AND BOX", {{" ", "LAMP", "", "", false, ""}, {" ", "BOX", "", "", false, ""}}},
      {"GET LAMP THEN N", {{"GET", "LAMP", "", "", false, ""}, {"NORTH", "", "", "", false, ""}}},
      {"GET LAMP AND FOO",
       {{"GET", "LAMP", "", "", false, ""},
        {"FOO", "", "", "", true, "I don't understand FOO as either a verb or a noun."}}},
      {"PUT BALL AND LAMP",
       {{"PUT", "BALL", "", "", true,
         "You need a preposition and object whenever you try to \"PUT BALL\"!"}}},
      {"GET LAMP AND PUT BOX",
       {{"GET", "LAMP", "", "", false, ""},
        {"PUT", "BOX", "", "", true,
         "You need a preposition and object whenever you try to \"PUT BOX\"!"}}},
      {"PUT BALL IN BAG AND BOX",
       {{"PUT", "BALL", "IN", "BAG", false, ""},
        {"BOX", "", "", "", true,
         "You need a preposition and object whenever you try to \"PUT BOX\"!"}}},
      {", LOOK", {{"", "", "", "", true, "Eh?"}}},
  };
  for (const auto& c : cases) {
    const std::vector<Analysis> got = play_line(c.line);
    // The sizes must agree before the loop below indexes both lists with the same i. A mismatch
    // ends the whole test, so later lines are not tried.
    ASSERT_EQ(got.size(), c.sentences.size()) << c.line;
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Sentence& want = c.sentences[i];
      EXPECT_EQ(got[i].verb, want.verb) << c.line << " #" << i;
      EXPECT_EQ(got[i].noun_word, want.noun) << c.line << " #" << i;
      EXPECT_EQ(got[i].preposition, want.preposition) << c.line << " #" << i;
      EXPECT_EQ(got[i].object_word, want.object) << c.line << " #" << i;
      EXPECT_EQ(got[i].parse_failed, want.failed) << c.line << " #" << i;
      EXPECT_EQ(got[i].output, written(want.reply)) << c.line << " #" << i;
    }
  }
}

TEST_F(SentenceAnalysis, ASentenceWithoutVerbBorrowsTheTypedVerbToo) {
  const std::vector<Analysis> got = play_line("PICK UP LAMP AND BOX");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].verb, "GET");
  // The borrowed typed verb is "get", not the "pick up" that the player entered.
  EXPECT_EQ(got[1].typed_verb, "get");
  EXPECT_EQ(got[1].noun_number, 201);
}

TEST_F(SentenceAnalysis, PronounsNameTheLastNounMentioned) {
  // The turns build on each other and must stay in this order. A pronoun stands for the noun of
  // the turn before, with its adjective: IT in "PUT BALL IN IT" is the box from "GET BOX", not the
  // ball just named, and THEM afterwards is the ball, not the box that was only the object. LOOK
  // has no noun, so the next IT stands for nothing, yet the sentence does not fail.
  const struct {
    std::string line;
    std::string noun, noun_adjective, object;
    int noun_number, object_number;
  } turns[] = {
      {"GET BRASS LAMP", "LAMP", "BRASS", "", 200, 0},
      {"DROP IT", "LAMP", "BRASS", "", 200, 0},
      {"GET BOX", "BOX", "", "", 201, 0},
      {"PUT BALL IN IT", "BALL", "", "BOX", 202, 201},
      {"EXAMINE THEM", "BALL", "", "", 202, 0},
      {"LOOK", "", "", "", 0, 0},
      {"DROP IT", "", "", "", 0, 0},
      {"EXAMINE MAN", "GUARD", "", "", 300, 0},
      {"ASK MAN ABOUT HIM", "GUARD", "", "GUARD", 300, 300},
  };
  for (const auto& turn : turns) {
    const Analysis a = analyse(turn.line);
    EXPECT_FALSE(a.parse_failed) << turn.line;
    EXPECT_EQ(a.noun_word, turn.noun) << turn.line;
    EXPECT_EQ(a.noun_adjective, turn.noun_adjective) << turn.line;
    EXPECT_EQ(a.object_word, turn.object) << turn.line;
    EXPECT_EQ(a.noun_number, turn.noun_number) << turn.line;
    EXPECT_EQ(a.object_number, turn.object_number) << turn.line;
  }
}

TEST_F(SentenceAnalysis, PresenceCheckRefusesThingsThatAreElsewhere) {
  // Being elsewhere is no parse failure, so each line must get through the analysis first. When
  // noun and object are both absent, as in "PUT COINS ON TROLL", only the noun is complained
  // about. ALL, NORTH and a DOOR that is no noun of this world have nothing to be looked for and
  // pass.
  const struct {
    std::string line;
    bool passes;
    std::string reply;
  } cases[] = {
      {"DROP LAMP", true, ""},
      {"GET COINS", false, "What coins?  There are no coins here."},
      {"ATTACK TROLL", false, "What troll?  There is no troll here."},
      {"PUT LAMP IN COINS", false, "What coins?  There are no coins here."},
      {"PUT COINS ON TROLL", false, "What coins?  There are no coins here."},
      {"OPEN DOOR", true, ""},
      {"GET ALL", true, ""},
      {"NORTH", true, ""},
  };
  for (const auto& c : cases) {
    const Analysis a = analyse(c.line);
    ASSERT_FALSE(a.parse_failed) << c.line;
    // Starts from the opposite of the expected value, so the case only holds if check_presence
    // itself writes the flag, for a pass as well as for a refusal.
    g.sentence_pending = !c.passes;
    check_presence(t.game, g.noun_word, g.object_word);
    EXPECT_EQ(g.sentence_pending, c.passes) << c.line;
    EXPECT_EQ(t.take_output(), c.reply.empty() ? "" : c.reply + "\n") << c.line;
  }
}

TEST_F(SentenceAnalysis, PresenceCheckExemptsADoorThatIsElsewhere) {
  // Unlike the door in the table above, this one is a real noun with a number. It lies in the
  // cellar like the coins, which are refused, so it is the word DOOR that lets it through.
  noun(206, "DOOR", "", cellar);
  analyse("OPEN DOOR");
  EXPECT_EQ(g.noun_number, 206);
  check_presence(t.game, g.noun_word, g.object_word);
  EXPECT_TRUE(g.sentence_pending);
  EXPECT_EQ(t.take_output(), "");
}

TEST_F(SentenceAnalysis, WordListsCloseUpWhenWordsAreTakenOut) {
  // Of the eight words THE and MY are left out, which gives PUT RED BALL IN WOODEN BOX. Positions
  // count from 1, so RED is word 2.
  WordList words = tokenise(t.game, "PUT THE RED BALL IN MY WOODEN BOX");
  ASSERT_EQ(words.count, 6);
  EXPECT_EQ(extract_adjective(g, words, 2), "RED");
  // WOODEN was word 5 and has moved to 4 because RED was taken out, so the order of these two
  // calls matters.
  EXPECT_EQ(extract_adjective(g, words, 4), "WOODEN");
  EXPECT_EQ(words.count, 4);
  EXPECT_EQ(words[4], "BOX");
  // The place given up by the last word reads as empty and does not repeat BOX.
  EXPECT_EQ(words[5], "");
  EXPECT_EQ(extract_adjective(g, words, 4), "");  // nothing follows BOX
  // A position beyond the words is allowed and yields no adjective.
  EXPECT_EQ(extract_adjective(g, words, 12), "");
  delete_word(words, 9);  // beyond the words: nothing changes
  EXPECT_EQ(words.count, 4);
}

}  // namespace
}  // namespace quel
