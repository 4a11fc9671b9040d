/*
 * Writes worlds to bytes, loads them again and compares the result with the world they came from,
 * through sources in memory and on disk. Records are compared in their encoded form and texts by
 * following the loaded references into the description file. Other tests shift, cut or overwrite
 * the bytes before loading, to show that piece boundaries do not matter and that damage ends in a
 * GameFileError with an exact message. Since one GameState may be loaded repeatedly, the tests
 * also check what a load resets and what it keeps.
 */
#include "formats/loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <type_traits>

#include "base/errors.h"
#include "base/files.h"
#include "base/text_utils.h"
#include "formats/record_layout.h"
#include "fuzz/game_file_set.h"
#include "in_memory_game.h"
#include "support/largest_world.h"
#include "support/small_world.h"
#include "support/temp_dir.h"
#include "support/test_game.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

using authoring::World;
using testing::GameFileBytes;
using testing::join_lines;
using testing::lines_of;
using testing::source_of;
using testing::largest_world;
using testing::small_world;
using testing::noun_kinds;
using testing::room_kinds;

// Encodes a record into an array of its exact file size, so that two records can be compared
// without naming their fields. The array starts zeroed, so a byte the encoder leaves alone is
// equal on both sides.
template <class Record, std::size_t Size, class Encode>
std::array<std::uint8_t, Size> bytes_of(const Record& record, Encode encode) {
  std::array<std::uint8_t, Size> bytes{};
  encode(record, std::span<std::uint8_t, Size>(bytes));
  return bytes;
}

// Maps the kind name used by the writer to the table the loader fills. HELP and NOUN_DESCR share
// one table, as room numbers lie below 200 and noun numbers from 200 up. Any name not listed, a
// misspelt one too, ends at the introduction.
DescriptionRef ref_of(const GameState& g, const std::string& kind, int number) {
  if (kind == "ROOM_DESCR") return g.room_descriptions[number];
  if (kind == "SPECIAL") return g.special_descriptions[number];
  if (kind == "HELP" || kind == "NOUN_DESCR") return g.help_descriptions[number];
  if (kind == "PUSH_DESCR") return g.push_descriptions[number];
  if (kind == "PULL_DESCR") return g.pull_descriptions[number];
  if (kind == "TEXT") return g.text_descriptions[number];
  if (kind == "TURN_DESCR") return g.turn_descriptions[number];
  if (kind == "PLAY_DESCR") return g.play_descriptions[number];
  if (kind == "MESSAGE") return g.messages[number];
  if (kind == "CREATURE_DESCR") return g.creature_descriptions[number];
  return g.intro_description;
}

