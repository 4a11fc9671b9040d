/*
 * Sets up things that share a word and checks when the player is asked which one is meant, how the
 * answer is read and what is left in g. Most tests go through analyse, which may ask the question
 * and read the answer in the middle of the analysis. Others call resolve_object, which returns a
 * number, sets the ambiguous flag and fills the candidate list, and then disambiguate, which works
 * from that state. Each test starts with a new fixture, but the cases inside one test share its
 * world.
 */
#include "parser/disambiguate.h"

#include <gtest/gtest.h>

#include <string>

#include "parser_world.h"

namespace quel {
namespace {

using testing::Analysis;
using testing::ParserWorld;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

const std::string lamp_question = "Which \"LAMP\", the RED LAMP or the BLUE LAMP?\n";

std::string be_more_specific(const std::string& word) {
  return "Please repeat your command again and this time try to\n"
         "be more specific about which \"" + word + "\" you mean.\n";
}

class Disambiguation : public ::testing::Test, public ParserWorld {
 protected:
  Disambiguation() {
    noun(200, "LAMP", "RED", hall);
    noun(201, "LAMP", "BLUE", hall);
    noun(202, "BOX", "WOODEN", hall);
    noun(203, "BOX", "IRON", hall);
    noun(204, "COIN", "GOLD", hall);
  }
};

TEST_F(Disambiguation, TheAnswerNamesTheAdjectiveOfOneCandidate) {
  // A word counts when it is the adjective of a candidate, so THE and ONE do no harm and LAMP,
  // which both share, decides nothing. With both adjectives in the answer, "RED NO BLUE", lamp 201
  // is chosen.
  const struct {
    std::string answer;
    int chosen;  // 0: the player is asked to be more specific
  } cases[] = {
      {"RED", 200}, {"THE BLUE ONE", 201}, {"RED NO BLUE", 201}, {"LAMP", 0}, {"", 0},
  };
  for (const auto& c : cases) {
    // The answer must be waiting before the analysis starts, since the question is asked and read
    // inside analyse.
    t.type(c.answer + "\n");
    const Analysis a = analyse("GET LAMP");
    // Searching backwards from position 0 can only match at the very start, so this demands that
    // the output begins with the empty line and the question.
    EXPECT_EQ(a.output.rfind("\n" + lamp_question, 0), 0u) << c.answer << ": " << a.output;
    EXPECT_EQ(g.candidate_count, 2) << c.answer;
    EXPECT_EQ(a.parse_failed, c.chosen == 0) << c.answer;
    EXPECT_EQ(contains(a.output, be_more_specific("LAMP")), c.chosen == 0) << c.answer;
    if (c.chosen != 0) {
      EXPECT_EQ(a.noun_number, c.chosen) << c.answer;
      EXPECT_EQ(a.noun_word, "LAMP") << c.answer;
    }
  }
}

TEST_F(Disambiguation, NoQuestionWhenTheAdjectiveOrPresenceDecides) {
  Analysis a = analyse("GET BLUE LAMP");
  EXPECT_EQ(a.noun_number, 201);
  EXPECT_EQ(a.output, "\n");

  // With the blue lamp in the cellar only 200 is in the hall, and a single present candidate needs
  // no question.
  g.noun(201).location = cellar;
  a = analyse("GET LAMP");
  EXPECT_EQ(a.noun_number, 200);
  EXPECT_EQ(a.output, "\n");

  // With no lamp present the analysis still succeeds and settles on a number. Refusing the absent
  // lamp is left to check_presence, which has to be called separately.
  g.noun(200).location = cellar;
  a = analyse("GET LAMP");
  EXPECT_FALSE(a.parse_failed);
  EXPECT_EQ(a.noun_number, 200);  // the first in number order
  EXPECT_EQ(a.output, "\n");
  check_presence(t.game, g.noun_word, g.object_word);
  EXPECT_EQ(t.take_output(), "What lamp?  There is no lamp here.\n");
}

TEST_F(Disambiguation, AnAmbiguousObjectIsAskedAboutByItsOwnWord) {
  t.type("IRON\n");
  Analysis a = analyse("PUT COIN IN BOX");
  EXPECT_TRUE(contains(a.output, "Which \"BOX\", the WOODEN BOX or the IRON BOX?\n"));
  EXPECT_EQ(a.noun_number, 204);
  EXPECT_EQ(a.object_number, 203);

  // GOLD belongs to the coin and to neither box, so the answer fails although it is a known
  // adjective.
  t.type("GOLD\n");
  a = analyse("PUT COIN IN BOX");
  EXPECT_TRUE(a.parse_failed);
  EXPECT_TRUE(contains(a.output, be_more_specific("BOX")));
}

TEST_F(Disambiguation, MoreThanFiveCandidatesAreNotListed) {
  // Four carried lamps join the two in the hall. The count goes on to 6, while the candidate at
  // index 4 is the fifth, 207, after 200, 201, 205 and 206.
  for (int n = 205; n <= 208; ++n) noun(n, "LAMP", "ODD" + std::to_string(n), location::carried);
  t.type("RED\n");
  const Analysis a = analyse("GET LAMP");
  EXPECT_EQ(g.candidate_count, 6);
  EXPECT_EQ(g.candidates[4].number, 207);
  EXPECT_TRUE(a.parse_failed);
  EXPECT_EQ(a.output, std::string("\n").append(be_more_specific("LAMP")));
  EXPECT_EQ(t.backend.keys.size(), 4u);  // the answer was never read
}

TEST_F(Disambiguation, OnlyPresentThingsAreCandidatesAndTheLastIsTheGuess) {
  noun(205, "LAMP", "GREEN", cellar);
  noun(206, "LAMP", "BRASS", location::worn);
  // No adjective may narrow the search here. Worn lamp 206 counts as present and, being the last
  // found, is returned as the guess, while 205 in the cellar is left out.
  g.adjective_word = "";
  EXPECT_EQ(resolve_object(g, "LAMP"), 206);
  EXPECT_TRUE(g.ambiguous);
  ASSERT_EQ(g.candidate_count, 3);
  EXPECT_EQ(g.candidates[0].number, 200);
  EXPECT_EQ(g.candidates[1].number, 201);
  EXPECT_EQ(g.candidates[2].number, 206);
  EXPECT_EQ(g.candidates[2].adjective, "BRASS");
  EXPECT_EQ(g.candidates[2].name, "LAMP");
}

TEST_F(Disambiguation, NounsComeBeforeCreaturesWithTheSameWord) {
  noun(205, "BAT", "WOODEN", hall);
  creature(300, "BAT", "VAMPIRE", hall);
  t.type("VAMPIRE\n");
  const Analysis a = analyse("ATTACK BAT");
  EXPECT_TRUE(contains(a.output, "Which \"BAT\", the WOODEN BAT or the VAMPIRE BAT?\n"));
  // A creature chosen by the answer is stored in noun_number just as a noun would be.
  EXPECT_EQ(a.noun_number, 300);
}

TEST_F(Disambiguation, AThingWithoutAdjective) {
  g.noun(200).adjective = "";
  // Decided at once when the player gives no adjective either.
  const Analysis a = analyse("GET LAMP");
  EXPECT_EQ(a.noun_number, 200);
  EXPECT_EQ(a.output, "\n");

  // "ANY ONE" chooses 200, whose adjective is empty, while BLUE still leads to 201 and an empty
  // answer chooses nothing.
  const struct {
    std::string answer;
    int chosen;
  } cases[] = {{"ANY ONE", 200}, {"THE BLUE ONE", 201}, {"", 0}};
  for (const auto& c : cases) {
    // These fields are put back by hand for each case, because disambiguate writes its choice and
    // any failure into g and no new analysis clears them.
    g.noun_word = "LAMP";
    g.noun_number = 0;
    g.object_word = "";
    g.parse_failed = false;
    g.adjective_word = "SHINY";  // no lamp is shiny
    ASSERT_EQ(resolve_object(g, "LAMP"), 201);
    ASSERT_TRUE(g.ambiguous);
    t.type(c.answer + "\n");
    disambiguate(t.game, false);
    const std::string output = t.take_output();
    EXPECT_TRUE(contains(output, "Which \"LAMP\", the  LAMP or the BLUE LAMP?\n")) << output;
    EXPECT_EQ(g.parse_failed, c.chosen == 0) << c.answer;
    if (c.chosen != 0) {
      EXPECT_EQ(g.noun_number, c.chosen) << c.answer;
    }
  }
}

// The number stored with a matching noun or object word is returned without a search, whatever the
// case of the word or the blanks around it. For LAMP the guess among two lamps would be 201 as
// well, so it is the ambiguous flag that shows no search took place.
TEST_F(Disambiguation, ResolvingUsesTheWordsAlreadySettled) {
  g.noun_word = "LAMP";
  g.noun_number = 201;
  EXPECT_EQ(resolve_object(g, " lamp "), 201);
  EXPECT_FALSE(g.ambiguous);
  g.noun_word = "";
  g.object_word = "BOX";
  g.object_number = 203;
  EXPECT_EQ(resolve_object(g, "BOX"), 203);
  EXPECT_EQ(resolve_object(g, ""), 0);
  EXPECT_EQ(resolve_object(g, "NOTHING"), 0);
}

}  // namespace
}  // namespace quel
