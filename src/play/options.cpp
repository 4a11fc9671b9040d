/*
 * Turns the player's command line into a PlayerOptions and builds the --help text, both driven by
 * the player_options table. The parser looks each dashed word up there, lets the entry decide
 * whether a value must follow, and passes the value on to be stored; other words are collected in
 * order as game arguments. The first mistake ends the parse with a message in error, so options
 * then holds just what came before it.
 */
#include "play/options.h"

#include <algorithm>
#include <charconv>

namespace quel {
namespace {

// Help text gets 55 characters a line (79 - 24); a single longer word still goes out whole.
constexpr std::size_t help_column = 24;
constexpr std::size_t help_width = 79;

// Matches whole names, without abbreviations, and gives null for an unknown one. The empty check
// keeps an empty name from matching an entry that has no short form.
const OptionEntry* option_named(std::string_view name) {
  for (const OptionEntry& entry : player_options) {
    if (entry.name == name || (!entry.short_name.empty() && entry.short_name == name)) return &entry;
  }
  return nullptr;
}

// Takes decimal digits and nothing else: "7x" stops before the end, "-1" does not parse as
// unsigned, and 4294967296 is out of range, so each gives nullopt.
std::optional<std::uint32_t> seed_of(std::string_view text) {
  std::uint32_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

// Sets what the option asks; the error for a value it cannot take.
std::string apply(PlayerOptions& options, Option option, const std::string& value) {
  // A repeated option overwrites the earlier value. A new Option needs a case here, or it would be
  // accepted without effect.
  switch (option) {
    case Option::help: options.help = true; break;
    case Option::version: options.version = true; break;
    case Option::seed:
      options.seed = seed_of(value);
      if (!options.seed) return "--seed: \"" + value + "\" is no number from 0 to 4294967295";
      break;
    case Option::no_color: options.no_color = true; break;
    case Option::plain: options.plain = true; break;
    case Option::status_lines: options.status_lines = true; break;
    case Option::restore: options.restore = value; break;
    case Option::save_dir: options.save_dir = value; break;
    case Option::record: options.record = value; break;
    case Option::replay: options.replay = value; break;
  }
  return {};
}

// "  -h, --help            show ...", the text wrapped at word boundaries
// to 80 columns under its first line.
void append_help_line(std::string& text, const OptionEntry& entry) {
  std::string line = "  ";
  // Four blanks stand in for "-h, ", so the long names line up.
  line += entry.short_name.empty() ? std::string("    ") : std::string(entry.short_name) + ", ";
  line += entry.name;
  if (!entry.value.empty()) line.append(" ").append(entry.value);
  // A heading too long for the column still gets one blank before its text.
  line.resize(std::max(line.size() + 1, help_column), ' ');
  std::size_t words_on_line = 0;
  for (std::string_view rest = entry.help; !rest.empty();) {
    const std::string_view word = rest.substr(0, rest.find(' '));
    rest.remove_prefix(std::min(rest.size(), word.size() + 1));
    // For --seed the first line reaches 78 characters with "same"; adding " seed" would make 83,
    // so that word starts the next line. The count check keeps an overlong first word from leaving
    // a line without text.
    if (words_on_line > 0 && line.size() + 1 + word.size() > help_width) {
      text += line + "\n";
      line.assign(help_column, ' ');
      words_on_line = 0;
    }
    if (words_on_line++ > 0) line += ' ';
    line += word;
  }
  text += line + "\n";
}

}  // namespace

ParsedOptions parse_player_options(std::span<const std::string> arguments) {
  ParsedOptions parsed;
  PlayerOptions& options = parsed.options;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An empty word or a lone "-" counts as a game argument. Options are still recognised after
    // the game's name, until "--".
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      options.game_arguments.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // Only the first "=" splits: "--restore=a=b" gives the value "a=b".
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const OptionEntry* entry = option_named(name);
    if (!entry) {
      parsed.error = "unknown option " + name;
      return parsed;
    }
    std::string value;
    if (entry->value.empty()) {
      if (equals != std::string::npos) {
        parsed.error = name + " takes no value";
        return parsed;
      }
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next word is taken even when it begins with a dash, and advancing i keeps the loop
      // from reading it again.
      value = arguments[++i];
    } else {
      parsed.error = name + " needs " + std::string(entry->value);
      return parsed;
    }
    if (std::string error = apply(options, entry->option, value); !error.empty()) {
      parsed.error = std::move(error);
      return parsed;
    }
  }
  return parsed;
}

std::string player_usage() {
  std::string text =
      "usage: quel [OPTION]... GAME [L] [B]\n"
      "Plays the compiled text adventure GAME (its files GAME.DA1 to GAME.DA5 and\n"
      "GAME.D$$). GAME is the game's name, with its directory in front when it lies\n"
      "elsewhere, the name of any of its files, or a directory that holds one game.\n"
      "\n"
      "Options:\n";
  // Entries appear in table order, so a new one needs no change here.
  for (const OptionEntry& entry : player_options) append_help_line(text, entry);
  text +=
      "\n"
      "After GAME, the original's words: L (or /L) echoes what is typed as it is\n"
      "typed instead of in capitals; B (or /B) is accepted and changes nothing.\n"
      "\"quel HELP\" and \"quel ?\" show the original's short usage.\n"
      "\n"
      "At a terminal the game fills the screen; on pipes, or with --plain, it is\n"
      "played in plain lines. Saved games and QUEL.PRN are kept beside the game,\n"
      "or in $XDG_DATA_HOME/quel/GAME (~/.local/share/quel/GAME) when the game's\n"
      "directory cannot be written. A game at a terminal that closes (or that gets\n"
      "SIGTERM) is saved, and offered again at the game's next start there.\n"
      "\n"
      "Exit code 0: the game ended; 1: a game file is missing or damaged, or a\n"
      "file named by an option cannot be used; 2: the command line is wrong.\n";
  return text;
}

}  // namespace quel
