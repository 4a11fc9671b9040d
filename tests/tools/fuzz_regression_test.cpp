// Game sources that the packer once took wrongly: numbers it could not read
// ended it with a bare "stol" or "stoi", and numbers too large for the game
// files were packed as other numbers without a word.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "pack/source_reader.h"

namespace quel::authoring {
namespace {

// Each source is read under the name bad.toml and must end in a SourceError whose text contains
// the row's message. Any other exception counts as a failure, even though the source was refused.
TEST(PackNumbers, NumbersThatDoNotFitAreRefusedWithTheirPlace) {
  struct Case {
    const char* what;
    std::string source;
    // Part of the error text: some rows give the file and line as well, others only the key or the
    // number.
    std::string message;
  };
  const std::string game = "[game]\nname = \"bad\"\n";
  // Several numbers would turn into plausible ones if they were simply narrowed: 65538 becomes 2
  // and 40000 becomes -25536 in 16 bits, and 4294967298 becomes 2 in 32 bits. The reader therefore
  // has to test the range before it converts.
  const Case cases[] = {
      {"the source that showed it",
       "[game]\nname = \"NUMBERS\"\ncustom_commands = true\n[verbs]\n57 = \"ZAP\"\nANY = \"\"\n[numbers]\n"
       "ten = 10\nlow = -32768\n[[command]]\nindex = 57\n"
       "tokens = [\"SET_VARIABLE - -5\", \"SET_VARIABLE ten low\", \"LINK_EXIT north 0\", 171]\n[[command]]\n"
       "addressee = 300\ntokens = [\"NOT\", \"CHANCE 50\", \"REDIRECT\"]\n"
       "redirect = { verb = \"LOOK\", noun = \"NOUN\", object = \"OBJECT\",aindex = 19 }\n",
       "bad.toml:12: command[0].tokens[0]: \"-\" is no number from -32768 to 32767"},
      {"a lone minus as an operand", game + "[[command]]\ntokens = [\"GO_TO -\"]\n",
       "bad.toml:4: command[0].tokens[0]: \"-\" is no number from -32768 to 32767"},
      {"minus signs inside an operand", game + "[[command]]\ntokens = [\"GO_TO 5-3\"]\n",
       "\"5-3\" is no number from -32768 to 32767"},
      {"an operand beyond 16 bits", game + "[[command]]\ntokens = [\"GO_TO 99999\"]\n",
       "\"99999\" is no number from -32768 to 32767"},
      {"an operand beyond any integer", game + "[[command]]\ntokens = [\"GO_TO 99999999999999999999\"]\n",
       "is no number from -32768 to 32767"},
      {"a verb number beyond any integer", game + "[verbs]\n99999999999999999999 = \"X\"\n",
       "bad.toml:4: verbs.99999999999999999999: \"99999999999999999999\" is no verb"},
      {"a named number beyond 16 bits", game + "[numbers]\nbig = 40000\n",
       "bad.toml:4: numbers.big: the number is outside -32768..32767"},
      {"a raw slot beyond 16 bits", game + "[[command]]\ntokens = [70000]\n",
       "command[0].tokens[0]: the number is outside -32768..32767"},
      {"a verb number beyond 16 bits", game + "[[command]]\nverb_number = 65538\n",
       "command[0].verb_number: the number is outside -32768..32767"},
      {"an entry number beyond any int", game + "[[room]]\nkey = \"hall\"\nnumber = 4294967298\n",
       "room[0].number: the number is outside -32768..32767"},
      {"an index value beyond 16 bits",
       game + "[command_index]\nfirst = [" + [] {
         // The list is 40000 followed by 399 zeros, 400 values in all, of which only the first is
         // out of range.
         std::string values = "40000";
         for (int i = 1; i < 400; ++i) values += ", 0";
         return values;
       }() + "]\n",
       "command_index.first: the number is outside -32768..32767"},
  };
  for (const Case& c : cases) {
    try {
      read_game_source(c.source, "bad.toml");
      // Reached only when nothing was thrown. ADD_FAILURE does not leave the test, so one run
      // shows all the rows that fail.
      ADD_FAILURE() << "no error for " << c.what;
    } catch (const SourceError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
    } catch (const std::exception& error) {
      // An exception such as std::out_of_range from a bare number conversion ends here: it stops
      // the packing but does not tell the author which line to mend.
      ADD_FAILURE() << c.what << ": no place named, only \"" << error.what() << "\"";
    }
  }
}

// A float or a truth value where a whole number belongs was converted
// (1e308 beyond any integer without a check at all), or taken as 0 and 1.
TEST(PackNumbers, FloatsAndTruthValuesAreNoWholeNumbers) {
  const std::string game = "[game]\nname = \"bad\"\n";
  // With this room in front, a wrong field is reported under the room's key, as in "room
  // hall.points". The row with a wrong number expects "room[0].number" instead, the entry's
  // position, although it gives a key too.
  const std::string room = "[[room]]\nkey = \"hall\"\nname = \"Hall\"\n";
  // 1e19 is just above the largest signed 64-bit integer, about 9.22e18, while 2.0 is refused for
  // its type although its value is whole. The has_door row covers the opposite mistake, a 1 where
  // a truth value belongs.
  const std::pair<std::string, std::string> cases[] = {
      {game + "max_lives = 1e308\n", "bad.toml:3: game.max_lives: a whole number is expected"},
      {game + "max_lives = 1e19\n", "bad.toml:3: game.max_lives: a whole number is expected"},
      {game + "max_score = -1e19\n", "game.max_score: a whole number is expected"},
      {game + "max_score = 2.0\n", "game.max_score: a whole number is expected"},
      {game + "max_lives = true\n", "game.max_lives: a whole number is expected"},
      {game + "start_room = 1e308\n", "game.start_room: a key or a number is expected"},
      {game + "[numbers]\nbig = 1e300\n", "numbers.big: a whole number is expected"},
      {game + "[[room]]\nkey = \"hall\"\nnumber = 1e300\n", "room[0].number: a whole number is expected"},
      {game + room + "exits = { north = 1e300 }\n", "room hall.exits.north: a key or a number is expected"},
      {game + room + "points = 1e300\n", "room hall.points: a whole number is expected"},
      {game + room + "has_door = 1\n", "room hall.has_door: true or false is expected"},
      {game + "[[creature]]\nkey = \"cat\"\ngender = 1e300\n",
       "creature cat.gender: \"thing\", \"female\" or \"male\" is expected"},
      {game + "[[command]]\nindex = 1e300\n", "command[0].index: a verb, ANYBODY, EVERYBODY, a creature key or a number is expected"},
      {game + "[[command]]\naddressee = 1e300\n", "command[0].addressee: a verb, ANYBODY, EVERYBODY"},
  };
  // Only SourceError is caught, so an exception of another type leaves the loop and fails the
  // test.
  for (const auto& [source, message] : cases) {
    try {
      read_game_source(source, "bad.toml");
      ADD_FAILURE() << "no error for " << source;
    } catch (const SourceError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << source << "\n" << error.what();
    }
  }
}

// What the author wrote is quoted in the packer's messages: control
// characters as escapes, so that no text reaches the terminal as a command
// to it, and a NUL no longer ends the message early.
TEST(PackMessages, QuoteControlCharactersAsEscapes) {
  // The doubled backslashes hand the escapes to the source reader, which turns them into real
  // control characters; the message must then spell them out again, with upper-case hex digits.
  // The accented letter is no control character and has to come back unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"start_room = \"\\u001b[2J\\u001b[H\"", "game.start_room: \"\\u001B[2J\\u001B[H\" refers to nothing"},
      {"start_room = \"a\\u0000b\"", "game.start_room: \"a\\u0000b\" refers to nothing"},
      {"start_room = \"\\u009b31m\\u007f\"", "game.start_room: \"\\u009B31m\\u007F\" refers to nothing"},
      {"start_room = \"Caf\u00e9\"", "game.start_room: \"Caf\u00e9\" refers to nothing"},
  };
  for (const auto& [line, message] : cases) {
    try {
      read_game_source("[game]\nname = \"bad\"\n" + line + "\n", "bad.toml");
      ADD_FAILURE() << "no error for " << line;
    } catch (const SourceError& error) {
      const std::string what = error.what();
      // The whole text is compared, not a part of it. what() gives a C string, so a NUL left
      // unescaped would cut the message off after the "a" and fail here. The tested line is the
      // third of its source, hence the 3.
      EXPECT_EQ(what, "bad.toml:3: " + message);
    }
  }
}

TEST(PackNumbers, TheWholeRangeOfOperandsIsTaken) {
  const auto source = read_game_source(
      "[game]\nname = \"ok\"\n[[command]]\ntokens = [\"SET_VARIABLE 0 -32768\", \"SET_VARIABLE 1 32767\"]\n",
      "ok.toml");
  // Commands count from 1. Each SET_VARIABLE fills three slots, its token number and two operands,
  // so the first value is in slot 2 and the second in slot 5.
  const auto& tokens = source.world.state.commands[1].tokens;
  EXPECT_EQ(tokens[2], -32768);
  EXPECT_EQ(tokens[5], 32767);
}

}  // namespace
}  // namespace quel::authoring
