#include "console/console.h"

#include <algorithm>
#include <array>

#include "base/text_utils.h"

namespace quel {
namespace {

constexpr std::size_t chunk_characters = 128;
constexpr std::size_t plain_line_capacity = 127;
constexpr std::string_view empty_line = " \n";

bool starts_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Where the next piece of at most 128 characters ends. A UTF-8 character
// (the key chart's box lines) is never cut in two.
std::size_t piece_end(std::string_view text, std::size_t from) {
  // No more bytes than a piece has characters: the rest is one piece (the
  // usual line of game text, counted no further).
  if (text.size() - from <= chunk_characters) return text.size();
  std::size_t characters = 0;
  for (std::size_t at = from; at < text.size(); ++at) {
    if (starts_character(text[at]) && characters++ == chunk_characters) return at;
  }
  return text.size();
}

}  // namespace

Console::Console(ConsoleBackend& backend, Printer& printer) : backend_(backend), printer_(printer) {}

void Console::out(std::string_view text) { deliver(text); }
void Console::out_line(std::string_view text) {
  // Nearly every line of game text is short: it is put together without the heap.
  std::array<char, 256> line;
  if (text.size() >= line.size()) return deliver(std::string(text) + "\n");
  text.copy(line.data(), text.size());
  line[text.size()] = '\n';
  deliver(std::string_view(line.data(), text.size() + 1));
}
void Console::out_blank_line() { deliver(empty_line); }
void Console::out_number(int value) { deliver(number_text(value)); }

void Console::screen(std::string_view text) { backend_.write(text); }
void Console::screen_line(std::string_view text) { backend_.write(std::string(text) + "\n"); }
void Console::bell() { backend_.write("\a"); }

void Console::transcribe(std::string_view text) { in_pieces(text, &Console::print_copy); }
void Console::deliver(std::string_view text) { in_pieces(text, &Console::show_and_print); }

void Console::in_pieces(std::string_view text, void (Console::*take)(std::string_view)) {
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = piece_end(text, from);
    (this->*take)(text.substr(from, end - from));
    from = end;
  }
}

void Console::show_and_print(std::string_view chunk) {
  // A blank before the line end would be left on the screen (and wrap when
  // the cursor stands in column 80); the printer still gets it.
  backend_.write(chunk == empty_line ? std::string_view("\n") : chunk);
  print_copy(chunk);
}

void Console::print_copy(std::string_view chunk) {
  if (!settings_.scripting) return;
  // A refused character loses the rest of this chunk on paper only; the
  // game goes on, since the screen already shows everything. The player is
  // told on the screen when the printer starts refusing (a full disk under
  // the spool file), once, and scripting stays on for when it takes text
  // again.
  const std::uint8_t status = print_chunk(printer_, chunk);
  if (status != 0 && printer_error_ == 0) {
    if (!chunk.empty() && chunk.back() != '\n') backend_.write("\n");
    backend_.write(std::string(printer_not_ready) + "\n");
  }
  printer_error_ = status;
}

void Console::use_full_screen() { backend_.set_window(Window::full_screen); }
void Console::use_output_window() { backend_.set_window(Window::output); }
bool Console::is_monochrome() const { return backend_.is_monochrome(); }

void Console::set_status_colours() {
  const auto& c = settings_.colours;
  set_role_colours({c.status_colour, c.status_background}, {0, 7});
}

void Console::set_text_colours() {
  const auto& c = settings_.colours;
  set_role_colours({c.text_colour, c.background_colour}, {7, 0});
}

void Console::set_input_colours() {
  const auto& c = settings_.colours;
  set_role_colours({c.input_colour, c.background_colour}, {15, 0});
}

// A monochrome display ignores the colour settings altogether.
void Console::set_role_colours(ColourPair settings, ColourPair monochrome) {
  const ColourPair pair = is_monochrome() ? monochrome : settings;
  backend_.set_colours(pair.foreground, pair.background);
}

void Console::set_cursor_shape(std::uint16_t shape) { backend_.set_cursor_shape(shape); }
void Console::restore_cursor() { backend_.restore_cursor(); }
void Console::go_to(int column, int row) { backend_.go_to(column, row); }
int Console::cursor_column() const { return backend_.cursor_column(); }
int Console::cursor_row() const { return backend_.cursor_row(); }
void Console::clear_window() { backend_.clear_window(); }

void Console::clear_screen() {
  use_full_screen();
  clear_window();
  use_output_window();
}

void Console::write_status_row(const StatusLine& status) {
  use_full_screen();
  go_to(1, 1);
  set_status_colours();
  screen_line(status_template);
  go_to(2, 1);
  if (!status.room_name.empty()) screen(status.room_name);
  go_to(58, 1);
  screen(number_text(status.score));
  go_to(72, 1);
  screen(number_text(status.moves));
  use_output_window();
}

void Console::draw_status_line(const StatusLine& status) {
  const int column = cursor_column();
  const int row = cursor_row();
  write_status_row(status);
  go_to(column, row);
  set_text_colours();
}

void Console::pause_for_return() {
  out_blank_line();
  set_input_colours();
  set_cursor_shape(hidden_cursor);
  out("                    -- Hit <RETURN> to continue --");
  read_plain_line();
  set_text_colours();
  out_blank_line();
}

void Console::page_line(std::string_view text) {
  pause_if_page_full();
  out_line(text);
  settings_.paging.count();
}

void Console::pause_if_page_full() {
  if (!settings_.paging.listing_page_full()) return;
  settings_.paging.restart();
  pause_for_return();
}

std::string Console::read_plain_line() {
  std::string line;
  try {
    for (;;) {
      const int key = read_key();
      if (key == 13) break;
      if (key == 27) {
        read_key();  // the scan code of an extended key is no character of the line
      } else if (key == 8) {
        if (!line.empty()) {
          line.pop_back();
          screen("\b \b");
        }
      } else if (key >= ' ' && key < 127 && line.size() < plain_line_capacity) {
        line.push_back(static_cast<char>(key));
        screen(line.substr(line.size() - 1));
      }
    }
  } catch (const InputEnded&) {
    out("\n");
    throw;
  }
  screen("\n");
  line_finished(line);
  return line;
}

int Console::read_key() {
  const auto key = backend_.read_key();
  if (!key) throw InputEnded{};
  if (typing_watcher_) typing_watcher_->key_read(*key);
  return *key;
}

void Console::delay(int milliseconds) {
  backend_.flush();
  backend_.delay(std::max(milliseconds, 0));
}

void Console::tone(int hertz, int milliseconds) {
  backend_.flush();
  backend_.tone(hertz, std::max(milliseconds, 0));
}

void Console::flush() { backend_.flush(); }

}  // namespace quel
