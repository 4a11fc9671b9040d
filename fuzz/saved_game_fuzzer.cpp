// The saved-game reader on any bytes, for the harbour world. A saved game is
// a text file that players copy and edit: reading it may refuse it, but a
// file it accepts must say the same when written out again, and the game
// restored from it must go on without a crash.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "formats/saved_game_file.h"
#include "fuzz_game.h"

namespace {

constexpr std::string_view turns_after_restore =
    "LOOK\nINVENTORY\nGET ALL\nEXAMINE ALL\nN\nS\nE\nW\nU\nD\nDROP ALL\nOPEN ALL\nLIST EXITS\nSCORE\nWAIT\n";

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "saved game: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quel;
  fuzzing::FuzzGame& game = fuzzing::harbour_game();
  game.restart(turns_after_restore);
  const SavedGameShape shape = saved_game_shape(game.state(), game.game().files.game_identity,
                                                game.game().descriptions.record_count());
  const SavedGameReading reading = read_saved_game({reinterpret_cast<const char*>(data), size}, shape);
  if (reading.problem != SavedGameProblem::none) return 0;

  const SavedGameReading again = read_saved_game(saved_game_text(reading.game), shape);
  if (again.problem != SavedGameProblem::none) fault("its own text is refused");
  if (!(again.game == reading.game)) fault("its own text reads differently");

  apply_saved_game(game.state(), reading.game);
  game.state().forget_described_room();
  game.play();
  return 0;
}
