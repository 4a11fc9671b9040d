/*
 * Turns a world held in memory into the text of a TOML game source. Building a SourceWriter
 * settles the names first: it scans the programs for flags, counters and variables, then gives
 * keys to rooms, nouns, creatures and messages, all drawn from one pool so that no two are alike.
 * Only then can write() run the section writers, which look those names up for references and
 * quote game texts in the comments. Values that equal a default are mostly left out, and data that
 * has no readable form is written as raw numbers or raw text. The commands are also replayed into
 * a scratch world, and the command index is written out when the replay does not reproduce it.
 */
#include "pack/source_writer.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "base/text_utils.h"
#include "common/printable_text.h"
#include "pack/source_names.h"
#include "pack/token_names.h"
#include "pack/toml_text.h"
#include "parser/vocabulary.h"
#include "world/queries.h"

// Writing a world as a game source that reads like one an author wrote:
// keys for everything, texts as blocks, programs one token a line, exits as
// a table, and short comments that say what a number stands for.

namespace quel::authoring {
namespace {

// Counted from zero: a comment's # has 40 characters in front of it, unless the line itself is too
// long for that.
constexpr std::size_t comment_column = 40;

// Makes a key from a game name. Apostrophes vanish and a run of other characters becomes one
// underscore, with none at either end, so "Miner's  Lamp!" gives miners_lamp. A name without an
// ASCII letter or digit gives an empty string, which unique_key replaces with its fallback.
std::string slug(std::string_view name) {
  std::string key;
  for (char c : lower_case_text(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) key += c;
    else if (c != '\'' && !key.empty() && key.back() != '_') key += '_';
  }
  while (!key.empty() && key.back() == '_') key.pop_back();
  return key;
}

// A line of the source with a comment behind it, the comments of one block
// lined up.
std::string commented(const std::string& line, const std::string& comment) {
  // Returning early keeps padding off the end of lines that have no comment.
  if (comment.empty()) return line + "\n";
  // At least two spaces stay before the #. A line of 18 characters gets 22 spaces, one of 38 gets
  // 2, and one of 39 also gets 2, which pushes its # one column past the others.
  const std::size_t width = line.size() + 2 <= comment_column ? comment_column - line.size() : 2;
  return line + std::string(width, ' ') + "# " + comment + "\n";
}

// A game text quoted in a comment: its start, on one line.
std::string quoted_start(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  // Converted and escaped before measuring, so the limit below applies to the bytes that are
  // really written, and a control character cannot break the comment line.
  text = printable_text(utf8(text));
  if (text.size() > 50) {
    // 47 bytes and three dots make 50, the longest text that is left uncut. The loop steps back
    // over UTF-8 continuation bytes, so the result may be slightly shorter.
    std::size_t cut = 47;
    while ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    text = text.substr(0, cut) + "...";
  }
  return "\"" + text + "\"";
}

// Each heading brings its own blank line. A name that is not in the table makes at() throw, so a
// new section needs its entry here.
const char* section_rule(std::string_view name) {
  static const std::map<std::string_view, const char*> rules = {
      {"questions", "# ------------------------------------------------------------------ questions\n\n"},
      {"messages", "# ------------------------------------------------------------------ messages\n\n"},
      {"rooms", "# ------------------------------------------------------------------ rooms\n\n"},
      {"nouns", "# ------------------------------------------------------------------ nouns\n\n"},
      {"creatures", "# ------------------------------------------------------------------ creatures\n\n"},
      {"commands", "# ------------------------------------------------------------------ commands\n\n"},
  };
  return rules.at(name);
}

// Keeps references to the world and its state, not copies, so the world must outlive the writer.
// The name tables are filled in the constructor and only read afterwards, which is why the section
// writers can all be const.
class SourceWriter {
 public:
  // Both calls take from taken_, and the first to ask gets the plain name. With flag 3 in use, a
  // room called "Flag 3" therefore becomes flag_3_2.
  SourceWriter(const World& world, std::string_view name) : world_(world), g_(world.state), name_(name) {
    name_numbers();
    name_keys();
  }

