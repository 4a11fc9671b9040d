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
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/stop_request.h"
#include "frontends/screen/fitted_screen.h"
#include "frontends/screen/screen_model.h"

namespace quel {
namespace {

constexpr int enter_key = 13;
constexpr int backspace_key = 8;
constexpr int escape_key = 27;
// Shift and the up and down arrows bring back earlier lines, as Ctrl-P and
// Ctrl-N do.
constexpr int earlier_line_key = 16;
constexpr int later_line_key = 14;

// The rows that scrolled away, kept for Shift-PgUp.
constexpr std::size_t scrollback_rows = 1000;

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

constexpr std::array<CursorKey, 24> cursor_keys = {{
    {"\033[1~", KEY_HOME}, {"\033[H", KEY_HOME},  {"\033OH", KEY_HOME},  {"\033[7~", KEY_HOME},
    {"\033[4~", KEY_END},  {"\033[F", KEY_END},   {"\033OF", KEY_END},   {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},   {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
    {"\033[A", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},    {"\033OB", KEY_DOWN},  {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
    {"\033[1;2A", KEY_SR}, {"\033[1;2B", KEY_SF}, {"\033[5;2~", KEY_SPREVIOUS}, {"\033[6;2~", KEY_SNEXT},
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
    model_.keep_scrolled_rows(scrollback_rows);
    fit_to_terminal();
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
      const bool escape = kind == OK && key == escape_key;
      if (escape && swallow_unknown_sequence()) continue;
      if (kind == KEY_CODE_YES && (key == KEY_SPREVIOUS || key == KEY_SNEXT)) {
        scroll_back(key == KEY_SPREVIOUS);
        continue;
      }
      // The next key after reading back brings the game back; Escape does
      // only that, any other key is taken as well.
      if (scrolled_back_ > 0 && !(kind == KEY_CODE_YES && key == KEY_RESIZE)) {
        scrolled_back_ = 0;
        paint();
        if (escape) continue;
      }
      if (auto decoded = decode(kind, key)) {
        size_notice_showing_ = false;
        return decoded;
      }
    }
  }

  // A wait (the title's, a game's pause) ends at the first key, which is
  // then the first key the game reads.
  void delay(int milliseconds) override {
    paint();
    wait_unless_a_key_comes(milliseconds);
  }

  void tone(int, int milliseconds) override {
    paint();
    beep();
    wait_unless_a_key_comes(milliseconds);
  }

  void flush() override { paint(); }

 private:
  void wait_unless_a_key_comes(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) break;
      timeout(static_cast<int>(left));
      wint_t key = 0;
      errno = 0;
      const int kind = get_wch(&key);
      if (kind == ERR) {
        if (errno == EINTR && !stop_request()) continue;
        break;  // the time is up (or the terminal has gone, which the next key will tell)
      }
      if (kind == KEY_CODE_YES && key == KEY_RESIZE) {
        resized();
        continue;
      }
      put_back(kind, key);
      break;
    }
    timeout(-1);
  }

  void resized() {
    fit_to_terminal();
    paint();
  }

  // Taller than 25 rows, the output window takes every row.
  void fit_to_terminal() {
    model_.set_rows(LINES);
    note_small_terminal();
  }

