/*
 * Loads a compiled game's files into a world and reports where the stored data contradicts itself.
 * The state is read first, because its last numbers and description references decide which
 * records of the description file become texts. Reading and checking share that one path: the
 * reader hands on just the world, while the checker also needs the record count and the notes
 * gathered on the way. A missing description file throws; oddities in the content come back as
 * lines of text.
 */
#include "pack/source_writer.h"

#include <algorithm>
#include <sstream>

#include "base/errors.h"
#include "base/files.h"
#include "base/text_utils.h"
#include "common/printable_text.h"
#include "formats/loader.h"
#include "pack/location_rings.h"
#include "pack/source_names.h"
#include "pack/toml_text.h"

// Reading a compiled game into a world, and checking it.

namespace quel::authoring {
namespace {

// ---------------------------------------------------------------- reading

std::vector<std::string> file_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(bytes);
  while (std::getline(in, line)) {
    // getline removes only the newline, so a line ending in CR LF would otherwise keep its CR. A
    // newline at the end of the file adds no empty line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The title or the instructions as the player shows them: each line cut to
// its first 80 characters. What the cut leaves out is noted.
std::optional<std::vector<std::string>> title_text(const std::filesystem::path& dir, const std::string& name,
                                                   std::vector<std::string>& notes) {
  // A file that is absent or can't be read gives nullopt, which stays distinct from an empty file
  // with no lines.
  auto path = find_file(dir, name);
  if (!path) return std::nullopt;
  auto bytes = read_whole_file(*path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines = file_lines(*bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The length is counted in bytes, and a line of exactly 80 passes without a note.
    if (lines[i].size() <= 80) continue;
    notes.push_back(name + " line " + std::to_string(i + 1) + " is longer than 80 characters: the player shows " +
                    "only its first 80, and so does the source");
    lines[i].resize(80);
  }
  return lines;
}

// One kind of text: the range of numbers that can have it, and how to find the reference for a
// number. The first number also tells last_used whose range it is.
struct TextTable {
  std::string_view kind;
  int first;
  int last;
  const DescriptionRef& (*ref)(const GameState&, int);
};

// A macro, since the table is given as the name of a member of GameState. The lambda captures
// nothing, so it converts to the plain function pointer in TextTable.
#define QUEL_TEXT_TABLE(kind, table, first, last) \
  TextTable{kind, first, last, [](const GameState& g, int n) -> const DescriptionRef& { return g.table[n]; }}

// HELP and NOUN_DESCR read the same member; their ranges, 2 to 199 and 200 to 299, keep rooms and
// nouns apart.
const std::array<TextTable, 11>& text_tables() {
  static const std::array<TextTable, 11> tables = {
      QUEL_TEXT_TABLE("ROOM_DESCR", room_descriptions, 2, 199),
      QUEL_TEXT_TABLE("HELP", help_descriptions, 2, 199),
      QUEL_TEXT_TABLE("SPECIAL", special_descriptions, 2, 199),
      QUEL_TEXT_TABLE("NOUN_DESCR", help_descriptions, 200, 299),
      QUEL_TEXT_TABLE("PUSH_DESCR", push_descriptions, 200, 299),
      QUEL_TEXT_TABLE("PULL_DESCR", pull_descriptions, 200, 299),
      QUEL_TEXT_TABLE("TEXT", text_descriptions, 200, 299),
      QUEL_TEXT_TABLE("TURN_DESCR", turn_descriptions, 200, 299),
      QUEL_TEXT_TABLE("PLAY_DESCR", play_descriptions, 200, 299),
      QUEL_TEXT_TABLE("MESSAGE", messages, 1, message_count),
      QUEL_TEXT_TABLE("CREATURE_DESCR", creature_descriptions, 300, 399),
  };
  return tables;
}
#undef QUEL_TEXT_TABLE

// Cuts a table's range to what the game has: with 204 as the last noun, a noun table ends at 204,
// not 299. Messages start at 1, match none of the tests and keep their full range.
int last_used(const GameState& g, const TextTable& table) {
  if (table.first == 2) return g.last_room;
  if (table.first == 200) return g.last_noun;
  if (table.first == 300) return g.last_creature;
  return table.last;
}

// A record is 81 bytes: a length, then 80 bytes of text of which only that many count. A length
// above 80 is taken as 80, and an incomplete record at the end is dropped, so 200 bytes give two
// records.
std::vector<std::string> description_records(const std::string& bytes) {
  std::vector<std::string> records;
  for (std::size_t at = 0; at + 81 <= bytes.size(); at += 81) {
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(bytes[at]), 80);
    records.push_back(bytes.substr(at + 1, length));
  }
  return records;
}

// References count records from 0. One that runs past the end gives the lines that exist: first 10
// and count 3 in a file of 12 records give two lines. The checker reports such a reference
// separately.
std::vector<std::string> text_lines(const std::vector<std::string>& records, DescriptionRef ref) {
  std::vector<std::string> lines;
  for (int i = 0; i < ref.count; ++i) {
    const std::size_t record = static_cast<std::size_t>(ref.first) + static_cast<std::size_t>(i);
    if (record >= records.size()) break;
    lines.push_back(records[record]);
  }
  return lines;
}

struct CompiledGame {
  World world;
  std::size_t description_records = 0;
  std::vector<std::string> notes;  // what the source cannot say as the files have it
};

// Everything below the call to read_world depends on the state it fills, so it has to come first.
// File names are built from the name in upper case.
CompiledGame read_game(const std::filesystem::path& dir, std::string_view name) {
  CompiledGame game;
  const std::string base = upper_case(name);
  read_world(game.world.state, [&](std::string_view extension) -> std::optional<std::string> {
    auto path = find_file(dir, base + std::string(extension));
    if (!path) return std::nullopt;
    // A file that isn't found is passed on as nullopt, leaving it to read_world what that means.
    return read_whole_file(*path);
  }, base);
  auto bytes = find_file(dir, base + ".D$$");
  const auto description = bytes ? read_whole_file(*bytes) : std::nullopt;
  if (!description) throw GameFileError(base + ".D$$: the description file is missing");
  const auto records = description_records(*description);
  // The count is kept because the records themselves are gone once this function returns, and the
  // checker compares references with it.
  game.description_records = records.size();
  const GameState& g = game.world.state;
  for (const TextTable& table : text_tables()) {
    for (int n = table.first; n <= last_used(g, table); ++n) {
      const DescriptionRef ref = table.ref(g, n);
      // Only numbers with a reference get an entry, so a missing key means that the game has no
      // such text.
      if (ref.exists()) game.world.texts[{std::string(table.kind), n}] = text_lines(records, ref);
    }
  }
  if (g.intro_description.exists()) game.world.texts[{"INTRO", 0}] = text_lines(records, g.intro_description);
  game.world.title_lines = title_text(dir, base + ".TTL", game.notes);
  game.world.instructions_lines = title_text(dir, base + ".INS", game.notes);
  // A source's title always ends with the line that ends it on the screen.
  if (game.world.title_lines && (game.world.title_lines->empty() || game.world.title_lines->back() != "END OF FILE")) {
    // An empty title file gets this note as well; a game without a title file does not.
    game.notes.push_back(base + ".TTL does not end with the line END OF FILE: its last line never shows, and a " +
                         "source's title always ends with that line");
  }
  return game;
}

// "noun 200 (BOX) lies in noun 201 (COIN), which lies in noun 200 (BOX)".
std::string ring_report(const GameState& g, const std::vector<int>& ring) {
  // A number that is no noun is looked up as a creature, so the ring may hold nothing but nouns
  // and creatures.
  return ring_text(ring, [&](int n) {
    const std::string name = g.is_noun(n) ? g.noun(n).name.str() : g.creature(n).name.str();
    return std::string(g.is_noun(n) ? "noun " : "creature ") + std::to_string(n) + " (" + printable_text(utf8(name)) + ")";
  }) + ": the things hold each other in a ring";
}


}  // namespace

// The notes are dropped here; a caller who wants them has to run the check.
World read_compiled_game(const std::filesystem::path& dir, std::string_view name) {
  return read_game(dir, name).world;
}


// Goes through all its checks rather than stopping at the first problem, so one run lists
// everything it finds. An empty result means none of them found anything; errors thrown while
// reading still reach the caller.
std::vector<std::string> check_compiled_game(const std::filesystem::path& dir, std::string_view name) {
  const CompiledGame game = read_game(dir, name);
  const GameState& g = game.world.state;
  std::vector<std::string> problems;
  auto say = [&](std::string text) { problems.push_back(std::move(text)); };

  if (!is_source_game_name(name)) {
    say("the game's name \"" + printable_text(std::string(name)) + "\" is no name a source can give: 1 to 8 letters, " +
        "digits, \"-\" or \"_\"");
  }
  if (!g.is_room(g.start_room)) say("the start room " + std::to_string(g.start_room) + " is no room of the game");
  // The recount works on a copy, so the counts stored in the files are still there to compare
  // with.
  World recount = game.world;
  recount.count_contents();
  const GameState& r = recount.state;
  if (r.carried_count != g.carried_count) {
    say("carried count is " + std::to_string(g.carried_count) + ", the locations give " + std::to_string(r.carried_count));
  }
  if (r.worn_count != g.worn_count) {
    say("worn count is " + std::to_string(g.worn_count) + ", the locations give " + std::to_string(r.worn_count));
  }
  auto compare = [&](std::string_view what, int n, int stored, int counted) {
    if (stored != counted) {
      say(std::string(what) + " " + std::to_string(n) + ": contents count is " + std::to_string(stored) +
          ", the locations give " + std::to_string(counted));
    }
  };
  for (int n = 2; n <= g.last_room; ++n) compare("room", n, g.room(n).contents_count, r.room(n).contents_count);
  for (int n = 200; n <= g.last_noun; ++n) compare("noun", n, g.noun(n).contents_count, r.noun(n).contents_count);
  for (int n = 300; n <= g.last_creature; ++n) {
    compare("creature", n, g.creature(n).contents_count, r.creature(n).contents_count);
  }

  if (g.has_custom_commands) {
    for (int v = 0; v < index_count; ++v) {
      const int first = g.verb_first_command[static_cast<std::size_t>(v)];
      const int last = g.verb_last_command[static_cast<std::size_t>(v)];
      // A negative last command marks an index without commands, so its first number isn't looked
      // at.
      if (last < 0) continue;
      // Commands count from 1. With 40 commands, 38 to 41 is reported, and so is a reversed range
      // such as 5 to 4.
      if (first < 1 || first > g.command_count || last > g.command_count || first > last) {
        say("index " + std::to_string(v) + ": commands " + std::to_string(first) + " to " + std::to_string(last) +
            " lie outside the " + std::to_string(g.command_count) + " commands");
      }
    }
  }

  auto check_text = [&](std::string_view kind, int n, DescriptionRef ref) {
    // Records count from 0, so a last record equal to the number of records is already past the
    // end: first 98 and count 3 reach record 100, one too far in a file of 100. A count of 0 is
    // checked as if it were 1.
    if (ref.exists() && ref.first + std::max<int>(ref.count, 1) - 1 >= static_cast<int>(game.description_records)) {
      say(std::string(kind) + " " + std::to_string(n) + ": text at records " + std::to_string(ref.first) + " to " +
          std::to_string(ref.first + ref.count - 1) + " lies past the end of the description file (" +
          std::to_string(game.description_records) + " records)");
    }
  };
  for (const TextTable& table : text_tables()) {
    for (int n = table.first; n <= last_used(g, table); ++n) check_text(table.kind, n, table.ref(g, n));
  }
  check_text("INTRO", 0, g.intro_description);

  for (int n = 2; n <= g.last_room; ++n) {
    for (int d = 0; d < exit_count; ++d) {
      const int target = g.room(n).exits[static_cast<std::size_t>(d)];
      // The range is tested before the room is looked up, so only rooms the game has are asked for
      // their name.
      const bool unused_room = target >= 2 && target <= g.last_room && g.room(target).name == "none";
      // Numbers from 1000 up are left out because such an exit shows a message. If the last room
      // is 50, an exit to 60 is reported, but 1005 is not.
      const bool beyond = target > g.last_room && target < 1000 && target >= 2;
      if (unused_room || beyond) {
        say("room " + std::to_string(n) + ": the " + std::string(exit_names[static_cast<std::size_t>(d)]) +
            " exit leads to unused room " + std::to_string(target));
      }
    }
  }
  for (const auto& ring : location_rings(g)) say(ring_report(g, ring));
  // The notes from reading come last, after the problems found in the data.
  for (const std::string& note : game.notes) say(note);
  return problems;
}


}  // namespace quel::authoring
