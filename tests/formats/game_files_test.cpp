// The byte layout of the compiled game files, checked against offsets and
// line numbers worked out by hand, so that the writer and the loader cannot
// agree on a wrong layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "formats/loader.h"
#include "formats/record_layout.h"
#include "in_memory_game.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

using authoring::World;
using testing::lines_of;
using testing::source_of;

// Gives the bytes a field takes in its record: two for a 16-bit number, one for a flag or a byte,
// and for a text its capacity plus one, since a length byte stands before the characters. Any
// other field type has to offer a capacity, or the template does not compile.
template <class T>
std::size_t field_size(const T&) {
  if constexpr (std::is_same_v<T, std::int16_t>) return 2;
  else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::uint8_t>) return 1;
  else return T::capacity + 1;
}

// Collects the span of each field, sorts the spans by offset and walks them with next as the first
// byte not yet covered. A field starting after next leaves a gap, one starting before it overlaps
// its neighbour. In a command, the number covers 0 to 1, so the first word must start at 2, and
// its 23 bytes put the following one at 25.
template <class Record>
void expect_fields_tile_the_record(std::size_t record_size) {
  Record record;
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  visit_fields(record, [&](std::size_t offset, auto& field) { spans.emplace_back(offset, field_size(field)); });
  std::sort(spans.begin(), spans.end());
  std::size_t next = 0;
  for (const auto& [offset, size] : spans) {
    EXPECT_EQ(offset, next) << "a gap or an overlap before offset " << offset;
    next = offset + size;
  }
  // Without this check, unclaimed bytes at the end of a record would go unnoticed, as no later
  // field starts behind them.
  EXPECT_EQ(next, record_size);
}

// The record sizes are written out as numbers, so a changed size constant cannot move the
// expectation along with it.
TEST(RecordLayout, FieldsCoverEveryByteOfEachRecordExactlyOnce) {
  expect_fields_tile_the_record<Room>(174);
  expect_fields_tile_the_record<Noun>(268);
  expect_fields_tile_the_record<Creature>(228);
  expect_fields_tile_the_record<CustomCommand>(131);
}

// Two rooms, a lamp, a troll and one command, with values whose bytes are
// easy to tell apart.
World small_world() {
  World w;
  GameState& g = w.state;
  // hall is still written to after room 3 has been added, so the reference has to stay valid while
  // the world grows.
  Room& hall = w.room(2, "HALL");
  w.room(3, "CELLAR");
  g.start_room = 2;
  g.treasure_room = 3;
  g.resurrection_room = 2;
  g.max_lives = 3;
  g.max_score = 250;
  g.questions[1] = "WHAT IS IT?";
  g.answers[1] = "LAMP";
  g.verb_synonyms[33] = "TAKE GRAB";
  hall.magic_verb = "MAGIC_WORD";
  hall.magic_words = "XYZZY PLUGH";
  hall.exits[0] = 3;
  // The last of the twelve exits, with a value above 255, so that both the end of the array and
  // the order of the two bytes can be checked.
  hall.exits[11] = 1005;
  hall.special_destination = 3;
  hall.visited = true;
  hall.special_key = 200;
  hall.has_door = true;
  // A negative number shows the sign in the bytes: -2 is 0xFFFE.
  hall.points = -2;
  hall.light = 1;
  hall.wins_game = true;

  Noun& lamp = w.noun(200, "LAMP", "a brass lamp", 2);
  lamp.adjective = "BRASS";
  lamp.has_synonyms = true;
  lamp.synonyms = "LANTERN";
  // 300 is 0x012C, two different bytes, so swapped bytes would be noticed.
  lamp.weight = 300;
  lamp.is_on = true;
  lamp.movable = true;
  lamp.shots = -1;
  lamp.points = 10;
  lamp.wins_game_when_taken = true;

  Creature& troll = w.creature(300, "TROLL", "an ugly troll", 3);
  troll.follows_player = true;
  troll.weapon = 200;
  troll.is_hostile = true;
  troll.provocation_limit = 3;
  troll.patience = 2;
  troll.gender = 2;

  CustomCommand& get = w.command(33, "GET", "LAMP", "ANY", {13, 200, 171});
  // Fills the last of the 30 token places, which fixes where the array ends in the record.
  get.tokens[29] = -7;
  // Has to follow the placing of the lamp, because the counts are worked out from where the nouns
  // are.
  w.count_contents();

  w.text("INTRO", 0, {"Welcome"});
  // Two lines, so that the count differs from 1 and the second line has a record of its own to be
  // found.
  w.text("ROOM_DESCR", 2, {"A hall.", "Dusty."});
  w.text("NOUN_DESCR", 200, {"A brass lamp."});
  w.text("TEXT", 200, {"Made in Quel."});
  w.text("MESSAGE", 5, {"Boo!"});
  w.text("CREATURE_DESCR", 300, {"Ugly."});
  return w;
}

