/*
 * Builds a game in memory and turns it into the bytes of its data files. The World methods fill a
 * GameState with numbered rooms, nouns, creatures and commands and collect the texts in a map.
 * game_file_bytes first lays out the texts, which yields the references that the .DA1 file lists,
 * and then encodes the tables as records of fixed size; write_game puts the results on disk. Bad
 * content is reported by exceptions. Commands depend on the order of the calls, and the contents
 * counts are brought up to date by a separate call to count_contents once things are placed.
 */
#include "writer/game_writer.h"

#include <fstream>
#include <stdexcept>

#include "base/text_utils.h"
#include "formats/description_file.h"
#include "formats/game_text_file.h"
#include "formats/record_layout.h"

namespace quel::authoring {
namespace {

// write_game opens its files in binary mode, so this pair reaches the disk unchanged on any
// platform.
const char* const crlf = "\r\n";

void require(bool condition, const std::string& what) {
  if (!condition) throw std::invalid_argument(what);
}

// Both ends of the range are allowed.
void require_number(int number, int first, int last, std::string_view what) {
  if (number < first || number > last) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(number) + " is outside " +
                            std::to_string(first) + ".." + std::to_string(last));
  }
}

bool is_text_kind(std::string_view kind) { return text_kind_named(kind).has_value(); }

// The reference that a text of this kind and number fills in, or nullptr
// when the game files have no place for it (a number beyond the counts).
DescriptionRef* ref_for(GameState& g, std::string_view name, int number) {
  const std::optional<TextKind> kind = text_kind_named(name);
  if (!kind) return nullptr;
  const bool room = g.is_room(number);
  const bool noun = g.is_noun(number);
  switch (*kind) {
    case TextKind::room_description: return room ? &g.room_descriptions[number] : nullptr;
    case TextKind::special: return room ? &g.special_descriptions[number] : nullptr;
    // Help and noun_description use the same table, so for a noun they name the same slot.
    // lay_out_descriptions refuses a world that gives both for one noun.
    case TextKind::help: return room || noun ? &g.help_descriptions[number] : nullptr;
    case TextKind::noun_description: return noun ? &g.help_descriptions[number] : nullptr;
    case TextKind::push: return noun ? &g.push_descriptions[number] : nullptr;
    case TextKind::pull: return noun ? &g.pull_descriptions[number] : nullptr;
    case TextKind::turn: return noun ? &g.turn_descriptions[number] : nullptr;
    case TextKind::play: return noun ? &g.play_descriptions[number] : nullptr;
    case TextKind::text: return noun ? &g.text_descriptions[number] : nullptr;
    // Messages are numbered from 1, so 0 has no place.
    case TextKind::message: return number >= 1 && number <= message_count ? &g.messages[number] : nullptr;
    case TextKind::creature_description: return g.is_creature(number) ? &g.creature_descriptions[number] : nullptr;
    case TextKind::intro: return number == 0 ? &g.intro_description : nullptr;
  }
  // Reached only by a value outside the listed kinds.
  return nullptr;
}

// Leaves the references blank, so that whatever the state held before is dropped and a filled slot
// can be recognised as one given twice.
void clear_refs(GameState& g) {
  g.room_descriptions.fill({});
  g.special_descriptions.fill({});
  g.help_descriptions.fill({});
  g.play_descriptions.fill({});
  g.turn_descriptions.fill({});
  g.push_descriptions.fill({});
  g.pull_descriptions.fill({});
  g.text_descriptions.fill({});
  g.messages.fill({});
  g.creature_descriptions.fill({});
  g.intro_description = {};
}

// Appends one record: the length in the first byte, then the characters, then zeros. For "abc"
// that is 3, the three letters and zeros to the end. The line must fit in the record after the
// length byte; the caller checks this.
void append_record(std::string& file, std::string_view line) {
  std::string record(description_record_size, '\0');
  record[0] = static_cast<char>(line.size());
  line.copy(record.data() + 1, line.size());
  file += record;
}

