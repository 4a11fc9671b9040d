#include "frontends/plain/plain_stream.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <string>
#include <utility>

#include "base/characters.h"
#include "base/stop_request.h"
#include "frontends/plain/keyboard_mode.h"

namespace quel {
namespace {

constexpr int enter_key = 13;
constexpr int escape_key = 27;
constexpr int backspace_key = 8;
constexpr unsigned char delete_byte = 127;
// How long the rest of a key's sequence may take to arrive after its Escape.
constexpr int escape_delay_ms = 60;
constexpr std::size_t status_columns = 80;
constexpr std::size_t room_name_columns = 49;  // from column 2, up to the score

// What terminals send after the Escape for the keys that are the game's key
// commands, and the scan code of each: the cursor block in both cursor
// modes, F1 to F10 as xterm and the VT220 send them, and the Linux
// console's F1 to F5.
struct KeySequence {
  std::string_view sequence;
  int scan_code;
};

constexpr std::array<KeySequence, 39> key_sequences = {{
    {"[A", 0x48},   {"OA", 0x48},   {"[B", 0x50},   {"OB", 0x50},   {"[C", 0x4D},   {"OC", 0x4D},
    {"[D", 0x4B},   {"OD", 0x4B},   {"[H", 0x47},   {"OH", 0x47},   {"[1~", 0x47},  {"[7~", 0x47},
    {"[F", 0x4F},   {"OF", 0x4F},   {"[4~", 0x4F},  {"[8~", 0x4F},  {"[5~", 0x49},  {"[6~", 0x51},
    {"[2~", 0x52},  {"[3~", 0x53},  {"OP", 0x3B},   {"OQ", 0x3C},   {"OR", 0x3D},   {"OS", 0x3E},
    {"[11~", 0x3B}, {"[12~", 0x3C}, {"[13~", 0x3D}, {"[14~", 0x3E}, {"[15~", 0x3F}, {"[17~", 0x40},
    {"[18~", 0x41}, {"[19~", 0x42}, {"[20~", 0x43}, {"[21~", 0x44}, {"[[A", 0x3B},  {"[[B", 0x3C},
    {"[[C", 0x3D},  {"[[D", 0x3E},  {"[[E", 0x3F},
}};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}
// Output waits for the next read of input, or until this much is held: a
// small buffer, made once, keeps the player's memory small.
constexpr std::size_t flush_threshold = 1 << 13;

// Characters below 128 that a plain transcript keeps: the printable ones,
// line ends, tabs and the Backspace of the editor's rub-out. Carriage
// returns, bells and escape bytes would turn into terminal controls
// downstream.
bool is_plain_text(unsigned char byte) {
  return byte >= 0x20 ? byte != 0x7F : (byte == '\n' || byte == '\t' || byte == '\b');
}

class PlainBackend : public ConsoleBackend {
 public:
  PlainBackend(int input_fd, int output_fd, PlainOptions options)
      : input_fd_(input_fd), output_fd_(output_fd), options_(options) {
    // A reader that goes away must not kill the game: its text is dropped.
    signal(SIGPIPE, SIG_IGN);
    pending_.reserve(2 * flush_threshold);
    if (options_.at_terminal) keyboard_mode_ = std::make_unique<KeyboardMode>(input_fd);
  }
  ~PlainBackend() override { flush(); }

  void set_window(Window window) override {
    const bool back_to_output = window == Window::output && window_ != Window::output;
    window_ = window;
    column_ = 1;
    row_ = 1;
    if (back_to_output) announce_room();
  }

  void write(std::string_view text) override {
    if (window_ != Window::output) return note_status_row(text);
    if (held_.empty()) text.remove_prefix(put_ascii(text));
    held_.append(text);
    std::size_t at = 0;
    // The editor echoes a typed UTF-8 character one byte at a time: its
    // first bytes wait here for the rest.
    while (at < held_.size() && !begins_unfinished_character(at)) at += put_character(at);
    held_.erase(0, at);
    if (pending_.size() >= flush_threshold) flush();
  }