  std::string write();

 private:
  // --- names ---
  void name_numbers();
  void name_keys();
  std::string unique_key(std::string key, std::string_view fallback);
  std::string reference(int value) const;
  std::string location(int value) const;
  std::string what(int value) const;  // a thing or a room in words, for a comment
  std::string word_list(const Line& text) const;
  // Null means the world has no such text, which differs from a text without lines. The pointer
  // leads into the world's own table and is not to be kept beyond it.
  const std::vector<std::string>* text(std::string_view kind, int number) const {
    auto found = world_.texts.find({std::string(kind), number});
    return found == world_.texts.end() ? nullptr : &found->second;
  }

  // --- entries ---
  void text_field(std::ostream& out, std::string_view key, std::string_view kind, int number) const {
    if (auto lines = text(kind, number)) out << key << " = " << text_block(*lines) << "\n";
  }
  // The flag is written only when it disagrees with the list: true with no words, or false with
  // some. In the two ordinary cases the presence or absence of synonyms already tells it.
  void synonyms(std::ostream& out, bool has_synonyms, const Line& words) const {
    if (!words.empty()) out << "synonyms = " << word_list(words) << "\n";
    if (has_synonyms == words.empty()) out << "has_synonyms = " << (has_synonyms ? "true" : "false") << "\n";
  }
  // Zero counts as not set and leaves the field out.
  void place_field(std::ostream& out, std::string_view key, int value) const {
    if (value) out << commented(std::string(key) + " = " + location(value), what(value));
  }
  // The header of an entry, and its number when the packer would not count to it.
  void header(std::ostream& out, std::string_view table, int number, int& next) const {
    // The number always stands in the comment, but as a field only after a gap. Messages 1, 2 and
    // 5 give "number = 5" for the third, because next was 3 by then; next then goes on from 6.
    out << commented("[[" + std::string(table) + "]]", std::to_string(number));
    if (number != next) out << "number = " << number << "\n";
    next = number + 1;
  }

  void game(std::ostream& out) const;
  void verbs(std::ostream& out) const;
  void numbers(std::ostream& out) const;
  void questions(std::ostream& out) const;
  void messages(std::ostream& out) const;
  void rooms(std::ostream& out) const;
  void exits(std::ostream& out, const Room& room) const;
  void nouns(std::ostream& out) const;
  void creatures(std::ostream& out) const;
  void commands(std::ostream& out) const;
  void command_words(std::ostream& out, const CustomCommand& c, int index) const;
  std::string program(const CustomCommand& c) const;
  std::pair<std::string, std::string> operand(int token, int position, int value) const;
  int index_of(int record) const;
  // The packer finds a command's index from its verb word only for ANY and
  // the verbs it knows; any other word needs the index written out.
  bool index_follows_from_verb(int index, std::string_view verb) const {
    // Index 0 belongs to ANY alone. A word whose verb number is 0 or below never counts as giving
    // its index.
    if (verb == "ANY") return index == 0;
    return index > 0 && verb_number_of(verb) == index;
  }

