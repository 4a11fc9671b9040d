// The work of one turn, piece by piece, on the benchmark world.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_world.h"
#include "commands/custom_commands.h"
#include "parser/disambiguate.h"
#include "parser/sentence.h"
#include "text/descriptions.h"
#include "text/room_display.h"
#include "world/queries.h"

namespace quel::bench {
namespace {

// The last noun of the table: every search by word runs through all the
// nouns before it finds it, and RUB of it runs through every RUB command.
constexpr int last_noun = 299;
// A container whose room lists it with the noun inside.
constexpr int container = 200;

std::unique_ptr<BenchGame> started_bench(benchmark::State& state) {
  const auto dir = bench_world_dir();
  if (!dir) {
    state.SkipWithError("the benchmark world BENCH is not there (set QUEL_BENCH_DIR)");
    return nullptr;
  }
  auto bench = std::make_unique<BenchGame>();
  if (!bench->start(*dir)) {
    state.SkipWithError("BENCH did not start");
    return nullptr;
  }
  return bench;
}

std::string name_of(const GameState& g, int noun) { return g.noun(noun).name.str(); }
std::string adjective_and_name(const GameState& g, int noun) {
  return g.noun(noun).adjective.str() + " " + name_of(g, noun);
}

template <class LineOf>
void analyse(benchmark::State& state, LineOf line_of) {
  auto bench = started_bench(state);
  if (!bench) return;
  bench->stand_by(last_noun);
  const std::string line = line_of(bench->state);
  for (auto _ : state) {
    bench->set_sentence(line);
    analyse_sentence(bench->game);
    benchmark::DoNotOptimize(bench->state.noun_number);
  }
  if (bench->state.parse_failed) state.SkipWithError(("not understood: " + line).c_str());
}

void BM_analyse_sentence_walk(benchmark::State& state) {
  analyse(state, [](const GameState&) { return std::string("NORTH"); });
}

void BM_analyse_sentence_examine(benchmark::State& state) {
  analyse(state, [](const GameState& g) { return "EXAMINE " + adjective_and_name(g, last_noun); });
}

void BM_resolve_object(benchmark::State& state) {
  auto bench = started_bench(state);
  if (!bench) return;
  GameState& g = bench->state;
  bench->stand_by(last_noun);
  const Word word = g.noun(last_noun).name;
  g.noun_word = "";
  g.object_word = "";
  g.adjective_word = g.noun(last_noun).adjective;
  for (auto _ : state) benchmark::DoNotOptimize(resolve_object(g, word));
  if (resolve_object(g, word) != last_noun) state.SkipWithError("the word did not name the noun");
}

// RUB of a noun that is not carried: every RUB command is tried before the
// last one prints the noun's message and ends the turn.
void BM_custom_command_scan(benchmark::State& state) {
  auto bench = started_bench(state);
  if (!bench) return;
  GameState& g = bench->state;
  bench->stand_by(last_noun);
  bench->set_sentence("RUB " + name_of(g, last_noun));
  analyse_sentence(bench->game);
  const Word verb = g.verb;
  const Word noun = g.noun_word;
  const Word object = g.object_word;
  for (auto _ : state) {
    g.sentence_pending = true;
    bench->game.console.paging().restart();
    Word v = verb, n = noun, o = object;
    execute_custom_commands(bench->game, v, n, o);
  }
  if (g.sentence_pending) state.SkipWithError("no RUB command ended the turn");
}

void BM_print_description(benchmark::State& state) {
  auto bench = started_bench(state);
  if (!bench) return;
  const int room = bench->state.current_room;
  for (auto _ : state) {
    bench->game.console.paging().restart();
    print_description(bench->game, TextKind::room_description, room);
  }
  benchmark::DoNotOptimize(bench->backend.written);
}

// LOOK beside an open container: the room's text, the container with the
// noun inside it, and the creatures.
void BM_show_room(benchmark::State& state) {
  auto bench = started_bench(state);
  if (!bench) return;
  bench->stand_by(container);
  bench->state.verb = "LOOK";
  for (auto _ : state) {
    bench->game.console.paging().restart();
    show_room(bench->game);
  }
  benchmark::DoNotOptimize(bench->backend.written);
}

BENCHMARK(BM_analyse_sentence_walk);
BENCHMARK(BM_analyse_sentence_examine);
BENCHMARK(BM_resolve_object);
BENCHMARK(BM_custom_command_scan);
BENCHMARK(BM_print_description);
BENCHMARK(BM_show_room);

}  // namespace
}  // namespace quel::bench