// Every record and every setting of the world, and every text as the
// loaded references find it in the description file.
void expect_loaded_as_written(const World& w, const GameState& g, const std::string& descriptions) {
  // e is the expected state, g the loaded one.
  const GameState& e = w.state;
  EXPECT_EQ(g.start_room, e.start_room);
  // Loading puts the player in the start room, so this is compared with the start room and not
  // with the world's own current room.
  EXPECT_EQ(g.current_room, e.start_room);
  EXPECT_EQ(g.treasure_room, e.treasure_room);
  EXPECT_EQ(g.resurrection_room, e.resurrection_room);
  EXPECT_EQ(g.max_lives, e.max_lives);
  EXPECT_EQ(g.max_score, e.max_score);
  EXPECT_EQ(g.last_room, e.last_room);
  EXPECT_EQ(g.last_noun, e.last_noun);
  EXPECT_EQ(g.last_creature, e.last_creature);
  EXPECT_EQ(g.command_count, e.command_count);
  EXPECT_EQ(g.carried_count, e.carried_count);
  EXPECT_EQ(g.worn_count, e.worn_count);
  EXPECT_EQ(g.has_custom_commands, e.has_custom_commands);
  for (int i = 1; i <= question_count; ++i) {
    EXPECT_EQ(g.questions[i], e.questions[i]) << "question " << i;
    EXPECT_EQ(g.answers[i], e.answers[i]) << "answer " << i;
  }
  EXPECT_EQ(g.verb_synonyms, e.verb_synonyms);
  // Without custom commands the index is not in the file, so there is nothing to compare the
  // world's index with.
  if (e.has_custom_commands) {
    EXPECT_EQ(g.verb_first_command, e.verb_first_command);
    EXPECT_EQ(g.verb_last_command, e.verb_last_command);
  }
  for (int r = 2; r <= e.last_room; ++r) {
    // The extra parentheses keep the macro from taking the commas between the template arguments
    // as its own.
    EXPECT_EQ((bytes_of<Room, room_record_size>(g.rooms[r], encode_room)),
              (bytes_of<Room, room_record_size>(e.rooms[r], encode_room)))
        << "room " << r;
  }
  // Noun numbers start at 200, so a smaller last_noun means no nouns and the loop does not run.
  // The creatures below work the same way from 300.
  for (int n = 200; n <= e.last_noun; ++n) {
    EXPECT_EQ((bytes_of<Noun, noun_record_size>(g.nouns[n], encode_noun)),
              (bytes_of<Noun, noun_record_size>(e.nouns[n], encode_noun)))
        << "noun " << n;
  }
  for (int c = 300; c <= e.last_creature; ++c) {
    EXPECT_EQ((bytes_of<Creature, creature_record_size>(g.creatures[c], encode_creature)),
              (bytes_of<Creature, creature_record_size>(e.creatures[c], encode_creature)))
        << "creature " << c;
  }
  // The count may be above 0 in a world whose commands are switched off, so the flag is tested
  // along with it.
  for (int i = 1; e.has_custom_commands && i <= e.command_count; ++i) {
    EXPECT_EQ((bytes_of<CustomCommand, command_record_size>(g.commands[i], encode_command)),
              (bytes_of<CustomCommand, command_record_size>(e.commands[i], encode_command)))
        << "command " << i;
  }
  for (const auto& [key, lines] : w.texts) {
    const DescriptionRef ref = ref_of(g, key.first, key.second);
    // Stops here when the text is missing, as its reference would lead to a record that is not its
    // own. ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(ref.exists()) << key.first << " " << key.second;
    // Has to hold before the loop, which uses the loaded count to index the written lines.
    ASSERT_EQ(ref.count, static_cast<int>(lines.size())) << key.first << " " << key.second;
    for (int i = 0; i < ref.count; ++i) {
      // Records of a text follow one another, so line i is in record first + i, which starts at 81
      // times that number.
      const std::size_t at = static_cast<std::size_t>(ref.first + i) * 81;
      // The length byte is read as unsigned, otherwise a value from 128 up would turn into a huge
      // size.
      const std::size_t length = static_cast<unsigned char>(descriptions.at(at));
      EXPECT_EQ(descriptions.substr(at + 1, length), lines[static_cast<std::size_t>(i)]);
    }
  }
}

TEST(Loading, TheLargestGameLoadsBackFieldForField) {
  const World w = largest_world();
  const GameFileBytes files = authoring::game_file_bytes(w);
  GameState g;
  // Play state left over from before must be reset; what start-up set
  // before loading must stay.
  g.flags[7] = true;
  // None of the values set here is what a fresh start has, so a field that loading forgets to
  // reset is caught below.
  g.counters[25] = 4;
  g.variables[0] = -3;
  g.turn_count = 12;
  g.life_number = 3;
  g.times_saved = 2;
  g.times_restored = 1;
  g.player_dead = g.game_won = g.game_ended = true;
  g.verbose = false;
  g.bonus_points = 5;
  read_world(g, source_of(files), "BIG");
  expect_loaded_as_written(w, g, files.at(".D$$"));

  EXPECT_EQ(g.flags, decltype(g.flags){});
  EXPECT_EQ(g.counters, decltype(g.counters){});
  EXPECT_EQ(g.variables, decltype(g.variables){});
  EXPECT_EQ(g.turn_count, 0);
  // A game starts in life 1, so this one is not reset to 0 like the other counters.
  EXPECT_EQ(g.life_number, 1);
  EXPECT_EQ(g.times_saved + g.times_restored, 0);
  EXPECT_FALSE(g.player_dead || g.game_won || g.game_ended);
  EXPECT_TRUE(g.verbose);
  // The bonus points are set before loading and have to come through it unchanged.
  EXPECT_EQ(g.bonus_points, 5);
}

// Replaces one line of a text, counted from 1 as in the loader's messages. A number beyond the
// last line throws from at() instead of adding lines.
std::string replace_line(const std::string& text, int number, const std::string& replacement) {
  auto lines = lines_of(text);
  lines.at(static_cast<std::size_t>(number - 1)) = replacement;
  return join_lines(lines);
}

