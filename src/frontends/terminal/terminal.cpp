#include "frontends/terminal/terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/stop_request.h"
#include "frontends/screen/screen_model.h"

namespace quel {
namespace {

constexpr int enter_key = 13;
constexpr int backspace_key = 8;
constexpr int escape_key = 27;

// How long the rest of a key's sequence may take to arrive after its Escape.
constexpr int escape_delay_ms = 60;

// A key of the numeric keypad: the capability that names it in a
// terminal's description, the sequence it sends in application mode, and
// what it is to the game. The digits are the cursor block of the key chart,
// laid out as on the keypad itself (7 Home, 8 Up, 9 Page Up, ...).
struct KeypadKey {
  const char* capability;
  const char* sequence;
  int scan_code;  // an extended key, or 0
  int character;  // else this key
};

constexpr std::array<KeypadKey, 18> keypad_keys = {{
    {"ka1", "\033Ow", 0x47, 0},   {"ka2", "\033Ox", 0x48, 0},   {"ka3", "\033Oy", 0x49, 0},
    {"kb1", "\033Ot", 0x4B, 0},   {"kb2", "\033Ou", 0x4C, 0},   {"kb3", "\033Ov", 0x4D, 0},
    {"kc1", "\033Oq", 0x4F, 0},   {"kc2", "\033Or", 0x50, 0},   {"kc3", "\033Os", 0x51, 0},
    {"kpZRO", "\033Op", 0x52, 0}, {"kpDOT", "\033On", 0x53, 0}, {"kent", "\033OM", 0, enter_key},
    {"kpADD", "\033Ok", 0, '+'},  {"kpSUB", "\033Om", 0, '-'},  {"kpMUL", "\033Oj", 0, '*'},
    {"kpDIV", "\033Oo", 0, '/'},  {"kpCMA", "\033Ol", 0, ','},  {"kp5", nullptr, 0x4C, 0},
}};

// The sequences of the cursor block in both cursor modes, as terminals of
// the xterm and VT220 kind and the multiplexers send them: tmux sends its
// own whatever kind of terminal it claims to be (TERM=xterm-256color inside
// tmux is common), so those that a description lacks are learnt as well.
struct CursorKey {
  const char* sequence;
  int key;
};

constexpr std::array<CursorKey, 20> cursor_keys = {{
    {"\033[1~", KEY_HOME}, {"\033[H", KEY_HOME},  {"\033OH", KEY_HOME},  {"\033[7~", KEY_HOME},
    {"\033[4~", KEY_END},  {"\033[F", KEY_END},   {"\033OF", KEY_END},   {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},   {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
    {"\033[A", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},    {"\033OB", KEY_DOWN},  {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
}};

// Curses numbers the keys it learns from a terminal's description past
// KEY_MAX; the keypad's sequences get numbers of their own well beyond.
constexpr int own_key_codes = KEY_MAX + 0x1000;

// Curses is one per process, and so is the terminal it has changed: this
// flag lets the signal handlers and the exit hook put the terminal back.
volatile std::sig_atomic_t terminal_in_use = 0;

void restore_terminal() {
  if (!terminal_in_use) return;
  terminal_in_use = 0;
  endwin();
}

extern "C" void restore_and_reraise(int signal_number) {
  restore_terminal();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void install_restoring_handlers() {
  for (int s : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    struct sigaction action {};
    action.sa_handler = restore_and_reraise;
    sigemptyset(&action.sa_mask);
    sigaction(s, &action, nullptr);
  }
  // The break key is off: Ctrl-C is no way out of the game (QUIT is).
  std::signal(SIGINT, SIG_IGN);
  [[maybe_unused]] static const bool exit_hook = std::atexit(restore_terminal) == 0;
}

// Scan codes of the PC keyboard that the game's key commands are bound to.
std::optional<int> scan_code_of(int curses_key) {
  if (curses_key >= KEY_F(1) && curses_key <= KEY_F(10)) return 0x3B + (curses_key - KEY_F(1));
  switch (curses_key) {
    case KEY_HOME: case KEY_A1: return 0x47;
    case KEY_UP: return 0x48;
    case KEY_PPAGE: case KEY_A3: return 0x49;
    case KEY_LEFT: return 0x4B;
    case KEY_B2: return 0x4C;
    case KEY_RIGHT: return 0x4D;
    case KEY_END: case KEY_C1: return 0x4F;
    case KEY_DOWN: return 0x50;
    case KEY_NPAGE: case KEY_C3: return 0x51;
    case KEY_IC: return 0x52;
    case KEY_DC: return 0x53;
    default: return std::nullopt;
  }
}

constexpr std::array<short, 8> curses_colour_of = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

chtype line_drawing_of(char32_t c) {
  switch (c) {
    case U'─': return ACS_HLINE;
    case U'│': return ACS_VLINE;
    case U'┌': return ACS_ULCORNER;
    case U'┐': return ACS_URCORNER;
    case U'└': return ACS_LLCORNER;
    case U'┘': return ACS_LRCORNER;
    case U'├': return ACS_LTEE;
    case U'┤': return ACS_RTEE;
    case U'┬': return ACS_TTEE;
    case U'┴': return ACS_BTEE;
    case U'┼': return ACS_PLUS;
    default: return '?';
  }
}

class TerminalBackend : public ConsoleBackend {
 public:
  TerminalBackend() {
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    initscr();
    terminal_in_use = 1;
    install_restoring_handlers();
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(escape_delay_ms);
    learn_keypad();
    learn_cursor_keys();
    const char* no_colour = std::getenv("NO_COLOR");
    colour_ = has_colors() && !(no_colour && *no_colour);
    if (colour_) start_color();
    sixteen_colours_ = colour_ && COLORS >= 16 && COLOR_PAIRS > 128;
    colour_ = colour_ && COLOR_PAIRS > 64;
    model_.monochrome = !colour_;
    note_small_terminal();
  }

  ~TerminalBackend() override {
    if (!terminal_in_use) return;
    restore_terminal();
    leave_last_words_on_the_terminal();
  }

  void set_window(Window window) override { model_.set_window(window); }

  void write(std::string_view text) override {
    const int bells_before = model_.bells;
    model_.write(text);
    if (model_.bells != bells_before) beep();
  }

  void go_to(int column, int row) override { model_.go_to(column, row); }
  int cursor_column() const override { return model_.cursor_column(); }
  int cursor_row() const override { return model_.cursor_row(); }
  void clear_window() override { model_.clear_window(); }
  void set_colours(int foreground, int background) override { model_.set_colours(foreground, background); }
  void set_cursor_shape(std::uint16_t shape) override { model_.set_cursor_shape(shape); }
  void restore_cursor() override {
    model_.restore_cursor();
    paint();
  }
  bool is_monochrome() const override { return model_.monochrome; }

  std::optional<int> read_key() override {
    if (pending_scan_code_) {
      const int scan_code = *pending_scan_code_;
      pending_scan_code_.reset();
      return scan_code;
    }
    paint();
    for (;;) {
      if (stop_request()) return std::nullopt;  // the game is to be saved and end
      wint_t key = 0;
      errno = 0;
      const int kind = get_wch(&key);
      if (kind == ERR) {
        if (errno == EINTR) continue;
        note_terminal_gone();
        return std::nullopt;  // the terminal has gone
      }
      if (kind == OK && key == escape_key && swallow_unknown_sequence()) continue;
      if (auto decoded = decode(kind, key)) {
        size_notice_showing_ = false;
        return decoded;
      }
    }
  }

  void delay(int milliseconds) override {
    paint();
    napms(milliseconds);
  }

  void tone(int, int milliseconds) override {
    paint();
    beep();
    napms(milliseconds);
  }

  void flush() override { paint(); }

 private:
  std::optional<int> decode(int kind, wint_t key) {
    if (kind == KEY_CODE_YES) {
      if (key == KEY_RESIZE) {
        note_small_terminal();
        paint();
        return std::nullopt;
      }
      if (key == KEY_BACKSPACE) return backspace_key;
      if (key == KEY_ENTER) return enter_key;
      if (const KeypadKey* keypad_key = keypad_key_of(static_cast<int>(key))) {
        if (keypad_key->character) return keypad_key->character;
        pending_scan_code_ = keypad_key->scan_code;
        return escape_key;
      }
      if (auto scan_code = scan_code_of(static_cast<int>(key))) {
        pending_scan_code_ = *scan_code;
        return escape_key;
      }
      return std::nullopt;
    }
    if (key == '\r' || key == '\n') return enter_key;
    if (key == 127 || key == 8) return backspace_key;
    if (key == escape_key) return escape_key;
    // Other control keys (Ctrl-C among them) and characters the game's
    // words cannot hold are not passed on.
    if (key < 32 || key > 126) return std::nullopt;
    return static_cast<int>(key);
  }

  // The keypad's keys in the sequences of application mode (the mode that
  // curses puts the keypad in), which every terminal of the DEC kind sends
  // whatever its description says: tmux and screen send them without
  // describing them, and a vt100 description names them after other keys.
  // A description's own sequences for the keypad count as well.
  void learn_keypad() {
    for (std::size_t i = 0; i < keypad_keys.size(); ++i) {
      const KeypadKey& keypad_key = keypad_keys[i];
      if (keypad_key.sequence) {
        const int code = own_key_codes + static_cast<int>(i);
        if (define_key(keypad_key.sequence, code) == OK) keypad_codes_.push_back({code, &keypad_key});
      }
      const char* described = terminal_key_sequence(keypad_key.capability);
      if (!described || (keypad_key.sequence && std::strcmp(described, keypad_key.sequence) == 0)) continue;
      if (const int code = key_defined(described); code > 0) keypad_codes_.push_back({code, &keypad_key});
    }
  }

  static void learn_cursor_keys() {
    for (const CursorKey& cursor_key : cursor_keys) {
      if (key_defined(cursor_key.sequence) == 0) define_key(cursor_key.sequence, cursor_key.key);
    }
  }

  const KeypadKey* keypad_key_of(int code) const {
    for (const auto& [known, keypad_key] : keypad_codes_) {
      if (known == code) return keypad_key;
    }
    return nullptr;
  }

  // After an Escape, the rest of a sequence that curses does not know (a
  // key of this terminal that the game has no use for) has arrived with it:
  // it is read and dropped whole, never taken as keys. An Escape alone, or
  // one that another key follows later, stays the Escape key; so does one
  // that the next character follows at once without starting a sequence
  // (Escape and H is the Up key).
  bool swallow_unknown_sequence() {
    timeout(0);
    wint_t next = 0;
    const int kind = get_wch(&next);
    const bool introduced = kind == OK && (next == '[' || next == 'O');
    bool swallowed = false;
    if (introduced) {
      timeout(escape_delay_ms);
      swallowed = swallow_sequence_rest();
    }
    if (kind != ERR && !swallowed) put_back(kind, next);
    timeout(-1);
    return swallowed;
  }

  // The parameters and intermediates of a control sequence, up to its final
  // character. False when nothing follows the introducer at all.
  bool swallow_sequence_rest() {
    for (bool first = true;; first = false) {
      wint_t next = 0;
      const int kind = get_wch(&next);
      if (kind == ERR) return !first;  // cut short: what came is dropped
      if (kind == OK && next >= 0x40 && next <= 0x7E) return true;  // the final character
      if (kind != OK || next < 0x20 || next > 0x3F) {  // no part of a sequence
        put_back(kind, next);
        return true;
      }
    }
  }

  static void put_back(int kind, wint_t key) {
    if (kind == KEY_CODE_YES) {
      ungetch(static_cast<int>(key));
    } else {
      unget_wch(static_cast<wchar_t>(key));
    }
  }

  // Curses gives the terminal back as it was before the game, which would
  // take the final report away with the game's screen: the output window's
  // text is written out again, as plain lines, for the player to read.
  void leave_last_words_on_the_terminal() const {
    int last = model_.screen_row();
    while (last > 2 && model_.row_text(last).empty()) --last;
    int first = 2;
    while (first < last && model_.row_text(first).empty()) ++first;
    std::string text;
    for (int row = first; row <= last; ++row) text += model_.row_text(row) + "\n";
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
  }

  void note_small_terminal() {
    if (small_terminal_noted_ || (LINES >= screen_rows && COLS >= screen_columns)) return;
    small_terminal_noted_ = true;
    size_notice_showing_ = true;
  }

  // The first screen row shown on terminal row 1 and below: on a terminal
  // with fewer than 25 rows, the status row stays on top and the output
  // rows shown follow the cursor.
  int first_output_row_shown() const {
    const int output_rows_shown = std::max(LINES - 1, 1);
    if (LINES >= screen_rows) return 2;
    return std::clamp(model_.screen_row() - output_rows_shown + 1, 2, screen_rows - output_rows_shown + 1);
  }

  int first_column_shown() const {
    if (COLS >= screen_columns) return 1;
    return std::max(model_.screen_column() - COLS + 1, 1);
  }

  attr_t attributes_for(const Cell& cell, short& pair) {
    pair = 0;
    if (!colour_) {
      attr_t attributes = A_NORMAL;
      if (cell.background != 0) attributes |= A_REVERSE;
      if (cell.foreground >= 8) attributes |= A_BOLD;
      return attributes;
    }
    const int foreground = sixteen_colours_ ? cell.foreground : (cell.foreground & 7);
    pair = static_cast<short>(foreground * 8 + cell.background + 1);
    if (!pair_ready_[pair]) {
      const short curses_foreground = static_cast<short>(curses_colour_of[foreground & 7] + (foreground & 8));
      init_pair(pair, curses_foreground, curses_colour_of[cell.background & 7]);
      pair_ready_[pair] = true;
    }
    return (!sixteen_colours_ && cell.foreground >= 8) ? A_BOLD : A_NORMAL;
  }

  void paint_cell(int terminal_row, int terminal_column, const Cell& cell) {
    short pair = 0;
    const attr_t attributes = attributes_for(cell, pair);
    if (cell.character < 0x80 || utf8_) {
      const wchar_t text[2] = {static_cast<wchar_t>(cell.character), L'\0'};
      cchar_t shown;
      setcchar(&shown, text, attributes, pair, nullptr);
      mvadd_wch(terminal_row, terminal_column, &shown);
    } else {
      mvaddch(terminal_row, terminal_column, line_drawing_of(cell.character) | attributes | COLOR_PAIR(pair));
    }
  }

  void paint() {
    erase();
    const int first_row = first_output_row_shown();
    const int first_column = first_column_shown();
    const int rows = std::min(LINES, screen_rows);
    const int columns = std::min(COLS, screen_columns);
    for (int terminal_row = 0; terminal_row < rows; ++terminal_row) {
      const int row = terminal_row == 0 ? 1 : first_row + terminal_row - 1;
      for (int terminal_column = 0; terminal_column < columns; ++terminal_column) {
        paint_cell(terminal_row, terminal_column, model_.cell(first_column + terminal_column, row));
      }
    }
    if (size_notice_showing_) {
      const std::string notice = "Quel wants a terminal of 80 by 25; this one is " + std::to_string(COLS) +
                                 " by " + std::to_string(LINES) + ".";
      attron(A_REVERSE);
      mvaddnstr(0, 0, notice.c_str(), COLS);
      attroff(A_REVERSE);
    }
    place_cursor(first_row, first_column);
    refresh();
  }

  void place_cursor(int first_row, int first_column) {
    const int row = model_.screen_row();
    const int terminal_row = row == 1 ? 0 : row - first_row + 1;
    const int terminal_column = model_.screen_column() - first_column;
    const bool in_view = terminal_row >= 0 && terminal_row < LINES && terminal_column >= 0 && terminal_column < COLS;
    const std::uint16_t shape = model_.cursor_shape();
    int visibility = 1;
    if ((shape & hidden_cursor) || !in_view) {
      visibility = 0;
    } else if ((shape & 0x1F) - ((shape >> 8) & 0x1F) >= 4) {
      visibility = 2;  // a block of many scan lines
    }
    if (in_view) move(terminal_row, terminal_column);
    // On some terminals (screen, tmux) "very visible" does not bring back a
    // hidden cursor by itself: the player would type without one.
    if (visibility == 2 && cursor_visibility_ == 0) curs_set(1);
    curs_set(visibility);
    cursor_visibility_ = visibility;
  }

  ScreenModel model_;
  std::optional<int> pending_scan_code_;
  std::vector<std::pair<int, const KeypadKey*>> keypad_codes_;
  bool utf8_ = false;
  bool colour_ = false;
  bool sixteen_colours_ = false;
  bool small_terminal_noted_ = false;
  bool size_notice_showing_ = false;
  int cursor_visibility_ = 1;  // as curses starts
  std::array<bool, 16 * 8 + 1> pair_ready_{};
};

}  // namespace

std::unique_ptr<ConsoleBackend> make_terminal_backend() {
  if (!terminal_can_be_driven(STDOUT_FILENO)) return nullptr;
  return std::make_unique<TerminalBackend>();
}

}  // namespace quel
