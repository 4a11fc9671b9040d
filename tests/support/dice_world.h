#pragma once

// A small game whose every turn can draw random numbers, for the tests of
// the seed, recorded play, saves and the autosave: four rooms in a ring
// (north from the hall, east, south, west back), ROLL shows one of six
// messages at random, JUMP lands in a random room, and two lamps make
// GET LAMP ask which one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/own_verbs.h"
#include "world/tokens.h"
#include "writer/game_writer.h"

namespace quel::testing {

inline constexpr const char* dice_game = "DICE";

inline authoring::World dice_world() {
  authoring::World world;
  const char* names[] = {"Hall", "Garden", "Cellar", "Tower"};
  for (int room = 2; room <= 5; ++room) {
    world.room(room, names[room - 2]);
    world.text("ROOM_DESCR", room, {std::string("You are in the ") + names[room - 2] + "."});
  }
  world.room(2, "Hall").exits[0] = 3;    // north
  world.room(3, "Garden").exits[2] = 4;  // east
  world.room(4, "Cellar").exits[1] = 5;  // south
  world.room(5, "Tower").exits[3] = 2;   // west
  Noun& brass = world.noun(200, "LAMP", "A brass lamp.", 2);
  brass.adjective = "BRASS";
  brass.movable = true;
  Noun& oil = world.noun(201, "LAMP", "An oil lamp.", 2);
  oil.adjective = "OIL";
  oil.movable = true;
  for (int n = 1; n <= 6; ++n) world.text("MESSAGE", n, {"The die shows " + std::to_string(n) + "."});
  add_own_verb(world, "DUMMY_VERB1", "ROLL", {token(Token::RANDOM_MESSAGE), 1, 6, token(Token::END_TURN)});
  add_own_verb(world, "DUMMY_VERB2", "JUMP", {token(Token::GO_TO_RANDOM), 2, 5, token(Token::END_TURN)});
  world.count_contents();
  return world;
}

inline void write_dice_game(const std::filesystem::path& dir) { authoring::write_game(dice_world(), dir, dice_game); }

// The lines as a player types them, each with its Enter.
inline std::string typed_lines(const std::vector<std::string>& lines) {
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  return input;
}

}  // namespace quel::testing
