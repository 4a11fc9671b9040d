// quel-pack's reader on any source text. A source it accepts must either be
// refused by the game-file writer with its message or give game files that
// the player program loads: what the packer makes, Quel must be able to play.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "fuzz_game.h"
#include "base/errors.h"
#include "pack/source_reader.h"
#include "writer/game_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quel;
  authoring::GameSource source;
  try {
    source = authoring::read_game_source({reinterpret_cast<const char*>(data), size}, "fuzz.toml");
  } catch (const authoring::SourceError&) {
    return 0;
  }
  fuzzing::GameFileBytes files;
  try {
    files = authoring::game_file_bytes(source.world);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  static GameState& loaded = *new GameState;
  try {
    read_world(loaded, fuzzing::source_of(files));
  } catch (const GameFileError& error) {
    std::fprintf(stderr, "a packed game does not load: %s\n", error.what());
    std::abort();
  }
  return 0;
}
