/*
 * Plays a prepared list of typed lines against the game in this process and reports how the run
 * went. play() puts a scripted keyboard in front of the plain screen, whose output goes to a file
 * in memory. When the game asks for a key and the current line is used up, the keyboard reads back
 * what was written since the last Enter, checks it against the expected texts, and then either
 * starts the next line or signals the end of input. Keyboard and transcript share the one screen,
 * which has to be flushed before its output is read back.
 */
#include "test/play.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "console/backend.h"
#include "frontends/plain/plain_stream.h"
#include "frontends/system/printer_spool.h"
#include "frontends/system/system_platform.h"
#include "game/game.h"
#include "play/main_loop.h"
#include "play/startup.h"
#include "progress/score.h"

namespace quel::walkthrough {
namespace {

constexpr int enter_key = 13;

// What the plain front end writes, gathered from an in-memory file.
class Transcript {
 public:
  Transcript() : fd_(::memfd_create("quel-test transcript", MFD_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("cannot make a file in memory for the transcript");
  }
  ~Transcript() { ::close(fd_); }
  // The object owns the descriptor, so a copy would close the same one a second time.
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  int fd() const { return fd_; }
  // Everything written so far, once the front end has written out what it holds.
  const std::string& text(ConsoleBackend& screen) {
    screen.flush();
    std::array<char, 65536> buffer;
    for (;;) {
      // Reading at an explicit offset leaves the file position alone, so the front end goes on
      // writing at its own place. Only new bytes are fetched: with 500 gathered and 620 in the
      // file, this reads 120 from offset 500, and the next read returns 0 and ends the loop.
      const ssize_t n = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(text_.size()));
      if (n <= 0) break;
      text_.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return text_;
  }

 private:
  int fd_;
  std::string text_;
};

// The plain front end, with the walkthrough's lines as its keyboard. Each
// line's reply is looked over as soon as the game asks for the next key.
class WalkthroughKeyboard : public ConsoleBackend {
 public:
  // Only references are kept, so screen, transcript and walkthrough must outlive the keyboard.
  WalkthroughKeyboard(ConsoleBackend& screen, Transcript& transcript, const Walkthrough& walkthrough)
      : screen_(screen), transcript_(transcript), walkthrough_(walkthrough) {}

  void set_window(Window window) override { screen_.set_window(window); }
  void write(std::string_view text) override { screen_.write(text); }
  void go_to(int column, int row) override { screen_.go_to(column, row); }
  int cursor_column() const override { return screen_.cursor_column(); }
  int cursor_row() const override { return screen_.cursor_row(); }
  void clear_window() override { screen_.clear_window(); }
  void set_colours(int foreground, int background) override { screen_.set_colours(foreground, background); }
  void set_cursor_shape(std::uint16_t shape) override { screen_.set_cursor_shape(shape); }
  void restore_cursor() override { screen_.restore_cursor(); }
  bool is_monochrome() const override { return screen_.is_monochrome(); }
  void delay(int milliseconds) override { screen_.delay(milliseconds); }
  void tone(int hertz, int milliseconds) override { screen_.tone(hertz, milliseconds); }
  void flush() override { screen_.flush(); }

  // Before the first line keys_ is empty, so the first request for a key checks the opening text.
  // After a miss, or once the lines have run out, stopped_ makes each later call return nullopt
  // too.
  std::optional<int> read_key() override {
    if (stopped_) return std::nullopt;
    if (at_ < keys_.size()) return next_key();
    if (!reply_as_expected()) {
      stopped_ = true;
      return std::nullopt;
    }
    if (next_command_ == walkthrough_.commands.size()) {
      stopped_ = ran_out_ = true;
      return std::nullopt;
    }
    // The added Enter gives even an empty command one key to return. From here on next_command_ is
    // one past the line being typed, which is why the check looks at next_command_ - 1.
    keys_ = walkthrough_.commands[next_command_++].text + static_cast<char>(enter_key);
    at_ = 0;
    return next_key();
  }

  // The reply to the last line typed, when the game ended after it.
  void finish() {
    if (!stopped_) reply_as_expected();
  }

  const std::optional<Miss>& miss() const { return miss_; }
  bool ran_out() const { return ran_out_; }
  std::size_t lines_typed() const { return next_command_; }

 private:
  int next_key() {
    const auto key = static_cast<unsigned char>(keys_[at_++]);
    // The mark is set as Enter is handed out, so what the game wrote in response to the earlier
    // keys of the line is not part of the reply.
    if (at_ == keys_.size()) reply_begins_ = transcript_.text(screen_).size();
    return key;
  }

