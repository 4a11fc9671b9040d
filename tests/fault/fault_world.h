#pragma once

// The small game the fault tests play: a hall with two lamps (so GET LAMP
// asks which), a chest, an attic to the north, and three commands of the
// game's own that stop to ask the player something: DIAL asks for a number,
// SING asks the game's question, PRAY waits for Return.

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/own_verbs.h"
#include "world/tokens.h"
#include "writer/game_writer.h"

namespace quel::testing {

inline constexpr const char* fault_game = "FAULTS";
// What the final report always says.
inline constexpr const char* final_report = "You have seen ";

inline authoring::World fault_world() {
  authoring::World world;
  Room& hall = world.room(2, "Hall");
  hall.exits[0] = 3;
  world.text("ROOM_DESCR", 2, {"You are in a draughty hall."});
  world.room(3, "Attic").exits[1] = 2;
  world.text("ROOM_DESCR", 3, {"A dusty attic."});
  Noun& brass = world.noun(200, "LAMP", "A brass lamp.", 2);
  brass.adjective = "BRASS";
  brass.movable = true;
  Noun& oil = world.noun(201, "LAMP", "An oil lamp.", 2);
  oil.adjective = "OIL";
  oil.movable = true;
  world.noun(202, "CHEST", "A heavy chest.", 2).weight = 500;
  world.state.questions[1] = "What is the password? ";
  world.state.answers[1] = "SWORDFISH";

  add_own_verb(world, "DUMMY_VERB1", "DIAL", {token(Token::ASK_NUMBER), 1, 3, token(Token::END_TURN)});
  add_own_verb(world, "DUMMY_VERB2", "SING", {token(Token::ASK_QUESTION), 1, token(Token::END_TURN)});
  add_own_verb(world, "DUMMY_VERB3", "PRAY", {token(Token::WAIT_FOR_RETURN), token(Token::END_TURN)});
  world.count_contents();
  return world;
}

inline void write_fault_game(const std::filesystem::path& dir) {
  authoring::write_game(fault_world(), dir, fault_game);
}

}  // namespace quel::testing
