// quel-pack: builds a compiled game from its source.
//   quel-pack SOURCE.toml [-o DIR] [--check] [--strict]

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/files.h"
#include "common/printable_text.h"
#include "pack/source_check.h"
#include "pack/source_reader.h"
#include "writer/game_writer.h"

namespace {

using quel::authoring::printable_text;

constexpr const char* help_text =
    "usage: quel-pack SOURCE.toml [-o DIR] [--check] [--strict]\n"
    "Builds the compiled game (NAME.DA1 to NAME.DA5, NAME.D$$, and NAME.TTL and\n"
    "NAME.INS when the source has them) in DIR, the current directory by default.\n"
    "\n"
    "What is wrong with the source stops it, with the file, the line and the key.\n"
    "What is probably a mistake is reported as a warning, and the game is packed\n"
    "all the same: rooms that nothing leads to, nouns and creatures that start\n"
    "nowhere and that no command brings into play, messages, questions and names of\n"
    "[numbers] that nothing uses, flags that are tested but never changed or\n"
    "changed but never tested, command nouns and objects that name nothing, a\n"
    "treasure room where nothing has points.\n"
    "\n"
    "  -o DIR     where the game files go\n"
    "  --check    checks the source and writes no files\n"
    "  --strict   warnings fail it too: nothing is packed, exit code 1\n"
    "  -h, --help this text\n"
    "Exit code 0: packed (or checked); 1: errors, or warnings with --strict; 2: the\n"
    "command line is wrong.\n";

int usage() {
  std::fputs("usage: quel-pack SOURCE.toml [-o DIR] [--check] [--strict]; quel-pack --help tells more\n", stderr);
  return 2;
}

struct Options {
  std::string source_file;
  std::filesystem::path out_dir = ".";
  bool check = false;
  bool strict = false;
};

}  // namespace

// Reads the source, refuses one without a valid start room, reports the warnings and then packs.
// Each early return comes before the output directory is touched, so a refused source leaves no
// files behind.
int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A -o at the very end has no value to take; it falls through to the usage line, as it begins
    // with a dash.
    if (arg == "-o" && i + 1 < argc) options.out_dir = argv[++i];
    else if (arg == "--check") options.check = true;
    else if (arg == "--strict") options.strict = true;
    else if (arg == "-h" || arg == "--help") return std::fputs(help_text, stdout), 0;
    else if (options.source_file.empty() && !arg.starts_with("-")) options.source_file = arg;
    else return usage();
  }
  if (options.source_file.empty()) return usage();
  // The printable form is for messages; the file itself is opened under the name as given.
  const std::string shown_file = printable_text(options.source_file);
  const auto text = quel::read_whole_file(options.source_file);
  if (!text) {
    std::fprintf(stderr, "quel-pack: cannot read %s\n", shown_file.c_str());
    return 1;
  }
  try {
    const auto source = quel::authoring::read_game_source(*text, options.source_file);
    // The player starts every game in its start room: without one there is
    // nothing to play.
    const quel::GameState& g = source.world.state;
    // This comes before the warnings, so a game that can't start gets this one message and exit
    // code 1, with or without --strict. A last_room of 1 is reported as a game without rooms.
    if (!g.is_room(g.start_room)) {
      std::fprintf(stderr, "%s: game.start_room: %s\n", shown_file.c_str(),
                   g.last_room < 2 ? "the game has no rooms" : "the start room is no room of the game");
      return 1;
    }
    const auto warnings = quel::authoring::source_warnings(source);
    // Warnings go to standard error, which keeps standard output for the closing result line.
    for (const std::string& warning : warnings) std::fprintf(stderr, "%s\n", warning.c_str());
    // Tested ahead of --check, so that --check --strict fails on warnings too.
    if (options.strict && !warnings.empty()) {
      std::fprintf(stderr, "quel-pack: %zu warning%s and --strict: %s\n", warnings.size(),
                   warnings.size() == 1 ? "" : "s", options.check ? "the check fails" : "nothing is packed");
      return 1;
    }
    // With warnings but no --strict, the check still gives 0; it just leaves out the line that
    // there is nothing to report.
    if (options.check) {
      if (warnings.empty()) std::printf("%s: nothing to report\n", shown_file.c_str());
      return 0;
    }
    // An existing directory is no error here. One that can't be made throws, and the
    // std::exception handler below turns that into a message and exit code 1.
    std::filesystem::create_directories(options.out_dir);
    quel::authoring::write_game(source.world, options.out_dir, source.name);
    std::printf("%s: packed into %s\n", source.name.c_str(),
                printable_text((options.out_dir / source.name).string()).c_str());
  } catch (const quel::authoring::SourceError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quel-pack: %s\n", printable_text(error.what()).c_str());
    return 1;
  }
  return 0;
}
