#include "platform/printer_spool.h"

#include "game/game.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

std::unique_ptr<Printer> make_spool_printer() {
  return {};
}

}  // namespace quel
