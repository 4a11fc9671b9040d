// Random compiled games, written by the game-file writer, dumped as sources
// and packed again: each must come back byte for byte, or the checker must
// name what stands in the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "formats/record_layout.h"
#include "pack/source_reader.h"
#include "pack/source_writer.h"
#include "pack/token_names.h"
#include "support/temp_dir.h"
#include "writer/game_writer.h"

namespace quel::authoring {
namespace {

using quel::testing::TempDir;

// Any byte in every text, odd counts, programs both readable and not.
class RandomGame {
 public:
  // The seed fixes the whole game. Every choice comes from one engine in the order of the code
  // below, so a draw that is added or moved changes what follows it for the same seed.
  explicit RandomGame(unsigned seed) : random_(seed) {}

  // The order matters: the last_ numbers and command_count come first because the loops run up to
  // them, and count_contents() comes last because it has to see the final locations.
  World make() {
    World w;
    GameState& g = w.state;
    // The low end of each range leaves that kind empty: rooms are filled from 2, nouns from 200
    // and creatures from 300, so 1, 199 and 299 mean none.
    g.last_room = static_cast<std::int16_t>(between(1, 199));
    g.last_noun = static_cast<std::int16_t>(between(199, 299));
    g.last_creature = static_cast<std::int16_t>(between(299, 399));
    g.command_count = static_cast<std::int16_t>(between(0, 400));
    g.has_custom_commands = coin();
    for (std::int16_t* setting : {&g.start_room, &g.treasure_room, &g.resurrection_room, &g.max_lives,
                                  &g.max_score, &g.carried_count, &g.worn_count}) {
      *setting = number();
    }
    // The type of the field picks the value() overload; a type without one fails to compile
    // instead of staying unfilled. Texts filled this way may hold line feeds, since line_ends
    // keeps its default.
    auto fill = [this](std::size_t, auto& field) { value(field); };
    for (int r = 2; r <= g.last_room; ++r) visit_fields(g.rooms[r], fill);
    for (int n = 200; n <= g.last_noun; ++n) visit_fields(g.nouns[n], fill);
    for (int c = 300; c <= g.last_creature; ++c) visit_fields(g.creatures[c], fill);
    for (int i = 1; i <= g.command_count; ++i) command(g.commands[i]);
    // The things lie in rooms, nowhere, or in things of lower numbers: no rings.
    for (int n = 200; n <= g.last_creature; ++n) {
      // The loop runs across the gap between last_noun and 300, where no thing stands.
      if (!g.is_noun(n) && !g.is_creature(n)) continue;
      std::int16_t& where = n < 300 ? g.nouns[n].location : g.creatures[n].location;
      // Noun 200 has no thing below it, and between(200, 199) would be an invalid range, so n is
      // tested before the coin is tossed.
      if (coin()) where = static_cast<std::int16_t>(n > 200 && coin() ? between(200, n - 1) : between(-2, 199));
      // A location left over from the random fill can still name the thing itself or a higher one.
      // For n = 205, the values 205 and 310 become 0 while 204 stays, so every step from thing to
      // thing goes down and must end.
      if (where >= 200 && where >= n) where = 0;
    }
    for (int i = 1; i <= question_count; ++i) {
      value(g.questions[i], false);
      value(g.answers[i], false);
    }
    for (auto& synonyms : g.verb_synonyms) value(synonyms, false);
    for (std::size_t v = 0; v < index_count; ++v) {
      // First and last are drawn independently, so a verb's range may run backwards or name
      // commands beyond command_count.
      g.verb_first_command[v] = coin() ? static_cast<std::int16_t>(between(-1, g.command_count)) : number();
      g.verb_last_command[v] = coin() ? static_cast<std::int16_t>(between(-1, g.command_count)) : number();
    }
    texts(w);
    title_and_instructions(w);
    w.count_contents();
    return w;
  }

 private:
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool coin() { return random_() % 2 == 1; }
  std::int16_t number() {
    // Half the numbers span all 16 bits; the other half stay near the room, noun and creature
    // numbers, reaching a little past both ends (-3 and 410 against 399).
    return static_cast<std::int16_t>(coin() ? between(-32768, 32767) : between(-3, 410));
  }

