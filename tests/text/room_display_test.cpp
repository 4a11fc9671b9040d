/*
 * Checks when a room counts as lit, what is shown of a room after a command, and what examining a
 * thing prints. The light test sets the fields of a bare TestGame by hand, while the others load a
 * small world through real game files. What a display shows depends on marks left by the one
 * before, such as visited and first_visit, so the tests either set these marks for each case or
 * count on the order of their calls.
 */
#include "text/room_display.h"

#include <gtest/gtest.h>

#include <string>

#include "text/loaded_world.h"

namespace quel::testing {
namespace {

TEST(RoomIsLit, EachKindOfLight) {
  constexpr int lamp = 200, box = 201;
  enum Where { nowhere, carried, worn, here, elsewhere, open_box, closed_box };
  struct Case {
    // The light value of the room: 0 or less needs no lamp, and 1 takes a burning light that is
    // carried or lies here, also in an open box. A higher number names the one noun that has to be
    // present.
    int light;
    Where lamp_at;
    bool on;
    bool lit;
  };
  const Case cases[] = {
      {0, nowhere, false, true},      {-3, nowhere, false, true},
      {1, carried, true, true},       {1, carried, false, false},
      {1, worn, true, false},         {1, here, true, true},
      {1, open_box, true, true},      {1, closed_box, true, false},
      {1, elsewhere, true, false},
      // the named lamp: on or off, carried or lying here, never worn
      {lamp, carried, false, true},   {lamp, here, false, true},
      {lamp, worn, true, false},      {lamp, elsewhere, true, false},
      {lamp, open_box, false, true},  {box, nowhere, false, true},
  };
  for (const Case& c : cases) {
    TestGame t;
    GameState& g = t.state;
    g.last_room = 3;
    g.last_noun = box;
    g.current_room = 2;
    g.room(2).light = static_cast<std::int16_t>(c.light);
    g.noun(box).location = 2;
    // The box always stands in the current room, so whether a lamp inside it gives light hangs on
    // this flag alone.
    g.noun(box).is_open = c.lamp_at != closed_box;
    Noun& l = g.noun(lamp);
    l.is_light = true;
    l.is_on = c.on;
    // Indexed by Where, so the order must follow the enum. The last two places are both the box
    // and differ only in whether it is open.
    const std::int16_t locations[] = {0, 1, 1000, 2, 3, box, box};
    l.location = locations[c.lamp_at];
    EXPECT_EQ(room_is_lit(g), c.lit) << "light " << c.light << ", lamp at " << c.lamp_at;
  }
}

// A world for the display tests: the hall and the attic need no light, the cellar takes any
// burning light, and the vault wants noun 201 itself. The lamp starts in the attic, so displays of
// the hall list just the rug and the cat.
struct Hall : LoadedWorld {
  Hall() {
    room(2, "Hall", "A tall hall.").exits[0] = 3;
    room(3, "Attic", "A dusty attic.");
    room(4, "Cellar", "A cellar.").light = 1;
    room(5, "Vault", "A vault.").light = 201;
    world.noun(200, "RUG", "A rug.", 2);
    world.noun(201, "LAMP", "A lamp.", 3).is_light = true;
    world.creature(300, "CAT", "A cat.", 2);
    load();
  }
};

const std::string full = "A tall hall.\n  A rug. \n  A cat.\n";
const std::string brief = "<< Hall >>\n  A rug. \n  A cat.\n";

TEST(ShowRoom, FullBriefOrNothingByVerbVisitAndMode) {
  struct Case {
    const char* what;
    bool verbose;
    bool visited;
    bool changed;
    bool first_visit;  // as left by the display before
    const char* verb;
    const std::string& shown;
  };
  const std::string nothing;
  // After a change of room, a verbose game or an unvisited room gives the full text, otherwise the
  // brief one. Without a change the verb decides: LOOK and L give the full text in either mode,
  // and other verbs such as GET show nothing. A direction then means a move that failed: it shows
  // the full text if the room was new on arrival, else the brief one in brief mode and nothing in
  // verbose mode.
  const Case cases[] = {
      {"first display", true, false, true, false, "", full},
      {"back, verbose", true, true, true, false, "NORTH", full},
      {"back, brief", false, true, true, false, "NORTH", brief},
      {"new room, brief", false, false, true, false, "NORTH", full},
      {"look, brief", false, true, false, false, "LOOK", full},
      {"l, verbose", true, true, false, false, "L", full},
      {"other verb", true, true, false, false, "GET", nothing},
      {"other verb, brief", false, true, false, false, "GET", nothing},
      {"failed move, verbose", true, true, false, false, "NORTH", nothing},
      {"failed move, new room", true, true, false, true, "NORTH", full},
      {"failed move, brief", false, true, false, false, "SOUTH", brief},
  };
  for (const Case& c : cases) {
    Hall t;
    GameState& g = t.state;
    g.verbose = c.verbose;
    g.room(2).visited = c.visited;
    g.last_described_room = 2;
    // Room 2 was noted above as already described; forgetting it makes the call see a change of
    // room.
    if (c.changed) g.forget_described_room();
    g.first_visit = c.first_visit;
    g.verb = c.verb;
    t.game.console.paging().restart();
    show_room(t.game);
    EXPECT_EQ(t.take_output(), c.shown) << c.what;
    // The pager's count is not the number of lines printed: both displays have three lines, but
    // the full one leaves 5 and the brief one 4.
    EXPECT_EQ(t.game.console.paging().lines(), c.shown.empty() ? 0 : c.shown == full ? 5 : 4) << c.what;
    // Holds for the cases that print nothing as well.
    EXPECT_EQ(g.last_described_room, 2) << c.what;
    EXPECT_TRUE(g.room(2).visited) << c.what;
  }
}

TEST(ShowRoom, FullDisplayNamesTheRoomOnlyOnPaper) {
  Hall t;
  t.game.console.set_scripting(true);
  t.state.verb = "LOOK";
  show_room(t.game);
  // With scripting on, the heading known from the brief display also comes before the full text,
  // in the console output and on the printer alike.
  EXPECT_EQ(t.take_output(), "<< Hall >>\n" + full);
  EXPECT_EQ(t.printer.printed, "<< Hall >>\n" + full);
}

TEST(ShowRoom, DarkRoomsAreMarkedVisitedAndStayNewUntilLeft) {
  Hall t;
  GameState& g = t.state;
  g.current_room = 4;
  show_room(t.game);
  EXPECT_EQ(t.take_output(), "It is pitch black. You can see nothing, not even your hands.\n");
  EXPECT_TRUE(g.room(4).visited);
  // Darkness does not use up the first visit; the next display below depends on this mark.
  EXPECT_TRUE(g.first_visit);

  // Lit at last, a failed move shows the room that was new on arrival.
  g.noun(201).location = 1;
  g.noun(201).is_on = true;
  g.verb = "NORTH";
  show_room(t.game);
  // The lamp is carried now, so it gives light without being listed in the room.
  EXPECT_EQ(t.take_output(), "A cellar.\n");

  g.current_room = 5;  // lit only by the lamp, which lies elsewhere now
  g.noun(201).location = 3;
  show_room(t.game);
  // The lamp still burns, but in room 3. A room that wants a named noun has a message of its own,
  // unlike the pitch black cellar with its light of 1.
  EXPECT_EQ(t.take_output(), "For some reason, you can't see anything here.\n");
}

TEST(ExamineObject, NounsCreaturesDoorsAndAbsentThings) {
  LoadedWorld t;
  t.room(2, "Hall", "A hall.");
  t.room(3, "Porch", "A porch.");
  // A door as a property of the room, with no noun behind it; noun 203 in the porch is the other
  // sort of door.
  t.room(4, "Gate", "A gate.").has_door = true;
  t.world.noun(200, "LAMP", "A lamp.", 2);
  t.world.text("NOUN_DESCR", 200, {"A fine lamp."});
  t.world.noun(201, "BAG", "A bag.", 1).is_open = true;
  t.world.noun(202, "APPLE", "An apple.", 201);
  t.world.noun(203, "DOOR", "A red door.", 3);
  t.world.noun(204, "KEY", "A key.", 4);
  t.world.creature(300, "CAT", "A cat.", 2);
  t.world.text("CREATURE_DESCR", 300, {"A fat cat."});
  t.world.creature(301, "DOG", "A dog.", 4);
  t.load();

  struct Case {
    int room;
    const char* noun_word;
    int noun_number;
    const char* typed;
    const char* printed;
  };
  // DOOR is answered in three ways: by the noun if it is here, by the room's own locked door, and
  // otherwise by the remark on doors in general. The bag is carried, which counts as present, and
  // being open it lists its apple. An absent creature gets a different answer from an absent noun,
  // but 350, which no creature has, is answered like an unknown word.
  const Case cases[] = {
      {2, "ALL", 0, "ALL", "Not everything at once! Pick one thing at a time!\n"},
      {2, "DOOR", 203, "DOOR", "The doors here all look pretty much like doors.\n"},
      {4, "DOOR", 0, "DOOR", "It looks like a solid, locked door.\n"},
      {3, "DOOR", 203, "DOOR", "A red door.\n"},  // a door that is a noun here
      {2, "LAMP", 200, " lamp ", "A fine lamp.\n"},
      {2, "BAG", 201, "BAG", "A bag.\n    An apple. (in the bag) \n"},
      {2, "KEY", 204, "KEY", "I see no key here.\n"},
      {2, "TROWEL", 0, "TROWEL", "I see no trowel here.\n"},
      {2, "CAT", 300, "CAT", "A fat cat.\n"},
      {2, "DOG", 301, "DOG", "The dog isn't here.\n"},
      {2, "GHOST", 350, "GHOST", "I see no ghost here.\n"},
  };
  // The rows share one loaded state, so each sets the room, the word and the number anew.
  for (const Case& c : cases) {
    GameState& g = t.state;
    g.current_room = static_cast<std::int16_t>(c.room);
    g.noun_word = c.noun_word;
    g.noun_number = static_cast<std::int16_t>(c.noun_number);
    examine_object(t.game, c.typed);
    EXPECT_EQ(t.take_output(), c.printed) << c.noun_word << " in room " << c.room;
  }
}

}  // namespace
}  // namespace quel::testing