// The player reads the files from the disk a piece at a time: records and
// lines that run from one piece into the next load as from memory.
TEST(Loading, FilesReadPieceByPieceFromTheDiskLoadAsFromMemory) {
  const World w = largest_world();
  GameFileBytes files = authoring::game_file_bytes(w);
  // Longer than two pieces, so at least one piece is neither the first nor the last.
  ASSERT_GT(files.at(".DA5").size(), 2 * file_piece_size);
  // If the piece size were a multiple of the record size, each record would end inside its piece
  // and the joining of split records would go untested.
  ASSERT_NE(file_piece_size % command_record_size, 0u) << "a command record must straddle two pieces";
  testing::TempDir dir;
  for (const auto& [extension, bytes] : files) dir.write("BIG" + extension, bytes);
  GameState g;
  read_world(g, game_files_in(dir.path(), "BIG"), "BIG");
  expect_loaded_as_written(w, g, files.at(".D$$"));

  // The edge between the settings file's first two pieces anywhere in its
  // short lines, a CR on one side and its LF on the other among them, and a
  // first line longer than a piece: the start room's line, with blanks in
  // front.
  const std::string first_line = lines_of(files.at(".DA1")).front();
  // Blanks in front of a number do not change its value, so they can push the file along freely.
  // With these two counts the first piece, or the first three, hold nothing but blanks.
  std::vector<std::size_t> blank_counts = {file_piece_size + 5, 3 * file_piece_size};
  // With P - k blanks, the first k bytes of the original file end the first piece. Running k from
  // 3 to 14 moves the edge byte by byte through the short lines at the start.
  for (std::size_t before_edge = 3; before_edge <= 14; ++before_edge) blank_counts.push_back(file_piece_size - before_edge);
  for (std::size_t blanks : blank_counts) {
    dir.write("BIG.DA1", replace_line(files.at(".DA1"), 1, std::string(blanks, ' ') + first_line));
    // A fresh state for each round, so that values from the round before cannot hide a failed
    // load.
    GameState again;
    read_world(again, game_files_in(dir.path(), "BIG"), "BIG");
    SCOPED_TRACE(blanks);
    expect_loaded_as_written(w, again, files.at(".D$$"));
  }

  // A settings file that ends on the edge of a piece or a byte either side
  // of it, with its last line end and without.
  const std::string& da1 = files.at(".DA1");
  // One byte below the edge, on it and one byte above it: the last piece is then nearly full,
  // exactly full, or followed by a piece of a single byte.
  for (const std::size_t size : {2 * file_piece_size - 1, 2 * file_piece_size, 2 * file_piece_size + 1}) {
    for (const bool last_line_end : {true, false}) {
      // Cutting two bytes takes away the CR and LF of the last line but leaves its number.
      std::string text = da1.substr(0, last_line_end ? da1.size() : da1.size() - 2);
      // Pads at the front, where the first line is a number and takes blanks. The settings have to
      // be shorter than the wanted size, or the unsigned subtraction would wrap around.
      text = std::string(size - text.size(), ' ') + text;
      dir.write("BIG.DA1", text);
      GameState again;
      read_world(again, game_files_in(dir.path(), "BIG"), "BIG");
      SCOPED_TRACE(std::to_string(size) + (last_line_end ? " bytes" : " bytes, no last line end"));
      expect_loaded_as_written(w, again, files.at(".D$$"));
    }
  }
}

// Record files that end exactly where a piece does: what lies past the
// game's records is never read.
TEST(Loading, RecordFilesAPieceLongLoadTheirRecords) {
  const World w = small_world();
  const GameFileBytes files = authoring::game_file_bytes(w);
  testing::TempDir dir;
  for (const auto& [extension, bytes] : files) {
    // The settings file and the description file are not padded; the others hold fixed-size
    // records.
    const bool record_file = extension != ".DA1" && extension != ".D$$";
    // Fills each record file to exactly one piece. The two rooms take 2 x 174 = 348 bytes and the
    // rest is 0xFF, which would show in the comparison if it were taken into a record. The files
    // have to fit in one piece for the subtraction to work.
    dir.write("GAME" + extension, record_file ? bytes + std::string(file_piece_size - bytes.size(), '\xff') : bytes);
  }
  GameState g;
  read_world(g, game_files_in(dir.path(), "GAME"), "GAME");
  expect_loaded_as_written(w, g, files.at(".D$$"));
}

