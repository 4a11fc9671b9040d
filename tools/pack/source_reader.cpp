/*
 * Parses the TOML text of a game and builds the world from it, with a map of where the entries
 * stood, and stops at the first mistake with a SourceError. read_game_source checks the game's
 * name and hands the parsed root to a Reader, which first gives numbers to the entries and then
 * reads the sections one after another. Because the numbers come first, an entry may refer to one
 * further down. The helpers that turn a node into a value share the name tables filled in that
 * first pass, and refuse a value that does not fit its record.
 */
#include "pack/source_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <toml++/toml.h>
#include <vector>

#include "base/text_utils.h"
#include "common/printable_text.h"
#include "pack/location_rings.h"
#include "pack/source_names.h"
#include "pack/token_names.h"
#include "parser/vocabulary.h"
#include "world/queries.h"

namespace quel::authoring {
namespace {

// A whole number written as text, when it is one and fits in 16 bits.
std::optional<std::int16_t> small_integer(std::string_view text) {
  // from_chars stops at the first character it cannot use, so it must have reached the end of the
  // text: "12" gives 12, while "12a", "1-2" and an empty text give nothing. The value is read as
  // 64 bits first, so that 40000 is seen to be too large and is not cut down.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < -32768 || value > 32767) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

// A whole number only when the source writes one: a float or a truth value
// is never taken for one, however it would convert.
std::optional<std::int64_t> whole_number(const toml::node& node) { return node.value_exact<std::int64_t>(); }

enum class Kind { room, noun, creature, message, question };

// What a key stands for. The kind matters where the number alone would mislead: in an exit a
// message counts from 1000, and index_value accepts the keys of creatures and of no other kind.
struct Named {
  Kind kind;
  int number;
};

// Everything the reader needs to turn a node into a value, and to say where
// a wrong value stands.
class Reader {
 public:
  // The world and the map belong to the caller and must outlive the reader. They are filled as the
  // reading goes on, so after a SourceError they may hold a part of the game.
  Reader(std::string file_name, World& world, SourceMap& map)
      : file_(std::move(file_name)), world_(world), map_(map) {}

  // It never returns, which is why flag() and text() can end in a call to it without giving a
  // value. The node may be null, as when a default is too long for its field and the key was not
  // written. Then, or when the node was made by the reader and so has no line, the message gives
  // the file and the key without a line.
  [[noreturn]] void fail(const toml::node* node, std::string_view key, std::string_view what) const {
    std::ostringstream message;
    message << file_;
    if (node && node->source().begin.line) message << ":" << node->source().begin.line;
    message << ": " << key << ": " << what;
    throw SourceError(message.str());
  }

  void read(const toml::table& root);

 private:
  // --- values ---

  std::int16_t small_number(const toml::table& t, std::string_view key, std::string_view where,
                      std::int16_t fallback = 0) const {
    const toml::node* node = t.get(key);
    return node ? sixteen_bits(*node, qualified(where, key)) : fallback;
  }

  // A whole number of the game files' 16 bits, or an error at the node.
  std::int16_t sixteen_bits(const toml::node& node, std::string_view where) const {
    const auto value = whole_number(node);
    if (!value) fail(&node, where, "a whole number is expected");
    if (*value < -32768 || *value > 32767) fail(&node, where, "the number is outside -32768..32767");
    return static_cast<std::int16_t>(*value);
  }

  // An absent key means false. value_exact takes nothing but a truth value, so 1 or "true" is an
  // error and not a yes.
  bool flag(const toml::table& t, std::string_view key, std::string_view where) const {
    const toml::node* node = t.get(key);
    if (!node) return false;
    if (auto v = node->value_exact<bool>()) return *v;
    fail(node, qualified(where, key), "true or false is expected");
  }

  std::optional<std::string> text(const toml::table& t, std::string_view key,
                                  std::string_view where) const {
    const toml::node* node = t.get(key);
    if (!node) return std::nullopt;
    if (auto v = node->value<std::string>()) return game_bytes(*node, *v, qualified(where, key));
    fail(node, qualified(where, key), "a text is expected");
  }

  // Game files hold one byte a character: the source's characters U+0000 to
  // U+00FF become those bytes, and anything beyond cannot be stored.
  std::string game_bytes(const toml::node& node, const std::string& utf8, std::string_view where) const {
    // In UTF-8 the characters U+0080 to U+00FF take two bytes, the first of them C2 or C3. The low
    // two bits of the first and the low six of the second make the stored byte: é is C3 A9, so C0
    // and 29 give E9. The index moves on inside the expression, so the second byte is not taken
    // for a character of its own.
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const auto c = static_cast<unsigned char>(utf8[i]);
      if (c < 0x80) {
        bytes.push_back(static_cast<char>(c));
      } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
        bytes.push_back(static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F)));
      } else {
        fail(&node, where, "a character beyond U+00FF cannot be stored in a game file");
      }
    }
    return bytes;
  }

  // Reads a text into a field of N characters. A { raw = "..." } text keeps its case, while a
  // plain text is put in capitals when upper is set, and so is the default. The length is tested
  // after the change to one byte a character, so N counts characters and not the bytes of the
  // source.
  template <std::size_t N>
  FixedString<N> field(const toml::table& t, std::string_view key, std::string_view where,
                       std::string_view fallback, bool upper) const {
    std::string result(fallback);
    if (const toml::table* raw = t.get(key) ? t.get(key)->as_table() : nullptr) {
      auto value = text(*raw, "raw", qualified(where, key));
      if (!value) fail(t.get(key), qualified(where, key), "{ raw = \"...\" } is expected");
      result = *value;  // stored exactly as written
    } else if (auto value = text(t, key, where)) {
      result = upper ? upper_case(*value) : *value;
    } else if (upper) {
      result = upper_case(result);
    }
    if (result.size() > N) {
      fail(t.get(key), qualified(where, key),
           "the text is longer than its " + std::to_string(N) + " characters");
    }
    return FixedString<N>(result);
  }

  // Blank-separated word lists are stored with a blank at each end, so that
  // the first and the last word match too; { raw = "..." } stores a text as it is.
  Line word_list(const toml::table& t, std::string_view key, std::string_view where) const {
    // The key must be present, because the node is used without a test; callers see to that before
    // the call. The limit of 80 takes in the blanks added at both ends, so a plain list has room
    // for 78 characters, while a raw one may use all 80.
    const toml::node* node = t.get(key);
    std::string stored;
    if (const toml::table* raw = node->as_table()) {
      auto value = text(*raw, "raw", qualified(where, key));
      if (!value) fail(node, qualified(where, key), "{ raw = \"...\" } is expected");
      stored = *value;
    } else if (auto value = node->value<std::string>()) {
      stored = " " + upper_case(trim_upper_text(game_bytes(*node, *value, qualified(where, key)))) + " ";
    } else {
      fail(node, qualified(where, key), "a text of words is expected");
    }
    if (stored.size() > 80) fail(node, qualified(where, key), "the words are longer than 80 characters");
    return Line(stored);
  }

  // A text: one string of lines, or a list of strings, one a line (which may
  // then hold any character, a line end among them).
  std::vector<std::string> lines(const toml::node& node, std::string_view where) const {
    std::vector<std::string> result;
    if (const toml::array* list = node.as_array()) {
      for (const toml::node& item : *list) {
        auto line = item.value<std::string>();
        if (!line) fail(&item, where, "a list of lines is expected");
        result.push_back(game_bytes(item, *line, where));
        if (result.back().size() > 80) {
          fail(&item, where, "line " + std::to_string(result.size()) + " is longer than 80 characters");
        }
      }
      return result;
    }
    auto value = node.value<std::string>();
    if (!value) fail(&node, where, "a text is expected");
    std::string line;
    std::istringstream in(game_bytes(node, *value, where));
    // getline gives no further line after a final line end, so a text of two lines that ends in a
    // line break is two lines and not three, and an empty text is none. In the list form above, an
    // empty string does count as a line.
    while (std::getline(in, line)) {
      if (line.size() > 80) {
        fail(&node, where, "line " + std::to_string(result.size() + 1) + " is longer than 80 characters");
      }
      result.push_back(line);
    }
    return result;
  }

  void optional_text(const toml::table& t, std::string_view key, std::string_view where,
                     std::string_view kind, int number) {
    if (const toml::node* node = t.get(key)) world_.text(kind, number, lines(*node, qualified(where, key)));
  }

  // A misspelt key would otherwise be dropped without a word, and the game
  // would quietly lack what the author wrote.
  void only_known_keys(const toml::table& t, std::string_view where,
                       std::initializer_list<std::string_view> known, bool noun_flags_too = false) const {
    // With noun_flags_too the names in noun_flags() pass as well. read_nouns takes its flags from
    // the same table, so a flag added there is both accepted and read without a second list to
    // keep in step.
    for (auto&& [key, node] : t) {
      const std::string_view name = key.str();
      if (std::find(known.begin(), known.end(), name) != known.end()) continue;
      if (noun_flags_too && std::any_of(noun_flags().begin(), noun_flags().end(),
                                        [&](const auto& entry) { return entry.first == name; })) {
        continue;
      }
      fail(&node, qualified(where, name), "unknown key");
    }
  }

  static std::string qualified(std::string_view where, std::string_view key) {
    return std::string(where) + "." + std::string(key);
  }

  // A reference: a key of a room, noun, creature or message, one of the
  // location words, a direction, a name from [numbers], or a number.
  std::int16_t reference(const toml::node& node, std::string_view where) const {
    // A number is taken as it stands: nothing looks whether an entry has it, and it does not get
    // the 1000 that resolve_word adds for a message key in an exit.
    if (auto v = whole_number(node)) {
      if (*v < -32768 || *v > 32767) fail(&node, where, "the number is outside -32768..32767");
      return static_cast<std::int16_t>(*v);
    }
    auto word = node.value<std::string>();
    if (!word) fail(&node, where, "a key or a number is expected");
    if (auto value = resolve_word(*word)) return *value;
    fail(&node, where, "\"" + *word + "\" refers to nothing");
  }

  // Looks a word up among the keys, then the location words, then [numbers]. While read_rooms
  // reads exits, message_as_exit_ is set and the key of message 7 gives 1007, because a plain 7
  // would mean room 7 there. A name found in [numbers] is marked as used, which keeps
  // source_warnings from reporting it.
  std::optional<std::int16_t> resolve_word(std::string_view word) const {
    if (auto named = names_.find(std::string(word)); named != names_.end()) {
      const Named& n = named->second;
      return static_cast<std::int16_t>(n.kind == Kind::message && message_as_exit_ ? 1000 + n.number
                                                                                    : n.number);
    }
    if (auto place = location_word_value(word)) return *place;
    if (auto number = numbers_.find(std::string(word)); number != numbers_.end()) {
      map_.numbers_used.insert(number->first);
      return number->second;
    }
    return std::nullopt;
  }

  // An absent key gives 0. The method also serves fields such as lock_key and weapon, which are
  // written with the same kinds of reference as a location.
  std::int16_t location_value(const toml::table& t, std::string_view key, std::string_view where) const {
    const toml::node* node = t.get(key);
    return node ? reference(*node, qualified(where, key)) : 0;
  }

  // A verb word made from a text of its own is reported at `place`, the
  // source's line that holds it.
  int index_value(const toml::node& node, std::string_view where, const toml::node* place = nullptr) const {
    // The order decides what a word means: first the two words for groups, then the key of a
    // creature, then a verb. A verb number of 0 is taken as a sign of an unknown word, so ANY,
    // which stands for 0 itself, has to be let through by name.
    if (auto v = whole_number(node)) {
      if (*v < 0 || *v >= index_count) fail(&node, where, "an index value is 0 to 399");
      return static_cast<int>(*v);
    }
    auto word = node.value<std::string>();
    if (!word) fail(&node, where, "a verb, ANYBODY, EVERYBODY, a creature key or a number is expected");
    if (*word == "ANYBODY") return anybody_index;
    if (*word == "EVERYBODY") return everybody_index;
    if (auto named = names_.find(*word); named != names_.end() && named->second.kind == Kind::creature) {
      return named->second.number;
    }
    const std::int16_t verb = verb_number_of(*word);
    if (verb == 0 && *word != "ANY") fail(place ? place : &node, where, "\"" + *word + "\" is no verb");
    return verb;
  }

  // --- sections ---
  void read_names(const toml::table& root);
  void assign_numbers(const toml::table& root, std::string_view section, Kind kind, int first, int last);
  void read_game(const toml::table& root);
  void read_verbs(const toml::table& root);
  void read_questions(const toml::table& root);
  void read_messages(const toml::table& root);
  void read_rooms(const toml::table& root);
  void read_nouns(const toml::table& root);
  void read_creatures(const toml::table& root);
  void read_commands(const toml::table& root);
  void read_command_index(const toml::table& root);
  void read_empty_counts(const toml::table& game);
  void refuse_location_rings() const;
  // The slots of a program; lines gets the source line of each.
  std::vector<std::int16_t> program(const toml::array& tokens, std::string_view where, std::vector<int>& lines);
  // A command appended as it stands, for a game whose index is given whole.
  CustomCommand& append_command(int verb_number, std::string_view verb, std::string_view noun,
                                std::string_view object, const std::vector<std::int16_t>& slots) {
    // The count is raised before it is used, so the new command stands at commands[command_count],
    // and read_commands relies on that when it remembers the command's number. Neither the room
    // for one more command nor the length of slots is tested here: read_commands compares the
    // count with max_commands first, and program() limits the slots.
    GameState& g = world_.state;
    CustomCommand& c = g.commands[++g.command_count];
    c = CustomCommand{};
    c.verb_number = static_cast<std::int16_t>(verb_number);
    c.verb_word = verb;
    c.noun_word = noun;
    c.object_word = object;
    std::copy(slots.begin(), slots.end(), c.tokens.begin());
    return c;
  }

  // Null means that the section is absent, which the callers take as nothing to do. Past the test
  // below each item is a table, so they use as_table() on the items without asking again.
  const toml::array* section(const toml::table& root, std::string_view name) const {
    const toml::node* node = root.get(name);
    if (!node) return nullptr;
    const toml::array* array = node->as_array();
    if (!array || !array->is_array_of_tables()) fail(node, name, "[[" + std::string(name) + "]] tables are expected");
    return array;
  }

  // Where an entry and each of its fields stand.
  SourceEntry& remember(EntryKind kind, int number, std::string where, const toml::node& node) {
    // The kind and the number are the pair that a finding's place carries, so source_warnings can
    // look the entry up. field_lines holds the keys the author wrote and no defaults. The entry is
    // returned so that read_commands can add the lines of its slots.
    SourceEntry& entry = map_.entries[{kind, number}];
    entry.where = std::move(where);
    entry.line = static_cast<int>(node.source().begin.line);
    if (const toml::table* t = node.as_table()) {
      for (auto&& [key, value] : *t) entry.field_lines[std::string(key.str())] = static_cast<int>(value.source().begin.line);
    }
    return entry;
  }

  std::string file_;
  World& world_;
  SourceMap& map_;
  std::map<std::string, Named> names_;
  std::map<std::string, std::int16_t> numbers_;
  // The key is the table's address, so the parsed root must stay in place and unchanged from
  // read_names until the last section has been read.
  std::map<const toml::table*, int> numbers_of_;  // the number each table was given
  bool message_as_exit_ = false;
  // What refuse_location_rings needs for its message once the nouns and creatures are read: the
  // author's key, and the node whose line the error gives. The node is null when no location was
  // written.
  struct Placed {
    std::string key;
    const toml::node* location = nullptr;
  };
  std::map<int, Placed> placed_;  // the nouns and creatures by number
};

