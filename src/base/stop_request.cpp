#include "base/stop_request.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace quel {
namespace {

// A signal handler can only leave word through a variable of the whole
// program: this is the one.
volatile std::sig_atomic_t noted_signal = 0;
volatile std::sig_atomic_t noting = 0;

extern "C" void note_signal(int signal_number) {
  if (noted_signal == 0) noted_signal = signal_number;
}

}  // namespace

void note_stop_requests() {
  noting = 1;
  for (const int s : {SIGHUP, SIGTERM}) {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a read the game waits in returns at once
    sigaction(s, &action, nullptr);
  }
}

void note_terminal_gone() {
  if (noting) note_signal(SIGHUP);
}

int stop_request() { return noted_signal; }

void end_as_stop_request_asks() {
  const int signal_number = noted_signal;
  if (signal_number == 0) return;
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

}  // namespace quel