  const World& world_;
  const GameState& g_;
  std::string name_;
  // Messages are shifted by 1000 so that message 200 does not collide with noun 200. Lookups meant
  // for objects must therefore also check that the value is below 1000.
  std::map<int, std::string> keys_;  // object numbers and 1000 + message numbers
  std::set<std::string> taken_;
  // The operand kind is part of the key, since flag 3 and counter 3 are different things with the
  // same number.
  std::map<std::pair<Operand, int>, std::string> number_names_;  // flags, counters, variables
};

// Returns a key that nothing else in this source has and records it as taken, so calling it twice
// for the same object gives two different keys. Words that already have a meaning of their own,
// such as directions and locations, give way to the fallback.
std::string SourceWriter::unique_key(std::string key, std::string_view fallback) {
  if (key.empty() || key == "none" || exit_index(key) >= 0 || location_word_value(key) ||
      key == "any" || key == "anybody" || key == "everybody") {
    key = std::string(fallback);
  }
  // Operands without a name are written as bare digits, so a key must not begin like a number: "3
  // coins" ends up as k3_coins.
  if (!key.empty() && key[0] >= '0' && key[0] <= '9') key = "k" + key;
  std::string candidate = key;
  // The second lamp becomes lamp_2 and the third lamp_3. A candidate that some other name already
  // took is passed over.
  for (int n = 2; taken_.count(candidate); ++n) candidate = key + "_" + std::to_string(n);
  taken_.insert(candidate);
  return candidate;
}

// The flags, counters and variables that the programs use get names of
// their own ("flag_3"), given in the source's [numbers] table.
void SourceWriter::name_numbers() {
  static const std::map<Operand, std::pair<const char*, int>> kinds = {
      {Operand::flag, {"flag_", flag_count}},
      {Operand::counter, {"counter_", counter_count}},
      {Operand::variable, {"variable_", counter_count}}};
  // Walks the slots token by token rather than testing every slot, because an operand can have the
  // same value as a token. Numbers that no program mentions get no name.
  for (int i = 1; i <= g_.command_count; ++i) {
    const auto& slots = g_.commands[i].tokens;
    for (int k = 0; k < token_slot_count;) {
      const int token = slots[static_cast<std::size_t>(k)];
      // A slot that is no known token counts as one without operands, so the scan moves on by one
      // slot instead of giving up.
      const int operands = token >= 0 && token < token_kinds ? token_operand_count(token) : 0;
      for (int p = 0; p < operands && k + 1 + p < token_slot_count; ++p) {
        const auto kind = kinds.find(token_operand(token, p));
        const int value = slots[static_cast<std::size_t>(k + 1 + p)];
        // Values outside the range of their kind stay unnamed, and operand() later writes them as
        // plain numbers.
        if (kind == kinds.end() || value < 0 || value >= kind->second.second) continue;
        // The lookup creates an empty entry on first sight. The empty name is the sign that one is
        // still to be made, so a flag used ten times asks unique_key only once.
        std::string& name = number_names_[{kind->first, value}];
        if (name.empty()) name = unique_key(kind->second.first + std::to_string(value), "number");
      }
      // Steps over the token and its operands: a token at slot 4 with two operands puts the next
      // one at slot 7.
      k += 1 + operands;
    }
  }
}

// The order decides who keeps the plain key when names clash: rooms come before nouns, nouns
// before creatures, and messages last. A room and a noun both called "Well" become well and
// well_2.
void SourceWriter::name_keys() {
  // Room 1 gets no key, so a reference to it is written as the number 1.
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
    // Only messages that have a text get a key. Code that finds a message key may therefore fetch
    // the text without testing for null.
    if (text("MESSAGE", m)) keys_[1000 + m] = unique_key("message_" + std::to_string(m), "message");
  }
}

// Gives a finished TOML value: a quoted key for a known object, otherwise the bare number. A value
// such as 1005 stays a number here even if message 5 has a key, because only exits read it as a
// message.
std::string SourceWriter::reference(int value) const {
  if (auto key = keys_.find(value); key != keys_.end() && value < 1000) return toml_text(key->second);
  return std::to_string(value);
}

std::string SourceWriter::location(int value) const {
  if (value == location::carried) return "'carried'";
  if (value == location::worn) return "'worn'";
  return reference(value);
}

// Empty when the number is neither a room, a noun nor a creature, or when the name is "none";
// commented() then adds nothing. Room names keep their case, while adjective and name of a thing
// are put in lower case.
std::string SourceWriter::what(int value) const {
  std::string words;
  if (g_.is_room(value)) {
    words = g_.room(value).name == "none" ? "" : g_.room(value).name.str();
  } else if (g_.is_noun(value) || g_.is_creature(value)) {
    const auto& adjective = g_.is_noun(value) ? g_.noun(value).adjective : g_.creature(value).adjective;
    const auto& name = g_.is_noun(value) ? g_.noun(value).name : g_.creature(value).name;
    if (name != "none") words = lower_case_text((adjective.empty() ? "" : adjective.str() + " ") + name.str());
  }
  return printable_text(utf8(words));
}

std::string SourceWriter::word_list(const Line& text) const {
  const std::string_view words = text.view();
  // The plain form is used only when trimming, upper-casing and putting one space at each end
  // gives back exactly the stored text: " LAMP LANTERN " is written as LAMP LANTERN. Anything
  // else, such as lower case or a missing outer space, goes out raw so that no character is lost.
  // The size test also keeps the substr below from running under zero.
  if (words.size() >= 2 && words.front() == ' ' && words.back() == ' ' &&
      " " + upper_case(trim_upper_text(words)) + " " == words) {
    return toml_text(words.substr(1, words.size() - 2));
  }
  return "{ raw = " + toml_text(words) + " }";
}

void SourceWriter::game(std::ostream& out) const {
  out << "[game]\nname = " << toml_text(name_) << "\n";
  out << commented("start_room = " + reference(g_.start_room), what(g_.start_room));
  if (g_.treasure_room) out << commented("treasure_room = " + reference(g_.treasure_room), what(g_.treasure_room));
  if (g_.resurrection_room) {
    out << commented("resurrection_room = " + reference(g_.resurrection_room), what(g_.resurrection_room));
  }
  if (g_.max_lives) out << "max_lives = " << g_.max_lives << "\n";
  if (g_.max_score) out << "max_score = " << g_.max_score << "\n";
  out << "custom_commands = " << (g_.has_custom_commands ? "true" : "false") << "\n";
  // A last number below the first possible one means an empty section, and no entry would carry
  // it, so it is written here. For example, a last_noun of 199 is kept, while 0 is left out.
  for (auto [key, last, first] : {std::tuple{"last_room", g_.last_room, 2}, std::tuple{"last_noun", g_.last_noun, 200},
                                  std::tuple{"last_creature", g_.last_creature, 300}}) {
    if (last != 0 && last < first) out << commented(key + std::string(" = ") + std::to_string(last), "the game has none");
  }
  // Takes a copy, so the world keeps its closing line. Only the title goes through this; the
  // instructions are written with every line they have.
  auto strip = [](std::vector<std::string> lines) {
    if (!lines.empty() && lines.back() == "END OF FILE") lines.pop_back();
    return lines;
  };
  if (world_.title_lines) out << "title = " << text_block(strip(*world_.title_lines)) << "\n";
  if (world_.instructions_lines) out << "instructions = " << text_block(*world_.instructions_lines) << "\n";
  text_field(out, "intro", "INTRO", 0);
  out << "\n";
}

void SourceWriter::verbs(std::ostream& out) const {
  // Collected first, so that the [verbs] heading appears only when at least one verb has synonyms.
  std::ostringstream lines;
  for (int v = 0; v < verb_count; ++v) {
    const Line& words = g_.verb_synonyms[static_cast<std::size_t>(v)];
    if (words == "none") continue;
    const std::string name = verb_names[static_cast<std::size_t>(v)].str();
    // A placeholder entry that shares its name with an earlier one is written by number.
    const bool by_name = verb_number_of(name) == v;
    if (by_name) {
      lines << name;
    } else {
      lines << '"' << v << '"';
    }
    lines << " = " << word_list(words) << "\n";
  }
  if (!lines.str().empty()) out << "[verbs]\n" << lines.str() << "\n";
}

void SourceWriter::numbers(std::ostream& out) const {
  if (number_names_.empty()) return;
  out << "[numbers]\n";
  // The map is sorted by kind and then by value, so the flags, counters and variables stand in
  // groups, each in rising order.
  for (const auto& [number, name] : number_names_) out << name << " = " << number.second << "\n";
  out << "\n";
}

void SourceWriter::questions(std::ostream& out) const {
  int next = 1;
  bool first = true;
  for (int q = 1; q <= question_count; ++q) {
    // A slot is skipped only when question and answer are both NONE; with just one of them set it
    // is still written. The gaps are what makes header() add a number.
    if (g_.questions[q] == "NONE" && g_.answers[q] == "NONE") continue;
    if (std::exchange(first, false)) out << section_rule("questions");
    header(out, "question", q, next);
    out << "text = " << toml_text(g_.questions[q]) << "\nanswer = " << word_text(g_.answers[q]) << "\n\n";
  }
}

void SourceWriter::messages(std::ostream& out) const {
  int next = 1;
  bool first = true;
  for (int m = 1; m <= message_count; ++m) {
    if (auto lines = text("MESSAGE", m)) {
      // The heading waits for the first message that has a text, so a game without messages gets
      // none.
      if (std::exchange(first, false)) out << section_rule("messages");
      header(out, "message", m, next);
      out << "key = " << toml_text(keys_.at(1000 + m)) << "\ntext = " << text_block(*lines) << "\n\n";
    }
  }
}

void SourceWriter::rooms(std::ostream& out) const {
  if (g_.last_room >= 2) out << section_rule("rooms");
  // Rooms are written without gaps from 2 on, so next stays in step and no room needs a number
  // field.
  int next = 2;
  for (int r = 2; r <= g_.last_room; ++r) {
    const Room& room = g_.room(r);
    header(out, "room", r, next);
    out << "key = " << toml_text(keys_.at(r)) << "\nname = " << toml_text(room.name) << "\n";
    text_field(out, "description", "ROOM_DESCR", r);
    text_field(out, "help", "HELP", r);
    text_field(out, "special", "SPECIAL", r);
    if (!room.magic_verb.empty()) out << "magic_verb = " << word_text(room.magic_verb) << "\n";
    if (!room.magic_words.empty()) out << "magic_words = " << word_list(room.magic_words) << "\n";
    place_field(out, "special_destination", room.special_destination);
    place_field(out, "special_key", room.special_key);
    // The value 1 is written as the word 'any'. Other values that are not zero are treated as the
    // number of an object and written by its key.
    if (room.light == 1) out << "light = 'any'\n";
    else place_field(out, "light", room.light);
    if (room.points) out << "points = " << room.points << "\n";
    for (auto [key, value] : {std::pair{"visited", room.visited}, std::pair{"has_door", room.has_door},
                              std::pair{"ends_game", room.ends_game}, std::pair{"wins_game", room.wins_game},
                              std::pair{"kills_player", room.kills_player}}) {
      if (value) out << key << " = true\n";
    }
    exits(out, room);  // last: the keys after its table heading are its own
    out << "\n";
  }
}

// The exits as a table of their own, one direction a line.
void SourceWriter::exits(std::ostream& out, const Room& room) const {
  if (std::all_of(room.exits.begin(), room.exits.end(), [](std::int16_t e) { return e == 0; })) return;
  out << "[room.exits]\n";
  for (int d = 0; d < exit_count; ++d) {
    const int value = room.exits[static_cast<std::size_t>(d)];
    if (value == 0) continue;
    std::string target = reference(value);
    std::string comment = what(value);
    // An exit above 1000 shows a message instead of naming an object: 1005 is written as the key
    // of message 5, with the start of its text as comment. If that message has no text it has no
    // key either, and the number stays.
    if (value > 1000 && keys_.count(value)) {
      target = toml_text(keys_.at(value));
      comment = quoted_start(*text("MESSAGE", value - 1000));
    }
    out << commented(std::string(exit_names[static_cast<std::size_t>(d)]) + " = " + target, comment);
  }
}

void SourceWriter::nouns(std::ostream& out) const {
  if (g_.last_noun >= 200) out << section_rule("nouns");
  int next = 200;
  for (int n = 200; n <= g_.last_noun; ++n) {
    const Noun& noun = g_.noun(n);
    header(out, "noun", n, next);
    out << "key = " << toml_text(keys_.at(n)) << "\n";
    // The name is left out when the key in upper case gives it back, as with lamp and LAMP. It is
    // needed for "BRASS LAMP", whose key holds an underscore, and for a second LAMP, whose key is
    // lamp_2.
    if (noun.name != upper_case(keys_.at(n))) out << "name = " << word_text(noun.name) << "\n";
    if (!noun.adjective.empty()) out << "adjective = " << word_text(noun.adjective) << "\n";
    synonyms(out, noun.has_synonyms, noun.synonyms);
    if (!noun.short_description.empty()) out << "short = " << toml_text(noun.short_description) << "\n";
    place_field(out, "location", noun.location);
    if (noun.position != "none") out << "position = " << toml_text(noun.position) << "\n";
    place_field(out, "placed_relative_to", noun.placed_relative_to);
    for (auto [key, value] : {std::pair{"weight", noun.weight}, std::pair{"size", noun.size},
                              std::pair{"shots", noun.shots}, std::pair{"points", noun.points}}) {
      if (value) out << key << " = " << value << "\n";
    }
    // The name "key" is already taken by the entry's own key, so this member goes by another name
    // in the source.
    place_field(out, "lock_key", noun.key);
    // Pairs of a source key and a pointer to the member of Noun that holds it; only flags that are
    // set are written.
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
  if (g_.last_creature >= 300) out << section_rule("creatures");
  int next = 300;
  for (int c = 300; c <= g_.last_creature; ++c) {
    const Creature& creature = g_.creature(c);
    header(out, "creature", c, next);
    out << "key = " << toml_text(keys_.at(c)) << "\n";
    // The same rule as for nouns: the name is written only where the key in upper case does not
    // give it back.
    if (creature.name != upper_case(keys_.at(c))) out << "name = " << word_text(creature.name) << "\n";
    if (!creature.adjective.empty()) out << "adjective = " << word_text(creature.adjective) << "\n";
    synonyms(out, creature.has_synonyms, creature.synonyms);
    if (!creature.short_description.empty()) out << "short = " << toml_text(creature.short_description) << "\n";
    place_field(out, "location", creature.location);
    if (creature.follows_player) out << "follows_player = true\n";
    if (creature.is_hostile) out << "is_hostile = true\n";
    place_field(out, "weapon", creature.weapon);
    for (auto [key, value] : {std::pair{"points", creature.points}, std::pair{"provocations", creature.provocations},
                              std::pair{"provocation_limit", creature.provocation_limit},
                              std::pair{"patience", creature.patience},
                              std::pair{"hostile_turns", creature.hostile_turns}}) {
      if (value) out << key << " = " << value << "\n";
    }
    // A value beyond the known names is kept as a number instead of being dropped, and 0 is left
    // out as the default.
    if (creature.gender < gender_names.size()) {
      if (creature.gender) out << "gender = '" << gender_names[creature.gender] << "'\n";
    } else {
      out << "gender = " << int{creature.gender} << "\n";
    }
    text_field(out, "description", "CREATURE_DESCR", c);
    out << "\n";
  }
}

// An operand by its name (a key, a direction, a name from [numbers]) where
// it has one, and what it stands for as a comment.
std::pair<std::string, std::string> SourceWriter::operand(int token, int position, int value) const {
  switch (const Operand kind = token_operand(token, position)) {
    case Operand::place:
      if (value == location::carried) return {"carried", ""};
      if (value == location::worn) return {"worn", ""};
      if (value == location::nowhere) return {"nowhere", ""};
      // A place can also be a room or another object, so whatever is not one of the three location
      // words is looked up as a thing.
      [[fallthrough]];
    case Operand::thing:
      if (auto key = keys_.find(value); key != keys_.end() && value < 1000) return {key->second, what(value)};
      break;
    case Operand::message:
      // The lower bound matters: without it a value of -800 would look up 200 and take the key of
      // a noun for that of a message.
      if (auto key = keys_.find(1000 + value); key != keys_.end() && value >= 1) {
        return {key->second, quoted_start(*text("MESSAGE", value))};
      }
      break;
    case Operand::direction:
      // Directions in programs count from 1, while exit_names counts from 0, hence the
      // subtraction.
      if (value >= 1 && value <= exit_count) return {std::string(exit_names[static_cast<std::size_t>(value - 1)]), ""};
      break;
    case Operand::question:
      if (value >= 1 && value <= question_count) {
        return {std::to_string(value), quoted_start({g_.questions[value].str()})};
      }
      break;
    case Operand::flag:
    case Operand::counter:
    case Operand::variable:
      if (auto name = number_names_.find({kind, value}); name != number_names_.end()) return {name->second, ""};
      break;
    case Operand::number: break;
  }
  // Reached by plain numbers and by whatever had no name above, so that an odd value is still
  // written as it stands.
  return {std::to_string(value), ""};
}

// One token a line with its operands; empty when the slots read as no
// program (they are then written as numbers).
std::string SourceWriter::program(const CustomCommand& c) const {
  // Trailing zeros are unused slots and are not written. Operands are still read from the full
  // slots below, so a last token whose operand is 0 keeps that operand.
  int end = token_slot_count;
  while (end > 0 && c.tokens[static_cast<std::size_t>(end - 1)] == 0) --end;
  std::string lines;
  bool negate = false;
  for (int k = 0; k < end;) {
    const int slot = c.tokens[static_cast<std::size_t>(k)];
    if (slot < 0 || slot >= token_kinds) return "";
    // NOT gets no line of its own but becomes a prefix of the next token. Two in a row cannot be
    // written that way and send the whole program to raw numbers; one at the very end has nothing
    // to join and stands alone.
    if (slot == 90) {  // NOT, before the token it turns round
      if (negate) return "";
      negate = true;
      if (++k >= end) lines += "  'NOT',\n";
      continue;
    }
    const int operands = token_operand_count(slot);
    // The operands would run past the last slot. With 30 slots, a token at slot 28 can have one
    // operand but not two.
    if (k + operands >= token_slot_count) return "";
    std::string step = std::string(negate ? "NOT " : "") + std::string(token_name(slot));
    std::string comment;
    for (int p = 0; p < operands; ++p) {
      const auto [name, meaning] = operand(slot, p, c.tokens[static_cast<std::size_t>(k + 1 + p)]);
      step += " " + name;
      if (!meaning.empty()) comment += (comment.empty() ? "" : "; ") + meaning;
    }
    lines += commented("  " + toml_text(step) + ",", comment);
    negate = false;
    k += operands + 1;
  }
  // A program without tokens gives "[]", which is not the empty string: that one tells commands()
  // to fall back on raw_slots.
  return lines.empty() ? "[]" : "[\n" + lines + "]";
}

// The 30 slots as numbers, for a program that reads no other way.
std::string raw_slots(const CustomCommand& c) {
  std::string slots = "[";
  for (int k = 0; k < token_slot_count; ++k) slots += (k ? ", " : "") + std::to_string(c.tokens[static_cast<std::size_t>(k)]);
  return slots + "]";
}

// Finds the index whose range of records holds this one; if ranges overlap, the lowest index wins.
// A negative last marks an index without commands, and -1 is returned when no range fits.
int SourceWriter::index_of(int record) const {
  for (int v = 0; v < index_count; ++v) {
    const auto first = g_.verb_first_command[static_cast<std::size_t>(v)];
    const auto last = g_.verb_last_command[static_cast<std::size_t>(v)];
    if (last >= 0 && record >= first && record <= last) return v;
  }
  return -1;
}

void SourceWriter::command_words(std::ostream& out, const CustomCommand& c, int index) const {
  if (index == anybody_index) out << "addressee = 'ANYBODY'\n";
  else if (index == everybody_index) out << "addressee = 'EVERYBODY'\n";
  else if (g_.is_creature(index)) out << commented("addressee = " + toml_text(keys_.at(index)), what(index));
  else if (!index_follows_from_verb(index, c.verb_word)) out << "index = " << index << "\n";
  // ANY is what a missing word stands for, so it is left out here and for noun and object below.
  if (c.verb_word != "ANY") {
    const std::int16_t verb = verb_number_of(c.verb_word);
    const Line& words = g_.verb_synonyms[static_cast<std::size_t>(verb)];
    const bool named = verb > 0 && words != "none" && !trim_upper_text(words).empty();
    out << commented("verb = " + word_text(c.verb_word), named ? printable_text(utf8(trim_upper_text(words))) : "");
  }
  if (c.noun_word != "ANY") out << "noun = " << word_text(c.noun_word) << "\n";
  if (c.object_word != "ANY") out << "object = " << word_text(c.object_word) << "\n";
  // Normally the same as the index, so it is written only for a record where the two differ.
  if (c.verb_number != index) out << "verb_number = " << c.verb_number << "\n";
}

void SourceWriter::commands(std::ostream& out) const {
  if (g_.command_count > 0) out << section_rule("commands");
  World packed;  // what packing the commands as written gives, to compare the index with
  bool same_index = true;
  for (int i = 1; i <= g_.command_count; ++i) {
    const CustomCommand& c = g_.commands[i];
    out << commented("[[command]]", std::to_string(i));
    int index = index_of(i);
    // No range holds this record, so its own verb number serves as the index, forced into the
    // range of the table.
    if (index < 0) index = std::clamp<int>(c.verb_number, 0, index_count - 1);
    command_words(out, c, index);
    std::string tokens = program(c);
    if (tokens.empty()) tokens = raw_slots(c);
    out << "tokens = " << tokens << "\n";
    try {
      // Replayed without tokens, since only the order and the words matter for the index. After
      // one failure the scratch world is no longer complete, so the replay stops and the index is
      // written out at the end.
      if (same_index) packed.command(index, c.verb_word, c.noun_word, c.object_word, {});
    } catch (const std::exception&) {
      same_index = false;  // the order of the commands cannot give the game's index
    }
    // The record after a command, when it is a redirection target, goes with it.
    if (i < g_.command_count && g_.commands[i + 1].verb_number >= redirection_target_base) {
      // Advancing i uses up the target record, so the loop does not write it again as a command:
      // if command 4 has record 5 as its target, the next heading is numbered 6.
      const CustomCommand& t = g_.commands[++i];
      // The record stores its index on top of the base. If clamping changes it, the real
      // verb_number is written as well, so nothing is lost.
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
  // Both tables must match entirely. One differing entry is enough to have both written out in
  // full, because a partial table could not be told from the derived one.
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

// The keys and number names already exist when this runs, so a section may refer to objects that
// are written further down, as a room's exits do with later rooms.
std::string SourceWriter::write() {
  std::ostringstream out;
  out << "# " << name_ << ", written back from its compiled game files.\n\n";
  game(out);
  verbs(out);
  numbers(out);
  questions(out);
  messages(out);
  rooms(out);
  nouns(out);
  creatures(out);
  commands(out);
  return out.str();
}

}  // namespace

// The writer lives only for this call, so its references to the world do not outlast it. The name
// goes into the source in upper case whatever the caller passes.
std::string write_game_source(const World& world, std::string_view name) {
  return SourceWriter(world, upper_case(name)).write();
}

}  // namespace quel::authoring