// Each record of every kind and each text of every number, past the counts as
// well as up to them.
void expect_same_world(const GameState& g, const GameState& e) {
  // Runs over the whole table and not up to last_room, because leftovers of an earlier game would
  // sit behind the last room. The loops over the other tables do the same.
  for (int r = RoomTable::first; r <= RoomTable::last; ++r) {
    EXPECT_EQ((bytes_of<Room, room_record_size>(g.rooms[r], encode_room)),
              (bytes_of<Room, room_record_size>(e.rooms[r], encode_room)))
        << "room " << r;
  }
  for (int n = NounTable::first; n <= NounTable::last; ++n) {
    EXPECT_EQ((bytes_of<Noun, noun_record_size>(g.nouns[n], encode_noun)),
              (bytes_of<Noun, noun_record_size>(e.nouns[n], encode_noun)))
        << "noun " << n;
  }
  for (int c = CreatureTable::first; c <= CreatureTable::last; ++c) {
    EXPECT_EQ((bytes_of<Creature, creature_record_size>(g.creatures[c], encode_creature)),
              (bytes_of<Creature, creature_record_size>(e.creatures[c], encode_creature)))
        << "creature " << c;
  }
  for (int i = 1; i <= max_commands; ++i) {
    EXPECT_EQ((bytes_of<CustomCommand, command_record_size>(g.commands[i], encode_command)),
              (bytes_of<CustomCommand, command_record_size>(e.commands[i], encode_command)))
        << "command " << i;
  }
  for (const TextKind kind : {TextKind::room_description, TextKind::special, TextKind::help, TextKind::push,
                              TextKind::pull, TextKind::turn, TextKind::play, TextKind::text, TextKind::message,
                              TextKind::creature_description, TextKind::intro}) {
    // Asks each kind for each number up to the highest creature, also those that kind has no text
    // for, so text() has to answer for numbers outside a kind's own range.
    for (int n = 0; n <= location::last_possible_creature; ++n) {
      const DescriptionRef got = g.text(kind, n);
      const DescriptionRef expected = e.text(kind, n);
      // Both parts have to agree, since an empty text and a missing one have the same count, 0,
      // and differ in first.
      EXPECT_TRUE(got.first == expected.first && got.count == expected.count)
          << "text of kind " << static_cast<int>(kind) << ", number " << n;
    }
  }
  EXPECT_EQ(g.verb_first_command, e.verb_first_command);
  EXPECT_EQ(g.verb_last_command, e.verb_last_command);
  EXPECT_EQ(g.verb_synonyms, e.verb_synonyms);
}

// Loading empties only what the smaller game does not fill; nothing of the
// larger game loaded before may show through.
TEST(Loading, ASmallerGameKeepsNothingOfTheLargerOneBefore) {
  World without_commands = small_world();
  // The file of this world has no command index, so the load reads nothing over the larger game's
  // index and has to empty it.
  without_commands.state.has_custom_commands = false;
  World without_nouns = small_world();
  // Both last numbers lie below the first noun and the first creature, so no such record is read
  // and the larger game's records would stay if they were not cleared.
  without_nouns.state.last_noun = 150;
  without_nouns.state.last_creature = -1;
  const GameFileBytes largest = authoring::game_file_bytes(largest_world());
  for (const World& w : {small_world(), without_commands, without_nouns}) {
    const GameFileBytes files = authoring::game_file_bytes(w);
    // The yardstick is a state that never held another game; reused takes the larger game first
    // and then the same small one.
    GameState fresh;
    read_world(fresh, source_of(files), "GAME");
    GameState reused;
    read_world(reused, source_of(largest), "BIG");
    read_world(reused, source_of(files), "GAME");
    expect_same_world(reused, fresh);
  }
}

TEST(Loading, GamesWithoutCreaturesOrCommandsNeedNoFilesForThem) {
  World w = small_world();
  w.state.last_creature = 0;
  w.state.has_custom_commands = false;
  GameFileBytes files = authoring::game_file_bytes(w);
  // A source answers nothing for an erased extension, so the load would fail if it asked for this
  // file and needed it.
  files.erase(".DA4");
  files.erase(".DA5");
  GameState g;
  read_world(g, source_of(files), "GAME");
  expect_loaded_as_written(w, g, files.at(".D$$"));
  EXPECT_FALSE(g.has_custom_commands);

  // A count below the first creature means none too.
  w.state.last_creature = 250;
  // Written again because the counts stand in the settings file; changing w alone would not reach
  // the loader.
  files = authoring::game_file_bytes(w);
  files.erase(".DA4");
  read_world(g, source_of(files), "GAME");
  EXPECT_EQ(g.last_creature, 250);

  // Without nouns the noun file is not needed either.
  w.state.last_noun = 0;
  w.state.last_creature = 0;
  files = authoring::game_file_bytes(w);
  files.erase(".DA3");
  read_world(g, source_of(files), "GAME");
  EXPECT_EQ(g.last_noun, 0);
}

TEST(Loading, OnlyTheExactWordTrueMeansCustomCommands) {
  World w = small_world();
  w.state.has_custom_commands = false;
  w.state.verb_synonyms[0] = "FIRST";
  const GameFileBytes files = authoring::game_file_bytes(w);
  for (const std::string line64 : {"FALSE", "true", "TRUE ", " TRUE", "", "TRUEX"}) {
    GameFileBytes changed = files;
    changed[".DA1"] = replace_line(files.at(".DA1"), 64, line64);
    // Taking the command file away as well shows that the loader does not ask for it in vain.
    changed.erase(".DA5");
    GameState g;
    read_world(g, source_of(changed), "GAME");
    EXPECT_FALSE(g.has_custom_commands) << '"' << line64 << '"';
    EXPECT_EQ(g.verb_synonyms[0], "FIRST") << "the synonyms follow line 64 directly";
    EXPECT_EQ(g.verb_last_command[33], -1) << "an index that is never read stays empty";
  }
}

