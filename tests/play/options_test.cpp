/*
 * Checks how the player's command line is split into options and game words, how mistakes are
 * reported, and that the help text agrees with the option table. The parser returns its options
 * together with an error text that is empty on success, so the error is checked before the options
 * are read.
 */
#include "play/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {
namespace {

TEST(PlayerOptions, OptionsAnywhereBesideTheOriginalWords) {
  // A value may follow as the next argument or after an equals sign. L and /B do not begin with a
  // dash, so they stay game words, in the order given.
  const std::vector<std::string> arguments = {"--seed", "42",       "CAVE",          "--plain",  "L",
                                              "--save-dir=saves", "--status-lines", "--restore", "START",
                                              "--record",         "r.txt",          "--replay=p.txt", "/B",
                                              "--no-color",       "--",             "--odd"};
  const ParsedOptions parsed = parse_player_options(arguments);
  ASSERT_EQ(parsed.error, "");
  const PlayerOptions& o = parsed.options;
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.plain && o.status_lines && o.no_color);
  EXPECT_FALSE(o.help || o.version);
  EXPECT_EQ(o.save_dir, std::filesystem::path("saves"));
  EXPECT_EQ(o.restore, "START");
  EXPECT_EQ(o.record, std::filesystem::path("r.txt"));
  EXPECT_EQ(o.replay, std::filesystem::path("p.txt"));
  // After "--" a word that begins with a dash is a game's name too.
  EXPECT_EQ(o.game_arguments, (std::vector<std::string>{"CAVE", "L", "/B", "--odd"}));
}

TEST(PlayerOptions, WhatIsWrongIsNamed) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // The seed must fit 32 bits without a sign: 4294967295 is the highest value, so one more is
  // refused. The -1 after --seed is taken as its value and not as an unknown option, and 7x fails
  // because the whole text must be a number.
  const Case cases[] = {
      {{"CAVE", "--frobnicate"}, "unknown option --frobnicate"},
      {{"-x", "CAVE"}, "unknown option -x"},
      {{"CAVE", "--seed"}, "--seed needs N"},
      {{"CAVE", "--seed", "-1"}, "--seed: \"-1\" is no number from 0 to 4294967295"},
      {{"CAVE", "--seed=4294967296"}, "--seed: \"4294967296\" is no number from 0 to 4294967295"},
      {{"CAVE", "--seed", "7x"}, "--seed: \"7x\" is no number from 0 to 4294967295"},
      {{"CAVE", "--plain=yes"}, "--plain takes no value"},
      {{"CAVE", "--record"}, "--record needs FILE"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_player_options(c.arguments).error, c.error) << c.error;
}

TEST(PlayerOptions, HelpShowsEveryOptionOfTheTableOnItsOwnLineIn80Columns) {
  const std::string help = player_usage();
  for (const OptionEntry& entry : player_options) {
    // Four blanks take the place of a two-character short name with its comma and blank, which
    // keeps the long names in one column.
    std::string shown = entry.short_name.empty() ? "    " : std::string(entry.short_name) + ", ";
    shown += entry.name;
    if (!entry.value.empty()) {
      // Added a piece at a time: g++ 12 at -O3 takes " " + value for an overlapping copy.
      shown += ' ';
      shown += entry.value;
    }
    // The line break and two blanks in front tie the entry to the start of a line, and the blank
    // behind keeps a name from matching the beginning of a longer one.
    EXPECT_NE(help.find("\n  " + shown + " "), std::string::npos) << shown << "\n" << help;
  }
  for (std::size_t at = 0, end; at < help.size(); at = end + 1) {
    end = help.find('\n', at);
    // The line break itself is not counted, so a line of exactly 80 characters passes.
    EXPECT_LE(end - at, 80u) << help.substr(at, end - at);
  }
}

}  // namespace
}  // namespace quel