  void go_to(int column, int row) override {
    column_ = column;
    row_ = row;
  }
  int cursor_column() const override { return column_; }
  int cursor_row() const override { return row_; }
  void clear_window() override {}
  void set_colours(int, int) override {}
  void set_cursor_shape(std::uint16_t) override {}
  void restore_cursor() override {}
  bool is_monochrome() const override { return false; }
  void delay(int) override {}
  void tone(int, int) override {}

  std::optional<int> read_key() override {
    if (const auto queued = std::exchange(queued_scan_code_, std::nullopt)) return queued;
    for (;;) {
      const auto byte = next_byte();
      if (!byte) return std::nullopt;
      if (after_escape_) {  // the scan code of an extended key, whatever it is
        after_escape_ = false;
        return *byte;
      }
      const bool line_feed_after_return = after_return_ && *byte == '\n';
      after_return_ = *byte == '\r';
      if (line_feed_after_return) continue;
      if (*byte == escape_key && options_.at_terminal) {
        if (!take_key_sequence()) continue;
        if (queued_scan_code_) return escape_key;
      }
      if (*byte == escape_key) after_escape_ = true;
      if (*byte == '\n' || *byte == '\r') return enter_key;
      if (*byte == delete_byte && options_.at_terminal) return backspace_key;
      return *byte;
    }
  }

  void flush() override {
    for (std::size_t at = 0; at < held_.size();) at += put_character(at);
    held_.clear();
    std::size_t written = 0;
    while (written < pending_.size()) {
      const ssize_t n = ::write(output_fd_, pending_.data() + written, pending_.size() - written);
      if (n > 0) {
        written += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // nobody is reading any more
      }
    }
    if (!pending_.empty()) last_byte_written_ = pending_.back();
    pending_.clear();
  }

 private:
  // After an Escape at a terminal, the rest of a key's sequence, which has
  // arrived with it: a key of the game's queues its scan code, and an
  // unknown one is dropped whole (false). An Escape alone, or with another
  // character after it, stays as it is: Escape and then H is the Up key,
  // as on the full screen.
  bool take_key_sequence() {
    const auto introducer = byte_within(escape_delay_ms);
    if (!introducer) return true;
    if (*introducer != '[' && *introducer != 'O') {
      --read_at_;
      return true;
    }
    std::string sequence(1, static_cast<char>(*introducer));
    while (sequence.size() < 8) {
      const auto next = byte_within(escape_delay_ms);
      if (!next) break;  // cut short: what came is dropped
      if (*next < 0x20 || *next > 0x7E) {  // no part of a sequence
        --read_at_;
        break;
      }
      sequence += static_cast<char>(*next);
      if (sequence != "[[" && *next >= 0x40) break;  // its final character
    }
    for (const KeySequence& key : key_sequences) {
      if (key.sequence == sequence) queued_scan_code_ = key.scan_code;
    }
    return queued_scan_code_.has_value();
  }

  // The next byte of the input if it comes within the time; nothing else.
  std::optional<unsigned char> byte_within(int milliseconds) {
    if (read_at_ == read_length_) {
      pollfd watched{input_fd_, POLLIN, 0};
      if (::poll(&watched, 1, milliseconds) <= 0) return std::nullopt;
    }
    return next_byte();
  }

  // The status line as the console draws it, kept only to see its room change.
  void note_status_row(std::string_view text) {
    if (!options_.room_lines) return;
    for (const char c : text) {
      if (c == '\n') {
        ++row_;
        column_ = 1;
        continue;
      }
      if (row_ == 1 && column_ >= 1 && static_cast<std::size_t>(column_) <= status_columns) {
        status_row_[static_cast<std::size_t>(column_ - 1)] = c;
      }
      ++column_;
    }
  }

  // One short line, once, when the status line shows another room: what a
  // player who cannot see the status line would miss.
  void announce_room() {
    if (!options_.room_lines) return;
    const std::string room(trimmed(std::string_view(status_row_).substr(1, room_name_columns)));
    if (room == announced_room_) return;
    announced_room_ = room;
    if (room.empty()) return;
    const char last = pending_.empty() ? last_byte_written_ : pending_.back();
    write((last == '\n' ? "Room: " : "\nRoom: ") + room + "\n");
  }

