#pragma once

// The benchmark world BENCH started as the player starts it, on a screen
// that throws its text away, so that a benchmark measures the game and not
// the terminal.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/platform.h"
#include "console/backend.h"
#include "console/printer.h"
#include "game/game.h"

namespace quel::bench {

class NullBackend : public ConsoleBackend {
 public:
  void set_window(Window) override {}
  void write(std::string_view text) override { written += text.size(); }
  void go_to(int, int) override {}
  int cursor_column() const override { return 1; }
  int cursor_row() const override { return 1; }
  void clear_window() override {}
  void set_colours(int, int) override {}
  void set_cursor_shape(std::uint16_t) override {}
  void restore_cursor() override {}
  bool is_monochrome() const override { return false; }
  std::optional<int> read_key() override { return std::nullopt; }
  void delay(int) override {}
  void tone(int, int) override {}

  std::size_t written = 0;  // kept so that no write can be optimised away
};

class SteadyPlatform : public Platform {
 public:
  std::uint32_t clock_seed() override { return 1; }
  double free_disk_bytes(const std::filesystem::path&) override { return 1e9; }
  bool program_file_present() override { return true; }
  void report(std::string_view) override {}
};

// The folder of the benchmark world: QUEL_BENCH_DIR, else the one beside
// the repository. Empty when BENCH is not there.
std::optional<std::filesystem::path> bench_world_dir();

struct BenchGame {
  NullBackend backend;
  NoPrinter printer;
  SteadyPlatform platform;
  Game game{backend, printer, platform};
  GameState& state = game.state;

  // Starts BENCH from dir; false when it could not be started.
  bool start(const std::filesystem::path& dir);
  // Puts the player in the room that holds the thing, as if just arrived.
  void stand_by(int noun);
  // Sets the sentence in hand as the main loop does before analysing it.
  void set_sentence(std::string_view line);
};

// The game-file bytes of BENCH by extension, read once.
std::optional<std::string> bench_file(const std::filesystem::path& dir, std::string_view extension);

}  // namespace quel::bench
