#include "console/line_editor.h"

#include <array>
#include <optional>
#include <string>

#include "base/text_utils.h"
#include "console/console.h"

namespace quel {
namespace {

constexpr int escape_key = 27;
constexpr int backspace_key = 8;
constexpr int enter_key = 13;

constexpr int control(char letter) { return letter - 'A' + 1; }

constexpr int left_scan_code = 0x4B;
constexpr int right_scan_code = 0x4D;
constexpr int delete_scan_code = 0x53;

struct KeyCommand {
  int scan_code;
  std::string_view text;  // one with a blank leaves the line open for the noun
};

constexpr std::array<KeyCommand, 20> key_commands = {{
    {0x3B, "GET "},      {0x3C, "DROP "},      {0x3D, "EXAMINE "},  {0x3E, "READ "},
    {0x3F, "OPEN "},     {0x40, "CLOSE "},     {0x41, "INVENTORY"}, {0x42, "LOOK"},
    {0x43, "SCORE"},     {0x44, "HELP"},       {0x47, "NORTHWEST"}, {0x48, "NORTH"},
    {0x49, "NORTHEAST"}, {0x4B, "WEST"},       {0x4D, "EAST"},      {0x4F, "SOUTHWEST"},
    {0x50, "SOUTH"},     {0x51, "SOUTHEAST"},  {0x52, "ENTER"},     {0x53, "EXIT"},
}};

constexpr std::array<std::string_view, 16> key_chart = {
    "    ┌─────────┬─────────┐     ┌─────────┬─────────┬─────────┬─────────┐",
    "    │    F1   │   F2    │     │  Home   │    ^    │  Pg Up  │    -    │",
    "    │   GET   │  DROP   │     │NORTHWEST│  NORTH  │NORTHEAST│   UP    │",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┤",
    "    │    F3   │   F4    │     │   <--   │         │   -->   │    +    │",
    "    │ EXAMINE │  READ   │     │   WEST  │         │   EAST  │  DOWN   │",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┘",
    "    │   F5    │   F6    │     │   End   │    v    │  Pg Dn  │",
    "    │  OPEN   │  CLOSE  │     │SOUTHWEST│  SOUTH  │SOUTHEAST│",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┘",
    "    │   F7    │   F8    │     │   Ins   │   Del   │",
    "    │INVENTORY│  LOOK   │     │  ENTER  │  EXIT   │",
    "    ├─────────┼─────────┤     └─────────┴─────────┘",
    "    │   F9    │   F10   │",
    "    │  SCORE  │  HELP   │",
    "    └─────────┴─────────┘",
};

// The editing keys beside the chart, which is the game's own and shows the
// key commands alone.
constexpr std::array<std::string_view, 2> editing_keys = {
    "On a line with text: <-- --> and Ctrl-A/E/B/F move, Del and Ctrl-D delete,",
    "Ctrl-K/U/W cut, Ctrl-Y pastes, Ctrl-P/N recall lines, Shift-PgUp/PgDn scroll.",
};

std::optional<std::string_view> key_command(int scan_code) {
  for (const KeyCommand& command : key_commands) {
    if (command.scan_code == scan_code) return command.text;
  }
  return std::nullopt;
}

bool leaves_line_open(std::string_view command) { return command.find(' ') != std::string_view::npos; }

std::string upper_text(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = upper_char(c);
  return upper;
}

// The line as typed so far, where the cursor stands in it, and what the
// screen shows of it: whenever the two differ the line is drawn again, so
// that what the screen shows is the line that runs.
class Editing {
 public:
  Editing(Console& console, LineKind kind) : console_(console), kind_(kind) {}

  bool done() const { return done_; }
  bool key_chart_shown() const { return key_chart_shown_; }
  Line line() const { return Line(upper_text(text_)); }

  void take(int key) {
    if (key == escape_key && kind_ == LineKind::command) return take_extended(console_.read_key());
    if (key == '?') return show_key_chart();
    if (key == '-' && text_.empty()) return finish_with("UP");
    if (key == '+') return finish_with("DOWN");
    if (key == enter_key) return end_line();
    if (key == backspace_key) return rub_out();
    if (key > 0 && key < ' ' && key != escape_key) return take_control(key);
    insert(static_cast<char>(key));
  }

  // The input ended in the middle: the line ends on the screen as it stands.
  void end_on_screen() { console_.out("\n"); }

 private:
  void take_extended(int scan_code) {
    // With text on the line the keys that move and delete within it edit;
    // on an empty line they are the key chart's commands.
    if (!text_.empty() && (scan_code == left_scan_code || scan_code == right_scan_code)) {
      return move_to(scan_code == left_scan_code ? cursor_ - (cursor_ > 0) : cursor_ + (cursor_ < text_.size()));
    }
    if (!text_.empty() && scan_code == delete_scan_code) return delete_at_cursor();
    const auto command = key_command(scan_code);
    if (command && !leaves_line_open(*command)) return finish_with(*command);
    // What was typed is dropped from the line, and so from the screen.
    replace_with(command.value_or(""));
  }

  void take_control(int key) {
    switch (key) {
      case control('A'): return move_to(0);
      case control('E'): return move_to(text_.size());
      case control('B'): return move_to(cursor_ - (cursor_ > 0));
      case control('F'): return move_to(cursor_ + (cursor_ < text_.size()));
      case control('D'): return delete_at_cursor();
      case control('K'): return cut(cursor_, text_.size());
      case control('U'): return cut(0, cursor_);
      case control('W'): return cut(start_of_word_before(cursor_), cursor_);
      case control('Y'): return paste();
      case control('P'): return recall_earlier();
      case control('N'): return recall_later();
      default: return;  // no key of the line editor
    }
  }

