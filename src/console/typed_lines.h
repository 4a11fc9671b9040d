#pragma once

// Told of what the player types, for a recording of the play: every key the
// console reads, and every line the line editor or the plain line reading
// finishes (as the game takes it).

#include <string_view>

namespace quel {

class TypedLines {
 public:
  virtual ~TypedLines() = default;
  virtual void key_read(int key) = 0;
  virtual void line_finished(std::string_view line) = 0;
};

}  // namespace quel
