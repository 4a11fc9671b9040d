#pragma once

// A game for unit tests: keys come from a string, everything written to the
// screen (except the status line) is collected as plain text, as in the
// plain front end. No files are needed unless a test loads a game.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"
#include "console/backend.h"
#include "console/printer.h"
#include "game/game.h"

namespace quel::testing {

class ScriptedBackend : public ConsoleBackend {
 public:
  void set_window(Window window) override { window_ = window; }
  void write(std::string_view text) override;
  void go_to(int column, int row) override { column_ = column; row_ = row; }
  int cursor_column() const override { return column_; }
  int cursor_row() const override { return row_; }
  void clear_window() override {}
  void set_colours(int, int) override {}
  void set_cursor_shape(std::uint16_t) override {}
  void restore_cursor() override {}
  bool is_monochrome() const override { return monochrome; }
  std::optional<int> read_key() override;
  void delay(int) override {}
  void tone(int, int) override {}
  void set_idle_task(std::function<void()> task) override { idle_task = std::move(task); }

  std::string output;  // what reached the output window
  std::deque<int> keys;
  bool monochrome = false;
  // Called with every text before it is written: a test makes a fault
  // inside a turn by throwing from here.
  std::function<void(std::string_view)> before_write;
  // The work the game leaves for an idle moment; done before the next key
  // when the player is slow (idle_before_keys), else left undone.
  std::function<void()> idle_task;
  bool idle_before_keys = false;

 private:
  Window window_ = Window::output;
  int column_ = 1;
  int row_ = 1;
};

// Records what the printer was sent; refuses everything while off line.
class RecordingPrinter : public Printer {
 public:
  bool ready() override { return on_line; }
  std::uint8_t print(char c) override;
  bool on_line = true;
  std::string printed;
};

class FixedPlatform : public Platform {
 public:
  std::uint32_t clock_seed() override { return 12345; }
  double free_disk_bytes(const std::filesystem::path&) override { return free_bytes; }
  bool program_file_present() override { return true; }
  void report(std::string_view line) override { reports.emplace_back(line); }
  double free_bytes = 1e9;
  std::vector<std::string> reports;  // the lines for standard error
};

struct TestGame {
  ScriptedBackend backend;
  RecordingPrinter printer;
  FixedPlatform platform;
  Game game{backend, printer, platform};
  GameState& state = game.state;

  // Queues keys: "\n" becomes Enter (13); other bytes are keys as they are.
  void type(std::string_view keys);
  // Everything written since the last call.
  std::string take_output();
};

}  // namespace quel::testing
