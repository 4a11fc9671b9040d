// The player in the browser: the page's script calls quel_play for each game
// it opens, and the call returns when that game has ended.

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "console/backend.h"
#include "frontends/system/printer_spool.h"
#include "frontends/system/system_platform.h"
#include "frontends/web/web_backend.h"
#include "game/game.h"
#include "play/main_loop.h"
#include "play/startup.h"
#include "progress/saved_games.h"

EM_JS(void, quel_page_game_error, (const char* what), { Module.page.game_error(UTF8ToString(what)); });

namespace quel {
namespace {

class WebPlatform : public SystemPlatform {
 public:
  // The program is no file on a disk that the player could have taken out.
  bool program_file_present() override { return true; }
};

int play(const char* game_argument, const char* saves_directory) {
  std::unique_ptr<ConsoleBackend> backend = make_web_backend();
  // SCRIPT's transcript goes to QUEL.PRN beside the game's files, where the
  // page offers it for download.
  std::unique_ptr<Printer> printer = make_spool_printer();
  WebPlatform platform;
  Game game(*backend, *printer, platform);
  game.files.saves_directory = saves_directory;
  const std::vector<std::string> arguments{game_argument};
  // A tab can be closed at any moment without a word to the game, so the
  // game is kept after each line, once the player pauses or the page is
  // left, and offered again when it is next opened.
  StartOptions start;
  start.offer_resume = true;
  try {
    try {
      if (start_up(game, arguments, start)) main_loop(game, KeptGame::while_idle);
      // Won, lost or quit as the rules say: nothing is left to resume.
      if (game_over(game)) forget_resumable_game(game);
    } catch (const InputEnded&) {
      // The page ended the game (another game was opened) before it began.
      if (game.descriptions.is_open()) end_game(game);
    }
  } catch (const InputEnded&) {
    // Ended again while it gave its final report: nothing more to show.
  } catch (const GameFileError& error) {
    quel_page_game_error(error.what());
    return 1;
  }
  backend->flush();
  return 0;
}

}  // namespace
}  // namespace quel

extern "C" EMSCRIPTEN_KEEPALIVE int quel_play(const char* game_argument, const char* saves_directory) {
  return quel::play(game_argument, saves_directory);
}
