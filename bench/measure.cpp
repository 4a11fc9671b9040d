// Times whole runs of programs, taken in turn so that a machine whose speed
// drifts slows every program alike, and reports for each its median wall
// time, the spread, and its peak resident memory.
//
// The peak memory is read from the program itself as it exits (VmHWM, under
// ptrace), in a round of its own that also warms the caches: the rusage of a
// child counts the memory of the process that started it too, up to exec.
//
//   quel-measure [--runs N] [--warmup N] < cases
//
// One case a line, fields separated by tabs: label, working directory,
// standard input file, program, arguments. Standard output and standard
// error of the runs go to /dev/null. The report has one line a case, tab
// separated: label, median ms, fastest ms, slowest ms, peak RSS in KiB.
// Exits 1 when a run fails (no start, a
// signal or an exit code other than 0).

#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Case {
  std::string label, directory, input;
  std::vector<std::string> command;
  std::vector<double> milliseconds;
  long peak_kib = 0;
};

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  std::string field;
  while (std::getline(stream, field, '\t')) fields.push_back(field);
  return fields;
}

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::vector<char*> argv_of(const Case& c) {
  std::vector<char*> argv;
  for (const auto& word : c.command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  return argv;
}

bool succeeded(const Case& c, int status) {
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok) std::fprintf(stderr, "quel-measure: %s failed (status %d)\n", c.label.c_str(), status);
  return ok;
}

// Wall time of one run in ms, or a negative value when it failed.
double timed_run(const Case& c) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, c.directory.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, c.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = argv_of(c);

  const double start = now_ms();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "quel-measure: cannot start %s\n", argv[0]);
    return -1;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double elapsed = now_ms() - start;
  return succeeded(c, status) ? elapsed : -1;
}

long high_water_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmHWM:" && status >> value) return value;
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

void redirect(int fd, const char* path, int flags) {
  const int opened = open(path, flags);
  if (opened < 0) _exit(126);
  dup2(opened, fd);
  close(opened);
}

// Peak resident memory of one run in KiB, or a negative value when it failed.
long memory_run(const Case& c) {
  std::vector<char*> argv = argv_of(c);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (chdir(c.directory.c_str()) != 0) _exit(126);
    redirect(0, c.input.c_str(), O_RDONLY);
    redirect(1, "/dev/null", O_WRONLY);
    redirect(2, "/dev/null", O_WRONLY);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  long peak = 0;
  int status = 0;
  bool options_set = false;
  while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    int pass_on = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      peak = high_water_kib(pid);
    } else if (WSTOPSIG(status) == SIGTRAP && !options_set) {
      ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT);  // stopped after exec
      options_set = true;
    } else {
      pass_on = WSTOPSIG(status);
    }
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass_on)));
  }
  return succeeded(c, status) ? peak : -1;
}

template <class T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  int warmup = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--warmup") warmup = std::max(0, std::atoi(argv[i + 1]));
  }

  std::vector<Case> cases;
  std::string line;
  while (std::getline(std::cin, line)) {
    auto fields = split_tabs(line);
    if (fields.size() < 4) continue;
    Case c{fields[0], fields[1], fields[2], {fields.begin() + 3, fields.end()}, {}, 0};
    cases.push_back(std::move(c));
  }
  if (cases.empty()) {
    std::fprintf(stderr, "quel-measure: no cases given\n");
    return 1;
  }

  bool all_ok = true;
  for (Case& c : cases) {
    c.peak_kib = memory_run(c);
    all_ok = all_ok && c.peak_kib >= 0;
  }
  for (int round = 0; round < warmup + runs; ++round) {
    // Each round starts with another case, so that none always runs first.
    for (std::size_t k = 0; k < cases.size(); ++k) {
      Case& c = cases[(k + static_cast<std::size_t>(round)) % cases.size()];
      const double ms = timed_run(c);
      all_ok = all_ok && ms >= 0;
      if (round >= warmup && ms >= 0) c.milliseconds.push_back(ms);
    }
  }
  for (const Case& c : cases) {
    if (c.milliseconds.empty()) continue;
    std::printf("%s\t%.3f\t%.3f\t%.3f\t%ld\n", c.label.c_str(), median(c.milliseconds),
                *std::min_element(c.milliseconds.begin(), c.milliseconds.end()),
                *std::max_element(c.milliseconds.begin(), c.milliseconds.end()), c.peak_kib);
  }
  return all_ok ? 0 : 1;
}
