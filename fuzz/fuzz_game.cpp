/*
 * Packs a source world into game-file bytes, loads such bytes into a FuzzGame and plays strings of
 * keys against it. The constructor keeps a blank state, load builds on that and keeps its own
 * result, and restart copies that result back, so one load can serve many runs. Call load first,
 * then restart before each play.
 */
#include "fuzz_game.h"


#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "base/errors.h"
#include "base/files.h"
#include "commands/custom_commands.h"
#include "game/line_input.h"
#include "pack/source_reader.h"
#include "parser/vocabulary.h"
#include "play/main_loop.h"
#include "play/snapshot.h"
#include "play/startup.h"
#include "progress/score.h"
#include "text/room_display.h"
#include "writer/game_writer.h"

namespace quel::fuzzing {
namespace {

constexpr int enter_key = 13;

[[noreturn]] void give_up(const std::string& what) {
  std::fprintf(stderr, "quel fuzzer: %s\n", what.c_str());
  std::abort();
}

}  // namespace

// Keeps only a view of the keys, so the caller's bytes must stay alive until play returns.
void KeyBackend::start(std::string_view keys) {
  keys_ = keys;
  written_ = 0;
  window_ = Window::output;
  column_ = 1;
  row_ = 1;
}

void KeyBackend::go_to(int column, int row) {
  column_ = column;
  row_ = row;
}

std::optional<int> KeyBackend::read_key() {
  if (keys_.empty()) return std::nullopt;
  // unsigned char keeps bytes above 127 positive: 0xE9 is read as 233, not -23.
  const auto key = static_cast<unsigned char>(keys_.front());
  keys_.remove_prefix(1);
  return key == '\n' ? enter_key : key;
}

GameFileBytes game_files_of_source(const std::filesystem::path& source) {
  const auto text = read_whole_file(source);
  if (!text) give_up("cannot read " + source.string());
  try {
    return authoring::game_file_bytes(authoring::read_game_source(*text, source.string()).world);
  } catch (const std::exception& error) {
    give_up(error.what());
  }
}

// The returned function refers to the map without copying it, so the map must outlive it.
GameFileSource source_of(const GameFileBytes& files) {
  return [&files](std::string_view extension) -> std::optional<std::string> {
    const auto found = files.find(std::string(extension));
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
}

const GameFileBytes& harbour_files() {
  static const GameFileBytes files = game_files_of_source(QUEL_FUZZ_WORLDS "/harbour.toml");
  return files;
}

FuzzGame::FuzzGame(std::string_view description_bytes) {
  game_.descriptions.open_bytes(std::string(description_bytes), "HARBOUR.D$$");
  game_.files.directory = "/nonexistent/quel-fuzz";
  game_.files.set_game("HARBOUR");
  fresh_ = game_.state;
  after_load_ = game_.state;
}

void FuzzGame::load(const GameFileSource& files) {
  GameState& g = game_.state;
  g = fresh_;
  game_.random_engine.seed(12345);
  backend_.start({});
  read_world_to_play(g, files);
  begin_play(g);
  game_.console.paging().restart();
  // Taken last, so that restart also brings back what begin_play set up.
  after_load_ = g;
}

void FuzzGame::restart(std::string_view keys) {
  game_.state = after_load_;
  // The screen's settings start afresh too: no transcript, the colours of
  // a new game, an empty page.
  game_.console.settings() = ConsoleSettings{};
  // The engine is not part of the saved state; without a new seed, a run would depend on the runs
  // before it.
  game_.random_engine.seed(12345);
  backend_.start(keys);
}

void FuzzGame::play() {
  GameState& g = game_.state;
  Console& console = game_.console;
  // UNDO takes back what the lines before did, as in the player.
  PlaySnapshot history;
  try {
    // Two layers of try: keys that run out in the loop still lead to the final score, and the
    // outer one catches a score that itself asks for a key.
    try {
      show_room(game_);  // the first room, or the room of a restored game
      do {
        console.draw_status_line(status_line(g));
        console.out("What Now? ");
        g.previous_verb = " ";
        g.input_line = read_command_line(game_);
        history.take(game_);
        handle_input_line(game_, &history);
      } while (!game_over(game_));
    } catch (const InputEnded&) {
    }
    show_final_score(game_);
  } catch (const InputEnded&) {
  } catch (const GameFileError&) {
  }
}

// Built on the first call and never deleted, so no destructor runs for it at exit.
FuzzGame& harbour_game() {
  static FuzzGame* game = [] {
    const GameFileBytes& files = harbour_files();
    auto* made = new FuzzGame(files.at(".D$$"));
    made->load(source_of(files));
    return made;
  }();
  return *game;
}

}  // namespace quel::fuzzing
