#include "formats/loader.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "base/errors.h"
#include "base/files.h"
#include "formats/description_file.h"
#include "formats/game_text_file.h"
#include "formats/record_layout.h"

namespace quel {
namespace {

// How a file is named in messages: the game's own name and the extension,
// or just the extension when the name is not known.
std::string file_label(std::string_view game_name, std::string_view extension) {
  if (game_name.empty()) return "the " + std::string(extension) + " file";
  return std::string(game_name) + std::string(extension);
}

// A line quoted in a message: short, and without bytes that would upset the
// terminal.
std::string quoted(std::string_view line) {
  std::string text = "\"";
  for (char c : line.substr(0, 30)) {
    const auto byte = static_cast<unsigned char>(c);
    text += (byte >= 32 && byte < 127) ? c : '?';
  }
  if (line.size() > 30) text += "...";
  return text + "\"";
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A number line: optional blanks, an optional minus, digits, and then either
// the end of the line or a blank followed by anything.
std::optional<long> parse_number_line(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && is_blank(line[at])) ++at;
  const bool negative = at < line.size() && line[at] == '-';
  if (negative) ++at;
  const std::size_t digits_start = at;
  long value = 0;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
    if (value <= 100000) value = value * 10 + (line[at] - '0');  // beyond this it is out of range anyway
    ++at;
  }
  if (at == digits_start) return std::nullopt;
  if (at < line.size() && !is_blank(line[at])) return std::nullopt;
  return negative ? -value : value;
}

// Reads the .DA1 text file line by line. Lines end in CR LF or in LF alone;
// a last line without a line end still counts.
class TextFileReader {
 public:
  TextFileReader(std::string_view bytes, std::string label) : bytes_(bytes), label_(std::move(label)) {}

  // Once the counts are known, messages about a short file say how many
  // lines the game needs.
  void expect_lines(long total) { expected_lines_ = total; }

  std::int16_t number() {
    const std::string_view line = next_line();
    const auto value = parse_number_line(line);
    if (!value) fail("line " + std::to_string(line_number_) + " should hold a number, not " + quoted(line));
    if (*value < INT16_MIN || *value > INT16_MAX) {
      fail("the number on line " + std::to_string(line_number_) + " (" + quoted(line) + ") is out of range");
    }
    return static_cast<std::int16_t>(*value);
  }

  DescriptionRef ref() {
    DescriptionRef r;
    r.first = number();
    r.count = number();
    return r;
  }

  Line text() { return Line(next_line()); }
  int line_number() const { return line_number_; }
  [[noreturn]] void fail(const std::string& what) const { throw GameFileError(label_ + ": " + what); }

 private:
  std::string_view next_line() {
    if (position_ >= bytes_.size()) {
      const std::string needed = expected_lines_ > 0 ? std::to_string(expected_lines_) : "more";
      fail(needed + " lines expected, the file holds " + std::to_string(line_number_));
    }
    // The lines are short (most hold a number of a few digits): a plain
    // loop finds their ends faster than a library search.
    const std::size_t begin = position_;
    std::size_t end = begin;
    while (end < bytes_.size() && bytes_[end] != '\n') ++end;
    std::string_view line(bytes_.data() + begin, end - begin);
    position_ = end < bytes_.size() ? end + 1 : end;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_number_;
    return line;
  }

  std::string_view bytes_;
  std::string label_;
  std::size_t position_ = 0;
  int line_number_ = 0;
  long expected_lines_ = 0;
};

// The largest file of each kind that a game can have: the settings of the
// largest game with every line at its full 80 characters and CR LF, and the
// records of the fullest tables, with a last record that is incomplete.
// A larger file is no game's file, and is never read.
constexpr std::size_t settings_line_bytes = 80 + 2;
constexpr std::size_t largest_records(std::size_t records, std::size_t record_size) {
  return (records + 1) * record_size - 1;
}
constexpr std::size_t most_description_records = 2 * INT16_MAX;  // the last line a text can reach, plus one

std::size_t largest_file_size(std::string_view extension) {
  using namespace location;
  if (extension == ".DA1") return static_cast<std::size_t>(largest_text_file_lines) * settings_line_bytes;
  if (extension == ".DA2") return largest_records(last_possible_room - first_room + 1, room_record_size);
  if (extension == ".DA3") return largest_records(last_possible_noun - first_noun + 1, noun_record_size);
  if (extension == ".DA4") return largest_records(last_possible_creature - first_creature + 1, creature_record_size);
  if (extension == ".DA5") return largest_records(max_commands, command_record_size);
  return largest_records(most_description_records, description_record_size);
}

[[noreturn]] void refuse_oversized(const std::string& label, std::uint64_t size, std::size_t largest) {
  throw GameFileError(label + ": the file is " + std::to_string(size) + " bytes long, larger than any game needs (" +
                      std::to_string(largest) + " at most)");
}

// Fills the state from the .DA1 file's lines, checking each count before
// anything is sized by it.
class TextFileFiller {
 public:
  TextFileFiller(GameState& g, TextFileReader& in) : g_(g), in_(in) {}

