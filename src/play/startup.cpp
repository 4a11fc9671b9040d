#include "play/startup.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "base/text_utils.h"
#include "console/colours.h"
#include "formats/loader.h"
#include "game/game.h"
#include "game/line_input.h"
#include "parser/vocabulary.h"
#include "progress/saved_games.h"
#include "text/descriptions.h"
#include "text/room_display.h"
#include "world/queries.h"

namespace quel {
namespace {

constexpr std::size_t command_word_length = 22;
constexpr std::size_t text_line_length = 80;
constexpr std::string_view end_of_file_mark = "END OF FILE";

// A command-line word as the game reads it: at most 22 characters, no
// blanks at either end, upper case.
std::string command_word(std::string_view parameter) {
  return trim_upper_text(parameter.substr(0, std::min(parameter.size(), command_word_length)));
}

bool is_echo_option(std::string_view option) { return option == "L" || option == "/L"; }
// B asked the old machines for their own video output; it is accepted and
// changes nothing on today's screens.
bool is_firmware_option(std::string_view option) { return option == "B" || option == "/B"; }

void show_usage(Game& game) {
  Console& console = game.console;
  console.out_blank_line();
  console.out_line("Command format: QUEL filename");
  console.out_line(" (where \"filename\" is 1..8 characters; do not specify any file extension.)");
  console.out_blank_line();
}

void report_missing_data_files(Game& game) {
  Console& console = game.console;
  console.out_blank_line();
  console.out_line("Final version data file not present on default drive.");
  console.out_line("You need to compile your adventure, before playing it.");
  console.out_line("(i.e., First \"FORGEN MARROW\")");
  console.out_line("QUEL program terminated.");
}

// A title line that sets colours is obeyed and shows as an empty line.
std::string checked_for_colours(Game& game, std::string line) {
  const std::string command = trim_upper_text(line);
  if (command.find("COLOR") == std::string::npos) return line;
  apply_colours(game.console, command);
  return {};
}

// The title's lines up to "END OF FILE". The file's very last line is never
// shown: title files end with the "END OF FILE" line, and the games' titles
// were laid out for exactly this reading.
void show_title_file(Game& game) {
  LineReader in(game.file(game.files.title_file_name), text_line_length);
  std::string line = checked_for_colours(game, in.next_line().value_or(""));
  game.console.clear_screen();
  game.console.set_input_colours();
  if (in.at_end()) return;
  do {
    if (line.empty()) game.console.screen_line();
    else print_centred(game, line);
    line = checked_for_colours(game, in.next_line().value_or(""));
    game.console.set_input_colours();
  } while (!in.at_end() && line != end_of_file_mark);
}

constexpr std::array<std::string_view, 3> first_credits = {
    "Q U E L",
    "a player for compiled text adventures",
    "written anew for today's terminals",
};
constexpr std::array<std::string_view, 4> further_credits = {
    "Every world you enter here was built by its own author.",
    "Type HELP for a hint about the place you are in,",
    "and press ? at the prompt to see the keys that save typing.",
    "Good luck, adventurer!",
};

void show_credits(Game& game) {
  for (std::string_view line : first_credits) print_centred(game, line);
  game.console.out(" ");
  for (std::string_view line : further_credits) print_centred(game, line);
  game.console.out(" ");
  game.console.paging().count(2);
}

void show_instructions(Game& game) {
  Console& console = game.console;
  console.clear_screen();
  LineReader in(game.file(game.files.instructions_file_name), text_line_length);
  int counter = 0;
  do {
    if (++counter == 22) {
      console.pause_for_return();
      counter = 0;
    }
    const std::string line = in.next_line().value_or("");
    console.out_line(line);
    if (line.find(end_of_file_mark) != std::string::npos) break;
  } while (!in.at_end());
  console.pause_for_return();
}

bool can_enter(const std::filesystem::path& dir) {
  std::error_code error;
  return std::filesystem::is_directory(dir, error) && ::access(dir.c_str(), X_OK) == 0;
}

std::string trimmed(std::string_view text) {
  const auto begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

// A path in a message: as the player gave it, without a "./" in front.
std::string shown_path(const std::filesystem::path& path) {
  const std::string text = path.lexically_normal().string();
  return text.empty() ? "." : text;
}

constexpr std::array<std::string_view, 8> game_extensions = {".DA1", ".DA2", ".DA3", ".DA4",
                                                             ".DA5", ".D$$", ".TTL", ".INS"};

// The name of any of the game's files names the game, and so does the name
// with the dot that tab completion stops at.
std::string without_game_extension(std::string name) {
  if (name.ends_with('.')) {
    name.pop_back();
    return name;
  }
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return name;
  const std::string extension = upper_case(std::string_view(name).substr(dot));
  if (std::find(game_extensions.begin(), game_extensions.end(), extension) != game_extensions.end()) {
    name.resize(dot);
  }
  return name;
}

bool has_game_named(const std::filesystem::path& dir, std::string_view bare_name) {
  const std::string name = command_word(bare_name);
  return can_read_file(dir, name + ".D$$") || can_read_file(dir, name + ".DA1");
}

// The games of a directory by name: every name with a description or a
// settings file.
std::vector<std::string> games_in(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (std::string_view extension : {".D$$", ".DA1"}) {
    for (const std::string& file : files_with_extension(dir, extension)) {
      const std::string name = upper_case(std::string_view(file).substr(0, file.size() - extension.size()));
      if (!name.empty() && name.size() <= command_word_length) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// A directory named where a game's name belongs (or a path that ends in a
// slash), when no game of that name is there.
bool names_a_directory(const std::filesystem::path& dir, std::string_view bare_name) {
  if (bare_name.empty()) return true;
  return !has_game_named(dir, bare_name) && can_enter(dir / bare_name);
}

// A directory stands for the one game it holds; the name stays empty when
// it holds none.
void enter_the_game_directory(Game& game, std::string& bare_name) {
  const std::filesystem::path dir = game.files.directory / bare_name;
  const std::vector<std::string> games = games_in(dir);
  if (games.size() > 1) {
    std::string list;
    for (const std::string& name : games) list += (list.empty() ? "" : ", ") + name;
    throw GameFileError(shown_path(dir) + ": the directory holds several games (" + list +
                        "); name the one to play");
  }
  game.files.directory = dir;
  bare_name = games.empty() ? std::string() : games.front();
}

// The saves go where the player asked; else beside the game, unless its
// directory cannot be written (a game installed for every user): then into
// a directory of the player's own for this game, and SAVE, RESTORE and
// SCRIPT say so once, since the player would look for them beside the game.
void settle_saves_place(Game& game, const StartOptions& options) {
  GameFiles& files = game.files;
  if (!options.save_directory.empty()) {
    files.saves_directory = files.transcript_directory = options.save_directory;
  } else if (files.saves_directory.empty() && !options.data_directory.empty() && !can_write_in(files.directory)) {
    const std::filesystem::path own = options.data_directory / files.game_path;
    if (make_private_directories(own)) {
      files.saves_directory = files.transcript_directory = own;
      files.saves_place_untold = true;
    }
  }
  game.console.printer().set_directory(files.transcript_place());
}

// The game kept when the player was cut off last time, offered first.
bool resumes_when_asked(Game& game) {
  if (!can_resume(game)) return false;
  game.console.out("Your last game was saved when it was stopped. Resume it (y/n)? ");
  const Line answer = read_line(game);
  return !answer.empty() && answer[0] == 'Y' && resume_game(game);
}

// The game from its title to the offer of the instructions.
void begin_afresh(Game& game) {
  // Nothing of a game played before shows through: the player, the words
  // of the last line and the answers begin anew (the world is read anew).
  GameState& g = game.state;
  static_cast<Player&>(g) = Player{};
  static_cast<CurrentInput&>(g) = CurrentInput{};
  static_cast<CommandAnswers&>(g) = CommandAnswers{};
  game.console.set_cursor_shape(hidden_cursor);
  show_title(game);
  load_game(game);
  show_introduction(game);
  game.console.clear_screen();
  offer_instructions(game);
  game.console.paging().restart();
}

void show_first_room(Game& game) {
  game.console.out_blank_line();
  game.console.out_blank_line();
  show_room(game);
}

// The saved game the command line names, or the game kept when the player
// was cut off last time, once the player has said yes to it.
bool begins_with_a_kept_game(Game& game, const StartOptions& options) {
  if (!options.restore_name.empty()) return restore_named(game, options.restore_name);
  return options.offer_resume && resumes_when_asked(game);
}

}  // namespace

void begin_play(GameState& g) {
  g.start_pending = true;
  g.forget_described_room();
  g.previous_input = " ";
  g.bonus_points = 0;
}

void load_game(Game& game) {
  const GameFiles& names = game.files;
  read_world_to_play(game.state, game_files_in(names.directory, names.game_path), names.game_path);
  begin_play(game.state);
  open_description_file(game.descriptions, names.directory, names.description_file_name);
}

void show_introduction(Game& game) {
  if (game.state.intro_description.first < 1) return;
  game.console.clear_screen();
  print_description(game, TextKind::intro, 0);
  game.console.pause_for_return();
}

bool start_up(Game& game, std::span<const std::string> arguments, const StartOptions& options) {
  game.console.set_scripting(false);
  if (!parse_command_line(game, arguments)) return false;
  if (options.echo_as_typed) game.console.set_echo_upper_case(false);
  settle_saves_place(game, options);
  begin_afresh(game);
  if (!begins_with_a_kept_game(game, options)) show_first_room(game);
  return true;
}

void start_afresh(Game& game) {
  begin_afresh(game);
  show_first_room(game);
}

bool parse_command_line(Game& game, std::span<const std::string> arguments) {
  game.files.data_files_present = false;
  game.console.set_echo_upper_case(true);
  std::size_t count = arguments.size();
  const std::string game_argument = count >= 1 ? arguments[0] : std::string();
  std::string option_1 = count >= 2 ? command_word(arguments[1]) : std::string();
  const std::string option_2 = count >= 3 ? command_word(arguments[2]) : std::string();

  if (is_echo_option(option_1)) {
    game.console.set_echo_upper_case(false);
    option_1 = option_2;
    --count;
  } else if (is_firmware_option(option_1)) {
    option_1 = option_2;
    --count;
  }
  if (is_echo_option(option_2)) {
    game.console.set_echo_upper_case(false);
    --count;
  } else if (is_firmware_option(option_2)) {
    --count;
  }

  const std::string asked = trim_upper_text(game_argument);
  if (count == 1 && asked != "HELP" && asked != "?") {
    locate_game_files(game, game_argument);
    return true;
  }
  show_usage(game);
  return false;
}

void locate_game_files(Game& game, std::string game_argument) {
  // The directory in front of the game's name is taken as typed, with either
  // kind of slash, and its case kept; only the name itself is a game word.
  const std::string argument = trimmed(game_argument);
  const auto separator = argument.find_last_of("/\\");
  std::string bare_name = argument;
  if (separator != std::string::npos) {
    std::string dir = argument.substr(0, separator + 1);
    bare_name = argument.substr(separator + 1);
    if (dir.size() > 1) dir.pop_back();
    std::string path = dir;
    for (char& c : path) c = c == '\\' ? '/' : c;
    if (!can_enter(path)) {
      game.console.screen_line("Cannot find directory: " + dir);
      throw GameFileError(dir + ": the directory cannot be found");
    }
    game.files.directory = path;
  }
  bare_name = without_game_extension(bare_name);
  if (!argument.empty() && names_a_directory(game.files.directory, bare_name)) {
    enter_the_game_directory(game, bare_name);
  }
  game.console.printer().set_directory(game.files.directory);

  GameFiles& files = game.files;
  files.set_game(command_word(bare_name));
  const bool rooms = file_exists(game, files.game_path + ".DA2");
  const bool settings = file_exists(game, files.game_path + ".DA1");
  const bool descriptions = file_exists(game, files.description_file_name);
  files.data_files_present = rooms && settings && descriptions;
  if (descriptions) return;
  report_missing_data_files(game);
  if (bare_name.empty()) throw GameFileError(shown_path(files.directory) + ": no game in this directory");
  throw GameFileError(shown_path(files.directory / files.description_file_name) +
                      ": the description file is missing or cannot be read");
}

bool file_exists(const Game& game, std::string_view name) { return can_read_file(game.files.directory, name); }

void show_title(Game& game) {
  Console& console = game.console;
  apply_colours(console, "DEFAULT");
  console.set_scripting(false);
  console.out_blank_line();
  console.paging().restart(1);
  if (file_exists(game, game.files.title_file_name)) show_title_file(game);
  console.set_text_colours();
  console.out_blank_line();
  console.paging().count();
  show_credits(game);
  console.delay(5000);
  console.out_blank_line();
  if (game.files.data_files_present) print_centred(game, "Reading data, please wait (should take 10 to 15 seconds)");
  console.paging().restart(1);
  console.out(" ");
}

void offer_instructions(Game& game) {
  if (file_exists(game, game.files.instructions_file_name)) {
    game.console.out("Would you like to read the instructions ? ");
    const Line answer = read_line(game);
    // Only an answer that begins with N declines; a bare Return shows them,
    // since a player new to the game is the one who needs them.
    if (answer.empty() || upper_char(answer[0]) != 'N') show_instructions(game);
  }
  game.console.clear_screen();
}

void print_centred(Game& game, std::string_view text) {
  Paging& paging = game.console.paging();
  if (paging.title_page_full()) {
    game.console.pause_for_return();
    paging.restart();
  }
  if (text.size() > 1) text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  text = text.substr(0, std::min(text.size(), text_line_length));
  game.console.out_line(std::string((text_line_length - text.size()) / 2, ' ') + std::string(text));
  paging.count();
}

}  // namespace quel
