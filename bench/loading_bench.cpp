// Loading a game: the benchmark world from its bytes and from its folder,
// and worlds of growing size, to show that loading grows with the size of
// the game and no faster: a fixed part (the tables of the largest game are
// cleared whatever the game's size) and then the same cost for every byte.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench_world.h"
#include "formats/loader.h"
#include "writer/game_writer.h"

namespace quel::bench {
namespace {

GameFileSource source_of(const std::map<std::string, std::string>& files) {
  return [&files](std::string_view extension) -> std::optional<std::string> {
    const auto found = files.find(std::string(extension));
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
}

void BM_read_world(benchmark::State& state) {
  const auto dir = bench_world_dir();
  if (!dir) return state.SkipWithError("the benchmark world BENCH is not there (set QUEL_BENCH_DIR)");
  std::map<std::string, std::string> files;
  for (const char* extension : {".DA1", ".DA2", ".DA3", ".DA4", ".DA5"}) {
    if (auto bytes = bench_file(*dir, extension)) files[extension] = std::move(*bytes);
  }
  const GameFileSource source = source_of(files);
  auto g = std::make_unique<GameState>();
  for (auto _ : state) read_world(*g, source);
}

// The whole start of the game from its folder: the files read, the
// description file opened, the first room shown.
void BM_start_up(benchmark::State& state) {
  const auto dir = bench_world_dir();
  if (!dir) return state.SkipWithError("the benchmark world BENCH is not there (set QUEL_BENCH_DIR)");
  for (auto _ : state) {
    BenchGame bench;
    if (!bench.start(*dir)) return state.SkipWithError("BENCH did not start");
    benchmark::DoNotOptimize(bench.backend.written);
  }
}

// A world with eighths/8 of the largest tables: rooms in a row, nouns and
// creatures spread over them, four commands for each noun.
std::map<std::string, std::string> world_of_eighths(int eighths) {
  authoring::World world;
  const int rooms = 198 * eighths / 8;
  const int nouns = 100 * eighths / 8;
  const int creatures = 100 * eighths / 8;
  for (int i = 0; i < rooms; ++i) {
    Room& room = world.room(2 + i, "Room " + std::to_string(i));
    if (i > 0) room.exits[3] = static_cast<std::int16_t>(1 + i);
    if (i + 1 < rooms) room.exits[2] = static_cast<std::int16_t>(3 + i);
    world.text("ROOM_DESCR", 2 + i,
               {"You are in room " + std::to_string(i) + ".", "It is quiet.", "Ways lead east and west."});
  }
  for (int i = 0; i < nouns; ++i) {
    const std::string name = "THING" + std::to_string(i);
    Noun& noun = world.noun(200 + i, name, "A thing lies here.", 2 + i % rooms);
    noun.adjective = "PLAIN";
    world.text("NOUN_DESCR", 200 + i, {"A plain thing.", "Nothing more to say."});
    for (int round = 0; round < 4; ++round) world.command(56, "DUMMY_VERB1", name, "ANY", {});
  }
  for (int i = 0; i < creatures; ++i) {
    Creature& creature = world.creature(300 + i, "BEAST" + std::to_string(i), "A beast waits.", 2 + i % rooms);
    creature.adjective = "SHY";
    world.text("CREATURE_DESCR", 300 + i, {"A shy beast.", "It looks away."});
  }
  world.count_contents();
  return authoring::game_file_bytes(world);
}

void BM_read_world_by_size(benchmark::State& state) {
  const int eighths = static_cast<int>(state.range(0));
  const auto files = world_of_eighths(eighths);
  const GameFileSource source = source_of(files);
  auto g = std::make_unique<GameState>();
  for (auto _ : state) read_world(*g, source);
  std::size_t bytes = 0;
  for (const auto& [extension, content] : files) {
    if (extension.starts_with(".DA")) bytes += content.size();  // what read_world reads
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_read_world);
BENCHMARK(BM_start_up);
BENCHMARK(BM_read_world_by_size)->RangeMultiplier(2)->Range(1, 8);

}  // namespace
}  // namespace quel::bench
