#include "progress/saved_games.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "base/files.h"
#include "base/text_utils.h"
#include "formats/saved_game_file.h"
#include "game/game.h"
#include "game/line_input.h"
#include "text/room_display.h"
#include "world/queries.h"

namespace quel {
namespace {

constexpr std::size_t longest_saved_name = 8;
constexpr std::size_t listed_name_limit = 31;
constexpr double new_save_k = 20;
constexpr double overwrite_k = 0.1;
constexpr double space_margin = 1.05;
// Far more than the largest game's saved state; a bigger file is not read whole.
constexpr std::size_t longest_saved_file = 1 << 20;

// The typed name, cut at its first "." and to 8 characters, with ".$AV"
// appended; empty when nothing is left. Blanks around the name are dropped,
// as a player who types " MYGAME" means MYGAME.
std::string saved_game_file_name(std::string_view answer) {
  const std::string_view name = answer.substr(0, answer.find('.'));
  std::string file_name = trim_upper_text(name.substr(0, longest_saved_name));
  if (file_name.empty()) return {};
  return file_name.append(saved_game_extension);
}

// The name becomes a file in the game's directory, so it may hold only the
// characters of a word: nothing that could lead anywhere else.
bool is_safe_name(std::string_view file_name) {
  const std::string_view name = file_name.substr(0, file_name.size() - saved_game_extension.size());
  return std::all_of(name.begin(), name.end(), is_word_character);
}

// Reads the answer to a name prompt; nothing when the player gave no name or
// one that cannot be used.
std::optional<std::string> read_saved_game_name(Game& game, bool blank_line_after) {
  const Line answer = read_line(game);
  if (blank_line_after) game.console.out_blank_line();
  std::string name = saved_game_file_name(answer.view());
  if (name.empty()) return std::nullopt;
  if (!is_safe_name(name)) {
    game.console.out_line("A saved game's name may hold only letters, digits, - and _.");
    return std::nullopt;
  }
  return name;
}

const std::filesystem::path& saves_directory(const Game& game) { return game.files.saves_place(); }
bool saved_game_exists(const Game& game, std::string_view name) { return can_read_file(saves_directory(game), name); }
std::filesystem::path saved_game_path(const Game& game, std::string_view name) {
  return file_path(saves_directory(game), name);
}

bool is_yes(const Line& answer) { return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y'); }

// A real number of K bytes, rounded to a whole number and right-aligned in 5.
std::string k_bytes_text(double k) {
  std::string digits = std::to_string(std::llround(k));
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), ' ');
  return digits;
}

void wait_for_return(Game& game) {
  game.console.out("Hit RETURN when ready to proceed ");
  game.console.read_plain_line();
}

// Returns true when the player had to change disks.
bool wait_for_disk_space(Game& game, double required, double free_k) {
  if (!(required * space_margin > free_k)) return false;
  Console& console = game.console;
  do {
    console.out_blank_line();
    console.out_line("Save files require approximately " + k_bytes_text(required) +
                     " K bytes of disk space.");
    console.out_line("There are currently " + k_bytes_text(free_k) + " K bytes free on your disk.");
    console.out_blank_line();
    console.out_line("Please insert a fresh disk (already FORMATed).");
    console.out_blank_line();
    wait_for_return(game);
    free_k = free_disk_space(game);
  } while (!(required * space_margin < free_k));
  return true;
}

void ask_for_game_disk(Game& game, bool blank_line_after_return) {
  do {
    game.console.out_blank_line();
    game.console.out_line("Please re-insert the Adventure Game Disk now.");
    game.console.out_blank_line();
    wait_for_return(game);
    if (blank_line_after_return) game.console.out_blank_line();
  } while (!game.platform.program_file_present());
}

std::int32_t description_lines(const Game& game) { return game.descriptions.record_count(); }

// The file's first line is shown to the player: control characters in a
// damaged file must not reach the terminal.
std::string printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  }
  return shown;
}

void report_refusal(Game& game, const SavedGameReading& reading) {
  Console& console = game.console;
  switch (reading.problem) {
    case SavedGameProblem::other_game:
      console.out_line("Saved from game \"" + printable(reading.identity.view()) +
                       "\" - can't restore");
      break;
    case SavedGameProblem::description_changed:
      console.out_line("File changed since this game was saved - can't restore");
      break;
    case SavedGameProblem::incomplete:
      console.out_line("Saved game is incomplete - can't restore");
      break;
    case SavedGameProblem::damaged:
      console.out_line("Saved game is damaged at line " + std::to_string(reading.line) +
                       " - can't restore");
      break;
    case SavedGameProblem::none:
      break;
  }
}

