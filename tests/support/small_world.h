#pragma once

// A small game for the tests of loading: two rooms, two nouns, a creature,
// a command and a message.

#include "writer/game_writer.h"

namespace quel::testing {

inline authoring::World small_world() {
  authoring::World w;
  w.room(2, "Hall").exits[0] = 3;
  w.room(3, "Cellar");
  w.noun(200, "LAMP", "a lamp", 2).adjective = "BRASS";
  w.noun(201, "BOX", "a box", 1);
  w.creature(300, "TROLL", "a troll", 3);
  w.command(33, "GET", "LAMP", "ANY", {13, 200, 171});
  w.count_contents();
  w.text("ROOM_DESCR", 2, {"A hall."});
  w.text("MESSAGE", 1, {"Hello"});
  return w;
}

}  // namespace quel::testing