// The cast keeps bytes from 0x80 up positive where char is signed: 0xFE gives 254, not -2. An
// offset past the end throws from at().
int byte_at(const std::string& file, std::size_t offset) { return static_cast<unsigned char>(file.at(offset)); }
// Puts the low byte first, then narrows to 16 bits to recover the sign: FE FF becomes 0xFFFE and
// so -2.
int int_at(const std::string& file, std::size_t offset) {
  return static_cast<std::int16_t>(byte_at(file, offset) | (byte_at(file, offset + 1) << 8));
}
// Reads a text by its length byte, so whatever fills the rest of the field is not looked at.
std::string text_at(const std::string& file, std::size_t offset) {
  return file.substr(offset + 1, static_cast<std::size_t>(byte_at(file, offset)));
}

TEST(GameFiles, RecordFieldsSitAtTheirOffsets) {
  const auto files = authoring::game_file_bytes(small_world());
  const std::string& rooms = files.at(".DA2");
  // Rooms are numbered from 2, so room 2 is the first record and room 3 starts at byte 174.
  ASSERT_EQ(rooms.size(), 2u * 174);
  EXPECT_EQ(text_at(rooms, 0), "HALL");
  // The length byte and four letters of HALL take bytes 0 to 4, which makes 5 the first unused
  // one.
  EXPECT_EQ(byte_at(rooms, 5), 0) << "unused characters are 0";
  EXPECT_EQ(text_at(rooms, 31), "MAGIC_WORD");
  EXPECT_EQ(text_at(rooms, 54), "XYZZY PLUGH");
  EXPECT_EQ(int_at(rooms, 135), 3);
  // Exit 11 lies 11 x 2 bytes after exit 0: 135 + 22 = 157.
  EXPECT_EQ(int_at(rooms, 157), 1005);
  EXPECT_EQ(int_at(rooms, 159), 3);
  EXPECT_EQ(byte_at(rooms, 161), 1);
  EXPECT_EQ(int_at(rooms, 162), 200);
  EXPECT_EQ(byte_at(rooms, 164), 1);
  EXPECT_EQ(int_at(rooms, 165), 1);
  // The two bytes of -2 are checked singly, low byte first, so this does not lean on int_at.
  EXPECT_EQ(byte_at(rooms, 167), 0xFE);
  EXPECT_EQ(byte_at(rooms, 168), 0xFF);
  EXPECT_EQ(int_at(rooms, 169), 1);
  EXPECT_EQ(byte_at(rooms, 172), 1);
  EXPECT_EQ(byte_at(rooms, 173), 0);
  EXPECT_EQ(text_at(rooms, 174), "CELLAR");

  const std::string& nouns = files.at(".DA3");
  ASSERT_EQ(nouns.size(), 268u);
  EXPECT_EQ(text_at(nouns, 0), "LAMP");
  EXPECT_EQ(text_at(nouns, 23), "a brass lamp");
  EXPECT_EQ(text_at(nouns, 104), "BRASS");
  EXPECT_EQ(text_at(nouns, 128), "none");
  EXPECT_EQ(byte_at(nouns, 154), 1);
  EXPECT_EQ(text_at(nouns, 155), "LANTERN");
  EXPECT_EQ(int_at(nouns, 236), 2);
  // The weight 300 as 2C 01, again byte by byte.
  EXPECT_EQ(byte_at(nouns, 238), 0x2C);
  EXPECT_EQ(byte_at(nouns, 239), 0x01);
  EXPECT_EQ(byte_at(nouns, 249), 1);
  EXPECT_EQ(byte_at(nouns, 251), 0);
  EXPECT_EQ(byte_at(nouns, 258), 1);
  EXPECT_EQ(int_at(nouns, 261), -1);
  EXPECT_EQ(int_at(nouns, 263), 10);
  EXPECT_EQ(byte_at(nouns, 267), 1);

  const std::string& creatures = files.at(".DA4");
  ASSERT_EQ(creatures.size(), 228u);
  EXPECT_EQ(text_at(creatures, 0), "TROLL");
  EXPECT_EQ(text_at(creatures, 23), "an ugly troll");
  EXPECT_EQ(byte_at(creatures, 209), 1);
  EXPECT_EQ(int_at(creatures, 210), 3);
  EXPECT_EQ(int_at(creatures, 212), 200);
  EXPECT_EQ(byte_at(creatures, 214), 1);
  EXPECT_EQ(int_at(creatures, 221), 3);
  EXPECT_EQ(int_at(creatures, 223), 2);
  EXPECT_EQ(byte_at(creatures, 227), 2);

  const std::string& commands = files.at(".DA5");
  ASSERT_EQ(commands.size(), 131u);
  EXPECT_EQ(int_at(commands, 0), 33);
  EXPECT_EQ(text_at(commands, 2), "GET");
  EXPECT_EQ(text_at(commands, 25), "LAMP");
  EXPECT_EQ(text_at(commands, 48), "ANY");
  EXPECT_EQ(int_at(commands, 71), 13);
  EXPECT_EQ(int_at(commands, 73), 200);
  EXPECT_EQ(int_at(commands, 75), 171);
  // Token 29 lies at 71 + 29 x 2 = 129, the last two bytes of the record.
  EXPECT_EQ(int_at(commands, 129), -7);
}

