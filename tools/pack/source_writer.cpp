#include "pack/source_writer.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <sstream>

#include "game/database.h"
#include "game/errors.h"
#include "game/loader.h"
#include "pack/location_rings.h"
#include "common/printable_text.h"
#include "pack/source_names.h"
#include "pack/source_reader.h"
#include "pack/token_names.h"
#include "parser/text_utils.h"
#include "parser/vocabulary.h"
#include "platform/files.h"

namespace quel::authoring {
namespace {

// ---------------------------------------------------------------- reading

std::vector<std::string> file_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(bytes);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The title or the instructions as the player shows them: each line cut to
// its first 80 characters. What the cut leaves out is noted.
std::optional<std::vector<std::string>> title_text(const std::filesystem::path& dir, const std::string& name,
                                                   std::vector<std::string>& notes) {
  auto path = find_file(dir, name);
  if (!path) return std::nullopt;
  auto bytes = read_whole_file(*path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines = file_lines(*bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() <= 80) continue;
    notes.push_back(name + " line " + std::to_string(i + 1) + " is longer than 80 characters: the player shows " +
                    "only its first 80, and so does the source");
    lines[i].resize(80);
  }
  return lines;
}

struct TextTable {
  std::string_view kind;
  int first;
  int last;
  const DescriptionRef& (*ref)(const GameState&, int);
};

#define QUEL_TEXT_TABLE(kind, table, first, last) \
  TextTable{kind, first, last, [](const GameState& g, int n) -> const DescriptionRef& { return g.table[n]; }}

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

int last_used(const GameState& g, const TextTable& table) {
  if (table.first == 2) return g.last_room;
  if (table.first == 200) return g.last_noun;
  if (table.first == 300) return g.last_creature;
  return table.last;
}

std::vector<std::string> description_records(const std::string& bytes) {
  std::vector<std::string> records;
  for (std::size_t at = 0; at + 81 <= bytes.size(); at += 81) {
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(bytes[at]), 80);
    records.push_back(bytes.substr(at + 1, length));
  }
  return records;
}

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

CompiledGame read_game(const std::filesystem::path& dir, std::string_view name) {
  CompiledGame game;
  const std::string base = upper_case(name);
  read_world(game.world.state, [&](std::string_view extension) -> std::optional<std::string> {
    auto path = find_file(dir, base + std::string(extension));
    if (!path) return std::nullopt;
    return read_whole_file(*path);
  }, base);
  auto bytes = find_file(dir, base + ".D$$");
  const auto description = bytes ? read_whole_file(*bytes) : std::nullopt;
  if (!description) throw GameFileError(base + ".D$$: the description file is missing");
  const auto records = description_records(*description);
  game.description_records = records.size();
  const GameState& g = game.world.state;
  for (const TextTable& table : text_tables()) {
    for (int n = table.first; n <= last_used(g, table); ++n) {
      const DescriptionRef ref = table.ref(g, n);
      if (ref.exists()) game.world.texts[{std::string(table.kind), n}] = text_lines(records, ref);
    }
  }
  if (g.intro_description.exists()) game.world.texts[{"INTRO", 0}] = text_lines(records, g.intro_description);
  game.world.title_lines = title_text(dir, base + ".TTL", game.notes);
  game.world.instructions_lines = title_text(dir, base + ".INS", game.notes);
  // A source's title always ends with the line that ends it on the screen.
  if (game.world.title_lines && (game.world.title_lines->empty() || game.world.title_lines->back() != "END OF FILE")) {
    game.notes.push_back(base + ".TTL does not end with the line END OF FILE: its last line never shows, and a " +
                         "source's title always ends with that line");
  }
  return game;
}

// ---------------------------------------------------------------- writing

// Game bytes are 8-bit; the source is UTF-8, bytes above 127 standing for the
// characters U+0080..U+00FF.
std::string utf8(std::string_view bytes) {
  std::string result;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      result.push_back(static_cast<char>(c));
    } else {
      result.push_back(static_cast<char>(0xC0 | (c >> 6)));
      result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return result;
}

bool needs_escapes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 32 && c != '\t') || u == 127;
  });
}

std::string basic_string(std::string_view text) {
  std::string result = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      result += '\\';
      result += c;
    } else if ((u < 32 && c != '\t') || u == 127) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", u);
      result += escape;
    } else {
      result += c;
    }
  }
  return utf8(result) + "\"";
}