// The order matters. Names and numbers come first, since sections refer to one another in both
// directions. Rings can be looked for only when nouns and creatures both have their locations. The
// command index follows the commands, so that its values are the last ones written to the two
// tables. The empty counts wait until the sections have shown what exists, and the contents are
// counted when all of it is in place.
void Reader::read(const toml::table& root) {
  for (auto&& [key, node] : root) {
    static constexpr std::array known = {"game", "verbs", "numbers", "question", "message", "room",
                                         "noun", "creature", "command", "command_index"};
    if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
      fail(&node, key.str(), "unknown section");
    }
  }
  read_names(root);
  read_game(root);
  read_verbs(root);
  read_questions(root);
  read_messages(root);
  read_rooms(root);
  read_nouns(root);
  read_creatures(root);
  refuse_location_rings();
  read_commands(root);
  read_command_index(root);
  // read_game has already refused a source without a [game] table, so the pointer is not null
  // here.
  read_empty_counts(*root["game"].as_table());
  world_.count_contents();
}

// Things that hold each other in a ring could never be taken out, and the
// player could not restore a game saved with them.
void Reader::refuse_location_rings() const {
  const auto rings = location_rings(world_.state);
  if (rings.empty()) return;
  // Rings come sorted, so this is the one with the lowest member. One error ends the reading, so
  // further rings show up when the author has mended this one. The error stands at the location of
  // that lowest member.
  const std::vector<int>& ring = rings.front();
  const std::string chain = ring_text(ring, [&](int n) { return "\"" + placed_.at(n).key + "\""; });
  const Placed& first = placed_.at(ring[0]);
  const std::string kind = world_.state.is_noun(ring[0]) ? "noun " : "creature ";
  fail(first.location, kind + first.key + ".location", chain + ": things cannot hold each other in a ring");
}