  void value(std::int16_t& v) { v = number(); }
  void value(bool& v) { v = coin(); }
  void value(std::uint8_t& v) { v = static_cast<std::uint8_t>(coin() ? between(0, 2) : between(0, 255)); }
  template <std::size_t N>
  void value(FixedString<N>& text, bool line_ends = true) {
    // Half the texts have at most three characters, which makes empty ones frequent; the other
    // half may fill the field up to its capacity N.
    text = bytes(coin() ? static_cast<std::size_t>(between(0, 3)) : static_cast<std::size_t>(between(0, N)),
                 line_ends);
  }
  // Mostly words, sometimes any byte; a line of the .DA1 file ends at a line feed.
  std::string bytes(std::size_t length, bool line_feeds) {
    static constexpr std::string_view words = "ANY GET DROP none NONE ANYBODY everybody hall lamp  ";
    std::string s;
    for (std::size_t i = 0; i < length; ++i) {
      // Three characters in four are single picks from the string above, and the fourth is any
      // byte from 0 to 255.
      char c = random_() % 4 == 0 ? static_cast<char>(between(0, 255)) : words[random_() % words.size()];
      // Replacing the line feed rather than dropping it keeps the length that was asked for.
      if (c == '\n' && !line_feeds) c = '\r';
      s += c;
    }
    return s;
  }

  void command(CustomCommand& c) {
    const int kind = between(0, 3);
    // One command in four gets any number, one in four a number from 0 to 399, and the remaining
    // half the same range moved up by redirection_target_base.
    c.verb_number = static_cast<std::int16_t>(kind == 0   ? number()
                                              : kind == 1 ? between(0, 399)
                                                          : redirection_target_base + between(0, 399));
    value(c.verb_word);
    value(c.noun_word);
    value(c.object_word);
    if (coin()) {
      // Half the programs are plain numbers in every slot, which need not read as tokens at all.
      for (auto& slot : c.tokens) slot = number();
      return;
    }
    // A program of known tokens with their operands.
    std::size_t at = 0;
    while (at < c.tokens.size()) {
      const int token = between(0, token_kinds - 1);
      const int operands = token_operand_count(token);
      // A token is written together with its operands or not at all. With two slots left, a token
      // of two operands needs three, so the program ends there.
      if (at + 1 + static_cast<std::size_t>(operands) > c.tokens.size()) break;
      c.tokens[at++] = static_cast<std::int16_t>(token);
      for (int k = 0; k < operands; ++k) c.tokens[at++] = static_cast<std::int16_t>(between(-2, 420));
      // Two coins end the program early after one token in four, so short programs occur as well
      // as full ones.
      if (coin() && coin()) break;
    }
  }

  void title_and_instructions(World& w) {
    auto lines = [&] {
      std::vector<std::string> result(static_cast<std::size_t>(between(0, 4)));
      for (auto& line : result) line = bytes(static_cast<std::size_t>(between(0, 80)), false);
      return result;
    };
    if (coin()) {
      w.title_lines = lines();
      // The closing line is part of a well-formed title; the damages below include a title that
      // lacks it. Without the coin, title_lines stays unset, which differs from a title with no
      // lines before its end.
      w.title_lines->push_back("END OF FILE");
    }
    if (coin()) w.instructions_lines = lines();
  }

  void texts(World& w) {
    const GameState& g = w.state;
    auto maybe_text = [&](const char* kind, int number) {
      if (!coin()) return;
      // Zero lines are possible, so a text may exist and be empty, unlike one that the coin left
      // out.
      std::vector<std::string> lines(static_cast<std::size_t>(between(0, 3)));
      for (auto& line : lines) line = bytes(static_cast<std::size_t>(between(0, 80)), true);
      w.text(kind, number, lines);
    };
    for (int r = 2; r <= g.last_room; ++r) {
      for (const char* kind : {"ROOM_DESCR", "HELP", "SPECIAL"}) maybe_text(kind, r);
    }
    for (int n = 200; n <= g.last_noun; ++n) {
      for (const char* kind : {"NOUN_DESCR", "PUSH_DESCR", "PULL_DESCR", "TEXT", "TURN_DESCR", "PLAY_DESCR"}) {
        maybe_text(kind, n);
      }
    }
    for (int c = 300; c <= g.last_creature; ++c) maybe_text("CREATURE_DESCR", c);
    for (int m = 1; m <= message_count; ++m) maybe_text("MESSAGE", m);
    maybe_text("INTRO", 0);
  }