std::string toml_text(std::string_view text) {
  if (!needs_escapes(text) && text.find('\'') == std::string_view::npos) return "'" + utf8(text) + "'";
  return basic_string(text);
}

// A word the packer would put into capitals is written as { raw = ... }
// unless it is in capitals already.
std::string word_text(std::string_view text) {
  if (upper_case(text) == text) return toml_text(text);
  return "{ raw = " + toml_text(text) + " }";
}

std::string block(const std::vector<std::string>& lines) {
  if (lines.empty()) return "''";
  if (std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find('\n') != std::string::npos; })) {
    std::string list = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) list += (i ? ", " : "") + toml_text(lines[i]);
    return list + "]";
  }
  std::string joined;
  for (const auto& line : lines) joined += line + "\n";
  if (!needs_escapes(joined) && joined.find("'''") == std::string::npos && joined.back() != '\'') {
    return "'''\n" + utf8(joined) + "'''";
  }
  return basic_string(joined);
}

std::string slug(std::string_view name) {
  std::string key;
  for (char c : lower_case_text(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) key += c;
    else if (!key.empty() && key.back() != '_') key += '_';
  }
  while (!key.empty() && key.back() == '_') key.pop_back();
  return key;
}

class SourceWriter {
 public:
  SourceWriter(const World& world, std::string_view name) : world_(world), g_(world.state), name_(name) {
    fill_verb_table(verbs_);
    name_keys();
  }

  std::string write();

 private:
  void name_keys();
  std::string unique_key(std::string key, std::string_view fallback);
  std::string reference(int value) const;
  std::string location(int value) const;
  std::string word_list(const Line& text) const;
  void synonyms(std::ostream& out, bool has_synonyms, const Line& words) const {
    if (!words.empty()) out << "synonyms = " << word_list(words) << "\n";
    if (has_synonyms == words.empty()) out << "has_synonyms = " << (has_synonyms ? "true" : "false") << "\n";
  }
  const std::vector<std::string>* text(std::string_view kind, int number) const {
    auto found = world_.texts.find({std::string(kind), number});
    return found == world_.texts.end() ? nullptr : &found->second;
  }
  void text_field(std::ostream& out, std::string_view key, std::string_view kind, int number) const {
    if (auto lines = text(kind, number)) out << key << " = " << block(*lines) << "\n";
  }

  void game(std::ostream& out) const;
  void verbs(std::ostream& out) const;
  void questions(std::ostream& out) const;
  void messages(std::ostream& out) const;
  void rooms(std::ostream& out) const;
  void nouns(std::ostream& out) const;
  void creatures(std::ostream& out) const;
  void commands(std::ostream& out) const;
  std::string program(const CustomCommand& c) const;
  std::string operand(int token, int position, int value) const;
  int index_of(int record) const;
  // The packer finds a command's index from its verb word only for ANY and
  // the verbs it knows; any other word needs the index written out.
  bool index_follows_from_verb(int index, std::string_view verb) const {
    if (verb == "ANY") return index == 0;
    return index > 0 && verb_number_of(verbs_, verb) == index;
  }

  const World& world_;
  const GameState& g_;
  std::string name_;
  GameState verbs_;
  std::map<int, std::string> keys_;  // object numbers and 1000 + message numbers
  std::set<std::string> taken_;
};

std::string SourceWriter::unique_key(std::string key, std::string_view fallback) {
  if (key.empty() || key == "none" || exit_index(key) >= 0 || location_word_value(key) ||
      key == "any" || key == "anybody" || key == "everybody") {
    key = std::string(fallback);
  }
  if (!key.empty() && key[0] >= '0' && key[0] <= '9') key = "k" + key;
  std::string candidate = key;
  for (int n = 2; taken_.count(candidate); ++n) candidate = key + "_" + std::to_string(n);
  taken_.insert(candidate);
  return candidate;
}

