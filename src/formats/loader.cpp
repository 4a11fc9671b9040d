#include "formats/loader.h"

#include <algorithm>
#include <array>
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

// Reads the .DA1 text file line by line, a piece of the file at a time.
// Lines end in CR LF or in LF alone; a last line without a line end still
// counts.
class TextFileReader {
 public:
  TextFileReader(FileReader& file, std::string label) : file_(file), label_(std::move(label)) {}

  // Once the counts are known, messages about a short file say how many
  // lines the game needs.
  void expect_lines(long total) { expected_lines_ = total; }

  std::int16_t number() {
    std::int16_t value = 0;
    return plain_number(value) ? value : any_number();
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
  // Nearly every line of the file is a number: a few digits, perhaps a
  // minus, and the line end. Such a line, with the piece going on beyond
  // it, is read where it lies; anything else goes the general way.
  bool plain_number(std::int16_t& number) {
    constexpr std::size_t longest = 8;  // "-32768\r\n"
    if (piece_.size() < longest) return false;
    const char* at = piece_.data();
    const bool negative = *at == '-';
    if (negative) ++at;
    int value = 0;
    int digits = 0;
    for (; digits < 5; ++digits, ++at) {
      const auto digit = static_cast<unsigned>(*at - '0');
      if (digit > 9) break;
      value = value * 10 + static_cast<int>(digit);
    }
    if (digits == 0) return false;
    if (*at == '\r') ++at;
    if (*at != '\n') return false;
    if (negative) value = -value;
    if (value < INT16_MIN || value > INT16_MAX) return false;
    piece_.remove_prefix(static_cast<std::size_t>(at + 1 - piece_.data()));
    ++line_number_;
    number = static_cast<std::int16_t>(value);
    return true;
  }

  // Kept apart from the quick way above, which stays small for it.
  [[gnu::noinline]] std::int16_t any_number() {
    const std::string_view line = next_line();
    const auto value = parse_number_line(line);
    if (!value) fail("line " + std::to_string(line_number_) + " should hold a number, not " + quoted(line));
    if (*value < INT16_MIN || *value > INT16_MAX) {
      fail("the number on line " + std::to_string(line_number_) + " (" + quoted(line) + ") is out of range");
    }
    return static_cast<std::int16_t>(*value);
  }

  // The next piece when this one is used up; false at the end of the file.
  bool more() {
    while (piece_.empty()) {
      if (at_end_) return false;
      piece_ = file_.next_piece();
      at_end_ = piece_.empty();
    }
    return true;
  }

  // The piece's text up to its next line end (which is passed over) or up
  // to its end; line_ended_ tells which.
  std::string_view cut_line() {
    // The lines are short (most hold a number of a few digits): a plain
    // loop finds their ends faster than a library search.
    std::size_t end = 0;
    while (end < piece_.size() && piece_[end] != '\n') ++end;
    line_ended_ = end < piece_.size();
    const std::string_view line = piece_.substr(0, end);
    piece_.remove_prefix(line_ended_ ? end + 1 : end);
    return line;
  }

  std::string_view next_line() {
    if (!more()) {
      const std::string needed = expected_lines_ > 0 ? std::to_string(expected_lines_) : "more";
      fail(needed + " lines expected, the file holds " + std::to_string(line_number_));
    }
    std::string_view line = cut_line();
    if (!line_ended_) {
      // The line goes on in the next piece: it is put together here.
      joined_.assign(line);
      while (!line_ended_ && more()) joined_.append(cut_line());
      line = joined_;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_number_;
    return line;
  }

  FileReader& file_;
  std::string label_;
  std::string_view piece_;
  bool at_end_ = false;
  bool line_ended_ = false;
  std::string joined_;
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

void read_text_file(GameState& g, FileReader file, const std::string& label) {
  TextFileReader in(file, label);
  TextFileFiller filler(g, in);
  visit_text_file(g, filler);
  g.current_room = g.start_room;
}

// The records of a record file in order, each whole: a record that runs
// from one piece of the file into the next is put together.
template <std::size_t RecordSize>
class RecordReader {
 public:
  explicit RecordReader(FileReader& file) : file_(file) {}

  // The next record; empty at the end of the file.
  std::optional<std::span<const std::uint8_t, RecordSize>> next() {
    if (piece_.size() >= RecordSize) return std::span<const std::uint8_t, RecordSize>(take(RecordSize), RecordSize);
    std::size_t held = 0;
    while (held < RecordSize) {
      if (piece_.empty()) piece_ = file_.next_piece();
      if (piece_.empty()) return std::nullopt;
      const std::size_t part = std::min(RecordSize - held, piece_.size());
      std::copy_n(take(part), part, joined_.begin() + static_cast<std::ptrdiff_t>(held));
      held += part;
    }
    return std::span<const std::uint8_t, RecordSize>(joined_);
  }

 private:
  const std::uint8_t* take(std::size_t size) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(piece_.data());
    piece_.remove_prefix(size);
    return bytes;
  }

  FileReader& file_;
  std::string_view piece_;
  std::array<std::uint8_t, RecordSize> joined_{};
};

// Reads records first..last of a record file into table[first..last].
template <std::size_t RecordSize, class Table, class Decode>
void read_records(FileReader file, const std::string& label, const char* what, Table& table, int first, int last,
                  Decode decode) {
  if (last < first) return;
  const std::size_t wanted = static_cast<std::size_t>(last - first + 1);
  auto refuse = [&](std::uint64_t held) {
    throw GameFileError(label + ": " + std::to_string(wanted) + " " + what + (wanted == 1 ? " record" : " records") +
                        " expected, the file holds " + std::to_string(held));
  };
  if (file.size() / RecordSize < wanted) refuse(file.size() / RecordSize);
  RecordReader<RecordSize> records(file);
  for (int n = first; n <= last; ++n) {
    const auto record = records.next();
    if (!record) refuse(static_cast<std::uint64_t>(n - first));  // the file was cut short while it was read
    table[n] = decode(*record);
  }
}

}  // namespace

void read_world(GameState& g, const GameFileSource& files) { read_world(g, files, ""); }

void read_world(GameState& g, const GameFileSource& files, std::string_view game_name) {
  auto open = [&](std::string_view extension) {
    auto file = files(extension);
    if (!file) throw GameFileError(file_label(game_name, extension) + ": the file is missing or cannot be read");
    return std::move(*file);
  };
  g.start_afresh();
  read_text_file(g, open(".DA1"), file_label(game_name, ".DA1"));
  // The files fill everything up to the counts; the rest is emptied here,
  // once, rather than all of it before the reading.
  g.clear_past_counts();

  read_records<room_record_size>(open(".DA2"), file_label(game_name, ".DA2"), "room", g.rooms,
                                 location::first_room, g.last_room, decode_room);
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
  return [directory, name = std::string(game_name)](std::string_view extension) -> std::optional<FileReader> {
    auto file = open_file(directory, name + std::string(extension));
    if (file && file->size() > largest_file_size(extension)) {
      refuse_oversized(file_label(name, extension), file->size(), largest_file_size(extension));
    }
    return file;
  };
}

void open_description_file(DescriptionFile& descriptions, const std::filesystem::path& directory,
                           std::string_view file_name) {
  const std::string name(file_name);
  if (!descriptions.open(directory / name)) {
    const auto path = find_file(directory, name);
    if (!path || !descriptions.open(*path)) {
      throw GameFileError(name + ": the description file is missing or cannot be read");
    }
  }
  if (descriptions.size() > largest_file_size(".D$$")) {
    const std::uint64_t size = descriptions.size();
    descriptions.close();
    refuse_oversized(name, size, largest_file_size(".D$$"));
  }
}

}  // namespace quel
