#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "console/backend.h"
#include "frontends/plain/plain_stream.h"
#include "frontends/system/printer_spool.h"
#include "frontends/system/system_platform.h"
#include "frontends/terminal/terminal.h"
#include "game/game.h"
#include "play/main_loop.h"
#include "play/startup.h"

namespace {

// The full screen when a person sits at a terminal; plain lines for pipes,
// scripts and screen readers.
std::unique_ptr<quel::ConsoleBackend> choose_front_end(bool& full_screen) {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (auto terminal = quel::make_terminal_backend()) {
      full_screen = true;
      return terminal;
    }
  }
  return quel::make_plain_backend(STDIN_FILENO, STDOUT_FILENO);
}

int play(quel::ConsoleBackend& backend, quel::Printer& printer, quel::Platform& platform,
         const std::vector<std::string>& arguments) {
  using namespace quel;
  Game game(backend, printer, platform);
  try {
    bool started = false;
    try {
      started = start_up(game, arguments);
    } catch (const InputEnded&) {
      // The input ran out during the title or the instructions: once the
      // game is loaded it ends as after QUIT, before that it just stops.
      if (game.descriptions.is_open()) end_game(game);
      return 0;
    }
    if (!started) return 0;
    main_loop(game);
  } catch (const GameFileError& error) {
    game.console.flush();
    platform.report(error.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quel;
  bool full_screen = false;
  std::unique_ptr<ConsoleBackend> backend = choose_front_end(full_screen);
  std::unique_ptr<Printer> printer = make_spool_printer();
  SystemPlatform platform;
  if (full_screen && isatty(STDERR_FILENO)) platform.hold_reports();
  const int exit_code = play(*backend, *printer, platform, std::vector<std::string>(argv + 1, argv + argc));
  backend.reset();
  platform.write_held_reports();
  return exit_code;
}
