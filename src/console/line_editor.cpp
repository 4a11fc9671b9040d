#include "console/line_editor.h"

#include <array>
#include <optional>

#include "base/text_utils.h"
#include "console/console.h"

namespace quel {
namespace {

constexpr int escape_key = 27;
constexpr int backspace_key = 8;
constexpr int enter_key = 13;

struct KeyCommand {
  int scan_code;
  std::string_view text;  // one with a blank leaves the line open for the noun
};

constexpr std::array<KeyCommand, 20> key_commands = {{
    {0x3B, "GET "},      {0x3C, "DROP "},      {0x3D, "EXAMINE "},  {0x3E, "READ "},
    {0x3F, "OPEN "},     {0x40, "CLOSE "},     {0x41, "INVENTORY"}, {0x42, "LOOK"},
    {0x43, "SCORE"},     {0x44, "HELP"},       {0x47, "NORTHWEST"}, {0x48, "NORTH"},
    {0x49, "NORTHEAST"}, {0x4B, "WEST"},       {0x4D, "EAST"},      {0x4F, "SOUTHWEST"},
    {0x50, "SOUTH"},     {0x51, "SOUTHEAST"},  {0x52, "ENTER"},     {0x53, "EXIT"},
}};

constexpr std::array<std::string_view, 16> key_chart = {
    "    ┌─────────┬─────────┐     ┌─────────┬─────────┬─────────┬─────────┐",
    "    │    F1   │   F2    │     │  Home   │    ^    │  Pg Up  │    -    │",
    "    │   GET   │  DROP   │     │NORTHWEST│  NORTH  │NORTHEAST│   UP    │",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┤",
    "    │    F3   │   F4    │     │   <--   │         │   -->   │    +    │",
    "    │ EXAMINE │  READ   │     │   WEST  │         │   EAST  │  DOWN   │",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┘",
    "    │   F5    │   F6    │     │   End   │    v    │  Pg Dn  │",
    "    │  OPEN   │  CLOSE  │     │SOUTHWEST│  SOUTH  │SOUTHEAST│",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┘",
    "    │   F7    │   F8    │     │   Ins   │   Del   │",
    "    │INVENTORY│  LOOK   │     │  ENTER  │  EXIT   │",
    "    ├─────────┼─────────┤     └─────────┴─────────┘",
    "    │   F9    │   F10   │",
    "    │  SCORE  │  HELP   │",
    "    └─────────┴─────────┘",
};

std::optional<std::string_view> key_command(int scan_code) {
  for (const KeyCommand& command : key_commands) {
    if (command.scan_code == scan_code) return command.text;
  }
  return std::nullopt;
}

bool leaves_line_open(std::string_view command) { return command.find(' ') != std::string_view::npos; }

// The line as typed so far, and whether it has ended.
struct Editing {
  Console& console;
  LineKind kind;
  Line line;
  bool done = false;
  bool key_chart_shown = false;

  void finish_with(std::string_view text) {
    line = text;
    console.out_line(text);
    done = true;
  }

  void take_key_command(int scan_code) {
    line = "";  // what was typed stays on the screen, not in the line
    const auto command = key_command(scan_code);
    if (!command) return;
    if (!leaves_line_open(*command)) return finish_with(*command);
    line = *command;
    console.out(*command);
  }

  void rub_out() {
    if (line.empty()) return;
    line.assign(line.view().substr(0, line.size() - 1));
    console.out("\b \b");
  }

  void type_character(int key) {
    char c = static_cast<char>(key);
    if (console.echo_upper_case()) c = upper_char(c);
    if (key == enter_key) {
      // The carriage return itself is not echoed: the empty line that
      // follows moves to the next line anyway, and a lone carriage return
      // would only reach the transcript.
      console.out_blank_line();
      done = true;
      return;
    }
    console.out(std::string_view(&c, 1));
    if (line.size() < Line::capacity) line = line + std::string(1, upper_char(c));
  }

  void take(int key) {
    if (key == escape_key && kind == LineKind::command) {
      take_key_command(console.read_key());
    } else if (key == '?') {
      explain_keys(console);
      key_chart_shown = true;
      line = "LOOK";
      done = true;
    } else if (key == '-' && line.empty()) {
      finish_with("UP");
    } else if (key == '+') {
      finish_with("DOWN");
    } else if (key == backspace_key) {
      rub_out();
    } else {
      type_character(key);
    }
  }
};

}  // namespace

EditedLine edit_line(Console& console, LineKind kind) {
  console.set_cursor_shape(block_cursor);
  console.set_input_colours();
  Editing editing{console, kind, Line(), false, false};
  try {
    while (!editing.done) editing.take(console.read_key());
  } catch (const InputEnded&) {
    console.out("\n");
    console.set_cursor_shape(hidden_cursor);
    console.set_text_colours();
    throw;
  }
  console.set_cursor_shape(hidden_cursor);
  console.set_text_colours();
  console.line_finished(editing.line.view());
  return {editing.line, editing.key_chart_shown};
}

void explain_keys(Console& console) {
  console.set_cursor_shape(hidden_cursor);
  console.out_line("EXPLAIN KEYS");
  console.out_blank_line();
  console.out_blank_line();
  console.out_line("You may use a single key to enter many of the most common commands:");
  console.out_blank_line();
  console.out_line("        FUNCTION KEYS                        CURSOR KEYS");
  for (std::string_view line : key_chart) console.out_line(line);
  console.out_blank_line();
  console.pause_for_return();
  console.set_cursor_shape(block_cursor);
}

}  // namespace quel