TEST(Loading, TextFileWithPlainLineFeedsLoadsTheSame) {
  const World w = small_world();
  GameFileBytes files = authoring::game_file_bytes(w);
  // The lines are joined with LF alone, so the loader must not expect a CR before it or cut off a
  // character in its place.
  files[".DA1"] = join_lines(lines_of(files.at(".DA1")), "\n");
  GameState g;
  read_world(g, source_of(files), "GAME");
  expect_loaded_as_written(w, g, files.at(".D$$"));

  // A last line without its line end still counts.
  files[".DA1"].pop_back();
  read_world(g, source_of(files), "GAME");
  expect_loaded_as_written(w, g, files.at(".D$$"));
}

TEST(Loading, NumberLinesTakeBlanksMinusAndTrailingWords) {
  // The cases cover both ends of the 16-bit range, and zeros in front, which do not make a number
  // octal: 017 is 17. Words may follow after a blank, as in the third case, but not directly after
  // the digits; the damaged games below include 12abc for that.
  const GameFileBytes files = authoring::game_file_bytes(small_world());
  const std::vector<std::pair<std::string, int>> cases = {
      {"17", 17},       {"  -17", -17},   {"17 points at most", 17}, {"017", 17},
      {"32767", 32767}, {"-32768", -32768}, {"5\t", 5},              {"-0", 0},
      {"0000017", 17},  {"-000017", -17},
  };
  for (const auto& [line, value] : cases) {
    GameFileBytes changed = files;
    changed[".DA1"] = replace_line(files.at(".DA1"), 5, line);  // max_score
    // Declared inside the loop so that each line is judged on a state that has not seen the
    // others.
    GameState g;
    read_world(g, source_of(changed), "GAME");
    EXPECT_EQ(g.max_score, value) << '"' << line << '"';
  }
}

// One way to spoil a set of game files, with the message it has to bring. The function changes the
// set it is given, so callers hand it a copy.
struct Damage {
  std::string what;
  std::function<void(GameFileBytes&)> damage;
  std::string message;  // the whole line, or its start when it ends in "..."
};

// Compares the whole message, or just its beginning when the expected text ends in three dots. The
// dots themselves are cut off first, so they need not occur in the message.
void expect_message(const std::string& message, const std::string& expected) {
  if (expected.ends_with("...")) {
    EXPECT_TRUE(message.starts_with(expected.substr(0, expected.size() - 3))) << message;
  } else {
    EXPECT_EQ(message, expected);
  }
}

// Returns the change to be made later. Captures by value, since number and text are gone by the
// time the change is run.
std::function<void(GameFileBytes&)> set_line(int number, std::string text) {
  return [=](GameFileBytes& f) { f[".DA1"] = replace_line(f[".DA1"], number, text); };
}
std::function<void(GameFileBytes&)> remove(std::string extension) {
  return [=](GameFileBytes& f) { f.erase(extension); };
}
// Cuts bytes off the end. The file has to be at least that long, as the subtraction is unsigned.
std::function<void(GameFileBytes&)> shorten(std::string extension, std::size_t bytes) {
  return [=](GameFileBytes& f) { f[extension].resize(f[extension].size() - bytes); };
}
// Cuts the settings file after the given number of lines. A count above the number of lines would
// add empty ones instead, so it has to be smaller.
std::function<void(GameFileBytes&)> keep_lines(int count) {
  return [=](GameFileBytes& f) {
    auto lines = lines_of(f[".DA1"]);
    lines.resize(static_cast<std::size_t>(count));
    f[".DA1"] = join_lines(lines);
  };
}

// Each damage refused with its one line, the files given from memory and
// read from the disk.
void expect_refused(const GameFileBytes& files, const std::vector<Damage>& damages, const std::string& name = "CAVE") {
  for (const Damage& d : damages) {
    GameFileBytes damaged = files;
    d.damage(damaged);
    testing::TempDir dir;
    for (const auto& [extension, bytes] : damaged) dir.write(name + extension, bytes);
    // The first source refers to damaged, which therefore has to stay unchanged until both loads
    // are done. The second reads the copies written to disk just before.
    const GameFileSource sources[] = {source_of(damaged), game_files_in(dir.path(), name)};
    for (const GameFileSource& source : sources) {
      // The address tells which of the two sources is in use, so a failure names it.
      SCOPED_TRACE(d.what + (&source == &sources[0] ? ", from memory" : ", from the disk"));
      GameState g;
      try {
        read_world(g, source, name);
        // Reached when the load did not throw. It records the failure and goes on, so the
        // remaining damages are still tried.
        ADD_FAILURE() << "loaded";
      } catch (const GameFileError& error) {
        expect_message(error.what(), d.message);
      }
    }
  }
}

