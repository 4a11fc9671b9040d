/*
 * Turns the record, replay and seed options into a RecordedPlay before play begins, then feeds
 * replayed keys to the game and appends finished lines to the recording. The replay file is read
 * first, since its seed and lines decide how the recording may be opened. During play, key_read
 * gathers the keys of a line and line_finished decides whether that line is written. The recorder
 * asks the replay keyboard where the last key came from, so each key must be reported before the
 * next one is read.
 */
#include "play/recorded_play.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/file_writing.h"
#include "base/files.h"
#include "base/platform.h"
#include "base/text_utils.h"
#include "play/options.h"
#include "play/walkthrough.h"

namespace quel {
namespace {

constexpr int enter_key = 13;
constexpr int backspace_key = 8;
// Far more than the longest play; a bigger file is not taken in.
constexpr std::size_t longest_recording = 16 << 20;

// The keys typed, when they were characters and rub-outs ended by Enter:
// the line exactly as the player typed it, its case and its rub-outs kept
// (Backspace as its own character), so that typing it again shows what the
// player's screen showed.
std::optional<std::string> typed_characters(const std::vector<int>& keys) {
  // The closing Enter is required but not returned: the keys g, p, 8, o, 13 give the four
  // characters g, p, backspace, o.
  if (keys.empty() || keys.back() != enter_key) return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const int key = keys[i];
    if ((key < ' ' && key != backspace_key) || key == 127 || key > 255) return std::nullopt;
    text.push_back(static_cast<char>(key));
  }
  return text;
}

std::string shown(const std::filesystem::path& file) { return terminal_safe(file.string()); }

// Compares the files themselves, not the spelling of their paths; a file that cannot be examined
// counts as different.
bool is_same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

bool holds_something(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(file, error) && std::filesystem::file_size(file, error) > 0 && !error;
}

// A non-empty error is what tells prepare_recorded_play that a replay failed to load.
void refuse(RecordedPlay& play, int exit_code, std::string error) {
  play.exit_code = exit_code;
  play.error = std::move(error);
}

// A seed already in play is kept, so the caller must pass an empty RecordedPlay to learn the seed
// of the file itself.
void read_replay(RecordedPlay& play, const std::filesystem::path& file) {
  const auto bytes = read_file_up_to(file, longest_recording);
  if (!bytes || bytes->too_large) {
    return refuse(play, 1, "--replay: " + shown(file) + (bytes ? " is too large" : " cannot be read"));
  }
  const walkthrough::Walkthrough lines = walkthrough::parse(bytes->bytes);
  for (const walkthrough::Command& command : lines.commands) play.replay_lines.push_back(command.text);
  // A walkthrough without a seed plays with quel-test's.
  if (!play.seed) play.seed = lines.seed.value_or(1);
}

}  // namespace

ReplayKeyboard::ReplayKeyboard(ConsoleBackend& keyboard, std::vector<std::string> lines)
    : keyboard_(keyboard), lines_(std::move(lines)) {}

std::optional<int> ReplayKeyboard::read_key() {
  // Noted before the position moves on, so the Enter that ends the last replayed line still counts
  // as replayed.
  last_key_replayed_ = replaying();
  if (!replaying()) return keyboard_.read_key();
  const std::string& line = lines_[line_];
  // Through unsigned char, a byte such as 0xE9 comes out as key 233 and not as a negative number.
  if (at_ < line.size()) return static_cast<unsigned char>(line[at_++]);
  ++line_;
  at_ = 0;
  return enter_key;
}

void ReplayKeyboard::delay(int milliseconds) {
  if (!replaying()) keyboard_.delay(milliseconds);
}

PlayRecorder::PlayRecorder(int fd, std::filesystem::path file, Platform& platform)
    : fd_(fd), file_(std::move(file)), platform_(platform) {}

PlayRecorder::~PlayRecorder() {
  if (fd_ >= 0) ::close(fd_);
}

void PlayRecorder::write_line(std::string_view text) {
  if (fd_ < 0) return;
  if (write_all(fd_, std::string(text) + "\n")) return;
  platform_.report("the recording " + shown(file_) + " could not be written (" + std::strerror(errno) +
                   "); the play goes on unrecorded");
  ::close(fd_);
  // Marks the recording as given up: later lines return at once, and the destructor does not close
  // the descriptor again.
  fd_ = -1;
}

void PlayRecorder::key_read(int key) {
  keys_.push_back(key);
  // One key from the keyboard makes the whole line the player's own. With no replay set by
  // leave_out_lines_of, every key counts as own, so lines replayed from another file are recorded
  // too.
  if (!replay_of_recording_ || !replay_of_recording_->last_key_replayed()) keys_of_own_ = true;
}

void PlayRecorder::line_finished(std::string_view line) {
  if (keys_.empty()) return;  // the key chart's pause has taken the keys of the line already
  const auto typed = typed_characters(keys_);
  const bool in_recording = !keys_of_own_;
  keys_.clear();
  keys_of_own_ = false;
  if (!in_recording) write_line(walkthrough::walkthrough_line(typed ? *typed : std::string(line)));
}

RecordedPlay prepare_recorded_play(const PlayerOptions& options, Platform& platform) {
  RecordedPlay play;
  play.seed = options.seed;
  if (options.replay) {
    read_replay(play, *options.replay);
    if (!play.error.empty()) return play;
  }
  if (!options.record) return play;
  const std::filesystem::path& file = *options.record;
  play.replays_the_recording = options.replay && is_same_file(file, *options.replay);
  if (!play.replays_the_recording && holds_something(file)) {
    refuse(play, 2,
           "--record: " + shown(file) + " holds a recorded play already; to go on with it, give --replay " +
               shown(file) + " as well, or record into a new file");
    return play;
  }
  if (play.replays_the_recording && options.seed) {
    // The seed of the file's own first line (or quel-test's 1) is the seed it goes on with.
    RecordedPlay recorded;
    // play.seed already holds the option's value, so the file is read again into a fresh
    // RecordedPlay. With --seed 7 and a file that begins with seed 5, the two differ and the play
    // is refused.
    read_replay(recorded, file);
    if (recorded.seed != options.seed) {
      refuse(play, 2, "--seed: " + shown(file) + " goes on with the seed it was recorded with");
      return play;
    }
  }
  // Reached without a seed only when neither --seed nor --replay was given; the seed line written
  // below needs a value.
  if (!play.seed) play.seed = platform.clock_seed();
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    if (fd >= 0) ::close(fd);
    refuse(play, 1, "--record: " + shown(file) + " cannot be written (" + std::strerror(errno) + ")");
    return play;
  }
  play.recorder = std::make_unique<PlayRecorder>(fd, file, platform);
  // Only an empty file gets the seed line, so a continued recording keeps its first one and new
  // lines follow its old ones.
  if (info.st_size == 0) play.recorder->write_line("# seed " + std::to_string(*play.seed));
  return play;
}

}  // namespace quel
