#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quel::testing {

struct RunResult {
  std::string output;  // standard output
  std::string errors;  // standard error
  int exit_code = -1;  // -1 when it had to be killed
  bool timed_out = false;
  long peak_kib = 0;   // the player's peak resident memory
};

// Runs build/quel in dir with the arguments, feeding input to its standard
// input through a pipe (so it plays in the plain front end). Kills it after
// the time limit.
RunResult run_quel(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                   const std::string& input, int seconds = 20);

}  // namespace quel::testing
