#pragma once

#include <memory>

#include "console/backend.h"

namespace quel {

// The screen and keyboard of the page (see web/): the screen is kept here
// and handed to the page's script whenever the game waits, with the rows
// that scrolled away and the new text for screen readers; keys come from
// the page's queue, and the game waits for them without blocking the page.
std::unique_ptr<ConsoleBackend> make_web_backend();

}  // namespace quel
