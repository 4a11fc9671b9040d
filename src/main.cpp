#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/errors.h"
#include "game/game.h"
#include "game/main_loop.h"
#include "game/startup.h"
#include "platform/plain_stream.h"
#include "platform/platform.h"
#include "platform/printer_spool.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  using namespace quel;
  const bool on_terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  std::unique_ptr<ConsoleBackend> backend =
      on_terminal ? make_terminal_backend() : make_plain_backend(STDIN_FILENO, STDOUT_FILENO);
  std::unique_ptr<Printer> printer = make_spool_printer();
  Platform platform;
  Game game(*backend, *printer, platform);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    if (!start_up(game, arguments)) return 0;
    main_loop(game);
  } catch (const GameFileError& error) {
    backend.reset();
    std::fprintf(stderr, "quel: %s\n", error.what());
    return 1;
  }
  return 0;
}
