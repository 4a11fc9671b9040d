// A small game whose whole puzzle is made of its own commands, played from
// the start to the win: a gate opened by a password question, a well that
// leads down only through a redirected sentence, and a counter that ends
// the game once the player has waited long enough in the cave.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/vocabulary.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"
#include "world/tokens.h"
#include "writer/game_writer.h"

namespace quel::testing {
namespace {

using T = Token;
constexpr std::int16_t tk(T t) { return static_cast<std::int16_t>(t); }

constexpr int courtyard = 2, garden = 3, cave = 4;
constexpr int gate = 200, well = 201;
constexpr int jump_verb = 56;  // DUMMY_VERB1, called JUMP by this game

authoring::World gate_and_well() {
  authoring::World world;
  GameState& g = world.state;
  world.room(courtyard, "Courtyard");
  world.room(garden, "Garden").exits[1] = courtyard;  // south
  world.room(cave, "Cave");
  world.noun(gate, "GATE", "An iron gate.", courtyard);
  world.noun(well, "WELL", "An old well.", garden);
  world.count_contents();
  g.start_room = courtyard;
  g.has_custom_commands = true;
  g.verb_synonyms[jump_verb] = " JUMP LEAP ";
  g.questions[1] = "What is the password? ";
  g.answers[1] = "SWORDFISH";

  world.text("ROOM_DESCR", courtyard, {"You stand in a cobbled courtyard. A gate leads north."});
  world.text("ROOM_DESCR", garden, {"A quiet garden with an old well."});
  world.text("ROOM_DESCR", cave, {"A dark, damp cave."});
  world.text("MESSAGE", 1, {"The gate swings open."});
  world.text("MESSAGE", 2, {"The gate stays shut."});
  world.text("MESSAGE", 3, {"You jump into the well and land in a dark cave."});
  world.text("MESSAGE", 4, {"There is nothing to jump into here."});
  world.text("MESSAGE", 5, {"A shaft of daylight shows the way out. You are free!"});
  world.text("MESSAGE", 6, {"The gate is already open."});

  // Every sentence: after two turns in the cave the counter ends the game.
  world.command(0, "ANY", "ANY", "ANY",
                {tk(T::ROOM_IS), cave, tk(T::COUNTER_ABOVE), 1, 2, tk(T::MESSAGE), 5, tk(T::WIN_GAME),
                 tk(T::END_TURN)});
  const int open = static_cast<int>(Verb::OPEN);
  world.command(open, "OPEN", "GATE", "ANY", {tk(T::FLAG_SET), 1, tk(T::MESSAGE), 6, tk(T::END_TURN)});
  world.command(open, "OPEN", "GATE", "ANY",
                {tk(T::ASK_QUESTION), 1, tk(T::ANSWER_RIGHT), tk(T::LINK_EXIT), 1, garden, tk(T::SET_FLAG), 1,
                 tk(T::MESSAGE), 1, tk(T::END_TURN)});
  world.command(open, "OPEN", "GATE", "ANY", {tk(T::MESSAGE), 2, tk(T::END_TURN)});
  // JUMP INTO WELL in the garden is taken as DOWN WELL.
  world.command(jump_verb, "DUMMY_VERB1", "WELL", "ANY", {tk(T::ROOM_IS), garden, tk(T::REDIRECT)});
  world.redirection_target(static_cast<int>(Verb::DOWN), "DOWN", "NOUN", "ANY");
  world.command(jump_verb, "DUMMY_VERB1", "ANY", "ANY", {tk(T::MESSAGE), 4, tk(T::END_TURN)});
  world.command(static_cast<int>(Verb::DOWN), "DOWN", "WELL", "ANY",
                {tk(T::GO_TO), cave, tk(T::START_COUNTER), 1, tk(T::MESSAGE), 3, tk(T::END_TURN)});
  return world;
}

// Finds each text after the one before it; returns the position after the last.
std::size_t expect_in_order(const std::string& output, const std::vector<std::string>& texts) {
  std::size_t at = 0;
  for (const std::string& text : texts) {
    const std::size_t found = output.find(text, at);
    EXPECT_NE(found, std::string::npos)
        << "missing, or out of order: " << text << "\n--- output:\n" << output;
    if (found == std::string::npos) return at;
    at = found + text.size();
  }
  return at;
}

TEST(CustomCommandGame, APuzzleOfTheGamesOwnCommandsIsPlayedToTheWin) {
  TempDir dir;
  authoring::write_game(gate_and_well(), dir.path(), "GARDEN");
  const RunResult result = run_quel(dir.path(), {"GARDEN"},
                                    "NORTH\n"
                                    "JUMP INTO WELL\n"
                                    "OPEN GATE\n"
                                    "RED HERRING\n"
                                    "OPEN GATE\n"
                                    "swordfish\n"
                                    "OPEN GATE\n"
                                    "NORTH\n"
                                    "JUMP INTO WELL\n"
                                    "WAIT\n"
                                    "WAIT\n"
                                    "WAIT\n"
                                    "WAIT\n",
                                    60);
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0);
  const std::string& out = result.output;
  const std::size_t end = expect_in_order(
      out, {"You stand in a cobbled courtyard. A gate leads north.",
            "What Now? NORTH",
            "What Now? JUMP INTO WELL",
            "There is nothing to jump into here.",
            "What Now? OPEN GATE",
            "What is the password? RED HERRING",
            "The gate stays shut.",
            "What is the password? SWORDFISH",
            "The gate swings open.",
            "What Now? OPEN GATE",
            "The gate is already open.",
            "What Now? NORTH",
            "A quiet garden with an old well.",
            "What Now? JUMP INTO WELL",
            "You jump into the well and land in a dark cave.",
            "A dark, damp cave.",
            "What Now? WAIT",
            "What Now? WAIT",
            "A shaft of daylight shows the way out. You are free!"});
  // The closed gate kept the garden out of reach before the password.
  EXPECT_EQ(out.find("A quiet garden"), out.find("A quiet garden", out.find("The gate swings open.")));
  EXPECT_EQ(out.find("What Now? ", end), std::string::npos) << "the game ends with the turn it was won";
}

}  // namespace
}  // namespace quel::testing
