// Game sources that the packer once took wrongly: numbers it could not read
// ended it with a bare "stol" or "stoi", and numbers too large for the game
// files were packed as other numbers without a word.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "pack/source_reader.h"

namespace quel::authoring {
namespace {

TEST(PackNumbers, NumbersThatDoNotFitAreRefusedWithTheirPlace) {
  struct Case {
    const char* what;
    std::string source;
    std::string message;
  };
  const std::string game = "[game]\nname = \"bad\"\n";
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
         std::string values = "40000";
         for (int i = 1; i < 400; ++i) values += ", 0";
         return values;
       }() + "]\n",
       "command_index.first: the number is outside -32768..32767"},
  };
  for (const Case& c : cases) {
    try {
      read_game_source(c.source, "bad.toml");
      ADD_FAILURE() << "no error for " << c.what;
    } catch (const SourceError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
    } catch (const std::exception& error) {
      ADD_FAILURE() << c.what << ": no place named, only \"" << error.what() << "\"";
    }
  }
}

TEST(PackNumbers, TheWholeRangeOfOperandsIsTaken) {
  const auto source = read_game_source(
      "[game]\nname = \"ok\"\n[[command]]\ntokens = [\"SET_VARIABLE 0 -32768\", \"SET_VARIABLE 1 32767\"]\n",
      "ok.toml");
  const auto& tokens = source.world.state.commands[1].tokens;
  EXPECT_EQ(tokens[2], -32768);
  EXPECT_EQ(tokens[5], 32767);
}

}  // namespace
}  // namespace quel::authoring