// How exact a message is depends on how far the load came. With 10 lines the counts are incomplete
// and the total is not known, so more lines are expected; with 100 lines the counts are there and
// the message can say 1508. A fourth room adds six lines and makes it 1514. Record files are
// measured in whole records: a room file one byte short, 347 bytes, holds one.
TEST(Loading, DamagedGamesAreRefusedWithOneClearLine) {
  // small_world's .DA1: 64 + 800 + 106 + 500 + 2 x 6 + 2 x 12 + 2 = 1508 lines.
  const std::vector<Damage> damages = {
      {"no .DA1", remove(".DA1"), "CAVE.DA1: the file is missing or cannot be read"},
      {"no .DA2", remove(".DA2"), "CAVE.DA2: the file is missing or cannot be read"},
      {"no .DA3", remove(".DA3"), "CAVE.DA3: the file is missing or cannot be read"},
      {"no .DA4", remove(".DA4"), "CAVE.DA4: the file is missing or cannot be read"},
      {"no .DA5", remove(".DA5"), "CAVE.DA5: the file is missing or cannot be read"},
      {"counts cut off", keep_lines(10), "CAVE.DA1: more lines expected, the file holds 10"},
      {"index cut off", keep_lines(100), "CAVE.DA1: 1508 lines expected, the file holds 100"},
      {"last line missing", keep_lines(1507), "CAVE.DA1: 1508 lines expected, the file holds 1507"},
      {"empty .DA1", [](GameFileBytes& f) { f[".DA1"].clear(); }, "CAVE.DA1: more lines expected, the file holds 0"},
      {"room record short", shorten(".DA2", 1), "CAVE.DA2: 2 room records expected, the file holds 1"},
      {"noun record short", shorten(".DA3", 268), "CAVE.DA3: 2 noun records expected, the file holds 1"},
      {"creature record short", shorten(".DA4", 1), "CAVE.DA4: 1 creature record expected, the file holds 0"},
      {"command record short", shorten(".DA5", 130), "CAVE.DA5: 1 custom command record expected, the file holds 0"},
      {"word for a number", set_line(7, "abc"), "CAVE.DA1: line 7 should hold a number, not \"abc\""},
      {"letters after digits", set_line(1, "12abc"), "CAVE.DA1: line 1 should hold a number, not \"12abc\""},
      {"empty number line", set_line(2, ""), "CAVE.DA1: line 2 should hold a number, not \"\""},
      {"minus alone", set_line(3, " - 4"), "CAVE.DA1: line 3 should hold a number, not \" - 4\""},
      {"plus sign", set_line(4, "+4"), "CAVE.DA1: line 4 should hold a number, not \"+4\""},
      {"number too big", set_line(4, "32768"), "CAVE.DA1: the number on line 4 (\"32768\") is out of range"},
      {"number too small", set_line(5, "-32769"), "CAVE.DA1: the number on line 5 (\"-32769\") is out of range"},
      {"endless digits", set_line(5, std::string(40, '9')), "CAVE.DA1: the number on line 5 (..."},
      {"control bytes quoted safely", set_line(1, "\x1b[2J"), "CAVE.DA1: line 1 should hold a number, not \"?[2J\""},
      {"too many rooms", set_line(6, "200"), "CAVE.DA1: line 6 gives 200 as the last room; it can be at most 199"},
      {"too many nouns", set_line(7, "300"), "CAVE.DA1: line 7 gives 300 as the last noun; it can be at most 299"},
      {"too many creatures", set_line(8, "400"),
       "CAVE.DA1: line 8 gives 400 as the last creature; it can be at most 399"},
      {"too many commands", set_line(9, "401"),
       "CAVE.DA1: line 9 gives 401 as the number of custom commands; it can be at most 400"},
      {"negative commands", set_line(9, "-1"),
       "CAVE.DA1: line 9 gives -1 as the number of custom commands; it cannot be negative"},
      {"bad index line", set_line(65, "x"), "CAVE.DA1: line 65 should hold a number, not \"x\""},
      {"bad message ref", set_line(1000, "1.5"), "CAVE.DA1: line 1000 should hold a number, not \"1.5\""},
      {"more rooms than records", set_line(6, "4"), "CAVE.DA1: 1514 lines expected, the file holds 1508"},
  };
  expect_refused(authoring::game_file_bytes(small_world()), damages);
}