// The description file line that a pair of .DA1 lines (first, count) points to.
std::string description_line(const std::string& descriptions, const std::vector<std::string>& da1, int first_line,
                             int which = 0) {
  // first_line counts from 1, the vector from 0. The line holds the number of the text's first
  // record, and which steps on to a later line of the same text.
  const int record = std::stoi(da1.at(static_cast<std::size_t>(first_line - 1))) + which;
  // A description record is 81 bytes, a length byte and up to 80 characters, so record n starts at
  // n x 81.
  return text_at(descriptions, static_cast<std::size_t>(record) * 81);
}

TEST(GameFiles, TextFileHoldsEveryItemOnItsLine) {
  const auto files = authoring::game_file_bytes(small_world());
  const std::string& text = files.at(".DA1");
  const auto lines = lines_of(text);
  // 13 + 50 + 1 + 800 index + 106 synonyms + 500 messages + 2 rooms x 6 + 1 noun x 12 + 1 creature x 2
  ASSERT_EQ(lines.size(), 1496u);
  // Counted in the raw bytes, because lines_of has already taken the line ends away.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1496);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1496) << "every line ends in CR LF";
  auto line = [&](int n) { return lines.at(static_cast<std::size_t>(n - 1)); };
  const std::vector<std::string> counts = {"2", "3", "2", "3", "250", "3", "200", "300", "1", "0", "0"};
  for (int n = 1; n <= 11; ++n) EXPECT_EQ(line(n), counts[static_cast<std::size_t>(n - 1)]) << "line " << n;
  EXPECT_EQ(line(14), "WHAT IS IT?");
  EXPECT_EQ(line(15), "LAMP");
  EXPECT_EQ(line(63), "NONE");
  EXPECT_EQ(line(64), "TRUE");
  EXPECT_EQ(line(65), "-1");   // first command of verb 0
  EXPECT_EQ(line(131), "1");   // first command of verb 33
  EXPECT_EQ(line(132), "1");   // last command of verb 33
  EXPECT_EQ(line(864), "-1");  // last command of index 399
  EXPECT_EQ(line(865), "none");
  EXPECT_EQ(line(898), "TAKE GRAB");

  const std::string& descriptions = files.at(".D$$");
  EXPECT_EQ(descriptions.size() % 81, 0u);
  EXPECT_EQ(byte_at(descriptions, 0), 0) << "record 0 is a filler";
  EXPECT_EQ(description_line(descriptions, lines, 12), "Welcome");
  EXPECT_EQ(line(13), "1");
  EXPECT_EQ(description_line(descriptions, lines, 979), "Boo!");  // message 5
  EXPECT_EQ(line(981), "0");                                     // message 6 has no text
  EXPECT_EQ(description_line(descriptions, lines, 1471, 1), "Dusty.");  // ROOM_DESCR of room 2
  EXPECT_EQ(line(1472), "2");
  EXPECT_EQ(line(1473), "0");                                           // HELP of room 2
  // Rooms 2 and 3 take six lines each, 1471 to 1482, so the first noun starts on 1483.
  EXPECT_EQ(description_line(descriptions, lines, 1483), "A brass lamp.");  // NOUN_DESCR of noun 200
  EXPECT_EQ(description_line(descriptions, lines, 1489), "Made in Quel.");  // TEXT of noun 200
  EXPECT_EQ(description_line(descriptions, lines, 1495), "Ugly.");          // creature 300
}

TEST(GameFiles, WithoutCustomCommandsTheIndexIsLeftOut) {
  World w = small_world();
  w.state.has_custom_commands = false;
  const auto lines = lines_of(authoring::game_file_bytes(w).at(".DA1"));
  ASSERT_EQ(lines.size(), 1496u - 800);
  EXPECT_EQ(lines.at(63), "FALSE");
  EXPECT_EQ(lines.at(64), "none");  // synonyms of verb 0
}

TEST(GameFiles, LoaderReadsTheFieldsBackFromTheirPlaces) {
  const auto files = authoring::game_file_bytes(small_world());
  GameState g;
  // The source refers to files without copying them, so the map has to outlive the load.
  read_world(g, source_of(files), "GAME");
  EXPECT_EQ(g.current_room, 2);
  EXPECT_EQ(g.max_score, 250);
  EXPECT_EQ(g.room(3).name, "CELLAR");
  EXPECT_EQ(g.room(2).exits[11], 1005);
  EXPECT_EQ(g.room(2).points, -2);
  EXPECT_EQ(g.noun(200).synonyms, "LANTERN");
  EXPECT_EQ(g.noun(200).shots, -1);
  EXPECT_EQ(g.creature(300).gender, 2);
  EXPECT_EQ(g.commands[1].tokens[29], -7);
  EXPECT_EQ(g.verb_first_command[33], 1);
  EXPECT_EQ(g.verb_synonyms[33], "TAKE GRAB");
  EXPECT_EQ(g.room_descriptions[2].count, 2);
  EXPECT_FALSE(g.help_descriptions[2].exists());
  // The description of a noun is kept in the same table as the help of a room, told apart by
  // number: 200 is the lamp, 2 the hall.
  EXPECT_TRUE(g.help_descriptions[200].exists());
}

}  // namespace
}  // namespace quel
