/*
 * Builds small worlds call by call and checks what the writer makes of them: the command ranges
 * and content counts kept in the world's state, the records given to texts, and the files put on
 * disk. Where the bytes matter they go back through the loader, and the references it returns are
 * followed into the description file. Unfit input is refused at two moments, some by the building
 * call itself and some when the world is turned into files.
 */
#include "writer/game_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "formats/loader.h"
#include "in_memory_game.h"
#include "support/temp_dir.h"

namespace quel {
namespace {

using authoring::World;

// Commands are numbered in the order they are added, and an index keeps just its first and last
// number, so its commands have to lie in one run.
TEST(GameWriter, CommandsOfOneIndexFormOneRangeAroundTheirRedirectionTargets) {
  World w;
  w.command(33, "GET", "LAMP", "ANY", {});
  w.command(33, "GET", "ANY", "ANY", {});
  w.command(34, "DROP", "LAMP", "ANY", {127});
  // Stored as command 4 under 2000 + 33 = 2033. It leaves the range of 33 at 1 to 2, and the range
  // of 34 grows around it from 3 to 5.
  w.redirection_target(33, "GET", "NOUN", "ANY");
  w.command(34, "DROP", "ANY", "ANY", {});
  const GameState& g = w.state;
  EXPECT_TRUE(g.has_custom_commands);
  EXPECT_EQ(g.command_count, 5);
  EXPECT_EQ(g.verb_first_command[33], 1);
  EXPECT_EQ(g.verb_last_command[33], 2);
  EXPECT_EQ(g.verb_first_command[34], 3);
  EXPECT_EQ(g.verb_last_command[34], 5);
  EXPECT_EQ(g.commands[4].verb_number, 2033);
  EXPECT_EQ(g.commands[4].noun_word, "NOUN");
  // An index without commands holds -1.
  EXPECT_EQ(g.verb_last_command[35], -1);

  EXPECT_THROW(w.command(33, "GET", "BOX", "ANY", {}), std::invalid_argument) << "33 is no longer the last range";
  // A command has room for 30 tokens, so 31 are refused.
  EXPECT_THROW(w.command(35, "X", "ANY", "ANY", std::vector<std::int16_t>(31, 1)), std::invalid_argument);
  EXPECT_THROW(World().redirection_target(33, "GET", "ANY", "ANY"), std::invalid_argument);
  // The index runs from 0 to 399. A number outside it is reported with a different exception type
  // from a command that does not fit.
  EXPECT_THROW(w.command(400, "X", "ANY", "ANY", {}), std::out_of_range);
}

// The location of a noun tells what holds it: a room, another noun, a creature, or the player
// through 1 and 1000. Locations 0 and 150 add to no count here, 150 lying past the last room, 3.
TEST(GameWriter, CountContentsRecountsEveryHolderFromTheLocations) {
  World w;
  w.room(2, "Hall");
  w.room(3, "Cellar").contents_count = 9;  // stale, must be replaced
  w.noun(200, "CHEST", "a chest", 2);
  w.noun(201, "COIN", "a coin", 200);
  w.noun(202, "GEM", "a gem", 200);
  w.noun(203, "HAT", "a hat", 1000);
  w.noun(204, "LAMP", "a lamp", 1);
  w.noun(205, "SWORD", "a sword", 300);
  w.noun(206, "GHOST", "nowhere", 0);
  w.noun(207, "ODD", "beyond the rooms", 150);
  w.creature(300, "TROLL", "a troll", 3);
  w.state.nouns[250].location = 2;  // beyond last_noun: not counted
  w.count_contents();
  const GameState& g = w.state;
  // Just the chest: the coin and the gem inside it count for the chest, not for the room around
  // it.
  EXPECT_EQ(g.room(2).contents_count, 1);
  EXPECT_EQ(g.room(3).contents_count, 0);
  EXPECT_EQ(g.noun(200).contents_count, 2);
  EXPECT_EQ(g.creature(300).contents_count, 1);
  EXPECT_EQ(g.carried_count, 1);
  EXPECT_EQ(g.worn_count, 1);
}

TEST(GameWriter, EveryTextGetsItsOwnRecords) {
  World w;
  w.room(2, "Hall");
  w.text("ROOM_DESCR", 2, {"one", "two"});
  // Still given a record, so that its reference is not mistaken for a missing text: exists() holds
  // while the count is 0.
  w.text("SPECIAL", 2, {});  // a text that prints nothing
  // 80 characters fill a record completely, and 250 is the highest message number.
  w.text("MESSAGE", 250, {std::string(80, 'm')});
  const auto files = authoring::game_file_bytes(w);
  GameState g;
  read_world(g, testing::source_of(files));
  const std::string& descriptions = files.at(".D$$");
  // The filler, two room lines, one record for the empty text and one message make five records.
  ASSERT_EQ(descriptions.size(), 5u * 81);
  auto record = [&](int n) {
    const auto at = static_cast<std::size_t>(n) * 81;
    return descriptions.substr(at + 1, static_cast<unsigned char>(descriptions[at]));
  };
  // Found through the loaded reference, so the test does not depend on the order in which texts
  // are laid out.
  EXPECT_EQ(record(g.messages[250].first), std::string(80, 'm'));
  EXPECT_EQ(record(g.room_descriptions[2].first + 1), "two");
  EXPECT_TRUE(g.special_descriptions[2].exists());
  EXPECT_EQ(g.special_descriptions[2].count, 0);
  EXPECT_LT(g.special_descriptions[2].first, 5) << "points into the file";
  EXPECT_FALSE(g.help_descriptions[2].exists());
  EXPECT_FALSE(g.intro_description.exists());
}

TEST(GameWriter, RefusesWorldsTheFilesCannotHold) {
  const std::vector<std::pair<std::string, std::function<void(World&)>>> cases = {
      {"a room beyond the last", [](World& w) { w.text("ROOM_DESCR", 5, {"x"}); }},
      {"a noun text for a room", [](World& w) { w.text("NOUN_DESCR", 2, {"x"}); }},
      {"message 251", [](World& w) { w.text("MESSAGE", 251, {"x"}); }},
      {"an introduction with a number", [](World& w) { w.text("INTRO", 1, {"x"}); }},
      {"a long line", [](World& w) { w.text("MESSAGE", 1, {std::string(81, 'x')}); }},
      {"one text under two kinds", [](World& w) {
         w.text("HELP", 200, {"x"});
         w.text("NOUN_DESCR", 200, {"y"});
       }},
      {"a line end in a question", [](World& w) { w.state.questions[3] = "WHO?\r\nME"; }},
      {"too many rooms", [](World& w) { w.state.last_room = 200; }},
      {"too many commands", [](World& w) { w.state.command_count = 401; }},
  };
  for (const auto& [what, change] : cases) {
    World w;
    w.room(2, "Hall");
    w.noun(200, "LAMP", "a lamp", 2);
    // Runs outside the expectation, so each change has to be accepted here and refused by
    // game_file_bytes afterwards. HELP and NOUN_DESCR clash because both would fill the same table
    // entry, 200.
    change(w);
    EXPECT_THROW(authoring::game_file_bytes(w), std::invalid_argument) << what;
  }
  // An unknown kind and a room number above 199 are already refused while the world is built.
  EXPECT_THROW(World().text("DESCRIPTION", 2, {"x"}), std::invalid_argument);
  EXPECT_THROW(World().room(200, "Hall"), std::out_of_range);
}

TEST(GameWriter, WritesTheFilesUnderTheUpperCaseName) {
  testing::TempDir dir;
  World w;
  w.room(2, "Hall");
  w.title_lines = std::vector<std::string>{"THE CAVE", "END OF FILE"};
  authoring::write_game(w, dir.path(), "cave");
  for (const char* name : {"CAVE.DA1", "CAVE.DA2", "CAVE.DA3", "CAVE.DA4", "CAVE.DA5", "CAVE.D$$", "CAVE.TTL"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "CAVE.INS"));
  EXPECT_EQ(dir.read("CAVE.TTL"), "THE CAVE\r\nEND OF FILE\r\n");
  // The missing directories are not created; writing into them fails.
  EXPECT_THROW(authoring::write_game(w, dir / "no" / "such" / "dir", "CAVE"), std::runtime_error);

  // An empty world is a game the loader takes too.
  GameState g;
  // The temporary map lives until the end of this statement, long enough for the source that
  // refers to it.
  read_world(g, testing::source_of(authoring::game_file_bytes(World())));
  EXPECT_EQ(g.last_room, 0);
  EXPECT_EQ(g.questions[25], "NONE");
}

}  // namespace
}  // namespace quel
