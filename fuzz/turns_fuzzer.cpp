// The turn pipeline on the harbour world: the input is what a player types,
// many lines of it, answers to the game's questions included. Each line goes
// through the line editor, normalisation, addressing, sentence analysis, the
// custom-command passes, the presence check, the built-in verbs and the
// creatures' step, just as at the prompt.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quel::fuzzing;
  FuzzGame& game = harbour_game();
  game.restart({reinterpret_cast<const char*>(data), size});
  game.play();
  return 0;
}
