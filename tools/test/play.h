#pragma once

// Plays a walkthrough through the plain front end, in this process, with
// the game's random numbers drawn from a fixed seed.

#include <cstdint>
#include <optional>
#include <string>

#include "play/walkthrough.h"

namespace quel::walkthrough {

enum class Ending { won, dead, quit, ended };

// An expected text that did not appear.
struct Miss {
  Expectation expected;
  std::string command;  // what was typed ("" for the opening text)
  int command_line = 0;  // 0 for the opening text
  std::string reply;
};

struct Play {
  std::string transcript;  // everything the plain front end wrote
  std::optional<std::string> failed_to_start;  // what the game said instead of starting
  std::optional<Miss> miss;  // the first expectation that failed; the play stopped there
  Ending ending = Ending::quit;
  bool walkthrough_ran_out = false;  // the game was not over when the lines ran out
  int lines_played = 0;  // commands of the walkthrough typed
  int last_line_played = 0;  // its line number
  int turns = 0;
  int score = 0;
  int rooms_seen = 0;
  double seconds = 0;
};

// game: as for the player, the game's name with its directory in front.
// Throws GameFileError for a missing or damaged game file.
Play play(const std::string& game, const Walkthrough& walkthrough, std::uint32_t seed);

std::string_view ending_name(Ending ending);
std::optional<Ending> ending_of_name(std::string_view name);

}  // namespace quel::walkthrough