void SourceWriter::name_keys() {
  for (int r = 2; r <= g_.last_room; ++r) {
    const std::string name = g_.room(r).name.str();
    keys_[r] = unique_key(name == "none" ? "" : slug(name), "room_" + std::to_string(r));
  }
  for (int n = 200; n <= g_.last_noun; ++n) {
    keys_[n] = unique_key(slug(g_.noun(n).name), "noun_" + std::to_string(n));
  }
  for (int c = 300; c <= g_.last_creature; ++c) {
    keys_[c] = unique_key(slug(g_.creature(c).name), "creature_" + std::to_string(c));
  }
  for (int m = 1; m <= message_count; ++m) {
    if (text("MESSAGE", m)) keys_[1000 + m] = unique_key("message_" + std::to_string(m), "message");
  }
}

std::string SourceWriter::reference(int value) const {
  if (auto key = keys_.find(value); key != keys_.end() && value < 1000) return toml_text(key->second);
  return std::to_string(value);
}

std::string SourceWriter::location(int value) const {
  if (value == location::carried) return "'carried'";
  if (value == location::worn) return "'worn'";
  return reference(value);
}

std::string SourceWriter::word_list(const Line& text) const {
  const std::string_view words = text.view();
  if (words.size() >= 2 && words.front() == ' ' && words.back() == ' ' &&
      " " + upper_case(trim_upper_text(words)) + " " == words) {
    return toml_text(words.substr(1, words.size() - 2));
  }
  return "{ raw = " + toml_text(words) + " }";
}

void SourceWriter::game(std::ostream& out) const {
  out << "[game]\nname = " << toml_text(name_) << "\n";
  out << "start_room = " << reference(g_.start_room) << "\n";
  if (g_.treasure_room) out << "treasure_room = " << reference(g_.treasure_room) << "\n";
  if (g_.resurrection_room) out << "resurrection_room = " << reference(g_.resurrection_room) << "\n";
  if (g_.max_lives) out << "max_lives = " << g_.max_lives << "\n";
  if (g_.max_score) out << "max_score = " << g_.max_score << "\n";
  out << "custom_commands = " << (g_.has_custom_commands ? "true" : "false") << "\n";
  for (auto [key, last, first] : {std::tuple{"last_room", g_.last_room, 2}, std::tuple{"last_noun", g_.last_noun, 200},
                                  std::tuple{"last_creature", g_.last_creature, 300}}) {
    if (last != 0 && last < first) out << key << " = " << last << "  # the game has none\n";
  }
  auto strip = [](std::vector<std::string> lines) {
    if (!lines.empty() && lines.back() == "END OF FILE") lines.pop_back();
    return lines;
  };
  if (world_.title_lines) out << "title = " << block(strip(*world_.title_lines)) << "\n";
  if (world_.instructions_lines) out << "instructions = " << block(*world_.instructions_lines) << "\n";
  text_field(out, "intro", "INTRO", 0);
  out << "\n";
}

void SourceWriter::verbs(std::ostream& out) const {
  std::ostringstream lines;
  for (int v = 0; v < verb_count; ++v) {
    const Line& words = g_.verb_synonyms[static_cast<std::size_t>(v)];
    if (words == "none") continue;
    const std::string name = verbs_.verb_names[static_cast<std::size_t>(v)].str();
    // A placeholder entry that shares its name with an earlier one is written by number.
    const bool by_name = verb_number_of(verbs_, name) == v;
    lines << (by_name ? name : "\"" + std::to_string(v) + "\"") << " = " << word_list(words) << "\n";
  }
  if (!lines.str().empty()) out << "[verbs]\n" << lines.str() << "\n";
}

void SourceWriter::questions(std::ostream& out) const {
  for (int q = 1; q <= question_count; ++q) {
    if (g_.questions[q] == "NONE" && g_.answers[q] == "NONE") continue;
    out << "[[question]]\nnumber = " << q << "\ntext = " << toml_text(g_.questions[q]) << "\nanswer = "
        << word_text(g_.answers[q]) << "\n\n";
  }
}

void SourceWriter::messages(std::ostream& out) const {
  for (int m = 1; m <= message_count; ++m) {
    if (auto lines = text("MESSAGE", m)) {
      out << "[[message]]\nkey = " << toml_text(keys_.at(1000 + m)) << "\nnumber = " << m << "\ntext = " << block(*lines)
          << "\n\n";
    }
  }
}

