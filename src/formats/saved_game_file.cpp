#include "formats/saved_game_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iterator>
#include <limits>
#include <optional>

#include "base/file_writing.h"
#include "base/text_utils.h"
#include "world/queries.h"

namespace quel {
namespace {

// The records a table of the game really holds, however the counts read.
int entries_between(int first, int last, int table_last) {
  return std::max(0, std::min(last, table_last) - first + 1);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal integer with an optional leading "-", blanks allowed around it.
template <class Integer>
std::optional<Integer> parse_integer(std::string_view line) {
  const std::string trimmed = trim_upper_text(line);
  const std::string_view text = trimmed;
  const std::size_t digits_from = !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() == digits_from || !std::all_of(text.begin() + digits_from, text.end(), is_digit)) {
    return std::nullopt;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) {
    return std::nullopt;
  }
  return static_cast<Integer>(value);
}

// The lines of the file one after another, each without its line end.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}
  bool at_end() const { return rest_.empty(); }
  int line_number() const { return line_number_; }
  std::string_view next() {
    ++line_number_;
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

 private:
  std::string_view rest_;
  int line_number_ = 0;
};

// Reads the values after line 2. The first problem found is kept and every
// later value reads as 0, so the caller checks `problem` once at the end.
class ValueReader {
 public:
  ValueReader(LineReader& lines, const SavedGameShape& shape) : lines_(lines), shape_(shape) {}

  SavedGameProblem problem() const { return problem_; }
  int problem_line() const { return problem_line_; }
  int last_line() const { return lines_.line_number(); }

  Word text() {
    if (problem_ != SavedGameProblem::none) return {};
    if (lines_.at_end()) {
      fail(SavedGameProblem::incomplete, lines_.line_number() + 1);
      return {};
    }
    return Word(lines_.next());
  }

  std::int16_t number() {
    const Word line = text();
    if (problem_ != SavedGameProblem::none) return 0;
    const auto value = parse_integer<std::int16_t>(line.view());
    if (!value) fail(SavedGameProblem::damaged, lines_.line_number());
    return value.value_or(0);
  }

  // A two-word flag is true only when the line is exactly its first word.
  bool flag(std::string_view true_word) { return text() == true_word; }

  std::int16_t location() {
    const std::int16_t value = number();
    if (problem_ == SavedGameProblem::none && !is_location(value)) {
      fail(SavedGameProblem::damaged, lines_.line_number());
    }
    return value;
  }

  std::int16_t room() {
    const std::int16_t value = number();
    if (problem_ == SavedGameProblem::none && !is_room(value)) {
      fail(SavedGameProblem::damaged, lines_.line_number());
    }
    return value;
  }

  void fail(SavedGameProblem problem, int line) {
    if (problem_ != SavedGameProblem::none) return;
    problem_ = problem;
    problem_line_ = line;
  }

 private:
  bool is_room(int n) const { return n >= 2 && n < 2 + shape_.room_count; }
  bool is_location(int n) const {
    return n == location::nowhere || n == location::carried || n == location::worn || is_room(n) ||
           (n >= location::first_noun && n < location::first_noun + shape_.noun_count) ||
           (n >= location::first_creature && n < location::first_creature + shape_.creature_count);
  }