// The damage that the player meets past the first piece of a file, where a
// line or a record runs from one piece into the next.
TEST(Loading, DamagePastTheFirstPieceIsReportedAtItsLine) {
  GameFileBytes files = authoring::game_file_bytes(largest_world());
  std::vector<std::string> lines = lines_of(files.at(".DA1"));
  // Counts lines from 1 and reads the vector as it is at the time of the call, so it sees the
  // blanks added further down.
  const auto line = [&](int number) { return lines.at(static_cast<std::size_t>(number - 1)); };
  // Three digits or more, so that a line can be split by the edge and have a letter put in its
  // middle with digits left on both sides.
  const auto is_long_number = [](const std::string& text) {
    return text.size() >= 3 && text.find_first_not_of("0123456789") == std::string::npos;
  };
  // The last long number line that starts in the first piece (CR LF ends
  // each line), moved by blanks in front of the first line so that the edge
  // of the pieces falls in its middle, and the next one.
  int line_across = 0;
  std::size_t start_across = 0;
  std::size_t start = 0;
  // start is the offset of the line in the file. The bound leaves space for at least three
  // characters before the edge, and later finds replace earlier ones, so the last fitting line
  // remains.
  for (int number = 1; start + 3 < file_piece_size; ++number) {
    if (is_long_number(line(number))) {
      line_across = number;
      start_across = start;
    }
    start += line(number).size() + 2;
  }
  ASSERT_GT(line_across, 1);
  int line_after = line_across + 1;
  while (!is_long_number(line(line_after))) ++line_after;
  // Moves the line so that it starts half its length before the edge. A number of three digits
  // then starts at the last byte of the first piece, with one digit before the edge and two after
  // it.
  lines[0].insert(0, file_piece_size - start_across - line(line_across).size() / 2, ' ');
  files[".DA1"] = join_lines(lines);
  // The number line with a letter in its middle.
  const auto lettered = [&](int number) {
    std::string text = line(number);
    // A three-digit number such as 123 becomes 1x3, which starts like a number but is none.
    text[text.size() / 2] = 'x';
    return text;
  };
  const std::string total = std::to_string(lines.size());
  const std::size_t commands = static_cast<std::size_t>(largest_world().state.command_count);
  // Puts the last command record beyond the second piece, so the shortened file is noticed late in
  // the reading.
  ASSERT_GT(commands * command_record_size, 2 * file_piece_size);
  // The messages have to give line numbers and totals counted from the start of the file, not from
  // the start of a piece.
  const std::vector<Damage> damages = {
      {"a line across the edge", set_line(line_across, lettered(line_across)),
       "BIG.DA1: line " + std::to_string(line_across) + " should hold a number, not \"" + lettered(line_across) + "\""},
      {"a line after the edge", set_line(line_after, lettered(line_after)),
       "BIG.DA1: line " + std::to_string(line_after) + " should hold a number, not \"" + lettered(line_after) + "\""},
      {"cut after the edge", keep_lines(line_after),
       "BIG.DA1: " + total + " lines expected, the file holds " + std::to_string(line_after)},
      {"cut in the last piece", keep_lines(static_cast<int>(lines.size()) - 1),
       "BIG.DA1: " + total + " lines expected, the file holds " + std::to_string(lines.size() - 1)},
      {"last command record short", shorten(".DA5", 1),
       "BIG.DA5: " + std::to_string(commands) + " custom command records expected, the file holds " +
           std::to_string(commands - 1)},
  };
  expect_refused(files, damages, "BIG");
}

TEST(Loading, ArbitraryDamageNeverCrashes) {
  const GameFileBytes files = authoring::game_file_bytes(small_world());
  // The fixed seed gives the same damage in each run, so a failure can be repeated.
  std::mt19937 random(2024);
  // A number from 0 to n - 1, or 0 when n is 0, which avoids dividing by zero.
  auto any = [&](std::size_t n) { return n == 0 ? 0 : random() % n; };
  int refused = 0;
  for (int round = 0; round < 400; ++round) {
    GameFileBytes damaged = files;
    const std::string extension = std::vector<std::string>{".DA1", ".DA2", ".DA3", ".DA4", ".DA5"}[any(5)];
    // Refers into this round's copy, so the damage does not carry over to the next round.
    std::string& bytes = damaged[extension];
    switch (any(3)) {
      case 0:
        // The new length is below the old one, so the file loses at least a byte unless it was
        // empty.
        bytes.resize(any(bytes.size()));
        break;
      case 1:
        for (int k = 0; k < 5; ++k) {
          // Draws from the 15 characters that make up number lines, plus a letter, so that lines
          // are split, joined or given other values rather than merely made unreadable.
          if (!bytes.empty()) bytes[any(bytes.size())] = "0123456789-\r\n x"[any(15)];
        }
        break;
      default:
        for (int k = 0; k < 8; ++k) {
          // Any byte value at all, for the numbers, lengths and flags in the records.
          if (!bytes.empty()) bytes[any(bytes.size())] = static_cast<char>(any(256));
        }
    }
    GameState g;
    try {
      // Loading may also succeed, as some damage leaves a readable game. Anything thrown other
      // than a GameFileError fails the test.
      read_world(g, source_of(damaged), "CAVE");
    } catch (const GameFileError&) {
      ++refused;
    }
  }
  // Shows that the damage reaches the loader; without this the test would pass if each round
  // loaded.
  EXPECT_GT(refused, 0);
}

