#pragma once

#include <memory>

#include "console/printer.h"

namespace quel {

// The printer is a spool file, QUEL.PRN in the game's directory, opened for
// appending: SCRIPT gives a transcript that the player can print.
std::unique_ptr<Printer> make_spool_printer();

}  // namespace quel
