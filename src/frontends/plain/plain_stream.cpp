#include "frontends/plain/plain_stream.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "base/characters.h"

namespace quel {
namespace {

constexpr int enter_key = 13;
constexpr int escape_key = 27;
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
  PlainBackend(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {
    // A reader that goes away must not kill the game: its text is dropped.
    signal(SIGPIPE, SIG_IGN);
    pending_.reserve(2 * flush_threshold);
  }
  ~PlainBackend() override { flush(); }

  void set_window(Window window) override {
    window_ = window;
    column_ = 1;
    row_ = 1;
  }

  void write(std::string_view text) override {
    if (window_ != Window::output) return;  // the status line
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
      if (*byte == escape_key) after_escape_ = true;
      if (*byte == '\n' || *byte == '\r') return enter_key;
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
    pending_.clear();
  }

 private:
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
        n = ::read(input_fd_, input_.data(), input_.size());
      } while (n < 0 && errno == EINTR);
      if (n <= 0) {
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
};

}  // namespace

std::unique_ptr<ConsoleBackend> make_plain_backend(int input_fd, int output_fd) {
  return std::make_unique<PlainBackend>(input_fd, output_fd);
}

}  // namespace quel
