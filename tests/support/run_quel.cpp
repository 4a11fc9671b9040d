/*
 * Runs the player as a child process with a pipe on each standard stream. One poll loop feeds the
 * input and collects both outputs together, so neither side can block the other on a full pipe.
 * The loop ends when both outputs are closed or the time is up; the child is then reaped and its
 * exit code and memory use are recorded.
 */
#include "support/run_quel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace quel::testing {
namespace {

// Reads once per call, after poll has reported the pipe. End of file or a real error clears open;
// an interrupted read is left for the next round.
void drain(int fd, std::string& into, bool& open) {
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) into.append(buffer, static_cast<std::size_t>(n));
  else if (n == 0 || (errno != EINTR && errno != EAGAIN)) open = false;
}

}  // namespace

RunResult run_quel(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                   const std::string& input, int seconds) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) || pipe(out_pipe) || pipe(err_pipe)) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // The child must not keep the write end of its own input, or it would never see the input end.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    // _exit leaves the stdio buffers copied from the test process unflushed. 126 marks a folder
    // that could not be entered, 127 a program that could not be started.
    if (chdir(dir.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    std::string program = QUEL_BINARY;
    argv.push_back(program.data());
    // execv wants writable strings, and the pointers in argv stay valid because copies no longer
    // changes.
    std::vector<std::string> copies(arguments);
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  // Writing to a child that has exited now fails with an error instead of ending the tests. Set
  // after the fork, so the child does not inherit it.
  signal(SIGPIPE, SIG_IGN);
  fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);

  RunResult result;
  std::size_t written = 0;
  bool input_open = true, out_open = true, err_open = true;
  if (input.empty()) { close(in_pipe[1]); input_open = false; }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (out_open || err_open) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      result.timed_out = true;
      kill(child, SIGKILL);
      break;
    }
    // poll skips an entry whose descriptor is -1, which is how closed streams drop out.
    pollfd fds[3] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0},
                     {input_open ? in_pipe[1] : -1, POLLOUT, 0}};
    if (!out_open) fds[0].fd = -1;
    if (!err_open) fds[1].fd = -1;
    if (poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) break;
    if (fds[0].revents) drain(out_pipe[0], result.output, out_open);
    if (fds[1].revents) drain(err_pipe[0], result.errors, err_open);
    if (input_open && fds[2].revents) {
      const ssize_t n = write(in_pipe[1], input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // The child no longer reads, so the rest of the input is given up.
      if (n < 0 && errno != EAGAIN && errno != EINTR) written = input.size();
      if (written >= input.size()) { close(in_pipe[1]); input_open = false; }
    }
  }
  if (input_open) close(in_pipe[1]);
  close(out_pipe[0]);
  close(err_pipe[0]);
  int status = 0;
  rusage usage {};
  wait4(child, &status, 0, &usage);
  result.peak_kib = usage.ru_maxrss;
  // A child ended by a signal keeps the exit code -1.
  if (!result.timed_out && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  return result;
}

}  // namespace quel::testing
