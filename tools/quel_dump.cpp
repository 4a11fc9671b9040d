// quel-dump: writes a compiled game back as its source, or checks it.
//   quel-dump GAME            the source on standard output
//   quel-dump --check GAME    lists what is inconsistent; exit code 1 when anything is

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/errors.h"
#include "pack/source_writer.h"

namespace {

int usage() {
  std::fputs("usage: quel-dump [--check] GAME\n"
             "GAME is the game's name without extension, with its directory in front\n"
             "when it lies elsewhere (as for quel).\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string game;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") check = true;
    else if (arg == "-h" || arg == "--help") return usage();
    else if (game.empty()) game = arg;
    else return usage();
  }
  if (game.empty()) return usage();
  const std::filesystem::path path(game);
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  const std::string name = path.filename().string();
  try {
    if (check) {
      const auto problems = quel::authoring::check_compiled_game(dir, name);
      for (const auto& problem : problems) std::printf("%s\n", problem.c_str());
      if (problems.empty()) std::printf("%s: no inconsistencies found\n", name.c_str());
      return problems.empty() ? 0 : 1;
    }
    const auto world = quel::authoring::read_compiled_game(dir, name);
    std::fputs(quel::authoring::write_game_source(world, name).c_str(), stdout);
  } catch (const quel::GameFileError& error) {
    std::fprintf(stderr, "quel-dump: %s\n", error.what());
    return 1;
  }
  return 0;
}