  void insert(char c) {
    if (text_.size() >= Line::capacity) return console_.bell();
    text_.insert(cursor_, 1, console_.echo_upper_case() ? upper_char(c) : c);
    ++cursor_;
    redraw();
  }

  void rub_out() {
    if (cursor_ == 0) return;
    text_.erase(--cursor_, 1);
    redraw();
  }

  void delete_at_cursor() {
    if (cursor_ == text_.size()) return;
    text_.erase(cursor_, 1);
    redraw();
  }

  void move_to(std::size_t position) {
    cursor_ = position;
    redraw();
  }

  std::size_t start_of_word_before(std::size_t at) const {
    while (at > 0 && text_[at - 1] == ' ') --at;
    while (at > 0 && text_[at - 1] != ' ') --at;
    return at;
  }

  void cut(std::size_t from, std::size_t to) {
    if (from == to) return;
    cut_ = text_.substr(from, to - from);
    text_.erase(from, to - from);
    cursor_ = from;
    redraw();
  }

  void paste() {
    if (cut_.empty()) return;
    if (text_.size() + cut_.size() > Line::capacity) return console_.bell();
    text_.insert(cursor_, cut_);
    cursor_ += cut_.size();
    redraw();
  }

  // Ctrl-P and Ctrl-N walk the lines typed at the prompt; past the newest
  // the line being typed comes back.
  void recall_earlier() {
    const LineHistory& history = console_.line_history();
    if (kind_ != LineKind::command || history.empty() || recalled_ == 0) return;
    if (!recalled_) {
      draft_ = text_;
      recalled_ = history.size();
    }
    replace_with(history[--*recalled_]);
  }

  void recall_later() {
    const LineHistory& history = console_.line_history();
    if (!recalled_) return;
    if (++*recalled_ < history.size()) return replace_with(history[*recalled_]);
    recalled_.reset();
    replace_with(draft_);
  }

  void replace_with(std::string_view text) {
    text_ = text.substr(0, Line::capacity);
    cursor_ = text_.size();
    redraw();
  }

  void show_key_chart() {
    explain_keys(console_);
    key_chart_shown_ = true;
    text_ = "LOOK";
    done_ = true;
  }

  // The line ends with a command of its own, shown on its line as it runs.
  void finish_with(std::string_view command) {
    replace_with(command);
    console_.screen("\n");
    console_.transcribe(std::string(command) + "\n");
    done_ = true;
  }

  void end_line() {
    move_to(text_.size());
    // The carriage return itself is not echoed: the line end moves to the
    // next line anyway. The printer gets the line whole, with the blank
    // that an empty line is written with.
    console_.screen("\n");
    console_.transcribe(text_ + " \n");
    if (kind_ == LineKind::command) console_.line_history().add(text_);
    done_ = true;
  }

  // Brings the screen from what it shows to text_ with the cursor at
  // cursor_: back to where the two first differ, the rest written anew,
  // what is left over blanked, and back to the cursor. Typing at the end of
  // the line writes just the character, a rub-out there "\b \b".
  void redraw() {
    std::string moves;
    if (shown_ == text_) {
      move_screen_cursor(moves, cursor_);
    } else {
      std::size_t same = 0;
      while (same < shown_.size() && same < text_.size() && shown_[same] == text_[same]) ++same;
      move_screen_cursor(moves, same);
      moves.append(text_, same);
      std::size_t end = text_.size();
      if (shown_.size() > end) {
        moves.append(shown_.size() - end, ' ');
        end = shown_.size();
      }
      moves.append(end - cursor_, '\b');
      shown_ = text_;
    }
    shown_cursor_ = cursor_;
    if (!moves.empty()) console_.screen(moves);
  }

  // Within the part of the line that the screen shows as it is.
  void move_screen_cursor(std::string& moves, std::size_t to) {
    if (to < shown_cursor_) moves.append(shown_cursor_ - to, '\b');
    else moves.append(shown_, shown_cursor_, to - shown_cursor_);
    shown_cursor_ = to;
  }

  Console& console_;
  LineKind kind_;
  std::string text_;  // as the screen shows it: in capitals, or as typed
  std::size_t cursor_ = 0;
  std::string shown_;
  std::size_t shown_cursor_ = 0;
  std::string cut_;
  std::optional<std::size_t> recalled_;  // the history's line on the screen
  std::string draft_;                    // the line typed before walking the history
  bool done_ = false;
  bool key_chart_shown_ = false;
};

}  // namespace

EditedLine edit_line(Console& console, LineKind kind) {
  console.set_cursor_shape(block_cursor);
  console.set_input_colours();
  Editing editing(console, kind);
  try {
    while (!editing.done()) editing.take(console.read_key());
  } catch (const InputEnded&) {
    editing.end_on_screen();
    console.set_cursor_shape(hidden_cursor);
    console.set_text_colours();
    throw;
  }
  console.set_cursor_shape(hidden_cursor);
  console.set_text_colours();
  console.line_finished(editing.line().view());
  return {editing.line(), editing.key_chart_shown()};
}

void explain_keys(Console& console) {
  console.set_cursor_shape(hidden_cursor);
  console.out_line("EXPLAIN KEYS");
  console.out_blank_line();
  console.out_blank_line();
  console.out_line("You may use a single key to enter many of the most common commands:");
  console.out_blank_line();
  console.out_line("        FUNCTION KEYS                        CURSOR KEYS");
  for (std::string_view line : key_chart) console.out_line(line);
  console.out_blank_line();
  for (std::string_view line : editing_keys) console.out_line(line);
  console.pause_for_return();
  console.set_cursor_shape(block_cursor);
}

}  // namespace quel