  LineReader& lines_;
  const SavedGameShape& shape_;
  SavedGameProblem problem_ = SavedGameProblem::none;
  int problem_line_ = 0;
};

// The holder of a noun or creature when that holder is itself a noun or a
// creature of the saved game; 0 otherwise.
int holding_object(const SavedGame& saved, int object) {
  const auto noun_index = static_cast<std::size_t>(object - location::first_noun);
  const auto creature_index = static_cast<std::size_t>(object - location::first_creature);
  int holder = 0;
  if (object >= location::first_noun && noun_index < saved.nouns.size()) {
    holder = saved.nouns[noun_index].location;
  } else if (object >= location::first_creature && creature_index < saved.creatures.size()) {
    holder = saved.creatures[creature_index].location;
  }
  return holder >= location::first_noun && holder != location::worn ? holder : 0;
}

// Things held inside each other in a ring would send every "where is it"
// question round and round; the game itself can never build such a ring.
bool held_in_a_ring(const SavedGame& saved, int object) {
  const std::size_t limit = saved.nouns.size() + saved.creatures.size();
  for (std::size_t steps = 0; object != 0; ++steps) {
    if (steps > limit) return true;
    object = holding_object(saved, object);
  }
  return false;
}

// location_lines: the line of every location, the nouns' first.
void check_holders(ValueReader& in, const SavedGame& saved, const std::vector<int>& location_lines) {
  for (std::size_t i = 0; i < saved.nouns.size(); ++i) {
    if (held_in_a_ring(saved, location::first_noun + static_cast<int>(i))) {
      in.fail(SavedGameProblem::damaged, location_lines[i]);
    }
  }
  for (std::size_t i = 0; i < saved.creatures.size(); ++i) {
    if (held_in_a_ring(saved, location::first_creature + static_cast<int>(i))) {
      in.fail(SavedGameProblem::damaged, location_lines[saved.nouns.size() + i]);
    }
  }
}

// The values after line 2, in file order, handed to the visitor together
// with the same value of every other target given (a saved game or the play
// state): number, room and location lines hold a number, a flag line the
// first of its two words for true, a text line a word.
template <class Visitor, class... Rooms>
void visit_saved_room(Visitor& v, Rooms&... room) {
  v.flag("has", "has not", room.visited...);
  v.number(room.contents_count...);
  for (std::size_t e = 0; e < exit_count; ++e) v.number(room.exits[e]...);
}

template <class Visitor, class... Nouns>
void visit_saved_noun(Visitor& v, Nouns&... noun) {
  v.flag("open", "closed", noun.is_open...);
  v.flag("on", "off", noun.is_on...);
  v.flag("locked", "unlocked", noun.is_locked...);
  v.flag("can_shoot", "cant_shoot", noun.can_shoot...);
  v.number(noun.shots...);
  v.location(noun.location...);
  v.number(noun.contents_count...);
  v.text(noun.position...);
}

template <class Visitor, class... Creatures>
void visit_saved_creature(Visitor& v, Creatures&... creature) {
  v.location(creature.location...);
  v.number(creature.contents_count...);
  v.number(creature.provocations...);
  v.number(creature.hostile_turns...);
  v.flag("TRUE", "FALSE", creature.follows_player...);
}

template <class Visitor, class... Targets>
void visit_saved_values(const SavedGameShape& shape, Visitor& v, Targets&... t) {
  v.number(t.turn_count...);
  v.number(t.times_saved...);
  v.number(t.times_restored...);
  v.number(t.bonus_points...);
  v.number(t.treasure_room...);
  v.number(t.max_score...);
  v.number(t.life_number...);
  v.number(t.carried_count...);
  v.number(t.worn_count...);
  v.flag("verbose", "brief", t.verbose...);
  v.room(t.current_room...);
  for (std::size_t i = 0; i < flag_count; ++i) v.flag("TRUE", "FALSE", t.flags[i]...);
  for (std::size_t i = 0; i < counter_count; ++i) v.number(t.counters[i]...);
  for (std::size_t i = 0; i < counter_count; ++i) v.number(t.variables[i]...);
  for (int n = 0; n < shape.room_count; ++n) visit_saved_room(v, t.room(location::first_room + n)...);
  for (int n = 0; n < shape.noun_count; ++n) visit_saved_noun(v, t.noun(location::first_noun + n)...);
  for (int n = 0; n < shape.creature_count; ++n) {
    visit_saved_creature(v, t.creature(location::first_creature + n)...);
  }
}

// Reads each value from its line; notes the line of every location, nouns
// first, for the check of what holds what.
struct ValueFiller {
  ValueReader& in;
  std::vector<int> location_lines;
  void number(std::int16_t& value) { value = in.number(); }
  void flag(std::string_view yes, std::string_view, bool& value) { value = in.flag(yes); }
  void room(std::int16_t& value) { value = in.room(); }
  void location(std::int16_t& value) {
    value = in.location();
    location_lines.push_back(in.last_line());
  }
  void text(Word& value) { value = in.text(); }
};

// The file's lines, every one ended by CR LF. Thousands of short lines: the
// text grows in large steps and each line is copied in, with no call to
// the string's own appending for every line.
class LineWriter {
 public:
  void line(std::string_view value) {
    const std::size_t end = used_ + value.size() + 2;
    if (end > text_.size()) text_.resize(std::max(end, 2 * text_.size() + 4096));
    char* out = std::copy(value.begin(), value.end(), text_.data() + used_);
    out[0] = '\r';
    out[1] = '\n';
    used_ = end;
  }
  void number(int value) {
    char digits[std::numeric_limits<int>::digits10 + 2];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    line(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  std::string text() && {
    text_.resize(used_);
    return std::move(text_);
  }

 private:
  std::string text_;
  std::size_t used_ = 0;
};

struct ValueLines {
  LineWriter& out;
  void number(std::int16_t value) { out.number(value); }
  void flag(std::string_view yes, std::string_view no, bool value) { out.line(value ? yes : no); }
  void room(std::int16_t value) { out.number(value); }
  void location(std::int16_t value) { out.number(value); }
  void text(const Word& value) { out.line(value.view()); }
};

// Copies every saved value from one target to the other.
struct ValueCopier {
  template <class From, class To>
  void number(const From& from, To& to) { to = from; }
  template <class From, class To>
  void flag(std::string_view, std::string_view, const From& from, To& to) { to = from; }
  template <class From, class To>
  void room(const From& from, To& to) { to = from; }
  template <class From, class To>
  void location(const From& from, To& to) { to = from; }
  template <class From, class To>
  void text(const From& from, To& to) { to = from; }
};

// The shape a saved game has: the counts it holds values for.
SavedGameShape shape_of(const SavedGame& saved) {
  return {saved.identity.str(), saved.description_lines, static_cast<int>(saved.rooms.size()),
          static_cast<int>(saved.nouns.size()), static_cast<int>(saved.creatures.size())};
}

void read_body(ValueReader& in, const SavedGameShape& shape, SavedGame& saved) {
  saved.fit(shape);
  ValueFiller filler{in, {}};
  visit_saved_values(shape, filler, saved);
  if (in.problem() == SavedGameProblem::none) check_holders(in, saved, filler.location_lines);
}

}  // namespace

SavedGameShape saved_game_shape(const GameState& g, std::string_view identity,
                                std::int32_t description_lines) {
  return {std::string(identity), description_lines,
          entries_between(location::first_room, g.last_room, location::last_possible_room),
          entries_between(location::first_noun, g.last_noun, location::last_possible_noun),
          entries_between(location::first_creature, g.last_creature,
                          location::last_possible_creature)};
}

SavedGameReading read_saved_game(std::string_view bytes, const SavedGameShape& shape) {
  SavedGameReading reading;
  LineReader lines(bytes);
  reading.identity = Word(lines.next());
  // Line 1 holds the identity's first 22 characters, as saving wrote it.
  if (reading.identity != Word(shape.identity)) {
    reading.problem = SavedGameProblem::other_game;
    return reading;
  }
  if (lines.at_end()) {
    reading.problem = SavedGameProblem::incomplete;
    reading.line = 2;
    return reading;
  }
  // The description file may be larger than a 16-bit count: compared whole.
  const auto description_lines = parse_integer<std::int32_t>(lines.next());
  if (!description_lines) {
    reading.problem = SavedGameProblem::damaged;
    reading.line = 2;
    return reading;
  }
  if (*description_lines != shape.description_lines) {
    reading.problem = SavedGameProblem::description_changed;
    return reading;
  }
  reading.game.identity = reading.identity;
  reading.game.description_lines = *description_lines;
  ValueReader values(lines, shape);
  read_body(values, shape, reading.game);
  reading.problem = values.problem();
  reading.line = values.problem_line();
  return reading;
}

void SavedGame::fit(const SavedGameShape& shape) {
  rooms.resize(static_cast<std::size_t>(shape.room_count));
  nouns.resize(static_cast<std::size_t>(shape.noun_count));
  creatures.resize(static_cast<std::size_t>(shape.creature_count));
}

SavedGame saved_game_of(const GameState& g, std::string_view identity,
                        std::int32_t description_lines) {
  const SavedGameShape shape = saved_game_shape(g, identity, description_lines);
  SavedGame saved;
  saved.identity = Word(identity);
  saved.description_lines = description_lines;
  saved.fit(shape);
  ValueCopier copier;
  visit_saved_values(shape, copier, g, saved);
  return saved;
}

std::string saved_game_text(const SavedGame& saved) {
  LineWriter out;
  out.line(saved.identity.view());
  out.number(saved.description_lines);
  ValueLines lines{out};
  visit_saved_values(shape_of(saved), lines, saved);
  return std::move(out).text();
}

void apply_saved_game(GameState& g, const SavedGame& saved) {
  ValueCopier copier;
  visit_saved_values(shape_of(saved), copier, saved, g);
  g.times_restored = wrap16(saved.times_restored + 1);
}

namespace {

std::string temporary_name(const std::filesystem::path& target, int attempt) {
  std::string name(1, '.');
  name.append(target.filename().string()).append(1, '.');
  name.append(std::to_string(::getpid())).append(1, '.');
  name.append(std::to_string(attempt)).append(".tmp");
  return name;
}

// Creates a new file beside the target that no one else is using.
int create_temporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target.parent_path() / temporary_name(target, attempt);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool is_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && upper_case(text.substr(text.size() - end.size())) == upper_case(end);
}

// The process that wrote a saved game's temporary file, read from the name
// that temporary_name gave it (".NAME.$AV.<pid>.<attempt>.tmp"); nothing
// for any other name.
std::optional<pid_t> writer_of_temporary(std::string_view name) {
  constexpr std::string_view end = ".tmp";
  if (name.size() <= end.size() || name.front() != '.' || !name.ends_with(end)) return std::nullopt;
  name = name.substr(1, name.size() - 1 - end.size());
  const std::size_t attempt_at = name.rfind('.');
  if (attempt_at == std::string_view::npos || !is_digits(name.substr(attempt_at + 1))) return std::nullopt;
  name = name.substr(0, attempt_at);
  const std::size_t pid_at = name.rfind('.');
  if (pid_at == std::string_view::npos) return std::nullopt;
  const std::string_view digits = name.substr(pid_at + 1);
  const std::string_view saved_name = name.substr(0, pid_at);
  pid_t pid = 0;
  const auto [digits_end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (!is_digits(digits) || error != std::errc{} || digits_end != digits.data() + digits.size() ||
      pid <= 0 || saved_name.size() <= saved_game_extension.size() ||
      !ends_with_ignoring_case(saved_name, saved_game_extension)) {
    return std::nullopt;
  }
  return pid;
}

// This program writes a temporary file only while it saves, so one named
// after it is left from an earlier program that had the same number.
bool is_still_writing(pid_t pid) {
  if (pid == ::getpid()) return false;
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

void sync_directory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileReplacement replace_file_safely(const std::filesystem::path& target, std::string_view bytes,
                                    const std::function<bool(const std::filesystem::path&)>& accept,
                                    Flush flush) {
  std::filesystem::path temporary;
  const int fd = create_temporary(target, temporary);
  if (fd < 0) return FileReplacement::not_written;
  bool written = write_all(fd, bytes) && (flush == Flush::when_the_system_will || ::fsync(fd) == 0);
  written = ::close(fd) == 0 && written;
  const bool accepted = written && accept(temporary);
  if (!accepted || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return written && !accepted ? FileReplacement::refused : FileReplacement::not_written;
  }
  if (flush == Flush::to_disk) sync_directory(target.parent_path());
  return FileReplacement::replaced;
}

void remove_abandoned_temporaries(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> abandoned;
  for (fs::directory_iterator entry(dir.empty() ? "." : dir, error), end; !error && entry != end;
       entry.increment(error)) {
    const auto writer = writer_of_temporary(entry->path().filename().string());
    // Only files: anything else of such a name is not one of ours.
    if (writer && !is_still_writing(*writer) &&
        entry->symlink_status(error).type() == fs::file_type::regular) {
      abandoned.push_back(entry->path());
    }
  }
  for (const fs::path& path : abandoned) ::unlink(path.c_str());
}

}  // namespace quel