// Lays out the description file: record 0 is a filler that no text begins
// with, then the lines of each text in consecutive records. An empty text
// still gets a record of its own, so that its reference (first > 0, count 0:
// a text that prints nothing) points into the file.
std::string lay_out_descriptions(const World& world, GameState& g) {
  clear_refs(g);
  std::string file;
  append_record(file, "");
  for (const auto& [key, lines] : world.texts) {
    const auto& [kind, number] = key;
    require(is_text_kind(kind), "unknown kind of text: " + kind);
    DescriptionRef* ref = ref_for(g, kind, number);
    require(ref != nullptr, kind + " " + std::to_string(number) + " lies beyond the game's rooms, nouns, " +
                                "creatures or messages, so the game files have no place for it");
    // A key occurs once in the map, so this catches two different kinds that lead to the same
    // slot.
    require(!ref->exists(), kind + " " + std::to_string(number) + " is given twice");
    // The number of records so far is the number of the next one. After the filler it is 1, so a
    // first text of three lines gets first 1 and count 3, and the text after it begins at 4.
    const auto first = static_cast<long>(file.size() / description_record_size);
    // Keeps both values within 16 signed bits. From record 32760 a text of 7 lines still fits, as
    // the sum is 32767, while one of 8 is refused.
    require(first + static_cast<long>(lines.size()) <= INT16_MAX, "the texts do not fit into the description file");
    ref->first = static_cast<std::int16_t>(first);
    ref->count = static_cast<std::int16_t>(lines.size());
    for (const std::string& line : lines) {
      // Checked before append_record, which copies the line without testing its length.
      require(line.size() <= 80, kind + " " + std::to_string(number) + ": a line is longer than 80 characters");
      append_record(file, line);
    }
    if (lines.empty()) append_record(file, "");
  }
  return file;
}

