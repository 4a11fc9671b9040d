// scripts/check-layers, the check of the order of the source folders that
// CI runs: it passes on the sources as they are, and fails on any include
// planted against the order in a copy of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/run_tool.h"

namespace quel::testing {
namespace {

namespace fs = std::filesystem;

const fs::path source = QUEL_SOURCE_DIR;

std::string check_layers(const fs::path& root) {
  return (source / "scripts" / "check-layers").string() + " " + root.string();
}

TEST(CheckLayers, TheSourcesKeepTheOrder) {
  const ToolRun run = run_tool(check_layers(source));
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

TEST(CheckLayers, FailsOnAnIncludeAgainstTheOrder) {
  struct Case {
    const char* file;      // planted into, in the copy
    const char* include;   // the include planted there
    const char* reported;  // what the check says
  };
  const std::vector<Case> cases = {
      {"src/world/queries.h", "play/main_loop.h", "world may not include \"play/main_loop.h\": play comes after world"},
      {"src/base/text_utils.cpp", "world/game_state.h", "base may not include \"world/game_state.h\""},
      {"src/console/console.h", "game/game.h", "console may not include \"game/game.h\""},
      {"src/verbs/taking.cpp", "commands/custom_commands.h", "verbs may not include \"commands/custom_commands.h\""},
      {"src/progress/score.cpp", "verbs/combat.h", "progress may not include \"verbs/combat.h\""},
      {"src/text/descriptions.cpp", "frontends/screen/screen_model.h",
       "text may not include \"frontends/screen/screen_model.h\": text does not use frontends/screen"},
      {"src/frontends/terminal/terminal.cpp", "frontends/plain/plain_stream.h",
       "frontends/terminal may not include \"frontends/plain/plain_stream.h\""},
      {"tools/pack/source_reader.cpp", "frontends/terminal/terminal.h",
       "tools may not include \"frontends/terminal/terminal.h\""},
      {"fuzz/fuzz_game.cpp", "frontends/plain/plain_stream.h", "fuzz may not include \"frontends/plain/plain_stream.h\""},
  };
  TempDir copy;
  for (const char* folder : {"src", "tools", "fuzz", "bench"}) {
    fs::copy(source / folder, copy / folder, fs::copy_options::recursive);
  }
  for (const Case& c : cases) {
    // One planted include at a time; the file is put back after.
    const std::string original = copy.read(c.file);
    copy.write(c.file, original + "#include \"" + c.include + "\"\n");
    const ToolRun run = run_tool(check_layers(copy.path()));
    copy.write(c.file, original);
    EXPECT_EQ(run.exit_code, 1) << c.file;
    EXPECT_NE(run.output.find(std::string(c.file) + ":"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("1 include(s) against the order"), std::string::npos) << run.output;
  }
}

TEST(CheckLayers, AFolderOfSrcWithoutItsPlaceFails) {
  TempDir copy;
  fs::copy(source / "src", copy / "src", fs::copy_options::recursive);
  fs::create_directories(copy / "src" / "extras");
  std::ofstream(copy / "src" / "extras" / "extra.cpp") << "int extra;\n";
  const ToolRun run = run_tool(check_layers(copy.path()));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("src/extras/: a folder without a place in the order"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace quel::testing