void SourceWriter::rooms(std::ostream& out) const {
  for (int r = 2; r <= g_.last_room; ++r) {
    const Room& room = g_.room(r);
    out << "[[room]]\nkey = " << toml_text(keys_.at(r)) << "\nnumber = " << r << "\nname = " << toml_text(room.name) << "\n";
    text_field(out, "description", "ROOM_DESCR", r);
    text_field(out, "help", "HELP", r);
    text_field(out, "special", "SPECIAL", r);
    std::string exits;
    for (int d = 0; d < exit_count; ++d) {
      const int value = room.exits[static_cast<std::size_t>(d)];
      if (value == 0) continue;
      std::string target = reference(value);
      if (value > 1000 && keys_.count(value)) target = toml_text(keys_.at(value));
      exits += (exits.empty() ? "" : ", ") + std::string(exit_names[static_cast<std::size_t>(d)]) + " = " + target;
    }
    if (!exits.empty()) out << "exits = { " << exits << " }\n";
    if (!room.magic_verb.empty()) out << "magic_verb = " << word_text(room.magic_verb) << "\n";
    if (!room.magic_words.empty()) out << "magic_words = " << word_list(room.magic_words) << "\n";
    if (room.special_destination) out << "special_destination = " << reference(room.special_destination) << "\n";
    if (room.special_key) out << "special_key = " << reference(room.special_key) << "\n";
    if (room.light) out << "light = " << (room.light == 1 ? "'any'" : reference(room.light)) << "\n";
    if (room.points) out << "points = " << room.points << "\n";
    for (auto [key, value] : {std::pair{"visited", room.visited}, std::pair{"has_door", room.has_door},
                              std::pair{"ends_game", room.ends_game}, std::pair{"wins_game", room.wins_game},
                              std::pair{"kills_player", room.kills_player}}) {
      if (value) out << key << " = true\n";
    }
    out << "\n";
  }
}

void SourceWriter::nouns(std::ostream& out) const {
  for (int n = 200; n <= g_.last_noun; ++n) {
    const Noun& noun = g_.noun(n);
    out << "[[noun]]\nkey = " << toml_text(keys_.at(n)) << "\nnumber = " << n << "\nname = " << word_text(noun.name)
        << "\nshort = " << toml_text(noun.short_description) << "\n";
    if (!noun.adjective.empty()) out << "adjective = " << word_text(noun.adjective) << "\n";
    if (noun.location) out << "location = " << location(noun.location) << "\n";
    synonyms(out, noun.has_synonyms, noun.synonyms);
    if (noun.position != "none") out << "position = " << toml_text(noun.position) << "\n";
    if (noun.placed_relative_to) out << "placed_relative_to = " << reference(noun.placed_relative_to) << "\n";
    for (auto [key, value] : {std::pair{"weight", noun.weight}, std::pair{"size", noun.size},
                              std::pair{"shots", noun.shots}, std::pair{"points", noun.points}}) {
      if (value) out << key << " = " << value << "\n";
    }
    if (noun.key) out << "lock_key = " << reference(noun.key) << "\n";
    for (auto [key, member] : noun_flags()) {
      if (noun.*member) out << key << " = true\n";
    }
    text_field(out, "description", "NOUN_DESCR", n);
    text_field(out, "push", "PUSH_DESCR", n);
    text_field(out, "pull", "PULL_DESCR", n);
    text_field(out, "turn", "TURN_DESCR", n);
    text_field(out, "play", "PLAY_DESCR", n);
    text_field(out, "text", "TEXT", n);
    out << "\n";
  }
}

void SourceWriter::creatures(std::ostream& out) const {
  for (int c = 300; c <= g_.last_creature; ++c) {
    const Creature& creature = g_.creature(c);
    out << "[[creature]]\nkey = " << toml_text(keys_.at(c)) << "\nnumber = " << c << "\nname = " << word_text(creature.name)
        << "\nshort = " << toml_text(creature.short_description) << "\n";
    if (!creature.adjective.empty()) out << "adjective = " << word_text(creature.adjective) << "\n";
    if (creature.location) out << "location = " << location(creature.location) << "\n";
    synonyms(out, creature.has_synonyms, creature.synonyms);
    if (creature.follows_player) out << "follows_player = true\n";
    if (creature.is_hostile) out << "is_hostile = true\n";
    if (creature.weapon) out << "weapon = " << reference(creature.weapon) << "\n";
    for (auto [key, value] : {std::pair{"points", creature.points}, std::pair{"provocations", creature.provocations},
                              std::pair{"provocation_limit", creature.provocation_limit},
                              std::pair{"patience", creature.patience},
                              std::pair{"hostile_turns", creature.hostile_turns}}) {
      if (value) out << key << " = " << value << "\n";
    }
    if (creature.gender < gender_names.size()) {
      if (creature.gender) out << "gender = '" << gender_names[creature.gender] << "'\n";
    } else {
      out << "gender = " << int{creature.gender} << "\n";
    }
    text_field(out, "description", "CREATURE_DESCR", c);
    out << "\n";
  }
}

