/*
 * Feeds sources and compiled games to the reader, the packer and the checker, and tests what they
 * accept and how they word a refusal. Mistakes in a source go through the packer program, so that
 * its exit code and standard error are covered. Mistakes in a compiled game are written straight
 * with the game writer, which lets a test produce files that the packer would refuse to make.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "pack/source_reader.h"
#include "pack/source_writer.h"
#include "run_tool.h"
#include "support/temp_dir.h"
#include "writer/game_writer.h"

namespace quel::authoring {
namespace {

// The source holds an entry of each kind with its keys spelled out, and two commands because one
// is addressed to a creature and the other begins with a verb. Reading must not throw; the values
// that come out are not examined. A key added to the format belongs in this text as well.
TEST(KnownKeys, EveryKeyOfTheSourceFormatIsAccepted) {
  const std::string source = R"([game]
name = "ALL"
start_room = "hall"
treasure_room = "hall"
resurrection_room = "hall"
max_lives = 1
max_score = 5
custom_commands = true
title = "T"
instructions = "I"
intro = "In."
[[question]]
text = "Why? "
answer = "BECAUSE"
[[message]]
key = "m"
text = "M."
[[room]]
key = "hall"
name = "Hall"
description = "D."
help = "H."
special = "S."
exits = { north = "hall" }
light = "any"
points = 1
special_destination = "hall"
special_key = 0
magic_verb = "MAGIC_WORD"
magic_words = "OPEN SESAME"
has_door = true
visited = false
ends_game = false
wins_game = false
kills_player = false
[[noun]]
key = "lamp"
name = "LAMP"
short = "A lamp."
adjective = "BRASS"
synonyms = "LAMP LANTERN"
has_synonyms = true
location = "hall"
position = "none"
placed_relative_to = 0
weight = 1
size = 1
lock_key = 0
shots = 0
points = 1
description = "D."
push = "P."
pull = "P."
turn = "T."
play = "P."
text = "T."
is_light = true
movable = true
is_reference = false
[[creature]]
key = "dog"
name = "DOG"
short = "A dog."
adjective = "BLACK"
synonyms = "DOG HOUND"
has_synonyms = true
location = "hall"
description = "D."
weapon = "lamp"
points = 1
provocations = 0
provocation_limit = 2
patience = 3
hostile_turns = 0
gender = "male"
follows_player = true
is_hostile = false
[[command]]
verb = "GET"
noun = "LAMP"
object = "ANY"
tokens = ["REDIRECT"]
redirect = { verb = "DROP", noun = "NOUN", object = "ANY" }
[[command]]
addressee = "dog"
tokens = ["END_TURN"]
)";
  EXPECT_NO_THROW(read_game_source(source, "all.toml"));
}

// Mistakes of an author that the packer meets in a source: what it says
// (standard error) and its exit code.
std::string pack_errors(const std::string& source, int& exit_code) {
  testing::TempDir dir;
  // The stream is a temporary, so the file is closed and complete at the end of this statement,
  // before the packer opens it.
  std::ofstream(dir.path() / "game.toml") << source;
  // run_tool joins both outputs, so standard output is discarded here to leave the errors alone in
  // the result.
  const auto run = testing::run_tool(std::string(QUEL_PACK_BINARY) + " " + (dir.path() / "game.toml").string() +
                                     " -o " + dir.path().string() + " >/dev/null");
  exit_code = run.exit_code;
  const auto name = run.output.find("game.toml");  // the message begins with the whole path
  // Cutting off the directory lets the cases compare the whole message. A message without the file
  // name is returned uncut.
  return name == std::string::npos ? run.output : run.output.substr(name);
}

// A game that the player could not start is not packed.
TEST(PackedGame, NeedsAStartRoomOfItsOwn) {
  struct Case {
    std::string source;
    std::string message;
  };
  const Case cases[] = {
      {"[game]\nname = \"X\"\n", "game.toml: game.start_room: the game has no rooms\n"},
      {"[game]\nname = \"X\"\nstart_room = 7\n[[room]]\nkey = \"a\"\nname = \"A\"\n",
       "game.toml: game.start_room: the start room is no room of the game\n"},
  };
  for (const Case& c : cases) {
    // -1 is no exit code of the packer, so a run that never happened cannot pass for one.
    int exit_code = -1;
    EXPECT_EQ(pack_errors(c.source, exit_code), c.message);
    EXPECT_EQ(exit_code, 1);
  }
}

TEST(CheckedGame, FindsAStartRoomTheGameDoesNotHave) {
  World world;
  world.room(2, "Hall");
  // Room 2 is the only room, so 5 names nothing.
  world.state.start_room = 5;
  testing::TempDir dir;
  write_game(world, dir.path(), "CAVE");
  const auto problems = check_compiled_game(dir.path(), "CAVE");
  EXPECT_NE(std::find(problems.begin(), problems.end(), "the start room 5 is no room of the game"), problems.end());
}

TEST(CheckedGame, NamesAGameNameNoSourceCanGive) {
  World world;
  world.room(2, "Hall");
  testing::TempDir dir;
  // The name has eight characters, which is within the limit, so the dot alone makes it unfit. The
  // whole list is compared below, and a second problem would fail the test.
  write_game(world, dir.path(), "CAVE.OLD");
  EXPECT_EQ(check_compiled_game(dir.path(), "CAVE.OLD"),
            std::vector<std::string>{"the game's name \"CAVE.OLD\" is no name a source can give: 1 to 8 letters, "
                                     "digits, \"-\" or \"_\""});
}

}  // namespace
}  // namespace quel::authoring
