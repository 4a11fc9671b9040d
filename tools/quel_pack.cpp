// quel-pack: builds a compiled game from its source.
//   quel-pack SOURCE.toml [-o DIR]

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/printable_text.h"
#include "pack/source_reader.h"
#include "platform/files.h"
#include "writer/game_writer.h"

namespace {

int usage() {
  std::fputs("usage: quel-pack SOURCE.toml [-o DIR]\n"
             "Builds the compiled game (NAME.DA1 to NAME.DA5, NAME.D$$, and NAME.TTL and\n"
             "NAME.INS when the source has them) in DIR, the current directory by default.\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source_file;
  std::filesystem::path out_dir = ".";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) out_dir = argv[++i];
    else if (arg == "-h" || arg == "--help") return usage();
    else if (source_file.empty()) source_file = arg;
    else return usage();
  }
  if (source_file.empty()) return usage();
  const auto text = quel::read_whole_file(source_file);
  if (!text) {
    std::fprintf(stderr, "quel-pack: cannot read %s\n", quel::authoring::printable_text(source_file).c_str());
    return 1;
  }
  try {
    const auto source = quel::authoring::read_game_source(*text, source_file);
    // The player starts every game in its start room: without one there is
    // nothing to play.
    const quel::GameState& g = source.world.state;
    if (!g.is_room(g.start_room)) {
      std::fprintf(stderr, "%s: game.start_room: %s\n", quel::authoring::printable_text(source_file).c_str(),
                   g.last_room < 2 ? "the game has no rooms" : "the start room is no room of the game");
      return 1;
    }
    std::filesystem::create_directories(out_dir);
    quel::authoring::write_game(source.world, out_dir, source.name);
    std::printf("%s: packed into %s\n", source.name.c_str(),
                quel::authoring::printable_text((out_dir / source.name).string()).c_str());
  } catch (const quel::authoring::SourceError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quel-pack: %s\n", quel::authoring::printable_text(error.what()).c_str());
    return 1;
  }
  return 0;
}
