#pragma once

// Recorded play: every line the player types written to a file the moment
// it is typed (--record), and such a file typed back before the keyboard
// takes over (--replay). The file is a walkthrough (play/walkthrough.h)
// that begins with the seed the game was played with, so that quel-test and
// the player replay it to the same transcript.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/typed_lines.h"

namespace quel {

class Platform;
struct PlayerOptions;

// The lines of a walkthrough typed before the keys of the keyboard, as
// quel-test types them: the bytes of each line, then Enter. The waits of
// the game (the title's pause) do not hold up keys that are there already.
class ReplayKeyboard : public ConsoleBackend {
 public:
  ReplayKeyboard(ConsoleBackend& keyboard, std::vector<std::string> lines);

  void set_window(Window window) override { keyboard_.set_window(window); }
  void write(std::string_view text) override { keyboard_.write(text); }
  void go_to(int column, int row) override { keyboard_.go_to(column, row); }
  int cursor_column() const override { return keyboard_.cursor_column(); }
  int cursor_row() const override { return keyboard_.cursor_row(); }
  void clear_window() override { keyboard_.clear_window(); }
  void set_colours(int foreground, int background) override { keyboard_.set_colours(foreground, background); }
  void set_cursor_shape(std::uint16_t shape) override { keyboard_.set_cursor_shape(shape); }
  void restore_cursor() override { keyboard_.restore_cursor(); }
  bool is_monochrome() const override { return keyboard_.is_monochrome(); }
  void tone(int hertz, int milliseconds) override { keyboard_.tone(hertz, milliseconds); }
  void flush() override { keyboard_.flush(); }
  std::optional<int> read_key() override;
  void delay(int milliseconds) override;

  // Whether the key read last came from the walkthrough.
  bool last_key_replayed() const { return last_key_replayed_; }

 private:
  bool replaying() const { return line_ < lines_.size(); }

  ConsoleBackend& keyboard_;
  std::vector<std::string> lines_;
  std::size_t line_ = 0;
  std::size_t at_ = 0;  // in the line; its size stands for the Enter after it
  bool last_key_replayed_ = false;
};

// Writes each line the player types to the recording: the characters as
// typed, rub-outs included, or, for a line made with the key commands or
// the editor's keys, the line as the game took it. Each line is in the file
// as soon as it is typed.
class PlayRecorder : public TypedLines {
 public:
  PlayRecorder(int fd, std::filesystem::path file, Platform& platform);
  ~PlayRecorder() override;
  PlayRecorder(const PlayRecorder&) = delete;
  PlayRecorder& operator=(const PlayRecorder&) = delete;

  // The lines typed wholly by this replay are in the recording already: it
  // goes on where the replay ends.
  void leave_out_lines_of(const ReplayKeyboard& replay) { replay_of_recording_ = &replay; }
  void write_line(std::string_view text);

  void key_read(int key) override;
  void line_finished(std::string_view line) override;

 private:
  int fd_;
  std::filesystem::path file_;
  Platform& platform_;
  const ReplayKeyboard* replay_of_recording_ = nullptr;
  std::vector<int> keys_;
  bool keys_of_own_ = false;
};

// What --record, --replay and --seed ask, worked out before the game shows
// anything: the lines to replay, the seed to play with (when one is set:
// given, recorded in the replayed file, 1 for a walkthrough without one as
// quel-test plays it, or drawn for a new recording), and the recorder.
struct RecordedPlay {
  std::vector<std::string> replay_lines;
  bool replays_the_recording = false;  // --record and --replay name the same file
  std::optional<std::uint32_t> seed;
  std::unique_ptr<PlayRecorder> recorder;
  // What stops the program before the game, with its exit code.
  std::string error;
  int exit_code = 0;
};

RecordedPlay prepare_recorded_play(const PlayerOptions& options, Platform& platform);

}  // namespace quel
