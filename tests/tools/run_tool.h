#pragma once

// Runs one of the authoring tools through the shell, for what it says.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace quel::testing {

struct ToolRun {
  std::string output;  // standard output and standard error together
  int exit_code = -1;
};

inline ToolRun run_tool(const std::string& command) {
  ToolRun run;
  if (FILE* pipe = popen(("{ " + command + "; } 2>&1").c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

}  // namespace quel::testing
