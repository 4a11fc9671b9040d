#include "frontends/plain/keyboard_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace quel {
namespace {

// The terminal's own settings and the game's mode, where the signal
// handlers and the exit hook can find them: a program has one keyboard.
// They are set before the handlers are installed and never change after.
struct Modes {
  int fd = -1;
  termios own{};
  termios game{};
};
Modes modes;
volatile std::sig_atomic_t game_mode_set = 0;

void put_back_own_mode() {
  if (!game_mode_set) return;
  game_mode_set = 0;
  ::tcsetattr(modes.fd, TCSANOW, &modes.own);
}

void put_game_mode() {
  ::tcsetattr(modes.fd, TCSANOW, &modes.game);
  game_mode_set = 1;
}

extern "C" void put_back_and_reraise(int signal_number) {
  put_back_own_mode();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void install(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

// Ctrl-Z: the shell gets its terminal back as it was; when the game goes on
// (fg), the game's mode again.
extern "C" void put_back_and_stop(int) {
  put_back_own_mode();
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(SIGTSTP);
  install(SIGTSTP, put_back_and_stop);
  put_game_mode();
}

}  // namespace

KeyboardMode::KeyboardMode(int fd) {
  if (game_mode_set || !::isatty(fd) || ::tcgetattr(fd, &modes.own) != 0) return;
  modes.fd = fd;
  modes.game = modes.own;
  // Each key at once, without the terminal's echo or its line editing;
  // Ctrl-C and the other signal keys keep working.
  modes.game.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  modes.game.c_cc[VMIN] = 1;
  modes.game.c_cc[VTIME] = 0;
  for (const int s : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    install(s, put_back_and_reraise);
  }
  install(SIGTSTP, put_back_and_stop);
  [[maybe_unused]] static const bool exit_hook = std::atexit(put_back_own_mode) == 0;
  put_game_mode();
  active_ = true;
}

KeyboardMode::~KeyboardMode() {
  if (active_) put_back_own_mode();
}

}  // namespace quel
