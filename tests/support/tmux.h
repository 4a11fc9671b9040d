#pragma once

// A terminal for the tests of the full screen: a tmux server of the test's
// own runs a program on it, send-keys types, capture-pane reads the screen.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace quel::testing {

inline std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

inline std::string run(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

inline bool tmux_present() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A tmux server of our own with one session, killed at the end.
class Tmux {
 public:
  Tmux(int width, int height, const std::string& command)
      : socket_("quel-test-" + std::to_string(getpid()) + "-" + std::to_string(++sessions_)) {
    tmux("new-session -d -s quel -x " + std::to_string(width) + " -y " + std::to_string(height) + " " +
         quoted("env -u NO_COLOR LANG=C.UTF-8 LC_ALL=C.UTF-8 " + command));
  }
  ~Tmux() { close(); }
  // The terminal goes away, as when its window is closed.
  void close() { tmux("kill-server"); }

  // Key names as tmux knows them (Enter, F1, Up, KP-, C-c) or plain text.
  void send(const std::vector<std::string>& keys) {
    std::string names;
    for (const auto& key : keys) names.append(" ").append(quoted(key));
    tmux("send-keys -t quel" + names);
  }
  // Bytes as the terminal would send them, in hexadecimal: "1b 5b 41".
  void send_bytes(const std::string& hex) { tmux("send-keys -H -t quel " + hex); }
  void resize(int width, int height) {
    tmux("resize-window -t quel -x " + std::to_string(width) + " -y " + std::to_string(height));
  }
  std::string screen() { return tmux("capture-pane -p -t quel"); }
  std::string screen_with_colours() { return tmux("capture-pane -e -p -t quel"); }

  // Waits until the screen shows the text (or the seconds have passed).
  bool wait_for(const std::string& text, int seconds = 15) {
    return wait_until([&](const std::string& shown) { return shown.find(text) != std::string::npos; }, seconds);
  }
  template <class Test>
  bool wait_until(Test test, int seconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (test(screen())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return false;
  }

 private:
  std::string tmux(const std::string& arguments) {
    return run("tmux -u -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null");
  }
  std::string socket_;
  static inline int sessions_ = 0;
};

}  // namespace quel::testing
