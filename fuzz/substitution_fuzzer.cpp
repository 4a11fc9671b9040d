// One description line with its #VAR, #CTR and $WORD$ markers substituted,
// the variables, counters and the words of the sentence taken from the
// input too, on the harbour world (so that $ADJECTIVE$ finds real nouns).

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_game.h"
#include "text/descriptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quel;
  FuzzedDataProvider input(data, size);
  GameState& g = fuzzing::harbour_game().state();
  fuzzing::harbour_game().restart({});
  for (auto& value : g.variables) value = input.ConsumeIntegral<std::int16_t>();
  for (auto& value : g.counters) value = input.ConsumeIntegral<std::int16_t>();
  for (Word* word : {&g.noun_word, &g.preposition, &g.typed_verb, &g.object_word, &g.name_word}) {
    *word = input.ConsumeRandomLengthString(30);
  }
  const Line line(input.ConsumeRemainingBytesAsString());

  const Line result = substitute_line(g, line);
  if (!line.contains("#") && !line.contains("$") && !(result == line)) {
    std::fprintf(stderr, "a line without markers changed\n");
    std::abort();
  }
  return 0;
}
