/*
 * Damages a small consistent game in one place at a time and expects check_compiled_game to report
 * exactly that one problem. small_world builds the game, a Planted row changes it, write_game puts
 * it on disk and the checker reads the directory, so the damage has to survive the writing. An
 * undamaged game must give an empty list. The last test runs the built pack and dump programs
 * through the shell and compares the files of two packs byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "pack/source_writer.h"
#include "support/temp_dir.h"
#include "world/game_state.h"
#include "writer/game_writer.h"

namespace quel::authoring {
namespace {

using quel::testing::TempDir;

// The coin lies in the box and the box in room 2, so the hall and the box each hold one thing. The
// rows of the table rely on these counts of 1 and on the single command under index 33.
World small_world() {
  World w;
  w.room(2, "Hall").exits[0] = 3;
  w.room(3, "Yard");
  w.noun(200, "BOX", "A box.", 2).closable = true;
  w.noun(201, "COIN", "A coin.", 200);
  w.creature(300, "CAT", "A cat.", 3);
  w.text("ROOM_DESCR", 2, {"A hall."});
  w.command(33, "GET", "BOX", "ANY", {171});
  w.state.has_custom_commands = true;
  // The counts come from the locations, so this follows the last noun and creature.
  w.count_contents();
  return w;
}

struct Planted {
  std::string what;
  std::function<void(World&)> damage;
  std::string report;  // part of the line that names it
};

class CheckFinds : public ::testing::TestWithParam<Planted> {};

TEST_P(CheckFinds, EachPlantedInconsistency) {
  World world = small_world();
  GetParam().damage(world);
  TempDir dir;
  write_game(world, dir.path(), "BROKEN");
  // This row's damage function leaves the world alone; its fault is made in the file, once
  // write_game has run.
  if (GetParam().what == "text past the end") {
    // Cut the description file short after writing it.
    const std::string bytes = dir.read("BROKEN.D$$");
    dir.write("BROKEN.D$$", bytes.substr(0, 81));
  }
  const auto problems = check_compiled_game(dir.path(), "BROKEN");
  // Damage that sets off a second report fails here too. The message tests for an empty list
  // because problems[0] would then be out of range.
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
  EXPECT_NE(problems[0].find(GetParam().report), std::string::npos) << problems[0];
}

TEST(CheckFinds, NothingInAConsistentGame) {
  TempDir dir;
  write_game(small_world(), dir.path(), "FINE");
  EXPECT_TRUE(check_compiled_game(dir.path(), "FINE").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckFinds,
    ::testing::Values(
        Planted{"room count", [](World& w) { w.state.room(2).contents_count = 5; },
                "room 2: contents count is 5, the locations give 1"},
        Planted{"noun count", [](World& w) { w.state.noun(200).contents_count = 0; },
                "noun 200: contents count is 0, the locations give 1"},
        Planted{"carried count", [](World& w) { w.state.carried_count = 2; }, "carried count is 2"},
        Planted{"index past the commands", [](World& w) { w.state.verb_last_command[33] = 7; },
                "index 33: commands 1 to 7 lie outside the 1 commands"},
        Planted{"exit to an unused room", [](World& w) { w.state.room(3).exits[1] = 150; },
                "room 3: the south exit leads to unused room 150"},
        Planted{"text past the end", [](World&) {}, "ROOM_DESCR 2: text at records 1 to 1 lies past the end"},
        Planted{"a ring of locations",
                [](World& w) {
                  w.state.noun(200).location = 201;
                  // Without a new count the hall would still claim the box and the coin would
                  // claim nothing, and both would add reports of their own to the ring.
                  w.count_contents();
                },
                "noun 200 (BOX) lies in noun 201 (COIN), which lies in noun 200 (BOX): the things hold each other "
                "in a ring"},
        Planted{"a title without its last line", [](World& w) { w.title_lines = {{"THE CAVE"}}; },
                "BROKEN.TTL does not end with the line END OF FILE"},
        Planted{"a long title line", [](World& w) { w.title_lines = {{std::string(81, 'x'), "END OF FILE"}}; },
                "BROKEN.TTL line 1 is longer than 80 characters"}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in these names, and blanks are all
      // that the rows need replaced.
      std::string name = info.param.what;
      for (char& c : name) if (c == ' ') c = '_';
      return name;
    });

TEST(Tools, PackAndDumpFromTheCommandLine) {
  TempDir dir;
  const std::string source = std::string(QUEL_SOURCE_DIR) + "/games/lantern.toml";
  const std::string pack = std::string(QUEL_PACK_BINARY) + " " + source + " -o " + dir.path().string() + " >/dev/null";
  ASSERT_EQ(std::system(pack.c_str()), 0);
  const std::string dump = std::string(QUEL_DUMP_BINARY) + " " + (dir / "LANTERN").string() + " > " +
                           (dir / "again.toml").string();
  ASSERT_EQ(std::system(dump.c_str()), 0);
  // The second pack writes the same file names, so without its own directory it would overwrite
  // the files it is compared with.
  std::filesystem::create_directory(dir / "again");
  const std::string repack = std::string(QUEL_PACK_BINARY) + " " + (dir / "again.toml").string() + " -o " +
                             (dir / "again").string() + " >/dev/null";
  ASSERT_EQ(std::system(repack.c_str()), 0);
  for (const char* extension : {".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$", ".TTL", ".INS"}) {
    EXPECT_EQ(dir.read(std::string("LANTERN") + extension), dir.read(std::string("again/LANTERN") + extension))
        << extension;
  }
  const std::string check = std::string(QUEL_DUMP_BINARY) + " --check " + (dir / "LANTERN").string() + " >/dev/null";
  EXPECT_EQ(std::system(check.c_str()), 0);
  const std::string bad = std::string(QUEL_PACK_BINARY) + " " + (dir / "missing.toml").string() + " 2>/dev/null";
  EXPECT_NE(std::system(bad.c_str()), 0);
}

}  // namespace
}  // namespace quel::authoring