// A game without rooms, nouns or creatures gives any number below the first
// as the last one; the source packs 0 unless it names another.
void Reader::read_empty_counts(const toml::table& game) {
  struct Count {
    const char* key;
    std::int16_t GameState::*last;
    int first;
    const char* kind;
  };
  for (const Count& c : {Count{"last_room", &GameState::last_room, 2, "rooms"},
                         Count{"last_noun", &GameState::last_noun, 200, "nouns"},
                         Count{"last_creature", &GameState::last_creature, 300, "creatures"}}) {
    const toml::node* node = game.get(c.key);
    if (!node) continue;
    const std::string where = std::string("game.") + c.key;
    const std::int16_t value = sixteen_bits(*node, where);
    // A last number at or above the first shows that the game does have such entries, and then the
    // key has no place. The value may not claim an entry either: without nouns, last_noun = 199
    // passes and 200 is refused.
    if (world_.state.*c.last >= c.first || value >= c.first) {
      fail(node, where, std::string("is only for a game without ") + c.kind + ", and lies below " +
                            std::to_string(c.first));
    }
    world_.state.*c.last = value;
  }
}

// Gives each table of a section its number and enters its key. A table without a number follows
// the one before it: rooms with no number, number 10 and no number become 2, 10 and 11. Each entry
// adds exactly one number to taken, so its size is the entry's position counted from 0, and where
// uses it as such. Going on from an explicit number can run into one taken earlier, which is
// refused like a repeat by the author.
void Reader::assign_numbers(const toml::table& root, std::string_view name, Kind kind, int first, int last) {
  const toml::array* tables = section(root, name);
  if (!tables) return;
  int next = first;
  std::set<int> taken;
  for (const toml::node& node : *tables) {
    const toml::table& t = *node.as_table();
    const std::string where = std::string(name) + "[" + std::to_string(taken.size()) + "]";
    const int number = t.get("number") ? sixteen_bits(*t.get("number"), where + ".number") : next;
    if (number < first || number > last) {
      fail(&node, where, "its number must lie from " + std::to_string(first) + " to " + std::to_string(last));
    }
    if (!taken.insert(number).second) fail(&node, where, "number " + std::to_string(number) + " is given twice");
    next = number + 1;
    numbers_of_[&t] = number;
    if (auto key = text(t, "key", where)) {
      // The five kinds of entry share one set of keys, which also keeps clear of the location
      // words and of [numbers]. Without this, the order of lookup in resolve_word would quietly
      // decide what a key means.
      if (names_.count(*key) || location_word_value(*key) || numbers_.count(*key)) {
        fail(&node, where + ".key", "\"" + *key + "\" is the key of something else already");
      }
      names_[*key] = {kind, number};
    } else if (kind != Kind::question) {
      // A question may go without a key, as read_questions names it by its number.
      fail(&node, where, "every entry needs a key");
    }
  }
}

