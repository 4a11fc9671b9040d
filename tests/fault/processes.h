#pragma once

// The player program started for real and watched while it runs: on pipes
// (the plain front end) or on a pseudo-terminal (the full-screen one), so
// that a test can wait for a prompt, type, send a signal or kill it at a
// chosen moment, and limit the size of the files it may write.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel::testing {

// How a child ended.
struct Ending {
  bool exited = false;  // by exit(), with exit_code
  int exit_code = -1;
  int signal = 0;       // killed by this signal
  bool timed_out = false;
};

inline Ending ending_of(int status) {
  Ending e;
  if (WIFEXITED(status)) {
    e.exited = true;
    e.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    e.signal = WTERMSIG(status);
  }
  return e;
}

// The text of a terminal's output without its control sequences.
inline std::string visible_text(std::string_view output) {
  std::string text;
  for (std::size_t i = 0; i < output.size(); ++i) {
    if (output[i] != '\x1b') {
      text += output[i];
    } else if (i + 1 < output.size() && output[i + 1] == '[') {
      for (i += 2; i < output.size() && !(output[i] >= 0x40 && output[i] <= 0x7e); ++i) {
      }
    } else {
      i += (i + 1 < output.size() && output[i + 1] == '(') ? 2 : 1;
    }
  }
  return text;
}

class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {input_, output_, terminal_}) {
      if (fd >= 0) ::close(fd);
    }
  }

  struct Limits {
    // In bytes: the system stops the program (SIGXFSZ) when it writes a
    // file past it.
    std::optional<rlim_t> file_size;
    // Runs the program as this user (only root can ask for it): file
    // permissions do not stop root.
    std::optional<uid_t> user;
  };

  // Starts QUEL GAME in dir with its standard input and output on pipes
  // (standard error joins the output).
  void start_on_pipes(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                      const Limits& limits = {}) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
      if (limits.file_size) {
        const rlimit limit{*limits.file_size, *limits.file_size};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (limits.user && (::setgid(*limits.user) != 0 || ::setuid(*limits.user) != 0)) ::_exit(125);
      exec_quel(dir, arguments);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
    ::signal(SIGPIPE, SIG_IGN);
  }

  // Starts QUEL GAME in dir on a fresh 80 by 25 pseudo-terminal of type
  // xterm. The test keeps the terminal's own side open, so that its
  // settings can still be read once the program is gone.
  void start_on_terminal(const std::filesystem::path& dir, const std::vector<std::string>& arguments) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(master);
      ::setsid();
      ::ioctl(slave, TIOCSCTTY, 0);
      for (int fd : {0, 1, 2}) ::dup2(slave, fd);
      if (slave > 2) ::close(slave);
      ::setenv("TERM", "xterm", 1);
      ::unsetenv("NO_COLOR");
      exec_quel(dir, arguments);
    }
    input_ = master;
    output_ = master;
    terminal_ = slave;
  }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_text_; }
  // The terminal's settings as they are now.
  termios terminal_settings() const {
    termios settings{};
    ::tcgetattr(terminal_, &settings);
    return settings;
  }

  void type(std::string_view text) {
    while (!text.empty()) {
      const ssize_t n = ::write(input_, text.data(), text.size());
      if (n <= 0) return;
      text.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void close_input() {
    if (input_ >= 0 && input_ != output_) ::close(input_);
    if (input_ != output_) input_ = -1;
  }

  // Reads what the program writes until the text has appeared after `from`
  // (an offset into the output so far) or the seconds have passed.
  bool wait_for(std::string_view text, std::size_t from = 0, int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (output_text_.find(text, from) == std::string::npos) {
      if (!read_some(deadline)) return false;
    }
    return true;
  }

  // The same for the text a terminal shows.
  bool wait_for_shown(std::string_view text, int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (visible_text(output_text_).find(text) == std::string::npos) {
      if (!read_some(deadline)) return false;
    }
    return true;
  }

  void send(int signal_number) { ::kill(pid_, signal_number); }

  // Reads the rest of the output and waits for the program to end.
  Ending wait(int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
      int status = 0;
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        while (read_some(std::chrono::steady_clock::now() + std::chrono::milliseconds(50))) {
        }
        return ending_of(status);
      }
      if (std::chrono::steady_clock::now() > deadline) {
        Ending e;
        e.timed_out = true;
        return e;
      }
      read_some(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
    }
  }

 private:
  [[noreturn]] static void exec_quel(const std::filesystem::path& dir, const std::vector<std::string>& arguments) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    std::string program = QUEL_BINARY;
    std::vector<std::string> copies(arguments);
    std::vector<char*> argv{program.data()};
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }

  // False when nothing came before the deadline or the output is closed.
  bool read_some(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0 || output_ < 0) return false;
    pollfd watched{output_, POLLIN, 0};
    if (::poll(&watched, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(output_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_text_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int terminal_ = -1;
  std::string output_text_;
};

}  // namespace quel::testing
