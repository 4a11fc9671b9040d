/*
 * Locates the benchmark world, starts the game on it and sets up the state one benchmark needs.
 * stand_by and set_sentence work on the world that start loads, so start has to succeed first.
 */
#include "bench_world.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "base/files.h"
#include "parser/normalise.h"
#include "play/startup.h"
#include "world/queries.h"

namespace quel::bench {

std::optional<std::filesystem::path> bench_world_dir() {
  const char* from_environment = std::getenv("QUEL_BENCH_DIR");
  const std::filesystem::path dir = from_environment ? from_environment : QUEL_BENCH_WORLD_DIR;
  // With an error code, exists returns false instead of throwing, so a folder that cannot be
  // examined also gives an empty result.
  std::error_code error;
  if (!std::filesystem::exists(dir / "BENCH.DA1", error)) return std::nullopt;
  return dir;
}

bool BenchGame::start(const std::filesystem::path& dir) {
  const std::vector<std::string> arguments{(dir / "BENCH").string()};
  try {
    // Only InputEnded turns into false; other exceptions reach the caller.
    return start_up(game, arguments);
  } catch (const InputEnded&) {
    return false;
  }
}

void BenchGame::stand_by(int noun) {
  state.current_room = top_location(state, noun);
  state.last_described_room = state.current_room;
}

void BenchGame::set_sentence(std::string_view line) {
  state.input_line = line;
  normalise_line(state.input_line);
  next_sentence(state);
  state.sentence_pending = true;
}

std::optional<std::string> bench_file(const std::filesystem::path& dir, std::string_view extension) {
  return read_whole_file(dir / ("BENCH" + std::string(extension)));
}

}  // namespace quel::bench
