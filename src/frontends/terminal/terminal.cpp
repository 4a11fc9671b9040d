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

#include "frontends/screen/screen_model.h"

namespace quel {
namespace {

constexpr int enter_key = 13;
constexpr int backspace_key = 8;
constexpr int escape_key = 27;

// Codes of our own for the keypad's minus and plus, which terminals in
// keypad mode send as sequences that curses does not name.
constexpr int keypad_minus_code = KEY_MAX + 1;
constexpr int keypad_plus_code = KEY_MAX + 2;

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
    set_escdelay(60);
    define_key("\033Om", keypad_minus_code);
    define_key("\033Ok", keypad_plus_code);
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
      wint_t key = 0;
      errno = 0;
      const int kind = get_wch(&key);
      if (kind == ERR) {
        if (errno == EINTR) continue;
        return std::nullopt;  // the terminal has gone
      }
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
      if (key == static_cast<wint_t>(keypad_minus_code)) return '-';
      if (key == static_cast<wint_t>(keypad_plus_code)) return '+';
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