// Finds the file, asking for another disk when it is not here. False when
// there is nothing to restore; `swapped` tells whether the disk was changed.
bool find_saved_game(Game& game, const std::string& name, bool& swapped) {
  Console& console = game.console;
  if (saved_game_exists(game, name)) return true;
  console.out_line("File not found, can't restore " + name);
  console.out("Does File exists on another disk (y/n)? ");
  if (!is_yes(read_line(game))) return false;
  console.out_blank_line();
  console.out_line("Please insert the disk with the saved game on it now.");
  console.out_blank_line();
  wait_for_return(game);
  swapped = true;
  if (saved_game_exists(game, name)) return true;
  console.out_line("File not found, can't restore " + name);
  return false;
}

SavedGameShape shape_of(const Game& game) {
  return saved_game_shape(game.state, game.files.game_identity, description_lines(game));
}

// What RESTORE makes of a file; nothing when it cannot be read.
std::optional<SavedGameReading> read_saved_game_file(const Game& game, const std::filesystem::path& path) {
  const auto bytes = read_file_start(path, longest_saved_file);
  if (!bytes) return std::nullopt;
  return read_saved_game(*bytes, shape_of(game));
}

void show_restored_game(Game& game) {
  game.console.clear_screen();
  game.state.forget_described_room();
  show_room(game);
}

bool restore_from(Game& game, const std::string& name) {
  const auto reading = read_saved_game_file(game, saved_game_path(game, name));
  if (!reading) {
    game.console.out_line("Saved game cannot be read - can't restore");
    return false;
  }
  if (reading->problem != SavedGameProblem::none) {
    report_refusal(game, *reading);
    return false;
  }
  apply_saved_game(game.state, reading->game);
  show_restored_game(game);
  return true;
}

// The game kept to be resumed: a file of its own beside the saves, whose
// name no player's save can have (a save's is NAME.$AV).
std::filesystem::path resume_file(const Game& game) {
  return saves_directory(game) / (game.files.game_path + ".AUTOSAVE");
}

std::optional<SavedGame> resumable_game(const Game& game) {
  const auto reading = read_saved_game_file(game, resume_file(game));
  if (!reading || reading->problem != SavedGameProblem::none) return std::nullopt;
  return reading->game;
}

// A save is kept only when RESTORE would take it and put back exactly the
// game saved: a game whose state no file can hold (a damaged game file can
// start it with things inside each other) is not saved at all, rather than
// saved into a file that every RESTORE refuses.
bool restores_as_saved(const Game& game, const std::filesystem::path& written, const SavedGame& saved) {
  const auto reading = read_saved_game_file(game, written);
  return reading && reading->problem == SavedGameProblem::none && reading->game == saved;
}

enum class ExistingFile { none, regular, other };

// What has the saved game's name, looked at without opening it (a FIFO
// opened would wait for a writer for good). A link that leads nowhere is
// there all the same. A link to a file counts as a file: saving replaces the
// link itself with the new saved game and never writes to the file it leads to.
ExistingFile existing_file(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_type own = fs::symlink_status(path, error).type();
  if (own == fs::file_type::not_found || own == fs::file_type::none) return ExistingFile::none;
  const fs::file_type led_to = own == fs::file_type::symlink ? fs::status(path, error).type() : own;
  return led_to == fs::file_type::regular ? ExistingFile::regular : ExistingFile::other;
}

// Asks before whatever has the name is replaced; false when nothing may be
// written, also for what is no file: a FIFO, a directory or a link that
// leads nowhere holds no saved game that the new one could take the place of.
bool may_replace(Game& game, const std::string& name, ExistingFile existing) {
  if (existing == ExistingFile::none) return true;
  game.console.out("File exists. Overwrite (y/n)?");
  if (!is_yes(read_line(game))) return false;
  if (existing == ExistingFile::regular) return true;
  game.console.out_line(name + " is not an ordinary file - the game was not saved.");
  return false;
}

void write_saved_game(Game& game, const std::filesystem::path& target) {
  SavedGame saved = saved_game_of(game.state, game.files.game_identity, description_lines(game));
  saved.times_saved = wrap16(saved.times_saved + 1);
  remove_abandoned_temporaries(target.parent_path());
  // Written beside the old file and put in its place only when complete and
  // restorable: a full disk never costs the player the game saved before.
  const auto accept = [&](const std::filesystem::path& written) {
    return restores_as_saved(game, written, saved);
  };
  switch (replace_file_safely(target, saved_game_text(saved), accept)) {
    case FileReplacement::replaced: game.state.times_saved = saved.times_saved; break;
    case FileReplacement::not_written:
      game.console.out_line("The saved game could not be written - the game was not saved.");
      break;
    case FileReplacement::refused:
      game.console.out_line("The saved game would not restore - the game was not saved.");
      break;
  }
}

}  // namespace