class TextFileWriter {
 public:
  void number(int value) { text_ += std::to_string(value) + crlf; }
  void ref(DescriptionRef r) {
    number(r.first);
    number(r.count);
  }
  // A line ends at its line feed, and the one carriage return before it is
  // part of that line end: any other carriage return reads back as it is.
  void line(std::string_view text) {
    // A line feed inside would make two lines out of one and shift all values after it for a
    // reader that goes by position.
    require(text.find('\n') == std::string_view::npos, "a line of the game files holds a line feed");
    text_ += std::string(text) + crlf;
  }
  // Moves the text out, so this is the last call on a writer.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// The .DA1 file's lines, in the order the loader reads them.
struct TextFileLines {
  TextFileWriter& out;
  void number(int value) { out.number(value); }
  // The limit is ignored here because game_file_bytes has checked the counts before any line is
  // written.
  void count(int value, const CountLimit&) { out.number(value); }
  void text(const Line& line) { out.line(line); }
  void flag(bool value) { out.line(value ? "TRUE" : "FALSE"); }
  void ref(DescriptionRef r) { out.ref(r); }
  // When writing, the state holds its counts from the start, whereas a reader first has to come
  // across them.
  bool counts_known() { return true; }
};

// The order of the lines is set by visit_text_file; the visitor only decides how each value is
// spelled.
std::string text_file(const GameState& g) {
  TextFileWriter out;
  TextFileLines lines{out};
  visit_text_file(g, lines);
  return out.take();
}

// Encodes entries first to last, both included, so entry n begins at byte (n - first) *
// RecordSize. The bytes start as zeros, which is what remains wherever encode writes nothing. If
// last is below first, the result is empty.
template <std::size_t RecordSize, class Table, class Encode>
std::string record_file(const Table& table, int first, int last, Encode encode) {
  std::string file;
  for (int n = first; n <= last; ++n) {
    std::array<std::uint8_t, RecordSize> bytes{};
    encode(table[n], std::span<std::uint8_t, RecordSize>(bytes));
    file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  return file;
}

std::string plain_text(const std::vector<std::string>& lines) {
  TextFileWriter out;
  for (const std::string& line : lines) out.line(line);
  return out.take();
}

void check_counts(const GameState& g) {
  if (const auto problem = text_file_count_problem(g)) throw std::invalid_argument(*problem);
}

}  // namespace

// Gives a placeholder to each slot a game could use, not just those filled later. A gap in the
// numbering is still written out, since the record files run up to the highest number used, and it
// then carries the name "none".
World::World() {
  for (int r = location::first_room; r <= location::last_possible_room; ++r) state.rooms[r].name = "none";
  for (int n = location::first_noun; n <= location::last_possible_noun; ++n) {
    state.nouns[n].name = "none";
    state.nouns[n].position = "none";
  }
  for (int c = location::first_creature; c <= location::last_possible_creature; ++c) state.creatures[c].name = "none";
  for (int i = 1; i <= question_count; ++i) {
    state.questions[i] = "NONE";
    state.answers[i] = "NONE";
  }
  state.verb_synonyms.fill("none");
  // A negative last command marks an index without commands; extend_range relies on this to
  // recognise the first one.
  state.verb_first_command.fill(-1);
  state.verb_last_command.fill(-1);
}

// Creates a room, or renames it if the number was used before, and returns it for further filling.
// The first call also picks the starting room: making room 5 and then room 3 leaves 5 as both
// start_room and last_room.
Room& World::room(int number, std::string_view name) {
  require_number(number, location::first_room, location::last_possible_room, "room");
  if (state.last_room < number) state.last_room = static_cast<std::int16_t>(number);
  // Zero stands for no start room chosen yet, so a start set beforehand is kept.
  if (state.start_room == 0) {
    state.start_room = static_cast<std::int16_t>(number);
    state.current_room = state.start_room;
  }
  Room& r = state.rooms[number];
  r.name = name;
  return r;
}

// The location is stored without a check, and the counts of its holder stay as they are until
// count_contents runs.
Noun& World::noun(int number, std::string_view name, std::string_view short_description, int location) {
  require_number(number, location::first_noun, location::last_possible_noun, "noun");
  if (state.last_noun < number) state.last_noun = static_cast<std::int16_t>(number);
  Noun& n = state.nouns[number];
  n.name = name;
  n.short_description = short_description;
  n.location = static_cast<std::int16_t>(location);
  return n;
}

// Works like noun(), with the creatures' own range and highest number.
Creature& World::creature(int number, std::string_view name, std::string_view short_description, int location) {
  require_number(number, location::first_creature, location::last_possible_creature, "creature");
  if (state.last_creature < number) state.last_creature = static_cast<std::int16_t>(number);
  Creature& c = state.creatures[number];
  c.name = name;
  c.short_description = short_description;
  c.location = static_cast<std::int16_t>(location);
  return c;
}

namespace {

// Commands are numbered from 1, so the count is raised first and then serves as the index: with 5
// commands present the new one goes into slot 6. Both limits are checked before anything changes.
CustomCommand& append_command(GameState& g, int verb_number, std::string_view verb, std::string_view noun,
                              std::string_view object, const std::vector<std::int16_t>& tokens) {
  require(g.command_count < max_commands, "a game holds at most 400 custom commands");
  require(tokens.size() <= token_slot_count, "a custom command holds at most 30 token slots");
  g.command_count = static_cast<std::int16_t>(g.command_count + 1);
  g.has_custom_commands = true;
  CustomCommand& c = g.commands[g.command_count];
  // Resets the slot, so that token places beyond those copied below hold their defaults.
  c = CustomCommand{};
  c.verb_number = static_cast<std::int16_t>(verb_number);
  c.verb_word = verb;
  c.noun_word = noun;
  c.object_word = object;
  std::copy(tokens.begin(), tokens.end(), c.tokens.begin());
  return c;
}

// Makes command `number` the last of the range listed under `index`.
void extend_range(GameState& g, int index, int number) {
  // An index stores just its first and last command, so its commands must be neighbours. With 4
  // and 5 listed, 6 extends the range to 4..6; had 6 gone to another index, 7 would be refused
  // here, because last is 5 and not 6.
  auto& first = g.verb_first_command[static_cast<std::size_t>(index)];
  auto& last = g.verb_last_command[static_cast<std::size_t>(index)];
  if (last < 0) {
    first = static_cast<std::int16_t>(number);
  } else {
    require(last == number - 1, "the commands listed under index " + std::to_string(index) +
                                    " must be added one after another");
  }
  last = static_cast<std::int16_t>(number);
}

}  // namespace

// The index serves both as the command's verb number and as the place where its range is listed.
CustomCommand& World::command(int index, std::string_view verb, std::string_view noun, std::string_view object,
                              std::vector<std::int16_t> tokens) {
  require_number(index, 0, index_count - 1, "command index");
  CustomCommand& c = append_command(state, index, verb, noun, object, tokens);
  extend_range(state, index, state.command_count);
  return c;
}

CustomCommand& World::redirection_target(int index, std::string_view verb, std::string_view noun,
                                         std::string_view object) {
  require_number(index, 0, index_count - 1, "command index");
  // A target's own verb number is at least redirection_target_base, so a second target directly
  // after a first is refused, as is a target with no command before it.
  require(state.command_count >= 1 && state.commands[state.command_count].verb_number < redirection_target_base,
          "a redirection target follows the command that redirects");
  // Must be read before append_command, which makes the new target the latest command.
  const int redirecting_index = state.commands[state.command_count].verb_number;
  CustomCommand& c = append_command(state, redirection_target_base + index, verb, noun, object, {});
  // The target sits inside the range of the command before it (scans skip
  // it), so that command's later neighbours stay one consecutive range.
  if (redirecting_index >= 0 && redirecting_index < index_count) {
    // If command 8 is listed under index 3, its target becomes 9 and the range grows to include
    // it. The next command for index 3 is then 10 and still follows on directly.
    extend_range(state, redirecting_index, state.command_count);
  }
  return c;
}

// A second call with the same kind and number replaces the earlier lines. Whether the number has a
// place in the game is checked later, when the texts are laid out.
void World::text(std::string_view kind, int number, std::vector<std::string> lines) {
  require(is_text_kind(kind), "unknown kind of text: " + std::string(kind));
  texts[{std::string(kind), number}] = std::move(lines);
}

// Recounts from zero, so it can be repeated after things move. Only direct holders count: a coin
// in a box in a room adds one to the box, and the box adds one to the room. A noun whose location
// matches none of the cases is not counted.
void World::count_contents() {
  GameState& g = state;
  g.carried_count = 0;
  g.worn_count = 0;
  for (int r = location::first_room; r <= location::last_possible_room; ++r) g.rooms[r].contents_count = 0;
  for (int n = location::first_noun; n <= location::last_possible_noun; ++n) g.nouns[n].contents_count = 0;
  for (int c = location::first_creature; c <= location::last_possible_creature; ++c) g.creatures[c].contents_count = 0;
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    const int where = g.nouns[n].location;
    if (where == location::carried) ++g.carried_count;
    else if (where == location::worn) ++g.worn_count;
    else if (g.is_room(where)) ++g.rooms[where].contents_count;
    else if (g.is_noun(where)) ++g.nouns[where].contents_count;
    else if (g.is_creature(where)) ++g.creatures[where].contents_count;
  }
}