  void number(std::int16_t& value) { value = in_.number(); }
  void count(std::int16_t& value, const CountLimit& limit) {
    value = in_.number();
    if (const auto problem = limit.problem(value)) {
      in_.fail("line " + std::to_string(in_.line_number()) + " gives " + std::to_string(value) + " as the " +
               std::string(limit.what) + "; " + *problem);
    }
  }
  void text(Line& line) { line = in_.text(); }
  void flag(bool& value) { value = Word(in_.text()) == "TRUE"; }
  void ref(DescriptionRef& r) { r = in_.ref(); }
  bool counts_known() {
    in_.expect_lines(text_file_line_count(g_));
    return true;
  }

 private:
  GameState& g_;
  TextFileReader& in_;
};

void read_text_file(GameState& g, std::string_view bytes, const std::string& label) {
  TextFileReader in(bytes, label);
  TextFileFiller filler(g, in);
  visit_text_file(g, filler);
  g.current_room = g.start_room;
}

// Reads records first..last of a record file into table[first..last].
template <std::size_t RecordSize, class Table, class Decode>
void read_records(const std::string& bytes, const std::string& label, const char* what, Table& table, int first,
                  int last, Decode decode) {
  if (last < first) return;
  const std::size_t wanted = static_cast<std::size_t>(last - first + 1);
  const std::size_t held = bytes.size() / RecordSize;
  if (held < wanted) {
    throw GameFileError(label + ": " + std::to_string(wanted) + " " + what + (wanted == 1 ? " record" : " records") +
                        " expected, the file holds " + std::to_string(held));
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (int n = first; n <= last; ++n) {
    const auto offset = static_cast<std::size_t>(n - first) * RecordSize;
    table[n] = decode(std::span<const std::uint8_t, RecordSize>(data + offset, RecordSize));
  }
}

}  // namespace

void read_world(GameState& g, const GameFileSource& files) { read_world(g, files, ""); }

void read_world(GameState& g, const GameFileSource& files, std::string_view game_name) {
  auto open = [&](std::string_view extension) {
    auto bytes = files(extension);
    if (!bytes) throw GameFileError(file_label(game_name, extension) + ": the file is missing or cannot be read");
    return std::move(*bytes);
  };
  g.start_afresh();
  g.clear();

  read_text_file(g, open(".DA1"), file_label(game_name, ".DA1"));

  const std::string rooms = open(".DA2");
  read_records<room_record_size>(rooms, file_label(game_name, ".DA2"), "room", g.rooms, location::first_room,
                                 g.last_room, decode_room);
  if (g.last_noun >= location::first_noun) {
    read_records<noun_record_size>(open(".DA3"), file_label(game_name, ".DA3"), "noun", g.nouns,
                                   location::first_noun, g.last_noun, decode_noun);
  }
  if (g.last_creature >= location::first_creature) {
    read_records<creature_record_size>(open(".DA4"), file_label(game_name, ".DA4"), "creature", g.creatures,
                                       location::first_creature, g.last_creature, decode_creature);
  }
  if (g.has_custom_commands && g.command_count >= 1) {
    read_records<command_record_size>(open(".DA5"), file_label(game_name, ".DA5"), "custom command", g.commands,
                                      1, g.command_count, decode_command);
  }
}

void read_world_to_play(GameState& g, const GameFileSource& files, std::string_view game_name) {
  read_world(g, files, game_name);
  // Every turn begins in the current room: a start room the game does not
  // have leaves nothing to play.
  if (!g.is_room(g.start_room)) {
    throw GameFileError(file_label(game_name, ".DA1") + ": the start room " + std::to_string(g.start_room) +
                        " is no room of the game");
  }
}

GameFileSource game_files_in(const std::filesystem::path& directory, std::string_view game_name) {
  return [directory, name = std::string(game_name)](std::string_view extension) -> std::optional<std::string> {
    const auto path = find_file(directory, name + std::string(extension));
    if (!path) return std::nullopt;
    auto file = read_file_up_to(*path, largest_file_size(extension));
    if (!file) return std::nullopt;
    if (file->too_large) refuse_oversized(file_label(name, extension), file->size, largest_file_size(extension));
    return std::move(file->bytes);
  };
}

void open_description_file(DescriptionFile& descriptions, const std::filesystem::path& directory,
                           std::string_view file_name) {
  const std::string name(file_name);
  const auto path = find_file(directory, name);
  if (!path || !descriptions.open(*path)) {
    throw GameFileError(name + ": the description file is missing or cannot be read");
  }
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(*path, error);
  if (!error && size > largest_file_size(".D$$")) {
    descriptions.close();
    refuse_oversized(name, size, largest_file_size(".D$$"));
  }
}

}  // namespace quel
