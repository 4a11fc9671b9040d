#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace quel {

class Console;

// The printer that SCRIPT echoes game text to.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual bool ready() = 0;
  // Prints one character and answers the printer status; bit 4 (0x10) set
  // means the character was taken.
  virtual std::uint8_t print(char c) = 0;
  // The printer of a spool file learns the game's directory once it is known.
  virtual void set_directory(const std::filesystem::path&) {}
};

inline constexpr std::uint8_t printer_selected = 0x10;
inline constexpr std::uint8_t printer_ready_status = 0x90;
inline constexpr std::string_view printer_not_ready = " *** Printer is not ready to Print ***";

// A printer that is never there.
class NoPrinter : public Printer {
 public:
  bool ready() override { return false; }
  std::uint8_t print(char) override { return 0; }
};

// Sends one chunk of game text to the printer; 0, or the status of the first
// character that was refused.
std::uint8_t print_chunk(Printer& printer, std::string_view chunk);
bool printer_ready(Printer& printer);
// SCRIPT: game_output goes to the printer as well, once it is ready; the
// printer of a spool file writes it in the directory given (where the
// saved games are kept).
void script_start(Console& console, const std::filesystem::path& spool_directory);
void script_stop(Console& console);
// The order form file of the game's directory, on the screen and the printer.
void print_order_form(Console& console, const std::filesystem::path& game_directory);

}  // namespace quel
