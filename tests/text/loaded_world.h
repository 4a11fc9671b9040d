#pragma once

// A world written to game files and loaded back, as a game starts: texts
// then come from a real description file.

#include <string_view>

#include "parser/vocabulary.h"
#include "play/startup.h"
#include "support/temp_dir.h"
#include "support/test_game.h"
#include "writer/game_writer.h"

namespace quel::testing {

struct LoadedWorld : TestGame {
  TempDir dir;
  authoring::World world;

  Room& room(int number, std::string_view name, std::string_view text) {
    world.text("ROOM_DESCR", number, {std::string(text)});
    return world.room(number, name);
  }

  // Writes the world, loads it, and drops what loading printed.
  void load() {
    world.count_contents();
    authoring::write_game(world, dir.path(), "T");
    game.files.directory = dir.path();
    game.files.set_game("T");
    load_game(game);
    take_output();
  }
};

}  // namespace quel::testing
