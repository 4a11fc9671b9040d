#pragma once

// A game played on the in-memory screen, for tests that look at cells:
// where text stands, in which colours, and where the cursor is.

#include "frontends/screen/screen_model.h"
#include "game/game.h"
#include "support/test_game.h"

namespace quel::testing {

struct ScreenGame {
  ScreenModel screen;
  RecordingPrinter printer;
  FixedPlatform platform;
  Game game{screen, printer, platform};
  GameState& state = game.state;
  Console& console = game.console;

  ScreenGame() { screen.set_window(Window::output); }

  // Gives the game one room, the current one.
  void enter_room(std::string_view name) {
    state.last_room = 2;
    state.current_room = 2;
    state.room(2).name = name;
  }
};

}  // namespace quel::testing
