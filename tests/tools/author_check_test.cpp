// The author's check: a planted mistake of each kind is reported with its
// key and line, and nothing in a game without any.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "pack/source_check.h"
#include "pack/source_reader.h"
#include "pack/source_writer.h"
#include "run_tool.h"
#include "support/temp_dir.h"
#include "writer/game_writer.h"

namespace quel::authoring {
namespace {

// A small game the check has nothing to say about; `game` goes into its
// [game] table, `more` after the rest, `numbers` before the messages.
std::string source(const std::string& game = "", const std::string& more = "", const std::string& numbers = "") {
  return "[game]\nname = \"CHECK\"\nstart_room = \"hall\"\n" + game +  // lines 1..3
         "[numbers]\nlit = 1\n" + numbers +                             // 4..5
         "[[message]]\nkey = \"hello\"\ntext = \"Hello.\"\n"             // 6..8
         "[[room]]\nkey = \"hall\"\nname = \"Hall\"\nexits = { north = \"yard\" }\n"  // 9..12
         "[[room]]\nkey = \"yard\"\nname = \"Yard\"\nexits = { south = \"hall\" }\n"  // 13..16
         "[[noun]]\nkey = \"lamp\"\nshort = \"A lamp.\"\nsynonyms = \"LAMP LANTERN\"\nlocation = \"hall\"\n"  // 17..21
         "[[command]]\nverb = \"GET\"\nnoun = \"LAMP\"\ntokens = [\"FLAG_SET lit\", \"MESSAGE hello\"]\n"  // 22..25
         "[[command]]\nverb = \"DROP\"\ntokens = [\"SET_FLAG lit\"]\n"  // 26..28
         + more;
}

// The name passed here is the one that the expected warnings begin with.
std::vector<std::string> warnings_of(const std::string& text) {
  return source_warnings(read_game_source(text, "check.toml"));
}

// The table below relies on this: its cases compare the whole list of warnings, so a warning from
// the base itself would fail them all.
TEST(AuthorCheck, FindsNothingInAGameWithoutMistakes) { EXPECT_EQ(warnings_of(source()), std::vector<std::string>{}); }

struct Planted {
  std::string what;
  std::string game;  // into [game]
  std::string more;  // after the rest
  std::string warning;
  // Comes last and has a default, so rows that add nothing to [numbers] can leave it out.
  std::string numbers = "";
};

class AuthorCheck : public ::testing::TestWithParam<Planted> {};

TEST_P(AuthorCheck, ReportsEachPlantedMistakeWithItsKeyAndLine) {
  const Planted& p = GetParam();
  // The planted warning must be the only one; a mistake that sets off a second warning fails too.
  EXPECT_EQ(warnings_of(source(p.game, p.more, p.numbers)), std::vector<std::string>{p.warning});
}

INSTANTIATE_TEST_SUITE_P(
    Table, AuthorCheck,
    ::testing::Values(
        Planted{"a room nothing leads to", "", "[[room]]\nkey = \"attic\"\nname = \"Attic\"\n",
                "check.toml:29: warning: room attic: no exit, special move or command leads here"},
        Planted{"a noun that never comes into play", "", "[[noun]]\nkey = \"ghost\"\nshort = \"A ghost.\"\n",
                "check.toml:29: warning: noun ghost: it starts nowhere, and no command brings it into play"},
        Planted{"a creature that never comes into play", "",
                "[[creature]]\nkey = \"cat\"\nshort = \"A cat.\"\nlocation = \"nowhere\"\n",
                "check.toml:32: warning: creature cat.location: it starts nowhere, and no command brings it into play"},
        Planted{"a message nothing shows", "", "[[message]]\nkey = \"unsaid\"\ntext = \"Never said.\"\n",
                "check.toml:29: warning: message unsaid: no command or exit shows this message"},
        Planted{"a question nothing asks", "", "[[question]]\ntext = \"Why? \"\nanswer = \"BECAUSE\"\n",
                "check.toml:29: warning: question 1: no command asks this question"},
        Planted{"a flag tested, never changed", "",
                "[[command]]\nverb = \"OPEN\"\ntokens = [\"MESSAGE hello\",\n  \"FLAG_CLEAR 7\"]\n",
                "check.toml:32: warning: command[2].tokens: flag 7 is tested, but no command sets, clears or toggles it"},
        Planted{"a flag changed, never tested", "", "[[command]]\nverb = \"OPEN\"\ntokens = [\"TOGGLE_FLAG 8\"]\n",
                "check.toml:31: warning: command[2].tokens: flag 8 is changed, but no command tests it"},
        Planted{"a name of [numbers] nothing uses", "", "", "check.toml:6: warning: numbers.spare: nothing uses this name",
                "spare = 9\n"},
        Planted{"a command noun that names nothing", "", "[[command]]\nverb = \"OPEN\"\nnoun = \"WIDGET\"\n",
                "check.toml:31: warning: command[2].noun: no noun or creature is called WIDGET, so the command "
                "never applies"},
        Planted{"a command object that is another word", "",
                "[[command]]\nverb = \"PUT\"\nnoun = \"LAMP\"\nobject = \"LANTERN\"\n",
                "check.toml:32: warning: command[2].object: LANTERN is another word for LAMP: the commands see LAMP, "
                "so this one never applies"},
        Planted{"a treasure room without treasures", "treasure_room = \"hall\"\n", "",
                "check.toml:4: warning: game.treasure_room: no noun has points, so nothing counts as a treasure "
                "there"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, and must differ from each other.
      // "a flag tested, never changed" becomes a_flag_tested__never_changed, with one underscore
      // for the comma and one for the space.
      std::string name = info.param.what;
      // The cast matters because isalnum is undefined for negative values, which a plain char can
      // have.
      for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// What brings a thing in, reaches a room or shows a message keeps the check quiet.
TEST(AuthorCheck, WhatCommandsDoCounts) {
  // Each new entry would bring a warning if its token were taken away: GO_TO reaches the attic,
  // LINK_EXIT the vault, SEND brings the ghost into play, RANDOM_MESSAGE shows both messages and
  // ASK_QUESTION asks the question. A new token that does one of these things belongs in this
  // list.
  const std::string more =
      "[[room]]\nkey = \"attic\"\nname = \"Attic\"\n"
      "[[room]]\nkey = \"vault\"\nname = \"Vault\"\n"
      "[[noun]]\nkey = \"ghost\"\nshort = \"A ghost.\"\n"
      "[[message]]\nkey = \"one\"\ntext = \"One.\"\n[[message]]\nkey = \"two\"\ntext = \"Two.\"\n"
      "[[question]]\ntext = \"Why? \"\nanswer = \"BECAUSE\"\n"
      "[[command]]\nverb = \"OPEN\"\n"
      "tokens = [\"GO_TO attic\", \"LINK_EXIT up vault\", \"SEND ghost hall\", \"RANDOM_MESSAGE one two\", "
      "\"ASK_QUESTION 1\"]\n";
  EXPECT_EQ(warnings_of(source("", more)), std::vector<std::string>{});
}

// quel-pack packs in spite of warnings unless --strict; --check writes
// nothing; quel-dump --check finds them in the compiled game.
TEST(AuthorCheck, WarningsFailOnlyWithStrict) {
  testing::TempDir dir;
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a tool reads it.
  std::ofstream(dir / "check.toml") << source("", "[[room]]\nkey = \"attic\"\nname = \"Attic\"\n");
  // Ends in the -o option, so each run below adds its own target and then its switches. The
  // separate targets show which run wrote something.
  const std::string pack = std::string(QUEL_PACK_BINARY) + " " + (dir / "check.toml").string() + " -o ";
  const auto checked = testing::run_tool(pack + (dir / "checked").string() + " --check");
  EXPECT_EQ(checked.exit_code, 0) << checked.output;
  EXPECT_NE(checked.output.find("check.toml:29: warning: room attic: no exit"), std::string::npos) << checked.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "checked"));
  const auto strict = testing::run_tool(pack + (dir / "strict").string() + " --strict");
  EXPECT_EQ(strict.exit_code, 1) << strict.output;
  EXPECT_NE(strict.output.find("quel-pack: 1 warning and --strict: nothing is packed"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "strict"));
  // Without a switch the same warning does not stop the packing. This run makes the files that the
  // dump below reads, so it has to come first.
  const auto packed = testing::run_tool(pack + dir.path().string());
  EXPECT_EQ(packed.exit_code, 0) << packed.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "CHECK.DA1"));

  const std::string dump = std::string(QUEL_DUMP_BINARY) + " --check " + (dir / "CHECK").string();
  const auto dumped = testing::run_tool(dump);
  EXPECT_EQ(dumped.exit_code, 0) << dumped.output;
  // The compiled game is reported by room number and name, not by key and line as in the source.
  // The attic is the third room of the source and has number 4. The whole output is compared, so
  // the dump must print nothing else.
  EXPECT_EQ(dumped.output, "warning: room 4 (Attic): no exit, special move or command leads here\n");
  // As with the packer, the warning alone leaves the exit code at 0 and --strict turns it into 1.
  EXPECT_EQ(testing::run_tool(dump + " --strict").exit_code, 1);
}

}  // namespace
}  // namespace quel::authoring
