#pragma once

// The player's own options, given in the way of today's command lines
// (--seed 7 or --seed=7, -- before a game whose name begins with a dash),
// beside the original's words after the game (L, /L, B, /B, HELP, ?), which
// start-up reads as they always were. One table names them for --help, for
// the manual page and for the tests.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

enum class Option { help, version, seed, no_color, plain, status_lines, restore, save_dir, record, replay };

struct OptionEntry {
  Option option;
  std::string_view name;        // "--seed"
  std::string_view short_name;  // "-h", or empty
  std::string_view value;       // what follows it ("N"), or empty when nothing does
  std::string_view help;        // what it does, for --help
};

inline constexpr std::array<OptionEntry, 10> player_options = {{
    {Option::help, "--help", "-h", "", "show this help and exit"},
    {Option::version, "--version", "", "", "show the version and exit"},
    {Option::seed, "--seed", "", "N",
     "random numbers from seed N (0 to 4294967295): the same seed and input give the same game"},
    {Option::no_color, "--no-color", "", "", "no colours on the full screen (as NO_COLOR does)"},
    {Option::plain, "--plain", "", "", "plain lines at a terminal too, for screen readers"},
    {Option::status_lines, "--status-lines", "", "",
     "in plain lines, name the room when it changes (on with --plain at a terminal)"},
    {Option::restore, "--restore", "", "NAME", "begin with the saved game NAME, as RESTORE NAME would"},
    {Option::save_dir, "--save-dir", "", "DIR", "keep saved games and the transcript QUEL.PRN in DIR"},
    {Option::record, "--record", "", "FILE", "write each line typed to FILE, a walkthrough for quel-test"},
    {Option::replay, "--replay", "", "FILE",
     "type the lines of FILE (with its seed), then read the keyboard"},
}};

struct PlayerOptions {
  bool help = false;
  bool version = false;
  std::optional<std::uint32_t> seed;
  bool no_color = false;
  bool plain = false;
  bool status_lines = false;
  std::optional<std::string> restore;
  std::optional<std::filesystem::path> save_dir;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  // The rest, for start-up: the game and the original's words after it.
  std::vector<std::string> game_arguments;
};

struct ParsedOptions {
  PlayerOptions options;
  std::string error;  // what is wrong with the command line; empty when nothing is
};

ParsedOptions parse_player_options(std::span<const std::string> arguments);
// The text of --help.
std::string player_usage();

}  // namespace quel