  std::optional<int> decode(int kind, wint_t key) {
    if (kind == KEY_CODE_YES) {
      if (key == KEY_RESIZE) {
        resized();
        return std::nullopt;
      }
      if (key == KEY_BACKSPACE) return backspace_key;
      if (key == KEY_ENTER) return enter_key;
      if (key == KEY_SR) return earlier_line_key;
      if (key == KEY_SF) return later_line_key;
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
    // The control keys Ctrl-A to Ctrl-Z go to the line editor, which keeps
    // those it edits with (Ctrl-C among the others does nothing); characters
    // the game's words cannot hold are not passed on.
    if (key >= 1 && key <= 26) return static_cast<int>(key);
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

  // A narrow terminal loses nothing (the text is wrapped again to it); one
  // of fewer than 25 rows shows only the rows around the cursor.
  void note_small_terminal() {
    if (small_terminal_noted_ || LINES >= screen_rows) return;
    small_terminal_noted_ = true;
    size_notice_showing_ = true;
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

  // Shift-PgUp and Shift-PgDn move the output window over the rows that
  // scrolled away, a page less a row at a time; back at the bottom, the
  // game is shown as ever.
  void scroll_back(bool up) {
    const int page = std::max(LINES - 2, 1);
    const int before = scrolled_back_;
    scrolled_back_ = std::clamp(scrolled_back_ + (up ? page : -page), 0, rows_to_scroll_back());
    if (up && scrolled_back_ == before) beep();
    paint();
  }

  int rows_to_scroll_back() const {
    const Shown shown = rows_to_show(true);
    return static_cast<int>(shown.top);
  }

  // The output rows fitted to the terminal's width, and the first of them
  // that the terminal shows under the status row: the cursor stays in view,
  // with as much of the text above it as there is room for.
  struct Shown {
    FittedRows fitted;
    std::size_t top = 0;
  };

  Shown rows_to_show(bool with_scrollback) const {
    std::vector<ScreenRow> kept;
    std::vector<SourceRow> sources;
    if (with_scrollback) {
      kept.reserve(model_.scrolled_rows());
      for (std::size_t n = 0; n < model_.scrolled_rows(); ++n) kept.push_back(model_.scrolled_row(n));
      for (std::size_t n = 0; n < kept.size(); ++n) sources.push_back({&kept[n], model_.scrolled_row_continues(n)});
    }
    const std::size_t first_screen_row = sources.size();
    for (int row = 2; row <= model_.rows(); ++row) {
      sources.push_back({&model_.screen_row_cells(row), model_.row_continues(row)});
    }
    std::optional<RowPlace> cursor;
    if (model_.screen_row() >= 2) {
      cursor = RowPlace{first_screen_row + static_cast<std::size_t>(model_.screen_row() - 2), model_.screen_column() - 1};
    }
    Shown shown{fit_rows(sources, COLS, cursor), 0};
    const auto& rows = shown.fitted.rows;
    std::size_t last = rows.empty() ? 0 : rows.size() - 1;
    while (last > 0 && std::all_of(rows[last].cells.begin(), rows[last].cells.end(),
                                   [](const Cell& c) { return c.character == U' '; })) {
      --last;
    }
    const std::size_t height = static_cast<std::size_t>(std::max(LINES - 1, 1));
    std::size_t top = last + 1 > height ? last + 1 - height : 0;
    if (const auto& place = shown.fitted.cursor) {
      top = std::min(top, place->row);
      if (place->row >= top + height) top = place->row + 1 - height;
    }
    shown.top = top;
    return shown;
  }

  void paint_row(int terminal_row, const ShownRow& row) {
    const int columns = std::min(COLS, screen_columns);
    for (int column = 0; column < columns; ++column) {
      const auto at = static_cast<std::size_t>(column);
      paint_cell(terminal_row, column, at < row.cells.size() ? row.cells[at] : row.fill);
    }
  }

  void paint() {
    erase();
    const Shown shown = rows_to_show(scrolled_back_ > 0);
    const std::size_t top = shown.top - static_cast<std::size_t>(std::min<int>(scrolled_back_, static_cast<int>(shown.top)));
    if (LINES > 0) paint_row(0, fit_status_row(model_.screen_row_cells(1), COLS));
    for (int terminal_row = 1; terminal_row < LINES; ++terminal_row) {
      const std::size_t row = top + static_cast<std::size_t>(terminal_row - 1);
      if (row < shown.fitted.rows.size()) paint_row(terminal_row, shown.fitted.rows[row]);
    }
    if (scrolled_back_ > 0) {
      say_on_the_top_row("Reading back: Shift-PgUp/PgDn scroll, any other key returns to the game.");
    } else if (size_notice_showing_) {
      say_on_the_top_row("Quel wants a terminal of 80 by 25; this one is " + std::to_string(COLS) + " by " +
                         std::to_string(LINES) + ".");
    }
    place_cursor(shown, top);
    refresh();
  }

  static void say_on_the_top_row(const std::string& text) {
    attron(A_REVERSE);
    mvaddnstr(0, 0, text.c_str(), COLS);
    attroff(A_REVERSE);
  }

  void place_cursor(const Shown& shown, std::size_t top) {
    int terminal_row = -1;
    int terminal_column = -1;
    if (model_.screen_row() == 1) {
      terminal_row = 0;
      terminal_column = model_.screen_column() - 1;
    } else if (const auto& place = shown.fitted.cursor; place && place->row >= top) {
      terminal_row = static_cast<int>(place->row - top) + 1;
      terminal_column = place->column;
    }
    const bool in_view = scrolled_back_ == 0 && terminal_row >= 0 && terminal_row < LINES && terminal_column >= 0 &&
                         terminal_column < COLS;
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
  int scrolled_back_ = 0;  // rows the output window is moved back over what scrolled away
  int cursor_visibility_ = 1;  // as curses starts
  std::array<bool, 16 * 8 + 1> pair_ready_{};
};

}  // namespace

std::unique_ptr<ConsoleBackend> make_terminal_backend() {
  if (!terminal_can_be_driven(STDOUT_FILENO)) return nullptr;
  return std::make_unique<TerminalBackend>();
}

}  // namespace quel