void Reader::read_names(const toml::table& root) {
  // The [numbers] table is read before the entries, so that assign_numbers can refuse a key that
  // repeats one of its names.
  if (const toml::table* numbers = root["numbers"].as_table()) {
    for (auto&& [key, node] : *numbers) {
      numbers_[std::string(key.str())] = sixteen_bits(node, "numbers." + std::string(key.str()));
      map_.number_lines[std::string(key.str())] = static_cast<int>(node.source().begin.line);
    }
  }
  // The ranges of rooms, nouns and creatures do not overlap, so one number can name a thing of any
  // of the three as a location. Messages start at 1 and share numbers with rooms, which is why an
  // exit that names a message needs the added 1000.
  assign_numbers(root, "room", Kind::room, 2, 199);
  assign_numbers(root, "noun", Kind::noun, 200, 299);
  assign_numbers(root, "creature", Kind::creature, 300, 399);
  assign_numbers(root, "message", Kind::message, 1, message_count);
  assign_numbers(root, "question", Kind::question, 1, question_count);
}

void Reader::read_game(const toml::table& root) {
  const toml::table* game = root["game"].as_table();
  if (!game) fail(&root, "game", "the [game] table with the game's name is missing");
  // The name is read by read_game_source and the three last_ keys by read_empty_counts. They are
  // listed here so that they do not count as unknown.
  only_known_keys(*game, "game", {"name", "start_room", "treasure_room", "resurrection_room", "max_lives",
                                  "max_score", "custom_commands", "title", "instructions", "intro", "last_room",
                                  "last_noun", "last_creature"});
  remember(EntryKind::game, 0, "game", *game);
  GameState& g = world_.state;
  g.start_room = location_value(*game, "start_room", "game");
  g.treasure_room = location_value(*game, "treasure_room", "game");
  g.resurrection_room = location_value(*game, "resurrection_room", "game");
  g.max_lives = small_number(*game, "max_lives", "game");
  g.max_score = small_number(*game, "max_score", "game");
  // Commands make a game of custom commands unless the source says otherwise.
  g.has_custom_commands = game->get("custom_commands") ? flag(*game, "custom_commands", "game")
                                                       : root.get("command") != nullptr;
  if (const toml::node* node = game->get("title")) {
    world_.title_lines = lines(*node, "game.title");
    // The title's last line is END OF FILE. It is added unless the author wrote it there, so it
    // does not come twice, and an empty title consists of this line alone.
    if (world_.title_lines->empty() || world_.title_lines->back() != "END OF FILE") {
      world_.title_lines->push_back("END OF FILE");
    }
  }
  if (const toml::node* node = game->get("instructions")) {
    world_.instructions_lines = lines(*node, "game.instructions");
  }
  optional_text(*game, "intro", "game", "INTRO", 0);
}

