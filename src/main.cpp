#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "base/stop_request.h"
#include "base/text_utils.h"
#include "console/backend.h"
#include "frontends/plain/plain_stream.h"
#include "frontends/system/printer_spool.h"
#include "frontends/system/system_platform.h"
#include "frontends/terminal/terminal.h"
#include "game/game.h"
#include "play/main_loop.h"
#include "play/options.h"
#include "play/recorded_play.h"
#include "play/startup.h"
#include "progress/saved_games.h"

namespace {

// How the game meets its player.
struct FrontEnd {
  std::unique_ptr<quel::ConsoleBackend> backend;
  bool at_terminal = false;  // a person at a terminal, not a script on pipes
  bool full_screen = false;
};

// The full screen when a person sits at a terminal; plain lines for pipes,
// scripts and screen readers.
FrontEnd choose_front_end(const quel::PlayerOptions& options) {
  FrontEnd front_end;
  front_end.at_terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  if (front_end.at_terminal && !options.plain) front_end.backend = quel::make_terminal_backend();
  front_end.full_screen = front_end.backend != nullptr;
  if (!front_end.full_screen) {
    quel::PlainOptions plain;
    plain.at_terminal = front_end.at_terminal;
    plain.room_lines = options.status_lines || front_end.at_terminal;
    front_end.backend = quel::make_plain_backend(STDIN_FILENO, STDOUT_FILENO, plain);
  }
  return front_end;
}

// $XDG_DATA_HOME/quel, or ~/.local/share/quel; empty when neither is known
// (a relative XDG_DATA_HOME is to be ignored).
std::filesystem::path player_data_directory() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && *data_home == '/') return std::filesystem::path(data_home) / "quel";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "quel";
  return {};
}

int play(quel::Game& game, const quel::PlayerOptions& options, const FrontEnd& front_end) {
  using namespace quel;
  StartOptions start;
  start.save_directory = options.save_dir.value_or("");
  start.data_directory = player_data_directory();
  start.restore_name = options.restore.value_or("");
  // In plain lines at a terminal the game's echo is the only one: it shows the line as typed.
  start.echo_as_typed = front_end.at_terminal && !front_end.full_screen;
  // A play that is recorded or replayed begins afresh, as its recording does.
  start.offer_resume = front_end.at_terminal && !options.record && !options.replay;
  try {
    bool started = false;
    try {
      started = start_up(game, options.game_arguments, start);
    } catch (const InputEnded&) {
      // The input ran out during the title or the instructions: once the
      // game is loaded it ends as after QUIT, before that it just stops.
      if (game.descriptions.is_open() && !stop_request()) end_game(game);
      return 0;
    }
    if (!started) return 0;
    main_loop(game);
    // The game has ended as its rules say: nothing is left to resume.
    if (front_end.at_terminal && game_over(game)) forget_resumable_game(game);
  } catch (const GameFileError& error) {
    game.console.flush();
    game.platform.report(error.what());
    return 1;
  }
  return 0;
}

// The answers to --help, --version, a wrong command line and a directory
// for the saves that cannot be had, before any game is shown; nothing when
// the game is to be played.
std::optional<int> answer_without_a_game(const quel::ParsedOptions& parsed) {
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "quel: %s\nTry \"quel --help\" for the options.\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(quel::player_usage().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("quel %s\n", QUEL_VERSION);
    return 0;
  }
  const auto& save_dir = parsed.options.save_dir;
  if (save_dir && (save_dir->empty() || !quel::make_private_directories(*save_dir))) {
    std::fprintf(stderr, "quel: --save-dir: %s is no directory and cannot be made one\n",
                 quel::terminal_safe(save_dir->string()).c_str());
    return 1;
  }
  return std::nullopt;
}

// The game played through the front end, with the replay's lines typed
// first and every line typed recorded, as asked.
int play_recorded(FrontEnd& front_end, quel::RecordedPlay& recorded, const quel::PlayerOptions& options,
                  quel::SystemPlatform& platform) {
  using namespace quel;
  ConsoleBackend* keyboard = front_end.backend.get();
  std::unique_ptr<ReplayKeyboard> replay;
  if (options.replay) {
    replay = std::make_unique<ReplayKeyboard>(*front_end.backend, std::move(recorded.replay_lines));
    keyboard = replay.get();
    if (recorded.replays_the_recording) recorded.recorder->leave_out_lines_of(*replay);
  }
  const std::unique_ptr<Printer> printer = make_spool_printer();
  Game game(*keyboard, *printer, platform);
  // The same seed draws the same numbers for every random choice of the
  // game, as quel-test draws them.
  if (recorded.seed) game.random_engine.seed(*recorded.seed);
  game.console.watch_typing(recorded.recorder.get());
  return play(game, options, front_end);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quel;
  const ParsedOptions parsed = parse_player_options(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto exit_code = answer_without_a_game(parsed)) return *exit_code;
  const PlayerOptions& options = parsed.options;
  SystemPlatform platform;
  RecordedPlay recorded = prepare_recorded_play(options, platform);
  if (!recorded.error.empty()) {
    std::fprintf(stderr, "quel: %s\n", recorded.error.c_str());
    return recorded.exit_code;
  }
  if (options.no_color) ::setenv("NO_COLOR", "1", 1);

  FrontEnd front_end = choose_front_end(options);
  // A player at a terminal who is cut off gets the game kept; a script on
  // pipes ends as it always did.
  if (front_end.at_terminal) note_stop_requests();
  if (front_end.full_screen && isatty(STDERR_FILENO)) platform.hold_reports();
  const int exit_code = play_recorded(front_end, recorded, options, platform);
  front_end.backend.reset();
  platform.write_held_reports();
  end_as_stop_request_asks();
  return exit_code;
}