// How a token's operands read best: as the key of a thing or a room, as a
// message, or as a plain number. Either way they pack to the same value.
char operand_kind(int token, int position) {
  static const std::set<int> objects = {0, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                        31, 38, 79, 80, 81, 82, 92, 101, 102, 103, 104, 112, 113, 115, 116, 117, 118,
                                        119, 121, 122, 123, 124, 125, 126, 129, 130, 131, 132, 133, 146};
  static const std::set<int> second_objects = {19, 20, 113, 118, 121, 122, 153};
  if (token == 148 && position == 0) return 'm';
  if (token == 153 && position == 0) return 'd';
  if (position == 0 && objects.count(token)) return 'o';
  if (position == 1 && second_objects.count(token)) return 'o';
  return 'n';
}

std::string SourceWriter::operand(int token, int position, int value) const {
  switch (operand_kind(token, position)) {
    case 'o':
      if (auto key = keys_.find(value); key != keys_.end() && value < 1000) return key->second;
      break;
    case 'm':
      if (auto key = keys_.find(1000 + value); key != keys_.end()) return key->second;
      break;
    case 'd':
      if (value >= 1 && value <= exit_count) return std::string(exit_names[static_cast<std::size_t>(value - 1)]);
      break;
  }
  return std::to_string(value);
}

std::string SourceWriter::program(const CustomCommand& c) const {
  int end = token_slot_count;
  while (end > 0 && c.tokens[static_cast<std::size_t>(end - 1)] == 0) --end;
  std::vector<std::string> steps;
  bool negate = false;
  for (int k = 0; k < end;) {
    const int slot = c.tokens[static_cast<std::size_t>(k)];
    if (slot < 0 || slot >= token_kinds) return "";  // written slot by slot instead
    if (slot == 90) {
      if (negate) return "";
      negate = true;
      if (++k >= end) steps.push_back("'NOT'");
      continue;
    }
    const int operands = token_operand_count(slot);
    if (k + operands >= token_slot_count) return "";
    std::string step = std::string(negate ? "NOT " : "") + std::string(token_name(slot));
    for (int p = 0; p < operands; ++p) step += " " + operand(slot, p, c.tokens[static_cast<std::size_t>(k + 1 + p)]);
    steps.push_back(toml_text(step));
    negate = false;
    k += operands + 1;
  }
  std::string result = "[";
  for (std::size_t i = 0; i < steps.size(); ++i) result += (i ? ", " : "") + steps[i];
  return result + "]";
}

// The 30 slots as numbers, for a program that reads no other way.
std::string raw_slots(const CustomCommand& c) {
  std::string slots = "[";
  for (int k = 0; k < token_slot_count; ++k) slots += (k ? ", " : "") + std::to_string(c.tokens[static_cast<std::size_t>(k)]);
  return slots + "]";
}

int SourceWriter::index_of(int record) const {
  for (int v = 0; v < index_count; ++v) {
    const auto first = g_.verb_first_command[static_cast<std::size_t>(v)];
    const auto last = g_.verb_last_command[static_cast<std::size_t>(v)];
    if (last >= 0 && record >= first && record <= last) return v;
  }
  return -1;
}

