// quel-pack's reader on any source text. A source it accepts must either be
// refused by the game-file writer with its message or give game files that
// the player program loads: what the packer makes, Quel must be able to play.
// Its dump must pack into the same files again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "base/errors.h"
#include "fuzz_game.h"
#include "pack/source_check.h"
#include "pack/source_reader.h"
#include "pack/source_writer.h"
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
  // The author's check has its say, and the source written back from the
  // game packs into the same files.
  (void)authoring::source_warnings(source);
  try {
    const auto again = authoring::read_game_source(authoring::write_game_source(source.world, source.name), "dump.toml");
    if (authoring::game_file_bytes(again.world) != files) {
      std::fprintf(stderr, "the dumped source packs into other files\n");
      std::abort();
    }
  } catch (const authoring::SourceError& error) {
    std::fprintf(stderr, "the dumped source is refused: %s\n", error.what());
    std::abort();
  }
  return 0;
}