  // The expectations of the line typed last (or of the opening text) hold.
  bool reply_as_expected() {
    // A repeated call for the same line answers from the stored miss instead of searching again.
    if (checked_ == next_command_) return !miss_;
    checked_ = next_command_;
    const std::string& text = transcript_.text(screen_);
    const std::string reply = text.substr(next_command_ == 0 ? 0 : reply_begins_);
    // Reply and expected text both go through collapse_blanks before the search, while the Miss
    // keeps the reply as it was written.
    const std::string plain_reply = collapse_blanks(reply);
    const Command* command = next_command_ == 0 ? nullptr : &walkthrough_.commands[next_command_ - 1];
    for (const Expectation& expected : command ? command->expected : walkthrough_.opening) {
      if (plain_reply.find(collapse_blanks(expected.text)) == std::string::npos) {
        miss_ = Miss{expected, command ? command->text : "", command ? command->line_number : 0, reply};
        return false;
      }
    }
    return true;
  }

  ConsoleBackend& screen_;
  Transcript& transcript_;
  const Walkthrough& walkthrough_;
  std::string keys_;  // of the line being typed, Enter last
  std::size_t at_ = 0;
  std::size_t next_command_ = 0;
  // Starts at a value no line count reaches, since 0 would make the opening text look already
  // checked.
  std::size_t checked_ = static_cast<std::size_t>(-1);
  std::size_t reply_begins_ = 0;
  std::optional<Miss> miss_;
  bool stopped_ = false;
  bool ran_out_ = false;
};

// The order decides when several flags are set: a won game counts as won even if the player is
// also dead. With no flag set the result is quit.
Ending ending_of(const GameState& g) {
  if (g.game_won) return Ending::won;
  if (g.player_dead) return Ending::dead;
  if (g.game_ended) return Ending::ended;
  return Ending::quit;
}

int rooms_seen(const GameState& g) {
  int seen = 0;
  for (int r = location::first_room; r <= g.last_room; ++r) seen += g.room(r).visited ? 1 : 0;
  return seen;
}

}  // namespace

Play play(const std::string& game_name, const Walkthrough& walkthrough, std::uint32_t seed) {
  // Declared first and so destroyed last: the descriptor stays open until the screen writing to it
  // is gone.
  Transcript transcript;
  const auto screen = make_plain_backend(-1, transcript.fd());
  WalkthroughKeyboard keyboard(*screen, transcript, walkthrough);
  const auto printer = make_spool_printer();
  SystemPlatform platform;
  Game game(keyboard, *printer, platform);
  // Seeding comes before start_up, so that numbers drawn there also follow from the seed.
  game.random_engine.seed(seed);

  Play result;
  const auto start = std::chrono::steady_clock::now();
  bool started = false;
  try {
    started = start_up(game, std::vector<std::string>{game_name});
    if (started) main_loop(game);
  } catch (const InputEnded&) {
    // The lines ran out during the title or the instructions.
    if (game.descriptions.is_open()) end_game(game);
    started = true;
  }
  // Has to come before miss() is read, because a game that ended by itself asked for no further
  // key and its last reply is still unchecked.
  keyboard.finish();
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.transcript = transcript.text(*screen);
  if (!started) result.failed_to_start = result.transcript;
  const GameState& g = game.state;
  result.miss = keyboard.miss();
  result.walkthrough_ran_out = keyboard.ran_out();
  result.lines_played = static_cast<int>(keyboard.lines_typed());
  // After three typed lines this reads commands[2]. With none typed there is no such entry, hence
  // the 0.
  result.last_line_played = result.lines_played ? walkthrough.commands[keyboard.lines_typed() - 1].line_number : 0;
  result.ending = ending_of(g);
  result.turns = g.turn_count;
  result.score = compute_score(g);
  result.rooms_seen = rooms_seen(g);
  return result;
}

std::string_view ending_name(Ending ending) {
  switch (ending) {
    case Ending::won: return "won";
    case Ending::dead: return "dead";
    case Ending::quit: return "quit";
    case Ending::ended: return "ended";
  }
  return "quit";
}

// Searches through ending_name, so the spellings are kept in one place. The match is exact, and an
// unknown name gives nullopt.
std::optional<Ending> ending_of_name(std::string_view name) {
  for (Ending e : {Ending::won, Ending::dead, Ending::quit, Ending::ended}) {
    if (ending_name(e) == name) return e;
  }
  return std::nullopt;
}

}  // namespace quel::walkthrough
