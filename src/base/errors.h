#pragma once

#include <stdexcept>
#include <string>

namespace quel {

// A game file that is missing or damaged: the program ends with this one
// line, naming the file and what is wrong.
struct GameFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace quel