void tell_where_saves_are(Game& game) {
  if (!game.files.saves_place_untold) return;
  game.files.saves_place_untold = false;
  game.console.out_line("Saved games and the transcript QUEL.PRN are kept in " +
                        printable(game.files.saves_place().string()) + ".");
}

bool restore_named(Game& game, std::string_view typed_name) {
  tell_where_saves_are(game);
  const std::string name = saved_game_file_name(typed_name);
  if (name.empty() || !is_safe_name(name)) {
    game.console.out_line("A saved game's name may hold only letters, digits, - and _.");
    return false;
  }
  if (!saved_game_exists(game, name)) {
    game.console.out_line("File not found, can't restore " + name);
    return false;
  }
  return restore_from(game, name);
}

void save_game(Game& game) {
  tell_where_saves_are(game);
  game.console.out("Name to save under (1-8 characters, CR to abort): ");
  const auto name = read_saved_game_name(game, false);
  if (!name) return;
  const double free_k = free_disk_space(game);
  const std::filesystem::path target = saved_game_path(game, *name);
  const ExistingFile existing = existing_file(target);
  if (!may_replace(game, *name, existing)) return;
  const double required = existing == ExistingFile::none ? new_save_k : overwrite_k;
  const bool swapped = wait_for_disk_space(game, required, free_k);
  write_saved_game(game, target);
  if (swapped) ask_for_game_disk(game, true);
}

void restore_game(Game& game) {
  tell_where_saves_are(game);
  if (!list_saved_games(game)) {
    game.console.pause_for_return();
    if (!list_saved_games(game)) {
      ask_for_game_disk(game, false);
      return;
    }
  }
  bool swapped = false;
  game.console.out("Name saved under (1-8 characters, CR to abort): ");
  const auto name = read_saved_game_name(game, true);
  if (!name) return;
  if (find_saved_game(game, *name, swapped)) restore_from(game, *name);
  if (swapped) ask_for_game_disk(game, false);
}

bool save_for_resuming(Game& game, KeptCheck check) {
  const SavedGame saved = saved_game_of(game.state, game.files.game_identity, description_lines(game));
  const std::filesystem::path target = resume_file(game);
  // Whatever else has the name is no game of ours to replace.
  if (existing_file(target) == ExistingFile::other) return false;
  remove_abandoned_temporaries(target.parent_path());
  const auto accept = [&](const std::filesystem::path& written) {
    return check == KeptCheck::written_whole || restores_as_saved(game, written, saved);
  };
  const Flush flush = check == KeptCheck::read_back ? Flush::to_disk : Flush::when_the_system_will;
  return replace_file_safely(target, saved_game_text(saved), accept, flush) == FileReplacement::replaced;
}

bool can_resume(const Game& game) { return resumable_game(game).has_value(); }

bool resume_game(Game& game) {
  const auto saved = resumable_game(game);
  if (!saved) return false;
  // The play goes on as if it had never stopped: no restore is counted.
  apply_saved_game(game.state, *saved);
  game.state.times_restored = saved->times_restored;
  show_restored_game(game);
  return true;
}

void forget_resumable_game(const Game& game) {
  const std::filesystem::path file = resume_file(game);
  if (existing_file(file) == ExistingFile::regular) ::unlink(file.c_str());
}

bool list_saved_games(Game& game) {
  const auto files = files_with_extension(saves_directory(game), saved_game_extension);
  if (files.empty()) {
    game.console.out_line("No saved files on this disk.  Please insert another disk and try again.");
    return false;
  }
  std::string line = "Saved files on this disk:";
  for (std::size_t i = 0; i < files.size() && i < listed_name_limit; ++i) {
    const std::string_view entry = std::string_view(files[i]).substr(0, 12);
    line.append(" ").append(entry.substr(0, entry.find('.')));
  }
  game.console.out(line);
  game.console.out_blank_line();
  game.console.out_blank_line();
  return true;
}

double free_disk_space(Game& game) {
  return (game.platform.free_disk_bytes(saves_directory(game)) + 500) / 1000;
}

}  // namespace quel
