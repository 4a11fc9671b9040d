// The manual pages say the options that each program's --help says, and
// cmake --install puts them where man finds them.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "run_tool.h"
#include "support/temp_dir.h"

namespace quel {
namespace {

using testing::TempDir;

// The options of --help: the dashed words at the start of each line that
// begins with two blanks and a dash ("  -h, --help", "  --seed N   ...").
std::set<std::string> options_of_help(const std::string& help) {
  std::set<std::string> options;
  std::istringstream in(help);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("  -") && !line.starts_with("      --")) continue;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      if (word.ends_with(',')) word.pop_back();
      if (word.starts_with('-')) {
        options.insert(word);
      } else if (word.empty() || !std::isupper(static_cast<unsigned char>(word[0]))) {
        break;  // the description has begun; an upper-case word is the option's value
      }
    }
  }
  return options;
}

// The options of a manual page: the dashed words of the line after each .TP
// of its OPTIONS section (".BR \-h \", \" \-\-help", ".BI \-\-seed \" N\"").
std::set<std::string> options_of_page(const std::string& page) {
  std::set<std::string> options;
  std::istringstream in(page);
  bool in_options = false;
  bool after_tp = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(".SH")) in_options = line == ".SH OPTIONS";
    if (!in_options) continue;
    if (after_tp) {
      std::string plain;
      for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == '-') continue;
        plain += line[at] == '"' ? ' ' : line[at];
      }
      std::istringstream words(plain.substr(plain.find(' ') + 1));
      for (std::string word; words >> word;) {
        if (word.ends_with(',')) word.pop_back();
        if (word.starts_with('-')) options.insert(word);
      }
    }
    after_tp = line == ".TP";
  }
  return options;
}

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Program {
  std::string binary;
  std::string page;  // in man/
};

const Program programs[] = {
    {QUEL_BINARY, "quel.6"},
    {QUEL_PACK_BINARY, "quel-pack.1"},
    {QUEL_DUMP_BINARY, "quel-dump.1"},
    {QUEL_TEST_BINARY, "quel-test.1"},
};

TEST(ManualPages, EachPageHasTheOptionsOfItsProgramsHelp) {
  for (const Program& program : programs) {
    const auto help = testing::run_tool(program.binary + " --help");
    ASSERT_EQ(help.exit_code, 0) << program.binary;
    const std::set<std::string> of_help = options_of_help(help.output);
    EXPECT_GE(of_help.size(), 2u) << help.output;
    const std::string page = read_text(std::filesystem::path(QUEL_SOURCE_DIR) / "man" / program.page);
    EXPECT_EQ(options_of_page(page), of_help) << program.page;
    EXPECT_NE(page.find(std::string("\"Quel ") + QUEL_VERSION + "\""), std::string::npos)
        << program.page << " names another version";
  }
}

TEST(ManualPages, InstalledWhereManLooks) {
  TempDir prefix;
  const std::string command = "cmake --install " + std::string(QUEL_BUILD_DIR) + " --prefix " +
                              prefix.path().string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* page : {"share/man/man6/quel.6", "share/man/man1/quel-pack.1", "share/man/man1/quel-dump.1",
                           "share/man/man1/quel-test.1"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix.path() / page)) << page;
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(prefix.path() / "bin/quel"));
}

}  // namespace
}  // namespace quel