void Reader::read_verbs(const toml::table& root) {
  const toml::table* verbs = root["verbs"].as_table();
  if (!verbs) return;
  for (auto&& [key, node] : *verbs) {
    const std::string name(key.str());
    const std::string where = "verbs." + name;
    // A key of [verbs] is ANY, a verb, or a verb's number in digits. A key that is none of these
    // leaves -1, and so do digits beyond 16 bits, such as 70000, so the range test below refuses
    // them all.
    int number = -1;
    if (name == "ANY") number = 0;
    else if (std::int16_t v = verb_number_of(name); v > 0) number = v;
    else if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) number = small_integer(name).value_or(-1);
    if (number < 0 || number >= verb_count) fail(&node, where, "\"" + name + "\" is no verb");
    // word_list finds its words in a table by key, while here the words are the node itself, so
    // the node is wrapped in a table of its own.
    toml::table holder;
    holder.insert("words", node);
    world_.state.verb_synonyms[static_cast<std::size_t>(number)] = word_list(holder, "words", where);
  }
}

void Reader::read_questions(const toml::table& root) {
  const toml::array* questions = section(root, "question");
  if (!questions) return;
  for (const toml::node& node : *questions) {
    const toml::table& t = *node.as_table();
    const int number = numbers_of_.at(&t);
    const std::string where = "question " + std::to_string(number);
    only_known_keys(t, where, {"number", "key", "text", "answer"});
    remember(EntryKind::question, number, where, node);
    // A question without a text is stored as NONE. The text keeps the author's case, while a plain
    // answer is put in capitals.
    world_.state.questions[number] = field<80>(t, "text", where, "NONE", false);
    world_.state.answers[number] = field<80>(t, "answer", where, "", true);
  }
}

void Reader::read_messages(const toml::table& root) {
  const toml::array* messages = section(root, "message");
  if (!messages) return;
  for (const toml::node& node : *messages) {
    const toml::table& t = *node.as_table();
    const int number = numbers_of_.at(&t);
    // assign_numbers has refused a message without a key, so the optional holds a value. The
    // readers of rooms, nouns and creatures lean on the same rule.
    const std::string where = "message " + *text(t, "key", "message");
    only_known_keys(t, where, {"number", "key", "text"});
    const toml::node* body = t.get("text");
    if (!body) fail(&node, where, "the message has no text");
    world_.text("MESSAGE", number, lines(*body, where + ".text"));
    remember(EntryKind::message, number, where, node);
  }
}

void Reader::read_rooms(const toml::table& root) {
  const toml::array* rooms = section(root, "room");
  if (!rooms) return;
  for (const toml::node& node : *rooms) {
    const toml::table& t = *node.as_table();
    const int number = numbers_of_.at(&t);
    const std::string where = "room " + *text(t, "key", "room");
    only_known_keys(t, where, {"number", "key", "name", "magic_verb", "magic_words", "exits", "special_destination",
                               "special_key", "visited", "has_door", "points", "light", "ends_game", "wins_game",
                               "kills_player", "description", "help", "special"});
    Room& r = world_.room(number, field<30>(t, "name", where, "none", false));
    remember(EntryKind::room, number, where, node);
    r.magic_verb = field<22>(t, "magic_verb", where, "", true);
    if (t.get("magic_words")) r.magic_words = word_list(t, "magic_words", where);
    if (const toml::node* exits = t.get("exits")) {
      const toml::table* table = exits->as_table();
      if (!table) fail(exits, where + ".exits", "a table of directions is expected");
      // Exits are the one place where the key of a message gives 1000 plus its number. The switch
      // must go off after the loop, or special_destination and the references read later would be
      // shifted as well. An error inside the loop ends the whole reading, so the switch need not
      // be put back then.
      message_as_exit_ = true;
      for (auto&& [direction, target] : *table) {
        const int d = exit_index(direction.str());
        if (d < 0) fail(&target, where + ".exits." + std::string(direction.str()), "no such direction");
        r.exits[static_cast<std::size_t>(d)] = reference(target, where + ".exits." + std::string(direction.str()));
      }
      message_as_exit_ = false;
    }
    r.special_destination = location_value(t, "special_destination", where);
    r.special_key = location_value(t, "special_key", where);
    r.visited = flag(t, "visited", where);
    r.has_door = flag(t, "has_door", where);
    r.points = small_number(t, "points", where);
    if (const toml::node* light = t.get("light")) {
      // The word "any" is tested before the lookup and stored as 1, which cannot be mistaken for a
      // room, since rooms are numbered from 2. Anything else is a reference.
      r.light = light->value<std::string>() == "any" ? 1 : reference(*light, where + ".light");
    }
    r.ends_game = flag(t, "ends_game", where);
    r.wins_game = flag(t, "wins_game", where);
    r.kills_player = flag(t, "kills_player", where);
    optional_text(t, "description", where, "ROOM_DESCR", number);
    optional_text(t, "help", where, "HELP", number);
    optional_text(t, "special", where, "SPECIAL", number);
  }
}

