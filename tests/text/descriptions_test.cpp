/*
 * Pins down how descriptions are chosen and printed, how markers in a line are replaced, and how
 * the contents of holders are listed and counted. Most tests fill a LoadedWorld, call load() to
 * pass it through real game files, and then compare the output taken after each call. What belongs
 * to the world must be added before load(), which writes it out; later changes are made in the
 * state. The pager's line count is checked beside the text, since it decides when a long text
 * pauses.
 */
#include "text/descriptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/loaded_world.h"

namespace quel::testing {
namespace {

TEST(PrintDescription, EachKindReadsItsOwnText) {
  LoadedWorld t;
  t.room(2, "Hall", "A hall.");
  t.world.text("SPECIAL", 2, {"A special way."});
  t.world.text("HELP", 2, {"Try the stairs."});
  t.world.noun(200, "LAMP", "A lamp.", 2);
  t.world.text("NOUN_DESCR", 200, {"A brass lamp,", "well polished."});
  t.world.text("PUSH_DESCR", 200, {"It wobbles."});
  t.world.text("PULL_DESCR", 200, {"It slides."});
  t.world.text("TURN_DESCR", 200, {"It spins."});
  t.world.text("PLAY_DESCR", 200, {"It hums."});
  t.world.text("TEXT", 200, {"Made in Harrow."});
  // The only text here with a marker: its row expects variable 3, set to 7 after loading, in place
  // of #VAR3#, so descriptions go through the substitution as well.
  t.world.text("MESSAGE", 7, {"You have #VAR3# coins."});
  t.world.creature(300, "CAT", "A cat.", 2);
  t.world.text("CREATURE_DESCR", 300, {"A fat cat."});
  t.world.text("INTRO", 0, {"Once upon a time."});
  t.load();
  t.state.variables[3] = 7;

  struct Case {
    TextKind kind;
    int number;
    const char* printed;
  };
  const Case cases[] = {
      {TextKind::room_description, 2, "A hall.\n"},
      {TextKind::special, 2, "A special way.\n"},
      {TextKind::help, 2, "Try the stairs.\n"},
      {TextKind::noun_description, 200, "A brass lamp,\nwell polished.\n"},
      {TextKind::help, 200, "A brass lamp,\nwell polished.\n"},  // the two kinds share one table
      {TextKind::push, 200, "It wobbles.\n"},
      {TextKind::pull, 200, "It slides.\n"},
      {TextKind::turn, 200, "It spins.\n"},
      {TextKind::play, 200, "It hums.\n"},
      {TextKind::text, 200, "Made in Harrow.\n"},
      {TextKind::message, 7, "You have 7 coins.\n"},
      {TextKind::creature_description, 300, "A fat cat.\n"},
      {TextKind::intro, 0, "Once upon a time.\n"},
  };
  for (const Case& c : cases) {
    // Each case starts from a count of 0, so the count afterwards must equal the line feeds of
    // this case alone, such as 2 for the lamp's description.
    t.game.console.paging().restart(0);
    print_description(t.game, c.kind, c.number);
    const std::string printed = t.take_output();
    EXPECT_EQ(printed, c.printed) << text_kind_name(c.kind) << " " << c.number;
    EXPECT_EQ(t.game.console.paging().lines(), std::count(printed.begin(), printed.end(), '\n')) << text_kind_name(c.kind);
  }
}

TEST(PrintDescription, FallsBackByNumberAndListsWhatAnOpenNounHolds) {
  LoadedWorld t;
  t.room(2, "Hall", "A hall.");
  // Made through the world and not through t.room(), so that the room has no description text and
  // the apology is printed.
  t.world.room(3, "Attic");
  t.world.noun(200, "LAMP", "A lamp.", 2);
  t.world.text("TEXT", 200, {});  // a text that prints nothing
  // Has no text of its own but is open, so asking for it prints the short form and then the coin
  // inside.
  t.world.noun(201, "CHEST", "A chest.", 2).is_open = true;
  t.world.noun(202, "COIN", "A coin.", 201);
  t.world.creature(300, "CAT", "A cat.", 2);
  t.load();

  struct Case {
    TextKind kind;
    int number;
    const char* printed;
  };
  // A missing text and an empty one differ: the lamp has no SPECIAL text and falls back to "A
  // lamp.", while its empty TEXT prints nothing at all. Numbers of rooms, or of nothing in the
  // world such as 500, have no short form to fall back on and get the apology.
  const Case cases[] = {
      {TextKind::room_description, 3, "Sorry, I can't describe that.\n"},
      {TextKind::room_description, 500, "Sorry, I can't describe that.\n"},
      {TextKind::special, 200, "A lamp.\n"},  // the number decides, whatever the kind
      {TextKind::creature_description, 300, "A cat.\n"},
      {TextKind::message, 201, "A chest.\n    A coin. (in the chest) \n"},
      {TextKind::text, 200, ""},
  };
  for (const Case& c : cases) {
    t.game.console.paging().restart(0);
    print_description(t.game, c.kind, c.number);
    EXPECT_EQ(t.take_output(), c.printed) << text_kind_name(c.kind) << " " << c.number;
    // The fallback line is not counted; the listing under it is.
    EXPECT_EQ(t.game.console.paging().lines(), c.number == 201 ? 1 : 0) << text_kind_name(c.kind) << " " << c.number;
  }
}

TEST(PrintDescription, PausesBeforeTheTwentySecondCountedLine) {
  LoadedWorld t;
  t.room(2, "Hall", "A hall.");
  std::vector<std::string> lines;
  for (int i = 1; i <= 25; ++i) lines.push_back("Line " + std::to_string(i));
  t.world.text("MESSAGE", 1, lines);
  t.load();
  // The answer to the pause is typed ahead, before the printing that will ask for it.
  t.type("\n");
  t.game.console.paging().restart(0);
  print_description(t.game, TextKind::message, 1);
  const std::string out = t.take_output();
  const auto pause = out.find("-- Hit <RETURN> to continue --");
  ASSERT_NE(pause, std::string::npos);
  EXPECT_LT(out.find("Line 21\n"), pause);
  EXPECT_GT(out.find("Line 22\n"), pause);
  EXPECT_EQ(out.find("-- Hit", pause + 1), std::string::npos);
  // The count begins again at the pause: 25 lines less the 21 before it leave 4, too few for a
  // second pause.
  EXPECT_EQ(t.game.console.paging().lines(), 4);
}

TEST(SubstituteLine, NumbersAndWordsOfTheSentence) {
  LoadedWorld t;
  t.room(2, "Hall", "A hall.");
  t.world.noun(200, "LAMP", "A lamp.", 2).adjective = "BRASS";
  t.load();
  GameState& g = t.state;
  g.variables[3] = 7;
  g.variables[0] = -4;
  g.variables[25] = 99;
  g.counters[12] = 15;
  g.noun_word = "LAMP";
  // Leads to the adjective: $ADJECTIVE$ has no word of its own among these fields, and BRASS is
  // stored on noun 200.
  g.noun_number = 200;
  g.preposition = "WITH";
  g.typed_verb = "TAKE";
  g.object_word = "BOX";
  g.name_word = "Guard";

  struct Case {
    const char* line;
    const char* result;
  };
  const std::string long_line(62, 'x');
  // One or two digits make a good marker, so #VAR3# and #VAR03# both give 7. Three digits or a
  // sign do not, and such a marker is left as it stands. A good marker with too high a number,
  // such as #VAR26#, vanishes instead. The words of the sentence come out in lower case, but the
  // name keeps its capital.
  const Case cases[] = {
      {"You have #VAR3# coins and #CTR12# turns.", "You have 7 coins and 15 turns."},
      {"#VAR3#+#VAR3#=#VAR0#", "7+7=-4"},
      {"#VAR03# and #VAR25#", "7 and 99"},
      {"[#VAR26#][#CTR99#]", "[][]"},  // beyond the tables: nothing
      // A marker that is not well formed stays, with the rest of the line.
      {"Broken #VAR3 marker #VAR3#", "Broken #VAR3 marker #VAR3#"},
      {"#VAR3# then #VARx# and #VAR3#", "7 then #VARx# and #VAR3#"},
      {"ends with #VAR", "ends with #VAR"},
      {"#CTR123# #CTR-1#", "#CTR123# #CTR-1#"},
      {"$VERB$ the $ADJECTIVE$ $NOUN$ $PREPOSITION$ the $OBJECT$, $NAME$!",
       "take the brass lamp with the box, Guard!"},
      {"$NOUN$ $NOUN$ $UNKNOWN$", "lamp lamp $UNKNOWN$"},
  };
  for (const Case& c : cases) EXPECT_EQ(substitute_line(g, c.line), c.result) << c.line;

  g.typed_verb = "EXTINGUISH";
  // The result is cut at 80 characters: 62 of x and 10 for the first "extinguish" leave room for 8
  // letters of the second.
  EXPECT_EQ(substitute_line(g, long_line + "$VERB$$VERB$"), long_line + "extinguishextingui");
}

TEST(ListContents, NestedOpenContainersWithPositionsAndDepth) {
  LoadedWorld t;
  t.room(2, "Hall", "A hall.");
  t.world.room(3, "A Room With A Very Long Name");
  t.world.noun(200, "CHEST", "A chest.", 2).is_open = true;
  t.world.noun(201, "BOX", "A box.", 200).is_open = true;
  t.world.noun(202, "COIN", "A coin.", 201);
  t.world.noun(203, "LANTERN", "A lantern.", 2).position = "behind the curtain";
  t.world.noun(204, "SAFE", "A safe.", 2);  // shut
  t.world.noun(205, "GEM", "A gem.", 204);
  t.world.noun(206, "RUG", "A rug.", 3);
  t.world.creature(300, "CAT", "A cat.", 2);
  t.load();

  // Depth 1 indents by two spaces and each level inside by two more, so the coin in the box in the
  // chest stands at six. A noun's own position text is shown in brackets where it has one. The gem
  // stays hidden in the shut safe, and the cat is not listed because only nouns are.
  list_contents(t.game, 2, 1);
  EXPECT_EQ(t.take_output(),
            "  A chest. \n"
            "    A box. (in the chest) \n"
            "      A coin. (in the box) \n"
            "  A lantern. (behind the curtain) \n"
            "  A safe. \n");
  EXPECT_EQ(t.game.console.paging().lines(), 5);

  // The listing goes by the recorded count of the holder.
  t.state.room(3).contents_count = 0;
  // The rug still lies in room 3, yet a count of 0 hides it, so code that moves a noun must keep
  // the counts of its holders in step.
  list_contents(t.game, 3, 1);
  EXPECT_EQ(t.take_output(), "");

  // A room goes by its name in lower case, cut here to 22 characters; nouns and creatures go by
  // their word. A number that is no holder gives an empty name.
  EXPECT_EQ(container_name(t.state, 3), "a room with a very lon");
  EXPECT_EQ(container_name(t.state, 204), "safe");
  EXPECT_EQ(container_name(t.state, 300), "cat");
  EXPECT_EQ(container_name(t.state, 0), "");
}

TEST(ContentsCount, ReadsTheCountOfEachKindOfHolder) {
  TestGame t;
  GameState& g = t.state;
  g.last_room = 3;
  g.last_noun = 200;
  g.last_creature = 300;
  g.carried_count = 4;
  g.worn_count = 5;
  g.room(3).contents_count = 6;
  g.noun(200).contents_count = 7;
  g.creature(300).contents_count = 8;
  g.noun(201).contents_count = 9;  // beyond the nouns in use
  // Holder and expected count. The stored counts all differ, so reading the wrong holder shows up.
  // Noun 201 has 9 stored but lies past last_noun, and 0 and -1 are no holders, so these three
  // must give 0.
  const std::pair<int, int> cases[] = {{1, 4}, {1000, 5}, {3, 6}, {200, 7}, {300, 8}, {201, 0}, {0, 0}, {-1, 0}};
  for (const auto& [holder, count] : cases) EXPECT_EQ(contents_count_of(g, holder), count) << holder;
}

}  // namespace
}  // namespace quel::testing
