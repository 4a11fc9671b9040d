// The loader on a whole set of game files from one input, and then the
// loaded world played for a few turns: game files are copied about by
// players and may be damaged anywhere, so neither loading nor playing what
// was loaded may crash, hang or read outside memory. A damaged file may only
// end the game with its message (GameFileError).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/errors.h"
#include "fuzz_game.h"
#include "game_file_set.h"

namespace {

// What a player tries first in any game.
constexpr std::string_view first_turns =
    "LOOK\nINVENTORY\nGET ALL\nEXAMINE ALL\nOPEN ALL\nN\nE\nS\nW\nU\nD\nENTER\nEXIT\nDROP ALL\n"
    "LIST EXITS\nSCORE\nHELP\nWAIT\nATTACK ALL\nSAVE\n\nQUIT\nY\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quel::fuzzing;
  static FuzzGame& game = *new FuzzGame(harbour_files().at(".D$$"));
  const GameFileSet set = split_game_file_set({reinterpret_cast<const char*>(data), size});
  try {
    game.load(source_of(set.files));
  } catch (const quel::GameFileError&) {
    return 0;
  }
  // A few dozen lines are enough to walk a damaged world; more only slow the fuzzer.
  game.restart(set.has_keys ? std::string_view(set.keys).substr(0, 2048) : first_turns);
  game.play();
  return 0;
}
