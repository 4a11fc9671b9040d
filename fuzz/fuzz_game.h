#pragma once

// A whole game held in memory for the fuzzers: keys come from the fuzzer's
// bytes, the screen and the printer swallow everything, the machine always
// has room on its disk, and the game's directory does not exist, so that
// SAVE, RESTORE and the order form touch no file. The description file is
// read from memory too.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/platform.h"
#include "console/backend.h"
#include "console/printer.h"
#include "formats/loader.h"
#include "game/game.h"

namespace quel::fuzzing {

using GameFileBytes = std::map<std::string, std::string>;

// Keys from a string ('\n' is Enter); what is written is only counted.
class KeyBackend : public ConsoleBackend {
 public:
  void start(std::string_view keys);

  void set_window(Window window) override { window_ = window; }
  void write(std::string_view text) override { written_ += text.size(); }
  void go_to(int column, int row) override;
  int cursor_column() const override { return column_; }
  int cursor_row() const override { return row_; }
  void clear_window() override {}
  void set_colours(int, int) override {}
  void set_cursor_shape(std::uint16_t) override {}
  void restore_cursor() override {}
  bool is_monochrome() const override { return false; }
  std::optional<int> read_key() override;
  void delay(int) override {}
  void tone(int, int) override {}

  std::size_t written() const { return written_; }

 private:
  std::string_view keys_;
  std::size_t written_ = 0;
  Window window_ = Window::output;
  int column_ = 1;
  int row_ = 1;
};

class SilentPrinter : public Printer {
 public:
  bool ready() override { return true; }
  std::uint8_t print(char) override { return printer_ready_status; }
};

class SteadyPlatform : public Platform {
 public:
  std::uint32_t clock_seed() override { return 12345; }
  double free_disk_bytes(const std::filesystem::path&) override { return 1e9; }
  bool program_file_present() override { return true; }
  void report(std::string_view) override {}
};

// The game files of a game source (TOML), in memory by extension.
GameFileBytes game_files_of_source(const std::filesystem::path& source);
// A GameFileSource reading from the map.
GameFileSource source_of(const GameFileBytes& files);

// The fuzzers' own world, packed from fuzz/worlds/harbour.toml.
const GameFileBytes& harbour_files();

class FuzzGame {
 public:
  // The game whose description file is description_bytes (the .D$$ file).
  explicit FuzzGame(std::string_view description_bytes);
  FuzzGame(const FuzzGame&) = delete;
  FuzzGame& operator=(const FuzzGame&) = delete;

  // Loads the world as the game starts, up to the moment before the first
  // room is shown. Throws GameFileError as the loader does.
  void load(const GameFileSource& files);
  // Back to the moment after load(), with these keys to type.
  void restart(std::string_view keys);
  // Shows the room, then the main loop: reads and works off lines until the
  // game is over or the keys run out, then the final report. A text that
  // lies beyond the description file ends it as the player program ends:
  // with a message.
  void play();

  GameState& state() { return game_.state; }
  Game& game() { return game_; }

 private:
  KeyBackend backend_;
  SilentPrinter printer_;
  SteadyPlatform platform_;
  Game game_{backend_, printer_, platform_};
  GameState fresh_;         // the state before any game is loaded
  GameState after_load_;    // the state once the game is loaded
};

// The harbour world, loaded once for the whole run of a fuzzer.
FuzzGame& harbour_game();

}  // namespace quel::fuzzing