void SourceWriter::commands(std::ostream& out) const {
  World packed;  // what packing the commands as written gives, to compare the index with
  bool same_index = true;
  for (int i = 1; i <= g_.command_count; ++i) {
    const CustomCommand& c = g_.commands[i];
    out << "[[command]]\n";
    int index = index_of(i);
    if (index < 0) index = std::clamp<int>(c.verb_number, 0, index_count - 1);
    if (index == anybody_index) out << "addressee = 'ANYBODY'\n";
    else if (index == everybody_index) out << "addressee = 'EVERYBODY'\n";
    else if (g_.is_creature(index)) out << "addressee = " << toml_text(keys_.at(index)) << "\n";
    else if (!index_follows_from_verb(index, c.verb_word)) out << "index = " << index << "\n";
    out << "verb = " << word_text(c.verb_word) << "\nnoun = " << word_text(c.noun_word)
        << "\nobject = " << word_text(c.object_word) << "\n";
    if (c.verb_number != index) out << "verb_number = " << c.verb_number << "\n";
    std::string tokens = program(c);
    if (tokens.empty()) tokens = raw_slots(c);
    out << "tokens = " << tokens << "\n";
    try {
      if (same_index) packed.command(index, c.verb_word, c.noun_word, c.object_word, {});
    } catch (const std::exception&) {
      same_index = false;  // the order of the commands cannot give the game's index
    }
    // The record after a command, when it is a redirection target, goes with it.
    if (i < g_.command_count && g_.commands[i + 1].verb_number >= redirection_target_base) {
      const CustomCommand& t = g_.commands[++i];
      const int target_index = std::clamp<int>(t.verb_number - redirection_target_base, 0, index_count - 1);
      out << "redirect = { index = " << target_index << ", verb = " << word_text(t.verb_word)
          << ", noun = " << word_text(t.noun_word) << ", object = " << word_text(t.object_word);
      if (t.verb_number != redirection_target_base + target_index) out << ", verb_number = " << t.verb_number;
      if (std::any_of(t.tokens.begin(), t.tokens.end(), [](std::int16_t slot) { return slot != 0; })) {
        out << ", tokens = " << raw_slots(t);
      }
      out << " }\n";
      try {
        if (same_index) packed.redirection_target(target_index, t.verb_word, t.noun_word, t.object_word);
      } catch (const std::exception&) {
        same_index = false;
      }
    }
    out << "\n";
  }
  if (!same_index || packed.state.verb_first_command != g_.verb_first_command ||
      packed.state.verb_last_command != g_.verb_last_command) {
    out << "# The index as the game has it, where the order of the commands does not give it.\n[command_index]\n";
    for (auto [key, table] : {std::pair{"first", &g_.verb_first_command}, std::pair{"last", &g_.verb_last_command}}) {
      out << key << " = [";
      for (int v = 0; v < index_count; ++v) out << (v ? ", " : "") << (*table)[static_cast<std::size_t>(v)];
      out << "]\n";
    }
  }
}

std::string SourceWriter::write() {
  std::ostringstream out;
  out << "# " << name_ << ", written back from its compiled game files.\n\n";
  game(out);
  verbs(out);
  questions(out);
  messages(out);
  rooms(out);
  nouns(out);
  creatures(out);
  commands(out);
  return out.str();
}

// "noun 200 (BOX) lies in noun 201 (COIN), which lies in noun 200 (BOX)".
std::string ring_report(const GameState& g, const std::vector<int>& ring) {
  return ring_text(ring, [&](int n) {
    const std::string name = g.is_noun(n) ? g.noun(n).name.str() : g.creature(n).name.str();
    return std::string(g.is_noun(n) ? "noun " : "creature ") + std::to_string(n) + " (" + printable_text(utf8(name)) + ")";
  }) + ": the things hold each other in a ring";
}

}  // namespace

World read_compiled_game(const std::filesystem::path& dir, std::string_view name) {
  return read_game(dir, name).world;
}

std::string write_game_source(const World& world, std::string_view name) {
  return SourceWriter(world, upper_case(name)).write();
}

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
      if (last < 0) continue;
      if (first < 1 || first > g.command_count || last > g.command_count || first > last) {
        say("index " + std::to_string(v) + ": commands " + std::to_string(first) + " to " + std::to_string(last) +
            " lie outside the " + std::to_string(g.command_count) + " commands");
      }
    }
  }

  auto check_text = [&](std::string_view kind, int n, DescriptionRef ref) {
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
      const bool unused_room = target >= 2 && target <= g.last_room && g.room(target).name == "none";
      const bool beyond = target > g.last_room && target < 1000 && target >= 2;
      if (unused_room || beyond) {
        say("room " + std::to_string(n) + ": the " + std::string(exit_names[static_cast<std::size_t>(d)]) +
            " exit leads to unused room " + std::to_string(target));
      }
    }
  }
  for (const auto& ring : location_rings(g)) say(ring_report(g, ring));
  for (const std::string& note : game.notes) say(note);
  return problems;
}

}  // namespace quel::authoring