void Reader::read_nouns(const toml::table& root) {
  const toml::array* nouns = section(root, "noun");
  if (!nouns) return;
  for (const toml::node& node : *nouns) {
    const toml::table& t = *node.as_table();
    const int number = numbers_of_.at(&t);
    const std::string key = *text(t, "key", "noun");
    const std::string where = "noun " + key;
    only_known_keys(t, where, {"number", "key", "name", "short", "location", "adjective", "position",
                               "placed_relative_to", "synonyms", "has_synonyms", "weight", "size", "lock_key",
                               "shots", "points", "description", "push", "pull", "turn", "play", "text"},
                    true);
    // The key in capitals serves as the name when none is written. A name holds 22 characters, so
    // a noun with a longer key must be given a name of its own; the same goes for creatures.
    Noun& n = world_.noun(number, field<22>(t, "name", where, upper_case(key), true),
                          field<80>(t, "short", where, "", false), location_value(t, "location", where));
    placed_[number] = {key, t.get("location")};
    remember(EntryKind::noun, number, where, node);
    n.adjective = field<22>(t, "adjective", where, "", true);
    n.position = field<22>(t, "position", where, "none", false);
    n.placed_relative_to = location_value(t, "placed_relative_to", where);
    if (t.get("synonyms")) n.synonyms = word_list(t, "synonyms", where);
    // A written has_synonyms wins over the default, so a source can hold a list of synonyms with
    // the flag off, or the flag without a list.
    n.has_synonyms = t.get("has_synonyms") ? flag(t, "has_synonyms", where) : t.get("synonyms") != nullptr;
    n.weight = small_number(t, "weight", where);
    n.size = small_number(t, "size", where);
    n.key = location_value(t, "lock_key", where);
    n.shots = small_number(t, "shots", where);
    n.points = small_number(t, "points", where);
    for (auto [name, member] : noun_flags()) n.*member = flag(t, name, where);
    optional_text(t, "description", where, "NOUN_DESCR", number);
    optional_text(t, "push", where, "PUSH_DESCR", number);
    optional_text(t, "pull", where, "PULL_DESCR", number);
    optional_text(t, "turn", where, "TURN_DESCR", number);
    optional_text(t, "play", where, "PLAY_DESCR", number);
    optional_text(t, "text", where, "TEXT", number);
  }
}

void Reader::read_creatures(const toml::table& root) {
  const toml::array* creatures = section(root, "creature");
  if (!creatures) return;
  for (const toml::node& node : *creatures) {
    const toml::table& t = *node.as_table();
    const int number = numbers_of_.at(&t);
    const std::string key = *text(t, "key", "creature");
    const std::string where = "creature " + key;
    only_known_keys(t, where, {"number", "key", "name", "short", "location", "adjective", "synonyms",
                               "has_synonyms", "follows_player", "weapon", "is_hostile", "points", "provocations",
                               "provocation_limit", "patience", "hostile_turns", "gender", "description"});
    Creature& c = world_.creature(number, field<22>(t, "name", where, upper_case(key), true),
                                  field<80>(t, "short", where, "", false), location_value(t, "location", where));
    placed_[number] = {key, t.get("location")};
    remember(EntryKind::creature, number, where, node);
    c.adjective = field<22>(t, "adjective", where, "", true);
    if (t.get("synonyms")) c.synonyms = word_list(t, "synonyms", where);
    c.has_synonyms = t.get("has_synonyms") ? flag(t, "has_synonyms", where) : t.get("synonyms") != nullptr;
    c.follows_player = flag(t, "follows_player", where);
    c.weapon = location_value(t, "weapon", where);
    c.is_hostile = flag(t, "is_hostile", where);
    c.points = small_number(t, "points", where);
    c.provocations = small_number(t, "provocations", where);
    c.provocation_limit = small_number(t, "provocation_limit", where);
    c.patience = small_number(t, "patience", where);
    c.hostile_turns = small_number(t, "hostile_turns", where);
    if (const toml::node* gender = t.get("gender")) {
      // A word gives its position in gender_names, so "female" is 1. A whole number from 0 to 255
      // is taken as it stands, since the field holds one byte; 300 leaves the value empty and is
      // refused with the unknown words.
      auto value = gender_value(gender->value<std::string>().value_or(""));
      if (auto n = whole_number(*gender); n && *n >= 0 && *n <= 255) value = static_cast<int>(*n);
      if (!value) fail(gender, where + ".gender", "\"thing\", \"female\" or \"male\" is expected");
      c.gender = static_cast<std::uint8_t>(*value);
    }
    optional_text(t, "description", where, "CREATURE_DESCR", number);
  }
}

