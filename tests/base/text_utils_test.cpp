/*
 * Checks the text helpers mainly by tables of inputs and expected results, so that a new case is
 * one more row. The expectations do not stop a test, so the rows after a failing one still run,
 * and the failing row prints its input.
 */
#include "base/text_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {
namespace {

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(TextUtilities, CaseChangesOnlyTouchTheLettersAToZ) {
  // The backquote and the brace are the ASCII neighbours of a and z, so a letter range one too
  // wide shows up. Trimming takes spaces but leaves the tab.
  const std::vector<TextCase> upper = {
      {"  lamp ", "LAMP"}, {"   ", ""},           {"", ""},
      {"a  b", "A  B"},    {"`az{", "`AZ{"},     {"\tlamp\xe9", "\tLAMP\xe9"},
  };
  for (const auto& [input, expected] : upper) {
    EXPECT_EQ(trim_upper(Line(input)), expected) << '"' << input << '"';
  }
  EXPECT_EQ(lower_case(Line("@AZ[ LAMP-42_\xc4")), "@az[ lamp-42_\xc4");
}

TEST(TextUtilities, FirstWordAndTheRestAfterIt) {
  // Letters, digits, hyphen and underscore make up a word, and what stands before it is skipped.
  // The byte \xe9 is no letter, so only the t between two of them remains; thirty W's are cut to
  // 22.
  const std::vector<TextCase> words = {
      {", red lamp", "red"},
      {"GET-LAMP_2 x", "GET-LAMP_2"},
      {"lamp.", "lamp"},
      {"\xe9t\xe9", "t"},
      {"!!! ...", ""},
      {"", ""},
      {std::string(30, 'W'), std::string(22, 'W')},
  };
  for (const auto& [input, expected] : words) EXPECT_EQ(first_word(input), expected) << '"' << input << '"';

  // The rest ends in a space, and is a lone space when nothing follows the word.
  const std::vector<TextCase> rests = {
      {"COLORS WHITE BLUE", " WHITE BLUE "},
      {"  GET LAMP", " LAMP "},
      {"WORD", " "},
      {"...", " "},
      {"", " "},
  };
  for (const auto& [input, expected] : rests) {
    EXPECT_EQ(rest_after_first_word(input), expected) << '"' << input << '"';
  }
}

TEST(TextUtilities, FirstNumberTakesTheRunAfterTheFirstDigit) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"AREA 51", 51},
      {"ROOM 12B", 0},           // letters come after "0" in character order
      {"12:30", 0},              // so does the colon
      {"7, said he", 7},         // a comma ends the run
      {"-5", 5},                 // no sign
      {"A 5 6", 5},
      {"no digits", 0},
      {"", 0},
      {"32767", 32767},
      {"32768", 0},              // more than a game's number holds
      {"00000000071", 7},        // ten characters at most
      {"12345678901", 0},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(first_number(input), expected) << '"' << input << '"';
}

TEST(TextUtilities, ReplaceAllReplacesEveryOccurrence) {
  struct Case {
    std::string pattern, replacement, text;
    // When set, the replacement is put in lower case while the text around it keeps its own.
    bool lower;
    std::string expected;
  };
  // Two limits meet here: a replacement is cut to 22 characters and the result to 80, so ten X's
  // that would grow to 220 y's give 80. An empty pattern leaves the text as it is.
  const std::vector<Case> cases = {
      {"#VAR#", "7", "You have #VAR# coins, #VAR# in all.", false, "You have 7 coins, 7 in all."},
      {"  ", " ", "a   b", false, "a b"},  // occurrences that replacements create go too
      {"$NOUN$", "LAMP", "The $NOUN$ glows.", true, "The lamp glows."},
      {"$NAME$", "Guard", "$NAME$ nods.", false, "Guard nods."},
      {"$NOUN$", std::string(30, 'Q'), "[$NOUN$]", false, "[" + std::string(22, 'Q') + "]"},
      {"X", std::string(22, 'y'), std::string(10, 'X'), false, std::string(80, 'y')},
      {"none", "x", "nothing here", false, "nothing here"},
      {"A", "AA", "xAx", false, "xAAx"},  // a pattern inside its replacement is replaced once
      {"", "x", "abc", false, "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replace_all(c.pattern, c.replacement, c.text, c.lower), c.expected)
        << c.pattern << " -> " << c.replacement << " in " << c.text;
  }
}

TEST(TextUtilities, NumberTextHasNoPadding) {
  EXPECT_EQ(number_text(0), "0");
  EXPECT_EQ(number_text(15), "15");
  // The lowest 16-bit number has no positive counterpart in 16 bits, so negating it in that width
  // to print the digits would fail here.
  EXPECT_EQ(number_text(-32768), "-32768");
}

}  // namespace
}  // namespace quel
