/*
 * Checks how colour words become numbers and how a COLORS command changes the five settings of a
 * console. Each command case starts a new game with known settings, passes the raw command line to
 * apply_colours and compares all five values, so a setting changed by mistake is noticed too.
 */
#include "console/colours.h"

#include <gtest/gtest.h>

#include <array>

#include "support/test_game.h"

namespace quel {
namespace {

// text, background, input, status, status background
using Settings = std::array<int, 5>;

Settings settings_of(const ColourSettings& c) {
  return {c.text_colour, c.background_colour, c.input_colour, c.status_colour, c.status_background};
}

// Matching is exact: small letters, other spellings, the empty word and a name with a letter too
// many all give -1.
TEST(ColourNumber, KnowsTheSixteenNamesExactly) {
  struct Case {
    const char* word;
    int number;
  };
  const Case cases[] = {{"BLACK", 0},    {"BROWN", 6},       {"LIGHTGRAY", 7}, {"DARKGRAY", 8},
                        {"LIGHTMAGENTA", 13}, {"WHITE", 15}, {"white", -1},    {"GREY", -1},
                        {"LIGHTGREY", -1}, {"", -1},         {"BLUEX", -1}};
  for (const Case& c : cases) EXPECT_EQ(colour_number(c.word), c.number) << c.word;
}

TEST(ApplyColours, ChangesTheSettingsInOrderUntilAWordIsNoColour) {
  const Settings start{1, 2, 3, 4, 5};
  const Settings mono{7, 0, 15, 0, 7};
  const Settings standard{3, 0, 14, 4, 7};
  struct Case {
    const char* command;
    Settings result;
  };
  // The command names text, input, background, status and status background, while Settings puts
  // the background second. WHITE YELLOW BLUE thus gives 15, 1, 14. Backgrounds are reduced mod 8.
  // An unknown word stops the changes but keeps those already made, whereas a scheme word counts
  // wherever it stands, with MONO winning over DEFAULT.
  const Case cases[] = {
      {"COLORS WHITE YELLOW BLUE", {15, 1, 14, 4, 5}},
      {"COLORS WHITE YELLOW LIGHTBLUE", {15, 1, 14, 4, 5}},            // 9 mod 8
      {"COLORS WHITE YELLOW YELLOW", {15, 6, 14, 4, 5}},               // 14 mod 8
      {"COLORS WHITE YELLOW BLACK LIGHTRED LIGHTCYAN", {15, 0, 14, 12, 3}},  // 11 mod 8
      {"COLORS WHITE PINK BLUE", {15, 2, 3, 4, 5}},
      {"COLORS WHITE AND BLUE", {15, 2, 3, 4, 5}},
      {"COLORS", start},
      {"COLORS MONOCHROME", mono},
      {"COLORS WHITE ON MONO", mono},
      {"COLORS DEFAULTS", standard},
      {"COLORS RED DEFAULT", standard},
      {"COLORS MONO DEFAULT", mono},
      {"COLORS,WHITE.BLUE", {15, 2, 1, 4, 5}},
      {"COLORS WHITE YELLOW BLUE RED GREEN WHITE", {15, 1, 14, 4, 2}},
  };
  for (const Case& c : cases) {
    testing::TestGame t;
    // Five different values, so that an untouched or misplaced setting can be recognised.
    t.game.console.colours() = {1, 2, 3, 4, 5};
    apply_colours(t.game.console, c.command);
    EXPECT_EQ(settings_of(t.game.console.colours()), c.result) << c.command;
  }
}

TEST(ApplyColours, AMonochromeDisplayAlwaysGetsTheMonoScheme) {
  testing::TestGame t;
  t.backend.monochrome = true;
  apply_colours(t.game.console, "COLORS WHITE YELLOW BLUE");
  EXPECT_EQ(settings_of(t.game.console.colours()), (Settings{7, 0, 15, 0, 7}));
  EXPECT_EQ(t.take_output(), "");  // it draws nothing
}

}  // namespace
}  // namespace quel
