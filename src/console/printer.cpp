#include "console/printer.h"

#include <string>

#include "base/files.h"
#include "console/console.h"

namespace quel {
namespace {

constexpr std::string_view order_form_file = "ORDERFRM.WYR";
constexpr std::size_t order_form_line_length = 80;
// Bit 0 of the printer status: the printer did not answer in time.
constexpr std::uint8_t printer_timed_out = 0x01;

bool refused(std::uint8_t status) { return (status & printer_selected) == 0; }

void start_scripting(Console& console) {
  if (printer_ready(console.printer())) {
    console.set_scripting(true);
    console.clear_printer_error();
  } else {
    console.out_line(printer_not_ready);
  }
}

}  // namespace

std::uint8_t print_chunk(Printer& printer, std::string_view chunk) {
  for (char c : chunk) {
    const std::uint8_t status = printer.print(c);
    // A printer that answers nothing at all has still refused: the caller
    // must not read its silence as success.
    if (refused(status)) return status == 0 ? printer_timed_out : status;
  }
  return 0;
}

bool printer_ready(Printer& printer) { return printer.ready(); }

void script_start(Console& console, const std::filesystem::path& spool_directory) {
  console.printer().set_directory(spool_directory);
  start_scripting(console);
}

void script_stop(Console& console) { console.set_scripting(false); }

void print_order_form(Console& console, const std::filesystem::path& game_directory) {
  if (!can_read_file(game_directory, order_form_file)) {
    console.out_line("THE ORDER FORM FILE (ORDERFRM.WYR) IS NOT ON THE DISK.");
    console.out_line("The construction kit and more games written with it can be had from");
    console.out_line("its publisher, or from shareware libraries and bulletin boards.");
    return;
  }
  const bool was_scripting = console.scripting();
  // The form goes where the transcript goes, which may be elsewhere than the game.
  if (!was_scripting) start_scripting(console);
  LineReader in(file_path(game_directory, order_form_file), order_form_line_length);
  std::string line;
  do {
    line = in.next_line().value_or("");
    console.out_line(line);
  } while (line.find("END OF FILE") == std::string::npos && !in.at_end());
  if (!was_scripting) script_stop(console);
}

}  // namespace quel
