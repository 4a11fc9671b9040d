/*
 * Turns a game in progress into text with one value per line, reads such text back, and puts the
 * file on disk. Saving goes from GameState through saved_game_of and saved_game_text to
 * replace_file_safely. Restoring goes through read_saved_game, which checks the text against the
 * shape of the loaded game without touching its state, and then apply_saved_game. The lines carry
 * no field names, so reader and writer must keep the same order of values. Temporary files carry
 * their writer's process number, by which remove_abandoned_temporaries tells leftovers from saves
 * under way.
 */
#include "game/saved_game_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <optional>

#include "game/database.h"
#include "parser/text_utils.h"

namespace quel {
namespace {

// The records a table of the game really holds, however the counts read.
int entries_between(int first, int last, int table_last) {
  // With first 200 and table_last 299, a last of 204 gives 5 records, 350 is cut to 299 and gives
  // 100, and 0 gives none instead of a negative count.
  return std::max(0, std::min(last, table_last) - first + 1);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal integer with an optional leading "-", blanks allowed around it.
template <class Integer>
std::optional<Integer> parse_integer(std::string_view line) {
  // The view taken next points into this string, which must therefore stay a named local.
  const std::string trimmed = trim_upper_text(line);
  const std::string_view text = trimmed;
  const std::size_t digits_from = !text.empty() && text.front() == '-' ? 1 : 0;
  // The size test rejects an empty line and a lone "-"; a leading "+" fails the digit test.
  if (text.size() == digits_from || !std::all_of(text.begin() + digits_from, text.end(), is_digit)) {
    return std::nullopt;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone can still be too many for a long long, which from_chars reports as an error.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // 40000 is read without trouble but does not fit 16 bits, so it is refused rather than cut down.
  if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) {
    return std::nullopt;
  }
  return static_cast<Integer>(value);
}

// The lines of the file one after another, each without its line end.
class LineReader {
 public:
  // Only views are kept and handed out, so the bytes must outlive the reader and the lines taken
  // from it.
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}
  bool at_end() const { return rest_.empty(); }
  // The number of the line last returned, counted from 1; 0 before the first call of next.
  int line_number() const { return line_number_; }
  // A last line without "\n" is returned whole, and a final "\n" is followed by no extra empty
  // line: "a\r\nb\n" gives "a", then "b", then at_end.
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
  // Both references must outlive this reader. The line count is that of the shared LineReader, so
  // problem lines are numbered from the start of the file.
  ValueReader(LineReader& lines, const SavedGameShape& shape) : lines_(lines), shape_(shape) {}

  SavedGameProblem problem() const { return problem_; }
  int problem_line() const { return problem_line_; }
  int last_line() const { return lines_.line_number(); }

  Word text() {
    if (problem_ != SavedGameProblem::none) return {};
    if (lines_.at_end()) {
      // The missing line is the one after the last line read, hence the 1 added.
      fail(SavedGameProblem::incomplete, lines_.line_number() + 1);
      return {};
    }
    return Word(lines_.next());
  }

  std::int16_t number() {
    const Word line = text();
    // An earlier problem or the end of the file is already recorded; the empty text must not be
    // parsed as a number.
    if (problem_ != SavedGameProblem::none) return 0;
    const auto value = parse_integer<std::int16_t>(line.view());
    if (!value) fail(SavedGameProblem::damaged, lines_.line_number());
    return value.value_or(0);
  }

  // A two-word flag is true only when the line is exactly its first word.
  bool flag(std::string_view true_word) { return text() == true_word; }

  // Accepts a number only if it names a place that exists in the loaded game. Whether things hold
  // each other in a ring can be told only when all of them are read, in check_holders.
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

  // Only the first problem counts, since later ones may merely follow from it. check_holders also
  // relies on this when it reports several objects in a row.
  void fail(SavedGameProblem problem, int line) {
    if (problem_ != SavedGameProblem::none) return;
    problem_ = problem;
    problem_line_ = line;
  }

 private:
  // Rooms are numbered from 2: with a room_count of 5 the valid numbers are 2 to 6.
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

// The count comes from the loaded game and not from the file, so a short or damaged file cannot
// change the size of the table. After a problem the loop runs on and fills in false and 0.
void read_rooms(ValueReader& in, int count, SavedGame& saved) {
  saved.rooms.resize(static_cast<std::size_t>(count));
  for (SavedRoom& room : saved.rooms) {
    room.visited = in.flag("has");
    room.contents_count = in.number();
    for (auto& exit : room.exits) exit = in.number();
  }
}

// Returns the line of each noun's location.
std::vector<int> read_nouns(ValueReader& in, int count, SavedGame& saved) {
  std::vector<int> location_lines;
  saved.nouns.resize(static_cast<std::size_t>(count));
  for (SavedNoun& noun : saved.nouns) {
    noun.is_open = in.flag("open");
    noun.is_on = in.flag("on");
    noun.is_locked = in.flag("locked");
    noun.can_shoot = in.flag("can_shoot");
    noun.shots = in.number();
    noun.location = in.location();
    // Taken at once, because the next value read moves last_line on; check_holders needs this line
    // to report a ring.
    location_lines.push_back(in.last_line());
    noun.contents_count = in.number();
    noun.position = in.text();
  }
  return location_lines;
}

// Returns the line of each creature's location, in the order of the creatures. The location comes
// first in a creature's record, whereas a noun's follows its flags and shots.
std::vector<int> read_creatures(ValueReader& in, int count, SavedGame& saved) {
  std::vector<int> location_lines;
  saved.creatures.resize(static_cast<std::size_t>(count));
  for (SavedCreature& creature : saved.creatures) {
    creature.location = in.location();
    location_lines.push_back(in.last_line());
    creature.contents_count = in.number();
    creature.provocations = in.number();
    creature.hostile_turns = in.number();
    creature.follows_player = in.flag("TRUE");
  }
  return location_lines;
}

// The holder of a noun or creature when that holder is itself a noun or a
// creature of the saved game; 0 otherwise.
int holding_object(const SavedGame& saved, int object) {
  // For a number below the first noun or creature this wraps to a huge index, so the comparison
  // with the first number comes before the index is used.
  const auto noun_index = static_cast<std::size_t>(object - location::first_noun);
  const auto creature_index = static_cast<std::size_t>(object - location::first_creature);
  int holder = 0;
  if (object >= location::first_noun && noun_index < saved.nouns.size()) {
    holder = saved.nouns[noun_index].location;
  } else if (object >= location::first_creature && creature_index < saved.creatures.size()) {
    holder = saved.creatures[creature_index].location;
  }
  // Numbers below the first noun are not objects and end the chain. Worn things are with the
  // player, so that value ends it too, whatever its number.
  return holder >= location::first_noun && holder != location::worn ? holder : 0;
}

// Things held inside each other in a ring would send every "where is it"
// question round and round; the game itself can never build such a ring.
bool held_in_a_ring(const SavedGame& saved, int object) {
  // A chain without a ring meets each object at most once, so more steps than there are objects
  // prove a ring. If 200 lies in 201 and 201 in 200, with no other objects, the limit is 2 and the
  // fourth check, at step 3, returns true.
  const std::size_t limit = saved.nouns.size() + saved.creatures.size();
  for (std::size_t steps = 0; object != 0; ++steps) {
    if (steps > limit) return true;
    object = holding_object(saved, object);
  }
  return false;
}

// The line tables run parallel to the nouns and creatures. An object that merely leads into a ring
// is reported as well, and since the first failure is kept, the line given is that of the first
// such noun, or else creature.
void check_holders(ValueReader& in, const SavedGame& saved, const std::vector<int>& noun_lines,
                   const std::vector<int>& creature_lines) {
  for (std::size_t i = 0; i < saved.nouns.size(); ++i) {
    if (held_in_a_ring(saved, location::first_noun + static_cast<int>(i))) {
      in.fail(SavedGameProblem::damaged, noun_lines[i]);
    }
  }
  for (std::size_t i = 0; i < saved.creatures.size(); ++i) {
    if (held_in_a_ring(saved, location::first_creature + static_cast<int>(i))) {
      in.fail(SavedGameProblem::damaged, creature_lines[i]);
    }
  }
}

void read_body(ValueReader& in, const SavedGameShape& shape, SavedGame& saved) {
  saved.turn_count = in.number();
  saved.times_saved = in.number();
  saved.times_restored = in.number();
  saved.bonus_points = in.number();
  saved.treasure_room = in.number();
  saved.max_score = in.number();
  saved.life_number = in.number();
  saved.carried_count = in.number();
  saved.worn_count = in.number();
  saved.verbose = in.flag("verbose");
  saved.current_room = in.room();
  for (bool& flag : saved.flags) flag = in.flag("TRUE");
  for (auto& counter : saved.counters) counter = in.number();
  for (auto& variable : saved.variables) variable = in.number();
  read_rooms(in, shape.room_count, saved);
  const auto noun_lines = read_nouns(in, shape.noun_count, saved);
  const auto creature_lines = read_creatures(in, shape.creature_count, saved);
  // After a problem the remaining locations are only filled-in zeros, and the chains would mean
  // nothing.
  if (in.problem() == SavedGameProblem::none) check_holders(in, saved, noun_lines, creature_lines);
}

// Lines end in "\r\n"; LineReader takes off both characters when reading.
void add_line(std::string& text, std::string_view line) {
  text.append(line);
  text.append("\r\n");
}

void add_number(std::string& text, int value) { add_line(text, number_text(value)); }

// Reading compares with the yes word alone, so that word must be the one ValueReader::flag is
// given for the same value. The no word only has to differ from it.
void add_flag(std::string& text, bool value, std::string_view yes, std::string_view no) {
  add_line(text, value ? yes : no);
}

}  // namespace

// The counts describe the game now loaded. Saving uses them to walk its tables, reading to decide
// how many records to expect.
SavedGameShape saved_game_shape(const GameState& g, std::string_view identity,
                                std::int32_t description_lines) {
  return {std::string(identity), description_lines,
          entries_between(location::first_room, g.last_room, location::last_possible_room),
          entries_between(location::first_noun, g.last_noun, location::last_possible_noun),
          entries_between(location::first_creature, g.last_creature,
                          location::last_possible_creature)};
}

// The checks go from the identity through the description size to the values, and the first that
// fails decides the problem. The game in the result is fit for use only when the problem is none,
// because a failed reading leaves it partly filled with zeros.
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
  // A readable count that differs is no damage to the file, so it has a problem of its own and no
  // line number.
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

// Copies the parts of the state that a save keeps. Index i of each list stands for the object
// numbered first + i, which apply_saved_game uses to find the object again.
SavedGame saved_game_of(const GameState& g, std::string_view identity,
                        std::int32_t description_lines) {
  const SavedGameShape shape = saved_game_shape(g, identity, description_lines);
  SavedGame saved;
  saved.identity = Word(identity);
  saved.description_lines = description_lines;
  saved.turn_count = g.turn_count;
  saved.times_saved = g.times_saved;
  saved.times_restored = g.times_restored;
  saved.bonus_points = g.bonus_points;
  saved.treasure_room = g.treasure_room;
  saved.max_score = g.max_score;
  saved.life_number = g.life_number;
  saved.carried_count = g.carried_count;
  saved.worn_count = g.worn_count;
  saved.verbose = g.verbose;
  saved.current_room = g.current_room;
  saved.flags = g.flags;
  saved.counters = g.counters;
  saved.variables = g.variables;
  for (int n = 0; n < shape.room_count; ++n) {
    const Room& room = g.room(location::first_room + n);
    // The values are matched to the members of SavedRoom by position, so their order must follow
    // its declaration; the same holds for nouns and creatures below.
    saved.rooms.push_back({room.visited, room.contents_count, room.exits});
  }
  for (int n = 0; n < shape.noun_count; ++n) {
    const Noun& noun = g.noun(location::first_noun + n);
    saved.nouns.push_back({noun.is_open, noun.is_on, noun.is_locked, noun.can_shoot, noun.shots,
                           noun.location, noun.contents_count, noun.position});
  }
  for (int n = 0; n < shape.creature_count; ++n) {
    const Creature& creature = g.creature(location::first_creature + n);
    saved.creatures.push_back({creature.location, creature.contents_count, creature.provocations,
                               creature.hostile_turns, creature.follows_player});
  }
  return saved;
}

// Writes the lines in the order read_body takes them. A value added, dropped or moved here needs
// the same change there, or every later line is read as something else.
std::string saved_game_text(const SavedGame& saved) {
  std::string text;
  add_line(text, saved.identity.view());
  add_line(text, std::to_string(saved.description_lines));
  for (int value : {saved.turn_count, saved.times_saved, saved.times_restored, saved.bonus_points,
                    saved.treasure_room, saved.max_score, saved.life_number, saved.carried_count,
                    saved.worn_count}) {
    add_number(text, value);
  }
  add_flag(text, saved.verbose, "verbose", "brief");
  add_number(text, saved.current_room);
  for (bool flag : saved.flags) add_flag(text, flag, "TRUE", "FALSE");
  for (int counter : saved.counters) add_number(text, counter);
  for (int variable : saved.variables) add_number(text, variable);
  for (const SavedRoom& room : saved.rooms) {
    add_flag(text, room.visited, "has", "has not");
    add_number(text, room.contents_count);
    for (int exit : room.exits) add_number(text, exit);
  }
  for (const SavedNoun& noun : saved.nouns) {
    add_flag(text, noun.is_open, "open", "closed");
    add_flag(text, noun.is_on, "on", "off");
    add_flag(text, noun.is_locked, "locked", "unlocked");
    add_flag(text, noun.can_shoot, "can_shoot", "cant_shoot");
    add_number(text, noun.shots);
    add_number(text, noun.location);
    add_number(text, noun.contents_count);
    add_line(text, noun.position.view());
  }
  for (const SavedCreature& creature : saved.creatures) {
    add_number(text, creature.location);
    add_number(text, creature.contents_count);
    add_number(text, creature.provocations);
    add_number(text, creature.hostile_turns);
    add_flag(text, creature.follows_player, "TRUE", "FALSE");
  }
  return text;
}

// Expects a reading whose problem is none, made with the shape of this same game: the lists are
// then no longer than the tables they are copied into. Names, descriptions and everything else not
// assigned here stay as they are, so the world must already be loaded.
void apply_saved_game(GameState& g, const SavedGame& saved) {
  g.turn_count = saved.turn_count;
  g.times_saved = saved.times_saved;
  // The file holds the count from before this restore, so the restore is added here. At 32767 the
  // sum no longer fits the 16-bit field, hence wrap16.
  g.times_restored = wrap16(saved.times_restored + 1);
  g.bonus_points = saved.bonus_points;
  g.treasure_room = saved.treasure_room;
  g.max_score = saved.max_score;
  g.life_number = saved.life_number;
  g.carried_count = saved.carried_count;
  g.worn_count = saved.worn_count;
  g.verbose = saved.verbose;
  g.current_room = saved.current_room;
  g.flags = saved.flags;
  g.counters = saved.counters;
  g.variables = saved.variables;
  for (std::size_t i = 0; i < saved.rooms.size(); ++i) {
    Room& room = g.room(location::first_room + static_cast<int>(i));
    room.visited = saved.rooms[i].visited;
    room.contents_count = saved.rooms[i].contents_count;
    room.exits = saved.rooms[i].exits;
  }
  for (std::size_t i = 0; i < saved.nouns.size(); ++i) {
    Noun& noun = g.noun(location::first_noun + static_cast<int>(i));
    const SavedNoun& from = saved.nouns[i];
    noun.is_open = from.is_open;
    noun.is_on = from.is_on;
    noun.is_locked = from.is_locked;
    noun.can_shoot = from.can_shoot;
    noun.shots = from.shots;
    noun.location = from.location;
    noun.contents_count = from.contents_count;
    noun.position = from.position;
  }
  for (std::size_t i = 0; i < saved.creatures.size(); ++i) {
    Creature& creature = g.creature(location::first_creature + static_cast<int>(i));
    const SavedCreature& from = saved.creatures[i];
    creature.location = from.location;
    creature.contents_count = from.contents_count;
    creature.provocations = from.provocations;
    creature.hostile_turns = from.hostile_turns;
    creature.follows_player = from.follows_player;
  }
}

namespace {

// A write may take only part of the bytes, so the rest is offered again until none is left. On
// false, some bytes may already be in the file.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A signal arrived before anything was written; the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    // Zero counts as failure too, otherwise the loop could go round without progress.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// For the target CAVE.$AV, process 123 and attempt 0 this gives ".CAVE.$AV.123.0.tmp".
// writer_of_temporary takes the name apart again, so the two must change together.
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
    // The same directory keeps both names on one file system, which rename needs in order to
    // replace the target in one step.
    temporary = target.parent_path() / temporary_name(target, attempt);
    // O_EXCL makes the call fail if the name exists, so a file already there is never opened or
    // emptied.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another attempt; any other error would meet the next name
    // as well and is returned at once as -1.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The empty text is refused explicitly, because all_of is true for it.
bool is_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
  // The length is compared first, since the subtraction would wrap for a text shorter than the
  // ending.
  return text.size() >= end.size() && upper_case(text.substr(text.size() - end.size())) == upper_case(end);
}

// The process that wrote a saved game's temporary file, read from the name
// that temporary_name gave it (".NAME.$AV.<pid>.<attempt>.tmp"); nothing
// for any other name.
std::optional<pid_t> writer_of_temporary(std::string_view name) {
  constexpr std::string_view end = ".tmp";
  // The name must be longer than ".tmp" itself, which also makes sure there is a first character
  // to look at.
  if (name.size() <= end.size() || name.front() != '.' || !name.ends_with(end)) return std::nullopt;
  // Takes off the leading dot and ".tmp": ".CAVE.$AV.123.0.tmp" becomes "CAVE.$AV.123.0".
  // Searching from the right then splits off attempt 0 and process 123 and leaves "CAVE.$AV",
  // whose own dots do no harm.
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
  // from_chars would accept a minus sign, which is_digits refuses. Zero must not pass either,
  // because kill takes 0 and negative numbers for groups of processes.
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
  // Signal 0 sends nothing and only asks whether the process exists. EPERM means that it does but
  // belongs to someone else, so it counts as still writing.
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Asks the system to put the directory entry itself on disk, so that a rename lasts through a
// crash. Failure is ignored, as the new file is already in place by then.
void sync_directory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Writes the bytes to a temporary file, lets accept examine that finished file by its path, and
// only then renames it over the target. Until the rename succeeds, the target keeps its old
// contents; on failure the temporary file is removed.
FileReplacement replace_file_safely(const std::filesystem::path& target, std::string_view bytes,
                                    const std::function<bool(const std::filesystem::path&)>& accept) {
  std::filesystem::path temporary;
  const int fd = create_temporary(target, temporary);
  if (fd < 0) return FileReplacement::not_written;
  // The contents must reach the disk before the rename, or a crash could leave the new name on a
  // file with missing data.
  bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed write; its own error also counts as not
  // written.
  written = ::close(fd) == 0 && written;
  const bool accepted = written && accept(temporary);
  if (!accepted || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    // refused means that the file was written in full and accept said no. A failed rename comes
    // after acceptance and is not_written.
    return written && !accepted ? FileReplacement::refused : FileReplacement::not_written;
  }
  sync_directory(target.parent_path());
  return FileReplacement::replaced;
}

void remove_abandoned_temporaries(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  // The calls that take this error code report through it instead of throwing, and an error while
  // opening or advancing simply ends the search.
  std::error_code error;
  // The paths are gathered first and removed after the loop, so that the directory does not change
  // while it is being read.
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
  // A file that cannot be removed is left where it is, without a report.
  for (const fs::path& path : abandoned) ::unlink(path.c_str());
}

}  // namespace quel
