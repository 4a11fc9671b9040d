/*
 * Checks the two steps that prepare a typed line for analysis, one on a bare Line and one on a
 * CurrentInput. normalise_line rewrites the text in place, turning commas and semicolons into AND.
 * next_sentence then moves the text before the first AND or THEN into sentence, keeps the rest in
 * input_line and is called again for the following sentence.
 */
#include "parser/normalise.h"

#include <gtest/gtest.h>

#include <string>

namespace quel {
namespace {

TEST(NormaliseLine, RewritesPunctuationBlanksAndPhrases) {
  // Only whole words are rewritten: BANDAGE and ATHENS contain AND and THEN and stay as they are.
  // Repeated separators shrink to one AND.
  const struct {
    std::string typed, normalised;
  } cases[] = {
      {"TAKE LAMP, BOX", "TAKE LAMP AND BOX"},
      {"N;S", "N AND S"},
      {"GET LAMP AND THEN GO NORTH", "GET LAMP AND GO NORTH"},
      {"GO IN TO HOUSE", "GO INTO HOUSE"},
      {"PUT BOX NEXT TO CHAIR", "PUT BOX NEAR CHAIR"},
      {"SIT NEAR BY TREE", "SIT BY TREE"},
      {"GET    LAMP", "GET LAMP"},
      {"A,,,B", "A AND B"},
      {"A AND AND AND B", "A AND B"},
      {",LOOK", " AND LOOK"},
      {"BANDAGE ATHENS", "BANDAGE ATHENS"},
      {"", ""},
  };
  for (const auto& c : cases) {
    Line line = c.typed;
    normalise_line(line);
    EXPECT_EQ(line.view(), c.normalised) << c.typed;
  }
}

// The 76 typed characters would grow to 88, because each of the three commas becomes an AND with
// blanks around it. The cut at 80 falls right after the second AND.
TEST(NormaliseLine, CutsTheLineBackToEightyCharacters) {
  std::string typed(70, 'X');
  typed += ",Y,Z,W";
  Line line = typed;
  normalise_line(line);
  EXPECT_EQ(line.view(), typed.substr(0, 70) + " AND Y AND");
}

TEST(NextSentence, SplitsAtTheFirstAndOrThen) {
  // Whichever separator comes first splits the line. After THEN the rest keeps its leading blank,
  // after AND it does not, and a line without either stays in input_line unchanged.
  const struct {
    std::string line, sentence, rest;
    bool more;
  } cases[] = {
      {"GET LAMP", "GET LAMP", "GET LAMP", false},
      {"N AND S", "N", "S", true},
      {"N THEN S", "N", " S", true},
      {"A THEN B AND C", "A", " B AND C", true},
      {"A AND B THEN C", "A", "B THEN C", true},
      {" AND LOOK", "", "LOOK", true},
      {"BANDAGE AND ATHENS", "BANDAGE", "ATHENS", true},
      {"ANDROID THENCE", "ANDROID THENCE", "ANDROID THENCE", false},
  };
  for (const auto& c : cases) {
    CurrentInput g;
    g.input_line = c.line;
    next_sentence(g);
    EXPECT_EQ(g.sentence.view(), c.sentence) << c.line;
    EXPECT_EQ(g.input_line.view(), c.rest) << c.line;
    EXPECT_EQ(g.more_sentences, c.more) << c.line;
    EXPECT_EQ(g.compound_command, c.more) << c.line;
  }
}

TEST(NextSentence, TheLastSentenceOfASplitLineStillCountsAsCompound) {
  CurrentInput g;
  g.input_line = "GET LAMP AND BOX";
  next_sentence(g);
  // The second call finds no separator and clears more_sentences but leaves compound_command set,
  // so a caller has to clear that flag before a new line, as play_line does.
  next_sentence(g);
  EXPECT_EQ(g.sentence.view(), "BOX");
  EXPECT_FALSE(g.more_sentences);
  EXPECT_TRUE(g.compound_command);
}

}  // namespace
}  // namespace quel
