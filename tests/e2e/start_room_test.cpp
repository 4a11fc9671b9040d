#include <gtest/gtest.h>

#include <string>

#include "support/run_quel.h"
#include "support/temp_dir.h"
#include "writer/game_writer.h"

namespace quel::testing {
namespace {

// A compiled game whose start room it does not have (a source without rooms,
// or a damaged settings file) is refused with one line, not played into a
// crash at the first prompt.
TEST(StartRoom, AStartRoomTheGameDoesNotHaveIsReportedAtStartUp) {
  struct Case {
    const char* what;
    int rooms;
    int start_room;
  };
  const Case cases[] = {{"no rooms at all", 0, 0}, {"a start room past the last room", 1, 5}};
  for (const Case& c : cases) {
    authoring::World world;
    if (c.rooms > 0) world.room(2, "Hall");
    world.state.start_room = static_cast<std::int16_t>(c.start_room);
    world.state.current_room = world.state.start_room;
    TempDir dir;
    authoring::write_game(world, dir.path(), "CAVE");
    const RunResult run = run_quel(dir.path(), {"CAVE"}, "LOOK\nNORTH\n");
    EXPECT_EQ(run.exit_code, 1) << c.what << "\n" << run.output << run.errors;
    EXPECT_EQ(run.errors, "quel: CAVE.DA1: the start room " + std::to_string(c.start_room) +
                              " is no room of the game\n")
        << c.what;
    EXPECT_EQ(run.output.find("What Now?"), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace quel::testing