std::vector<std::int16_t> Reader::program(const toml::array& tokens, std::string_view where,
                                          std::vector<int>& lines) {
  // An item of the list is either a bare number, which fills one slot, or a string with one token
  // and its operands, which may have NOT in front. The token's number goes into the first slot and
  // each operand into one of its own. Callers pass lines empty and get it back with as many values
  // as there are slots.
  std::vector<std::int16_t> slots;
  int line = 0;  // of the token before
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const toml::node& node = *tokens.get(i);
    lines.resize(slots.size(), line);
    line = static_cast<int>(node.source().begin.line);
    const std::string at = std::string(where) + ".tokens[" + std::to_string(i) + "]";
    // A bare number goes in without a look at what it means, neither as a token nor as a count of
    // operands, so a program can be written in numbers alone.
    if (node.is_integer()) {
      slots.push_back(sixteen_bits(node, at));
      continue;
    }
    auto step = node.value<std::string>();
    if (!step) fail(&node, at, "a token with its operands is expected");
    std::istringstream words(*step);
    std::string name;
    while (words >> name) {
      const auto token = token_number(upper_case(name));
      if (!token) fail(&node, at, "unknown token \"" + name + "\"");
      slots.push_back(static_cast<std::int16_t>(*token));
      // The loop goes round again for the token that NOT applies to. An item that holds NOT alone
      // ends the loop here, and the token then comes from the next item.
      if (*token == 90) continue;  // NOT stands before the token it turns round
      const int wanted = token_operand_count(*token);
      for (int k = 0; k < wanted; ++k) {
        std::string operand;
        if (!(words >> operand)) {
          fail(&node, at, std::string(token_name(*token)) + " takes " + std::to_string(wanted) +
                              (wanted == 1 ? " operand" : " operands"));
        }
        toml::value<std::string> word(operand);
        std::int16_t value = 0;
        // Text made of digits and minus signs must be a number, so "1-2" is an error and is not
        // looked up as a key. A direction comes next and counts from 1, one more than its place in
        // the exit table, and it wins over a key of the same name. In what is left, the key of a
        // message gives its plain number, as message_as_exit_ is off here.
        if (operand.find_first_not_of("-0123456789") == std::string::npos) {
          const auto number = small_integer(operand);
          if (!number) fail(&node, at, "\"" + operand + "\" is no number from -32768 to 32767");
          value = *number;
        } else if (auto d = exit_index(operand); d >= 0) {
          value = static_cast<std::int16_t>(d + 1);
        } else {
          value = reference(word, at);
        }
        slots.push_back(value);
      }
      // An item holds one token, apart from NOT, so any word after the operands is an error and
      // does not start another token.
      std::string extra;
      if (words >> extra) {
        fail(&node, at, std::string(token_name(*token)) + " takes " + std::to_string(wanted) +
                            (wanted == 1 ? " operand" : " operands") + ", \"" + extra + "\" is one too many");
      }
      break;
    }
  }
  // read_commands and append_command copy the slots into a command's tokens without a test of
  // their own, so a program that is too long has to be stopped here.
  if (slots.size() > static_cast<std::size_t>(token_slot_count)) {
    fail(&tokens, where, "the program needs " + std::to_string(slots.size()) + " slots, a command holds 30");
  }
  lines.resize(slots.size(), line);
  return slots;
}

