// quel-dump: writes a compiled game back as its source, or checks it.
//   quel-dump GAME                     the source on standard output
//   quel-dump --check [--strict] GAME  what is inconsistent, and probable mistakes

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/errors.h"
#include "common/printable_text.h"
#include "pack/source_check.h"
#include "pack/source_writer.h"

namespace {

constexpr const char* help_text =
    "usage: quel-dump [--check [--strict]] GAME\n"
    "Writes the compiled game GAME back as its source, on standard output. GAME is\n"
    "the game's name without extension, with its directory in front when it lies\n"
    "elsewhere (as for quel).\n"
    "\n"
    "  --check    lists what is inconsistent in the game, and what a source cannot\n"
    "             say as the files have it (exit code 1 when there is any), and\n"
    "             what is probably a mistake, as warnings (see quel-pack --help)\n"
    "  --strict   with --check: warnings give exit code 1 too\n"
    "  -h, --help this text\n";

int usage() {
  std::fputs("usage: quel-dump [--check [--strict]] GAME; quel-dump --help tells more\n", stderr);
  return 2;
}

}  // namespace

// Reads the command line, then either checks the game or prints its source. Exit code 2 is for a
// wrong command line, 1 for a game file error or a failed check.
int main(int argc, char** argv) {
  using quel::authoring::printable_text;
  bool check = false;
  bool strict = false;
  std::string game;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Arguments are taken in order, so help ends the run before later ones are looked at. A second
    // game name matches no branch and gives the usage line.
    if (arg == "--check") check = true;
    else if (arg == "--strict") strict = true;
    else if (arg == "-h" || arg == "--help") return std::fputs(help_text, stdout), 0;
    else if (game.empty() && !arg.starts_with("-")) game = arg;
    else return usage();
  }
  // --strict only changes how warnings count in a check, so it is refused without --check.
  if (game.empty() || (strict && !check)) return usage();
  const std::filesystem::path path(game);
  // games/ADV splits into directory games and name ADV; a bare ADV is looked for in the current
  // directory.
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  const std::string name = path.filename().string();
  try {
    if (check) {
      const auto problems = quel::authoring::check_compiled_game(dir, name);
      // The warnings need the game as a world, so it is read here besides the check; a
      // GameFileError from either call ends in the handler below.
      const auto warnings = quel::authoring::compiled_game_warnings(quel::authoring::read_compiled_game(dir, name));
      for (const auto& problem : problems) std::printf("%s\n", problem.c_str());
      for (const auto& warning : warnings) std::printf("%s\n", warning.c_str());
      if (problems.empty() && warnings.empty()) std::printf("%s: no inconsistencies found\n", printable_text(name).c_str());
      // Problems fail the check by themselves, warnings just with --strict: no problems and two
      // warnings give 0 without it and 1 with it.
      return problems.empty() && (!strict || warnings.empty()) ? 0 : 1;
    }
    const auto world = quel::authoring::read_compiled_game(dir, name);
    // The whole source is built as one string before printing, so a GameFileError while reading
    // leaves standard output empty.
    std::fputs(quel::authoring::write_game_source(world, name).c_str(), stdout);
  } catch (const quel::GameFileError& error) {
    std::fprintf(stderr, "quel-dump: %s\n", printable_text(error.what()).c_str());
    return 1;
  }
  return 0;
}
