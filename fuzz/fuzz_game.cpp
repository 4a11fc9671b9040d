#include "fuzz_game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "commands/custom_commands.h"
#include "console/line_editor.h"
#include "game/errors.h"
#include "game/main_loop.h"
#include "game/score.h"
#include "pack/source_reader.h"
#include "parser/vocabulary.h"
#include "platform/files.h"
#include "text/room_display.h"
#include "writer/game_writer.h"

namespace quel::fuzzing {
namespace {

constexpr int enter_key = 13;

// The description file, written once beside nothing else and unlinked as
// soon as it is open: the open file is all the game needs.
std::filesystem::path write_temporary(std::string_view bytes) {
  std::string name = (std::filesystem::temp_directory_path() / "quel-fuzz-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw std::runtime_error("cannot create " + name);
  const bool whole = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  if (!whole) throw std::runtime_error("cannot write " + name);
  return name;
}

[[noreturn]] void give_up(const std::string& what) {
  std::fprintf(stderr, "quel fuzzer: %s\n", what.c_str());
  std::abort();
}

}  // namespace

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
  const auto path = write_temporary(description_bytes);
  const bool opened = game_.descriptions.open(path);
  std::filesystem::remove(path);
  if (!opened) give_up("cannot open " + path.string());
  game_.files.directory = "/nonexistent/quel-fuzz";
  game_.files.set_game("HARBOUR");
  fill_verb_table(game_.state);
  fill_token_parameter_counts(game_.state);
  fresh_ = game_.state;
  after_load_ = game_.state;
}

void FuzzGame::load(const GameFileSource& files) {
  GameState& g = game_.state;
  g = fresh_;
  game_.random_engine.seed(12345);
  backend_.start({});
  read_world_to_play(g, files);
  // What start-up sets around loading, then the first room.
  g.bonus_points = 0;
  g.last_described_room = 1000;
  g.previous_input = " ";
  g.start_pending = true;
  g.room_words_enabled = true;
  g.lines_since_pause = 0;
  after_load_ = g;
}

void FuzzGame::restart(std::string_view keys) {
  game_.state = after_load_;
  game_.random_engine.seed(12345);
  backend_.start(keys);
}

void FuzzGame::play() {
  GameState& g = game_.state;
  Console& console = game_.console;
  try {
    try {
      show_room(game_);  // the first room, or the room of a restored game
      do {
        g.status_score = compute_score(g);
        console.draw_status_line(g.status_score);
        console.out("What Now? ");
        g.previous_verb = " ";
        g.reading_command = true;
        g.input_line = read_line(game_);
        g.reading_command = false;
        handle_input_line(game_);
      } while (!game_over(game_));
    } catch (const InputEnded&) {
    }
    show_final_score(game_);
  } catch (const InputEnded&) {
  } catch (const GameFileError&) {
  }
}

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