void Reader::read_commands(const toml::table& root) {
  const toml::array* commands = section(root, "command");
  if (!commands) return;
  int position = 0;
  std::set<int> finished_indexes;
  int previous_index = -1;
  // With a [command_index] the commands are stored as they stand, in the source's order, and the
  // index is read afterwards. This also lifts the rule below that commands of one index stand
  // together.
  const bool explicit_index = root.get("command_index") != nullptr;
  for (const toml::node& node : *commands) {
    const toml::table& t = *node.as_table();
    const std::string where = "command[" + std::to_string(position++) + "]";
    only_known_keys(t, where, {"verb", "noun", "object", "addressee", "index", "tokens", "verb_number", "redirect"});
    const std::string verb = field<22>(t, "verb", where, "ANY", true).str();
    int index = 0;
    // An addressee decides the index before a written index does, and the verb decides when both
    // are absent. Inside this chain explicit_index is the node of the index key and hides the flag
    // of that name declared above.
    if (const toml::node* addressee = t.get("addressee")) index = index_value(*addressee, where + ".addressee");
    else if (const toml::node* explicit_index = t.get("index")) index = index_value(*explicit_index, where + ".index");
    else {
      toml::value<std::string> word(verb);
      index = index_value(word, where + ".verb", t.get("verb") ? t.get("verb") : &node);
    }
    // An index is finished as soon as a command with another one follows. With indexes 5, 5, 7, 5
    // the third command finishes 5, and the fourth is refused. The index tables keep a first and a
    // last command for an index value, which describes a single run of commands.
    if (index != previous_index) {
      if (finished_indexes.count(index) && !explicit_index) {
        fail(&node, where, "the commands listed under index " + std::to_string(index) + " must stand together");
      }
      if (previous_index >= 0) finished_indexes.insert(previous_index);
      previous_index = index;
    }
    std::vector<std::int16_t> slots;
    std::vector<int> slot_lines;
    if (const toml::node* tokens = t.get("tokens")) {
      const toml::array* array = tokens->as_array();
      if (!array) fail(tokens, where + ".tokens", "a list of tokens is expected");
      slots = program(*array, where, slot_lines);
    }
    // The test comes before the command is stored, since append_command does not make it. A
    // redirect stores a command of its own and is tested again further down.
    if (world_.state.command_count >= max_commands) fail(&node, where, "a game holds at most 400 commands");
    CustomCommand& c = explicit_index
                           ? append_command(index, verb, field<22>(t, "noun", where, "ANY", true).str(),
                                            field<22>(t, "object", where, "ANY", true).str(), slots)
                           : world_.command(index, verb, field<22>(t, "noun", where, "ANY", true).str(),
                                            field<22>(t, "object", where, "ANY", true).str(), slots);
    // The count is the number of the command just stored. This must come before the redirect is
    // handled, because storing the redirect's command raises the count.
    remember(EntryKind::command, world_.state.command_count, where, node).slot_lines = slot_lines;
    // A written verb_number replaces the one stored with the command, but the command stays under
    // the index worked out above.
    if (t.get("verb_number")) c.verb_number = small_number(t, "verb_number", where);
    if (const toml::node* redirect = t.get("redirect")) {
      const toml::table* target = redirect->as_table();
      if (!target) fail(redirect, where + ".redirect", "a table with verb, noun, object and index is expected");
      only_known_keys(*target, where + ".redirect", {"verb", "noun", "object", "index", "verb_number", "tokens"});
      const std::string new_verb = field<22>(*target, "verb", where + ".redirect", "ANY", true).str();
      int new_index = 0;
      if (const toml::node* i = target->get("index")) new_index = index_value(*i, where + ".redirect.index");
      else {
        toml::value<std::string> word(new_verb);
        new_index = index_value(word, where + ".redirect.verb", target->get("verb") ? target->get("verb") : redirect);
      }
      if (world_.state.command_count >= max_commands) fail(&node, where, "a game holds at most 400 commands");
      const std::string noun = field<22>(*target, "noun", where + ".redirect", "ANY", true).str();
      const std::string object = field<22>(*target, "object", where + ".redirect", "ANY", true).str();
      // In a game with its index given whole, the redirect's command is appended with
      // redirection_target_base plus its index as its verb number.
      CustomCommand& written = explicit_index
                                   ? append_command(redirection_target_base + new_index, new_verb, noun, object, {})
                                   : world_.redirection_target(new_index, new_verb, noun, object);
      if (target->get("verb_number")) written.verb_number = small_number(*target, "verb_number", where + ".redirect");
      if (const toml::node* tokens = target->get("tokens")) {
        const toml::array* array = tokens->as_array();
        if (!array) fail(tokens, where + ".redirect.tokens", "a list of tokens is expected");
        // program() needs a place for the lines, but those of a redirect are not kept: the map
        // gets an entry for the command that redirects and none for its target.
        std::vector<int> target_lines;
        const auto target_slots = program(*array, where + ".redirect", target_lines);
        std::copy(target_slots.begin(), target_slots.end(), written.tokens.begin());
      }
    }
  }
}

void Reader::read_command_index(const toml::table& root) {
  const toml::table* index = root["command_index"].as_table();
  if (!index) return;
  // Once the table is there, both lists must be given in full, one number for each index value.
  // The numbers are tested for 16 bits, not for whether a command with that number exists.
  for (auto [key, table] : {std::pair{"first", &world_.state.verb_first_command},
                            std::pair{"last", &world_.state.verb_last_command}}) {
    const toml::array* values = (*index)[key].as_array();
    if (!values || values->size() != static_cast<std::size_t>(index_count)) {
      fail(index, std::string("command_index.") + key, "a list of 400 numbers is expected");
    }
    for (std::size_t i = 0; i < values->size(); ++i) {
      (*table)[i] = sixteen_bits(*values->get(i), std::string("command_index.") + key);
    }
  }
}

}  // namespace

// Messages quote keys and words from the source, so the text goes through printable_text here,
// whichever place throws the error.
SourceError::SourceError(std::string_view message) : std::runtime_error(printable_text(message)) {}

GameSource read_game_source(std::string_view text, const std::string& file_name) {
  toml::table root;
  try {
    root = toml::parse(text, file_name);
  } catch (const toml::parse_error& error) {
    std::ostringstream message;
    message << file_name << ":" << error.source().begin.line << ": " << error.description();
    throw SourceError(message.str());
  }
  GameSource source;
  source.file = file_name;
  // The reader writes straight into source and keeps addresses of tables inside root, so both are
  // declared before it and live longer.
  Reader reader(file_name, source.world, source.map);
  const toml::table* game = root["game"].as_table();
  if (!game) reader.fail(&root, "game", "the [game] table with the game's name is missing");
  const auto name = (*game)["name"].value<std::string>();
  // The name is tested before anything else is read. When the key is missing, the error points at
  // the [game] table instead.
  if (!name || !is_source_game_name(*name)) {
    reader.fail(game->get("name") ? game->get("name") : game, "game.name",
                "the game's name is 1 to 8 letters, digits, \"-\" or \"_\"");
  }
  source.name = upper_case(*name);
  reader.read(root);
  return source;
}

}  // namespace quel::authoring