  std::mt19937 random_;
};

// Where two sets of game files first differ, for the failure message.
std::string first_difference(const std::map<std::string, std::string>& expected,
                             const std::map<std::string, std::string>& actual) {
  // Files are compared in the order of their extensions, and the first one that is missing or
  // different ends the search.
  for (const auto& [extension, bytes] : expected) {
    const auto other = actual.find(extension);
    if (other == actual.end()) return extension + " is missing";
    if (other->second == bytes) continue;
    std::size_t at = 0;
    while (at < bytes.size() && at < other->second.size() && bytes[at] == other->second[at]) ++at;
    auto show = [&](const std::string& b) {
      std::string t;
      // The window covers 40 bytes on either side: a difference at byte 100 shows bytes 60 to 139,
      // one at byte 10 starts at 0. If one file is the beginning of the other, the shorter one's
      // excerpt stops at its end.
      for (std::size_t i = at < 40 ? 0 : at - 40; i < std::min(b.size(), at + 40); ++i) {
        const auto u = static_cast<unsigned char>(b[i]);
        if (u >= 32 && u < 127) {
          t += b[i];
        } else {
          t.append("<").append(std::to_string(u)).append(">");
        }
      }
      return t;
    };
    return extension + " differs from byte " + std::to_string(at) + "\n" + show(bytes) + "\n" + show(other->second);
  }
  // Here every expected file was found and equal, so unequal sizes can only mean an extra file in
  // actual.
  return actual.size() == expected.size() ? "" : "a file too many";
}

struct RoundTrip {
  bool same = false;
  std::string difference;  // or the packer's refusal
  std::vector<std::string> problems;  // what the check finds in the game
};

// The comparison starts from the game as read back from its files, not from the world in memory.
// The problems are collected before the try block, so they are there even when dumping or packing
// throws.
RoundTrip dump_and_pack(const World& world) {
  TempDir dir;
  write_game(world, dir.path(), "RANDOM");
  const World compiled = read_compiled_game(dir.path(), "RANDOM");
  RoundTrip result;
  result.problems = check_compiled_game(dir.path(), "RANDOM");
  try {
    const auto expected = game_file_bytes(compiled);
    const auto actual = game_file_bytes(read_game_source(write_game_source(compiled, "RANDOM"), "random.toml").world);
    result.same = expected == actual;
    result.difference = first_difference(expected, actual);
  } catch (const std::exception& error) {
    // A refusal leaves same at false, and its text takes the place of the byte difference.
    result.difference = error.what();
  }
  return result;
}

// What a compiled game may hold that no source says.
const std::vector<std::pair<std::string, std::function<void(World&)>>> damages = {
    {"contents counts of its own", [](World& w) { w.state.carried_count = static_cast<std::int16_t>(w.state.carried_count + 1); }},
    {"things in a ring",
     [](World& w) {
       w.state.last_noun = std::max<std::int16_t>(w.state.last_noun, 201);
       w.state.nouns[200].location = 201;
       w.state.nouns[201].location = 200;
       w.count_contents();
     }},
    {"a title without its last line", [](World& w) { w.title_lines = std::vector<std::string>{"THE END"}; }},
    {"a title line of 100 characters", [](World& w) { w.title_lines = {std::string(100, 'x'), "END OF FILE"}; }},
};

TEST(RoundTrip, RandomGamesComeBackByteForByteOrTheCheckSaysWhyNot) {
  // Sixteen seeds over four damages use each damage four times; seed 4 takes the first entry and
  // seed 1 the second.
  for (unsigned seed = 1; seed <= 16; ++seed) {
    World world = RandomGame(seed).make();
    const RoundTrip clean = dump_and_pack(world);
    EXPECT_TRUE(clean.same) << "seed " << seed << ": " << clean.difference;
    const auto& [what, damage] = damages[seed % damages.size()];
    // The damage is done to the same world that was just tested clean, so a new problem can come
    // from nothing else.
    damage(world);
    const RoundTrip damaged = dump_and_pack(world);
    // The check names something that it did not find before the damage.
    const bool named = std::any_of(damaged.problems.begin(), damaged.problems.end(), [&](const std::string& p) {
      return std::find(clean.problems.begin(), clean.problems.end(), p) == clean.problems.end();
    });
    // Only the naming is required here. Whether the damaged game still comes back equal is not
    // tested, and its difference serves just as the failure message.
    EXPECT_TRUE(named) << "seed " << seed << ", " << what << ": " << damaged.difference;
  }
}

}  // namespace
}  // namespace quel::authoring
