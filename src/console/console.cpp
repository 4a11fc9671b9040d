#include "console/console.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

Console::Console(ConsoleBackend& backend, Printer& printer, GameState& state)
    : backend_(backend), printer_(printer), state_(state) {}

void Console::out(std::string_view text) { deliver(text); }
void Console::out_line(std::string_view text) { deliver(std::string(text) + "\n"); }
void Console::out_blank_line() { deliver(" \n"); }
void Console::out_number(int value) { deliver(std::to_string(value)); }
void Console::screen(std::string_view text) { backend_.write(text); }
void Console::screen_line(std::string_view text) { backend_.write(std::string(text) + "\n"); }
void Console::use_full_screen() {}
void Console::use_output_window() {}
bool Console::is_monochrome() const { return backend_.is_monochrome(); }
void Console::set_status_colours() {}
void Console::set_text_colours() {}
void Console::set_input_colours() {}
void Console::set_cursor_shape(std::uint16_t shape) {}
void Console::restore_cursor() {}
void Console::go_to(int column, int row) {}
int Console::cursor_column() const { return 1; }
int Console::cursor_row() const { return 1; }
void Console::clear_window() {}
void Console::clear_screen() {}
void Console::draw_status_line(int score) {}
void Console::write_status_row(int score) {}
void Console::pause_for_return() {}
std::string Console::read_plain_line() { return {}; }
int Console::read_key() {
  auto key = backend_.read_key();
  if (!key) throw InputEnded{};
  return *key;
}
void Console::delay(int milliseconds) {}
void Console::tone(int hertz, int milliseconds) {}
void Console::flush() { backend_.flush(); }
void Console::deliver(std::string_view chunk) { backend_.write(chunk == " \n" ? "\n" : chunk); }

}  // namespace quel