std::map<std::string, std::string> game_file_bytes(const World& world) {
  check_counts(world.state);
  // The text references are filled in on this copy, so the caller's world stays unchanged.
  GameState g = world.state;
  std::map<std::string, std::string> files;
  // Has to run before text_file, which writes out the references set here.
  files[".D$$"] = lay_out_descriptions(world, g);
  files[".DA1"] = text_file(g);
  files[".DA2"] = record_file<room_record_size>(g.rooms, location::first_room, g.last_room, encode_room);
  files[".DA3"] = record_file<noun_record_size>(g.nouns, location::first_noun, g.last_noun, encode_noun);
  files[".DA4"] = record_file<creature_record_size>(g.creatures, location::first_creature, g.last_creature,
                                                     encode_creature);
  // Starts at 1 because append_command leaves slot 0 unused.
  files[".DA5"] = record_file<command_record_size>(g.commands, 1, g.command_count, encode_command);
  // A world without title lines gets no such file, while a list that is present but empty gives an
  // empty one. The instructions below work the same way.
  if (world.title_lines) files[".TTL"] = plain_text(*world.title_lines);
  if (world.instructions_lines) files[".INS"] = plain_text(*world.instructions_lines);
  return files;
}

// All contents are built before the first file is opened, so a world that is refused leaves the
// files on disk untouched. Existing files of the same name are replaced; "demo" gives DEMO.DA1 and
// so on.
void write_game(const World& world, const std::filesystem::path& dir, std::string_view name) {
  const std::string base = upper_case(name);
  for (const auto& [extension, bytes] : game_file_bytes(world)) {
    const auto path = dir / (base + extension);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so the test comes after it to notice a failure at
    // that point as well.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace quel::authoring
