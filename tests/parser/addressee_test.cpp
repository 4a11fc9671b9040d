/*
 * Takes a name off the front of a typed line and checks who is addressed and which text is left to
 * analyse. The first test calls normalise_line and then recognise_addressee itself, while the next
 * two use play_line, which does both once before it splits the line into sentences. The last test
 * sets input_line by hand and depends on the noun that an earlier analysis left in g.
 */
#include "parser/addressee.h"

#include <gtest/gtest.h>

#include <string>

#include "parser/normalise.h"
#include "parser_world.h"

namespace quel {
namespace {

using testing::ParserWorld;

class Addressing : public ::testing::Test, public ParserWorld {
 protected:
  Addressing() {
    noun(200, "LAMP", "BRASS", hall);
    Creature& guard = creature(300, "GUARD", "BURLY", hall);
    guard.has_synonyms = true;
    guard.synonyms = " GUARD MAN ";
    // This guard has no synonyms, so MAN can only mean 300.
    creature(301, "GUARD", "THIN", hall);
    creature(302, "TROLL", "", cellar);
  }
};

TEST_F(Addressing, TheFirstWordNamesWhoIsSpokenTo) {
  // A comma is already AND when the name is looked for: "MAN, OPEN DOOR" has become "MAN AND OPEN
  // DOOR". That AND goes with the name and leaves a second blank at the end, while a later AND
  // stays to split the sentences.
  const struct {
    std::string line;
    int number;
    std::string name, rest;
  } cases[] = {
      {"MAN, OPEN DOOR", 300, "Man", " OPEN DOOR  "},
      {"MAN OPEN DOOR", 300, "Man", " OPEN DOOR "},
      {"TROLL, HELLO AND GO NORTH", 302, "Troll", " HELLO AND GO NORTH  "},
      {"TROLL", 302, "Troll", " "},
      {"ANYONE, HELP", anybody_index, "Anyone", " HELP  "},
      {"ANYBODY HELP", anybody_index, "Anybody", " HELP "},
      {"EVERYBODY SIT", everybody_index, "Everybody", " SIT "},
      {"EVERYONE, SIT", everybody_index, "Everyone", " SIT  "},
      {"LAMP ON TABLE", 0, "", "LAMP ON TABLE"},
      {"ANDROID, SIT", 0, "", "ANDROID AND SIT"},
      {"", 0, "", ""},
      {"\xE9\xE9 TROLL", 302, "Troll", " "},
  };
  for (const auto& c : cases) {
    // A name from an earlier line must be wiped when nobody is addressed, as in the LAMP case.
    g.name_word = "STALE";
    g.input_line = c.line;
    normalise_line(g.input_line);
    recognise_addressee(g);
    EXPECT_EQ(g.name_number, c.number) << c.line;
    EXPECT_EQ(g.name_word.view(), c.name) << c.line;
    EXPECT_EQ(g.input_line.view(), c.rest) << c.line;
  }
}

TEST_F(Addressing, EverySentenceOfTheLineGoesToTheAddressee) {
  const auto sentences = play_line("TROLL, GET LAMP AND GO NORTH");
  ASSERT_EQ(sentences.size(), 2u);
  EXPECT_EQ(sentences[0].verb, "GET");
  EXPECT_EQ(sentences[0].noun_number, 200);
  EXPECT_EQ(sentences[1].verb, "GO");
  EXPECT_EQ(g.name_number, 302);
}

TEST_F(Addressing, ANameAloneIsASentenceWithoutVerb) {
  const auto sentences = play_line("TROLL");
  ASSERT_EQ(sentences.size(), 1u);
  EXPECT_TRUE(sentences[0].parse_failed);
  // Only a blank is left after the name, hence the gap in the reply where the verb would stand.
  EXPECT_EQ(sentences[0].output, "\nI don't understand  as a verb.\n");
}

TEST_F(Addressing, TheCreatureOfThePreviousSentenceIsTheOneAddressed) {
  g.input_line = "GUARD, HELLO";
  recognise_addressee(g);
  EXPECT_EQ(g.name_number, 301);  // no question: the last guard here stands

  // This leaves 300 as the noun in g, which then wins over 301, the choice for the same line
  // above.
  analyse("EXAMINE BURLY GUARD");
  ASSERT_EQ(g.noun_number, 300);
  g.input_line = "GUARD, HELLO";
  recognise_addressee(g);
  EXPECT_EQ(g.name_number, 300);
  EXPECT_EQ(t.take_output(), "");
}

}  // namespace
}  // namespace quel