// Found by the loader fuzzer (fuzz/corpus/loader/start_room_nowhere): a
// damaged settings file whose start room, 0, is no room of the game was
// loaded, and the first move read the room table outside its rooms. The
// loader refuses such a game itself, for whatever plays what it loads; the
// tools, which report on damaged games, still read the files as they are.
TEST(Loading, AStartRoomThatIsNoRoomIsRefusedByTheLoaderItself) {
  const auto input = read_whole_file(std::filesystem::path(QUEL_SOURCE_DIR) / "fuzz/corpus/loader/start_room_nowhere");
  ASSERT_TRUE(input);
  // The stored input is one file that packs several game files, split here into a set by
  // extension.
  const fuzzing::GameFileSet set = fuzzing::split_game_file_set(*input);
  testing::TempDir dir;
  for (const auto& [extension, bytes] : set.files) dir.write("CAVE" + extension, bytes);
  dir.write("CAVE.D$$", "");
  try {
    GameState played;
    // Loading to play adds the check of the start room to the reading; read_world further down
    // takes the same files without complaint.
    read_world_to_play(played, game_files_in(dir.path(), "CAVE"), "CAVE");
    ADD_FAILURE() << "a game without its start room was loaded to be played";
  } catch (const GameFileError& error) {
    EXPECT_EQ(std::string(error.what()), "CAVE.DA1: the start room 0 is no room of the game");
  }

  GameState g;
  // The same set with the plain load: the start room 0 is handed over as it stands in the file,
  // while the last room is 2.
  read_world(g, source_of(set.files), "CAVE");
  EXPECT_EQ(g.start_room, 0);
  EXPECT_EQ(g.last_room, 2);
}

// The benchmark game beside the repository, when it is there.
TEST(Loading, BenchmarkGameLoads) {
  const std::filesystem::path bench = std::filesystem::path(QUEL_SOURCE_DIR) / ".." / "shared" / "bench";
  // Skips instead of failing, so the tests can run where the benchmark game is absent.
  if (!std::filesystem::exists(bench / "BENCH.DA1")) GTEST_SKIP() << "no benchmark game at " << bench;
  GameState g;
  read_world(
      g,
      [&](std::string_view extension) -> std::optional<std::string> {
        // Looks the file up for each extension the loader asks for. One that is not found is
        // reported as missing through nullopt, like in the sources used above.
        const auto path = find_file(bench, "BENCH" + std::string(extension));
        if (!path) return std::nullopt;
        return read_whole_file(*path);
      },
      "BENCH");
  // The game fills the tables to their limits: last room 199, last noun 299, last creature 399 and
  // 400 commands.
  EXPECT_EQ(g.last_room, 199);
  EXPECT_EQ(g.last_noun, 299);
  EXPECT_EQ(g.last_creature, 399);
  EXPECT_EQ(g.command_count, 400);
  EXPECT_TRUE(g.has_custom_commands);
  EXPECT_EQ(g.start_room, 101);
  EXPECT_NE(g.room(101).name.view().find("Frosty Library"), std::string_view::npos) << g.room(101).name.view();
  // The grid: room 2 is the north-west corner; 18 rooms to a row.
  EXPECT_EQ(g.room(2).exits[2], 3);   // east
  // One row further south is 18 rooms on: 2 + 18 = 20.
  EXPECT_EQ(g.room(2).exits[1], 20);  // south
  EXPECT_EQ(g.noun(206).location, 200);
  // RUB (DUMMY_VERB1, verb 56) owns commands 11 to 400.
  EXPECT_EQ(g.verb_first_command[56], 11);
  EXPECT_EQ(g.verb_last_command[56], 400);
  EXPECT_EQ(g.commands[11].verb_number, 56);
  // The file consists of 1407 whole records of 81 bytes, 113967 bytes in total.
  EXPECT_EQ(std::filesystem::file_size(bench / "BENCH.D$$"), 1407u * 81);
}

}  // namespace
}  // namespace quel
