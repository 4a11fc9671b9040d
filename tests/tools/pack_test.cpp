/*
 * Packs game sources into a World, writes and reads the compiled files, dumps them as source again
 * and requires that source to pack into the same bytes. The round trips run through
 * read_game_source, write_game, read_compiled_game and write_game_source, and packed_files gives
 * the bytes to compare, keyed by extension. Other tests check what the reader works out for
 * itself: numbers for keys, contents counts, token slots and the command range of a verb. A table
 * of bad sources checks that each is refused with the file name and a reason.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "base/files.h"
#include "pack/source_reader.h"
#include "pack/source_writer.h"
#include "support/largest_world.h"
#include "support/temp_dir.h"
#include "writer/game_writer.h"

namespace quel::authoring {
namespace {

using quel::testing::TempDir;

std::string sample_source() {
  auto text = read_whole_file(std::filesystem::path(QUEL_SOURCE_DIR) / "games" / "lantern.toml");
  // An ASSERT cannot stand in a function that returns a value, so a sample that cannot be read is
  // recorded as a failure and the caller goes on with an empty text.
  EXPECT_TRUE(text.has_value());
  return text.value_or("");
}

// The compiled files with the unused bytes after each string's length
// cleared, which is all a round trip may change.
std::map<std::string, std::string> packed_files(const World& world) { return game_file_bytes(world); }

TEST(GameSource, TheSampleGamePacksDumpsAndPacksAgainToTheSameFiles) {
  const GameSource first = read_game_source(sample_source(), "lantern.toml");
  EXPECT_EQ(first.name, "LANTERN");
  TempDir dir;
  write_game(first.world, dir.path(), first.name);

  // The dump is made from what the files hold and not from first.world, so anything that the files
  // fail to keep is missing from the second source too.
  const World compiled = read_compiled_game(dir.path(), "LANTERN");
  const std::string dumped = write_game_source(compiled, "LANTERN");
  const GameSource second = read_game_source(dumped, "dumped.toml");
  // Comparing the whole maps catches a missing or an extra file as well as a differing byte.
  EXPECT_EQ(packed_files(first.world), packed_files(second.world)) << dumped;
  EXPECT_TRUE(check_compiled_game(dir.path(), "LANTERN").empty());
}

// The dump reads like a source an author wrote: keys, texts as blocks, exits
// as a table, one token a line, comments naming what a number stands for.
TEST(GameSource, TheSampleGameDumpsAsAReadableSource) {
  TempDir dir;
  const GameSource game = read_game_source(sample_source(), "lantern.toml");
  write_game(game.world, dir.path(), game.name);
  const std::string dumped = write_game_source(read_compiled_game(dir.path(), "LANTERN"), "LANTERN");
  // A line feed spelled as an escape would mean that a text of several lines was put on one line
  // instead of in a block.
  EXPECT_EQ(dumped.find("\\u000A"), std::string::npos);
  // Each part must occur exactly as it stands, including the blanks before a "#". The names in the
  // [numbers] part belong together with the tokens: "SET_FLAG flag_2" can be read again only
  // because flag_2 = 2 is declared.
  for (const char* part : {
           "[[room]]                                # 15\n"
           "key = 'dunes'\n"
           "name = 'Dunes'\n"
           "description = 'Marram grass hisses in the wind among the dunes. The beach is north.'\n"
           "[room.exits]\n"
           "north = 'shingle_beach'                 # Shingle Beach\n"
           "south = 'message_16'                    # \"The dunes give way to quicksand, and you think ...\"\n",
           "[[noun]]                                # 206\n"
           "key = 'key'\n"
           "adjective = 'IRON'\n"
           "short = 'A large iron key.'\n"
           "location = 'chest'                      # sea chest\n",
           "[[command]]                             # 15\n"
           "verb = 'DUMMY_VERB3'                    # WIND CRANK\n"
           "noun = 'CLOCKWORK'\n"
           "tokens = [\n"
           "  'PRESENT clockwork',                  # brass clockwork\n"
           "  'ASK_QUESTION 1',                     # \"The brass plate asks: HOW MANY FLASHES DOES HAR...\"\n"
           "  'ANSWER_RIGHT',\n"
           "  'SET_FLAG flag_2',\n",
           "[numbers]\nflag_1 = 1\nflag_2 = 2\ncounter_1 = 1\n",
           "intro = '''\nThe carrier's cart leaves you at the end of the track, where the heather\n",
       }) {
    EXPECT_NE(dumped.find(part), std::string::npos) << part << "\n----\n" << dumped;
  }
}

// Every field of the largest game holds an odd value (any byte in the texts,
// lower case in the words, random token programs and index ranges): the
// source written back from it must still pack into the same files.
TEST(GameSource, TheLargestWorldComesBackByteForByte) {
  for (unsigned seed : {7u, 8u}) {
    authoring::World world = testing::largest_world(seed);
    // Brings the counts into line with the locations, as the packer does for a source that gives
    // none.
    world.count_contents();
    TempDir dir;
    write_game(world, dir.path(), "LARGEST");
    const World compiled = read_compiled_game(dir.path(), "LARGEST");
    const std::string dumped = write_game_source(compiled, "LARGEST");
    // Declared outside the macro, because the statement inside ASSERT_NO_THROW has a scope of its
    // own and the result is needed afterwards.
    GameSource again;
    ASSERT_NO_THROW(again = read_game_source(dumped, "largest.toml")) << dumped.substr(0, 2000);
    // The expected bytes come from the world as read back, not from the generated one, so the
    // comparison judges the dump and the second pack alone.
    const auto expected = packed_files(compiled);
    const auto actual = packed_files(again.world);
    for (const auto& [extension, bytes] : expected) {
      // at() would throw on a missing extension, so its presence is settled first.
      ASSERT_TRUE(actual.count(extension)) << extension;
      const std::string& got = actual.at(extension);
      // Ends at the first byte that differs, or at the shorter length if one file is the beginning
      // of the other. It serves only the failure message.
      std::size_t at = 0;
      while (at < bytes.size() && at < got.size() && bytes[at] == got[at]) ++at;
      // A plain truth test keeps a failure short: EXPECT_EQ would print both files in full.
      EXPECT_TRUE(got == bytes) << extension << " differs from byte " << at << ", seed " << seed;
    }
  }
}

// A command's verb word that names no verb (empty, holding a NUL, in lower
// case) was written without its index, and the source was refused.
TEST(GameSource, CommandsWhoseVerbWordsNameNoVerbComeBack) {
  World world;
  world.room(2, "Hall");
  world.state.has_custom_commands = true;
  // The length of 4 keeps the NUL inside the word; built from the literal alone, the view would
  // end after "GE".
  for (std::string_view verb : {std::string_view(""), std::string_view("GE\0T", 4), std::string_view("get"),
                                std::string_view("ANYBODY"), std::string_view("ANY")}) {
    world.command(0, verb, "ANY", "ANY", {171});
  }
  // 33 is the number of GET, but the word is empty. The dump cannot derive the index from the word
  // here and has to write it out.
  world.command(33, "", "LAMP", "ANY", {171});
  TempDir dir;
  write_game(world, dir.path(), "VERBS");
  const World compiled = read_compiled_game(dir.path(), "VERBS");
  const std::string dumped = write_game_source(compiled, "VERBS");
  GameSource again;
  ASSERT_NO_THROW(again = read_game_source(dumped, "verbs.toml")) << dumped;
  EXPECT_EQ(packed_files(again.world), packed_files(compiled));
}

// Entries without a number get one: the hall becomes room 2, the box noun 200 and the coin noun
// 201, while the yard keeps the 5 it asks for.
TEST(GameSource, KeysNumbersAndComputedCounts) {
  const GameSource game = read_game_source(R"(
[game]
name = "tiny"
start_room = "hall"
[[room]]
key = "hall"
name = "Hall"
exits = { north = "yard", south = "locked" }
[[room]]
key = "yard"
number = 5
name = "Yard"
[[message]]
key = "locked"
number = 7
text = "The way south is locked."
[[noun]]
key = "box"
short = "A box."
location = "hall"
closable = true
[[noun]]
key = "coin"
short = "A coin."
location = "box"
[[noun]]
key = "hat"
short = "A hat."
location = "worn"
)",
                                           "tiny.toml");
  const GameState& g = game.world.state;
  EXPECT_EQ(game.name, "TINY");
  EXPECT_EQ(g.start_room, 2);
  // The highest room number in use, not the number of rooms: there are two rooms, and 3 and 4 stay
  // unused.
  EXPECT_EQ(g.last_room, 5);
  EXPECT_EQ(g.room(2).exits[0], 5);
  // An exit that leads to a message holds 1000 plus the message's number, so message 7 gives 1007.
  // An exit to a room holds the room's number itself, as the 5 above.
  EXPECT_EQ(g.room(2).exits[1], 1007);
  EXPECT_EQ(g.noun(201).location, 200);
  // The source gives the noun no name, so its key in upper case is taken.
  EXPECT_EQ(g.noun(200).name, "BOX");
  // Only direct contents count: the coin lies in the box, so it adds to the box's count and not to
  // the hall's.
  EXPECT_EQ(g.room(2).contents_count, 1);
  EXPECT_EQ(g.noun(200).contents_count, 1);
  // "worn" is a location of its own and not the key of an entry; the hat there is counted apart
  // from rooms and nouns.
  EXPECT_EQ(g.worn_count, 1);
  EXPECT_FALSE(g.has_custom_commands);
}

TEST(GameSource, CommandsBecomeTokensUnderTheirVerbs) {
  const GameSource game = read_game_source(R"(
[game]
name = "cmds"
start_room = "hall"
[numbers]
door_open = 7
[[room]]
key = "hall"
name = "Hall"
[[noun]]
key = "lamp"
short = "A lamp."
location = "hall"
[[message]]
key = "hello"
text = "Hello."
[[command]]
verb = "GET"
noun = "LAMP"
tokens = ["NOT PRESENT lamp", "OR", "FLAG_SET door_open", "MESSAGE hello", "LINK_EXIT north hall", "END_TURN"]
redirect = { verb = "DROP", noun = "NOUN", object = "ANY" }
[[command]]
verb = "GET"
tokens = [171]
[[command]]
addressee = "ANYBODY"
verb = "HELP"
tokens = ["END_TURN"]
)",
                                           "cmds.toml");
  const GameState& g = game.world.state;
  // Three entries give four commands, because a redirect takes a record of its own right behind
  // its command: the first GET is 1, its redirect 2, the second GET 3 and HELP 4.
  ASSERT_EQ(g.command_count, 4);
  EXPECT_TRUE(g.has_custom_commands);
  const CustomCommand& c = g.commands[1];
  EXPECT_EQ(c.verb_number, 33);
  EXPECT_EQ(c.noun_word, "LAMP");
  // The token words and their operands lie in one flat row: NOT is 90, PRESENT lamp is 13 200, OR
  // is 91, FLAG_SET door_open is 57 7, MESSAGE hello is 148 1, LINK_EXIT north hall is 153 1 2 and
  // END_TURN is 171. North is 1 as an operand, though it is index 0 in a room's exits.
  const std::vector<std::int16_t> expected = {90, 13, 200, 91, 57, 7, 148, 1, 153, 1, 2, 171};
  EXPECT_EQ(std::vector<std::int16_t>(c.tokens.begin(), c.tokens.begin() + 12), expected);
  EXPECT_EQ(c.tokens[12], 0);
  // A redirect record is marked by 2000 added to the verb number, here to the 41 of DROP.
  EXPECT_EQ(g.commands[2].verb_number, 2000 + 41);
  EXPECT_EQ(g.commands[2].noun_word, "NOUN");
  // A verb has one unbroken range, 1 to 3 here, with the redirect record 2 inside it. This is why
  // a source whose commands for one verb are scattered is refused.
  EXPECT_EQ(g.verb_first_command[33], 1);
  EXPECT_EQ(g.verb_last_command[33], 3);
  // The command addressed to ANYBODY is the only one under index 106, so its range begins and ends
  // at 4.
  EXPECT_EQ(g.verb_first_command[106], 4);
  EXPECT_EQ(g.verb_last_command[106], 4);
}

struct BadSource {
  std::string what;
  std::string source;
  std::string message;  // part of the error
};

class PackErrors : public ::testing::TestWithParam<BadSource> {};

TEST_P(PackErrors, NameTheFileTheLineAndTheKey) {
  const std::string prefix = "[game]\nname = \"bad\"\nstart_room = \"hall\"\n[[room]]\nkey = \"hall\"\nname = \"Hall\"\n";
  try {
    read_game_source(prefix + GetParam().source, "bad.toml");
    FAIL() << "no error for " << GetParam().what;
  } catch (const SourceError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    // rfind from position 0 can match only at the very start, so the message has to begin with the
    // file name.
    EXPECT_EQ(std::string(error.what()).rfind("bad.toml:", 0), 0u) << error.what();
  }
}

// The ring rows expect the error at the location of the first noun in the ring, with the chain
// followed until it comes back to that noun. Creatures count as links too: bag, cat, sack and bag
// again.
INSTANTIATE_TEST_SUITE_P(
    Table, PackErrors,
    ::testing::Values(
        BadSource{"unknown token", "[[command]]\nverb = \"GET\"\ntokens = [\"FLY_AWAY 3\"]\n",
                  ":9: command[0].tokens[0]: unknown token \"FLY_AWAY\""},
        BadSource{"too few operands", "[[command]]\nverb = \"GET\"\ntokens = [\"SWAP hall\"]\n",
                  "SWAP takes 2 operands"},
        BadSource{"too many operands", "[[command]]\nverb = \"GET\"\ntokens = [\"END_TURN now\"]\n",
                  "one too many"},
        BadSource{"reference to nothing", "[[noun]]\nkey = \"lamp\"\nshort = \"A lamp.\"\nlocation = \"attic\"\n",
                  "\"attic\" refers to nothing"},
        BadSource{"text too long", "[[noun]]\nkey = \"lamp\"\nname = \"AVERYLONGNAMEFORALAMPTHATWILLNOTFIT\"\n",
                  ":9: noun lamp.name: the text is longer than its 22 characters"},
        BadSource{"description line too long",
                  "[[message]]\nkey = \"m\"\ntext = \"" + std::string(81, 'x') + "\"\n",
                  "line 1 is longer than 80 characters"},
        BadSource{"no such verb", "[[command]]\nverb = \"FROBNICATE\"\n", "\"FROBNICATE\" is no verb"},
        BadSource{"duplicate key", "[[room]]\nkey = \"hall\"\nname = \"Other\"\n", "is the key of something else"},
        BadSource{"scattered index", "[[command]]\nverb = \"GET\"\n[[command]]\nverb = \"DROP\"\n[[command]]\nverb = \"GET\"\n",
                  "must stand together"},
        BadSource{"bad toml", "[[room]\n", "bad.toml:7"},
        // A key the packer does not know is a typing mistake of the author's:
        // it is reported with its line instead of leaving the game without it.
        BadSource{"room", "descripton = \"A hall.\"\n", "bad.toml:7: room hall.descripton: unknown key"},
        BadSource{"noun flag", "[[noun]]\nkey = \"lamp\"\nis_lite = true\n", "bad.toml:9: noun lamp.is_lite: unknown key"},
        BadSource{"creature", "[[creature]]\nkey = \"dog\"\nhostile = true\n", "creature dog.hostile: unknown key"},
        BadSource{"command", "[[command]]\nverb = \"GET\"\ntoken = [\"END_TURN\"]\n", "command[0].token: unknown key"},
        BadSource{"redirect", "[[command]]\nverb = \"GET\"\ntokens = [\"REDIRECT\"]\nredirect = { verb = \"DROP\", nown = \"LAMP\" }\n",
                       "command[0].redirect.nown: unknown key"},
        BadSource{"message", "[[message]]\nkey = \"m\"\ntext = \"Hi.\"\ntxt = \"Ho.\"\n", "message m.txt: unknown key"},
        BadSource{"verb of a command, with its line", "[[command]]\nverb = \"FROBNICATE\"\n",
                       "bad.toml:8: command[0].verb: \"FROBNICATE\" is no verb"},
        // Things that hold each other could never be taken out, nor restored.
        BadSource{"a ring of two", "[[noun]]\nkey = \"box\"\nlocation = \"coin\"\n[[noun]]\nkey = \"coin\"\nlocation = \"box\"\n",
                  "bad.toml:9: noun box.location: \"box\" lies in \"coin\", which lies in \"box\": things cannot "
                  "hold each other in a ring"},
        BadSource{"a noun inside itself", "[[noun]]\nkey = \"box\"\nlocation = \"box\"\n",
                  "bad.toml:9: noun box.location: \"box\" lies in itself"},
        BadSource{"a ring through a creature",
                  "[[noun]]\nkey = \"bag\"\nlocation = \"cat\"\n[[creature]]\nkey = \"cat\"\nlocation = \"sack\"\n"
                  "[[noun]]\nkey = \"sack\"\nlocation = \"bag\"\n",
                  "bad.toml:9: noun bag.location: \"bag\" lies in \"cat\", which lies in \"sack\", which lies in \"bag\""}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest allows only letters, digits and underscores, and these names hold commas as
      // well as blanks. Names must still differ after the change. The cast is needed because
      // isalnum is undefined for negative values, which a plain char may have.
      for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace quel::authoring
