// Runs a program one instruction at a time (ptrace) and lists where it ran:
// the addresses of its own file's code that it executed, as offsets from
// the start of the file's mapping, one a line in hexadecimal, each rounded
// down to 16 bytes. scripts/layout uses it beside callgrind, which cannot
// see what the machine itself chooses (the processor's variants of the C
// library's string functions, the kernel's vDSO).
//
//   quel-trace INPUT PROGRAM [ARGUMENTS...]
//
// Standard input comes from INPUT; standard output and standard error go
// to /dev/null. Slow: a million instructions take some seconds.

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

void redirect(int fd, const char* path, int flags) {
  const int opened = open(path, flags);
  if (opened < 0) _exit(126);
  dup2(opened, fd);
  close(opened);
}

// Where the first mapping of the program's file starts.
bool own_mapping(pid_t pid, const char* program, unsigned long& start) {
  char* resolved = realpath(program, nullptr);
  const std::string name = resolved ? resolved : program;
  std::free(resolved);
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.size() < name.size() || line.compare(line.size() - name.size(), name.size(), name) != 0) continue;
    return std::sscanf(line.c_str(), "%lx-", &start) == 1;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quel-trace INPUT PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    redirect(0, argv[1], O_RDONLY);
    redirect(1, "/dev/null", O_WRONLY);
    redirect(2, "/dev/null", O_WRONLY);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return 1;
  unsigned long start = 0;
  if (!own_mapping(pid, argv[2], start)) {
    std::fprintf(stderr, "quel-trace: cannot find the mapping of %s\n", argv[2]);
    kill(pid, SIGKILL);
    return 1;
  }
  std::set<unsigned long> executed;
  for (;;) {
    user_regs_struct registers{};
    ptrace(PTRACE_GETREGS, pid, nullptr, &registers);
    const unsigned long offset = registers.rip - start;
    if (registers.rip >= start && offset < (1UL << 32)) executed.insert(offset & ~0xFUL);
    if (ptrace(PTRACE_SINGLESTEP, pid, nullptr, nullptr) != 0) break;
    if (waitpid(pid, &status, 0) != pid || WIFEXITED(status) || WIFSIGNALED(status)) break;
  }
  for (unsigned long offset : executed) std::printf("0x%lx\n", offset);
  return 0;
}