  // True when the bytes from held_[at] to the end are the start of a UTF-8
  // character that the next write may finish.
  bool begins_unfinished_character(std::size_t at) const {
    const auto lead = static_cast<unsigned char>(held_[at]);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (held_.size() - at >= length) return false;
    for (std::size_t i = at + 1; i < held_.size(); ++i) {
      if ((static_cast<unsigned char>(held_[i]) & 0xC0) != 0x80) return false;
    }
    return true;
  }

  // Nearly all the game's text is ASCII: the run of it at the front of text
  // goes to the output in pieces, as put_character would put it byte by
  // byte. Answers the bytes taken.
  std::size_t put_ascii(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = at;
      while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80 &&
             is_plain_text(static_cast<unsigned char>(text[end]))) {
        ++end;
      }
      const std::string_view run = text.substr(at, end - at);
      pending_.append(run);
      if (const auto last_line_end = run.rfind('\n'); last_line_end != std::string_view::npos) {
        row_ += static_cast<int>(std::count(run.begin(), run.end(), '\n'));
        column_ = 1 + static_cast<int>(run.size() - last_line_end - 1);
      } else {
        column_ += static_cast<int>(run.size());
      }
      if (end == text.size() || static_cast<unsigned char>(text[end]) >= 0x80) return end;
      at = end + 1;  // a control character, which a transcript leaves out
    }
    return at;
  }

  // Adds the character at held_[at] to the output as plain UTF-8 text, a
  // byte of the PC's code page as its character; answers the bytes taken.
  std::size_t put_character(std::size_t at) {
    const auto byte = static_cast<unsigned char>(held_[at]);
    char32_t character = 0;
    if (const std::size_t length = utf8_length(held_, at, character)) {
      pending_.append(held_, at, length);
      ++column_;
      return length;
    }
    if (byte >= 0x80) {
      append_utf8(pending_, pc_character(byte));
    } else if (is_plain_text(byte)) {
      pending_.push_back(static_cast<char>(byte));
    } else {
      return 1;
    }
    column_ = byte == '\n' ? 1 : column_ + 1;
    if (byte == '\n') ++row_;
    return 1;
  }

  std::optional<unsigned char> next_byte() {
    if (input_ended_) return std::nullopt;
    if (read_at_ == read_length_) {
      flush();  // the player sees everything before the game waits
      ssize_t n;
      do {
        // The game asked to stop (the terminal has gone) reads no more.
        n = stop_request() ? 0 : ::read(input_fd_, input_.data(), input_.size());
      } while (n < 0 && errno == EINTR);
      if (n <= 0) {
        // A terminal ends its input only when it has gone: it hung up.
        if (options_.at_terminal) note_terminal_gone();
        input_ended_ = true;
        return std::nullopt;
      }
      read_at_ = 0;
      read_length_ = static_cast<std::size_t>(n);
    }
    return static_cast<unsigned char>(input_[read_at_++]);
  }

  int input_fd_;
  int output_fd_;
  PlainOptions options_;
  std::unique_ptr<KeyboardMode> keyboard_mode_;
  Window window_ = Window::output;
  int column_ = 1;
  int row_ = 1;
  std::string held_;
  std::string pending_;
  std::array<char, 4096> input_{};
  std::size_t read_at_ = 0;
  std::size_t read_length_ = 0;
  bool input_ended_ = false;
  bool after_escape_ = false;
  bool after_return_ = false;
  std::optional<int> queued_scan_code_;
  std::string status_row_ = std::string(status_columns, ' ');
  std::string announced_room_;
  char last_byte_written_ = '\n';
};

}  // namespace

std::unique_ptr<ConsoleBackend> make_plain_backend(int input_fd, int output_fd, PlainOptions options) {
  return std::make_unique<PlainBackend>(input_fd, output_fd, options);
}

}  // namespace quel
