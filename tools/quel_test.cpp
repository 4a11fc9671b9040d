// quel-test: plays a walkthrough of a compiled game and checks how it ends.
//   quel-test GAME WALKTHROUGH [--seed N] [--expect won|dead|quit|ended]
//             [--score N] [--turns N] [--transcript FILE [--update]]

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "common/printable_text.h"
#include "test/play.h"
#include "test/transcript_diff.h"
#include "play/walkthrough.h"

namespace {

using namespace quel::walkthrough;
using quel::authoring::printable_text;

std::string printable(std::string_view text) { return printable_text(text); }

constexpr const char* help_text =
    "usage: quel-test GAME WALKTHROUGH [options]\n"
    "Plays WALKTHROUGH in GAME as the player program would read it from a pipe,\n"
    "with the game's random numbers drawn from a fixed seed, and exits with 0 only\n"
    "when the game ends as expected. GAME is the game's name without extension,\n"
    "with its directory in front when it lies elsewhere (as for quel).\n"
    "\n"
    "The walkthrough holds the lines the player types, one a line (an empty line\n"
    "presses Enter), as a recorded play writes them, and besides:\n"
    "  # a comment            a line of its own, or behind a command after a blank\n"
    "  > expected text        must appear in the reply to the command above it (above\n"
    "                         the first command: in the opening text); blanks and line\n"
    "                         ends count as one blank. The play stops at the first\n"
    "                         that does not, and says where.\n"
    "  # seed N               as the first line: the seed to play with\n"
    "  \\LINE                  types LINE as it stands, whatever it begins with\n"
    "\n"
    "Options:\n"
    "  --seed N               the seed of the game's random numbers (default: the\n"
    "                         walkthrough's own, else 1)\n"
    "  --expect HOW           how the game must end: won (the default), dead, quit\n"
    "                         (QUIT, or the walkthrough ran out first) or ended\n"
    "  --score N              the final score must be N\n"
    "  --turns N              the game must take at most N turns\n"
    "  --transcript FILE      the whole transcript must equal FILE; on a difference\n"
    "                         the first differing part is shown as a unified diff\n"
    "  --update               writes the transcript to FILE instead, when the play\n"
    "                         passes its other checks\n"
    "  -h, --help             this text\n"
    "\n"
    "The summary line at the end gives the moves played, the rooms seen, the score,\n"
    "how the game ended and the time taken. Exit code 0: as expected; 1: not, or a\n"
    "game file is missing or damaged; 2: the command line is wrong.\n";

// An option that was not given stays empty, which means that its check is skipped; for seed it
// means that the walkthrough's own seed or 1 is used. An empty transcript name means that no
// transcript is compared. The ending is checked in any case, against won by default.
struct Options {
  std::string game;
  std::string walkthrough;
  std::optional<std::uint32_t> seed;
  Ending expect = Ending::won;
  std::optional<int> score;
  std::optional<int> turns;
  std::string transcript;
  bool update = false;
};

// Returns the exit code for a wrong command line, so that a caller can report and return in one
// statement.
int usage(const std::string& what) {
  std::fprintf(stderr, "quel-test: %s\nusage: quel-test GAME WALKTHROUGH [options]; quel-test --help tells more\n",
               what.c_str());
  return 2;
}

// The whole text must be the number: 12x leaves the end pointer short of the text's end and gives
// nothing, as do an empty text and a leading plus sign. A value too large for the type is an error
// as well, so 4294967296 is no seed, and a minus sign is accepted just for signed types.
template <class Number>
std::optional<Number> number_of(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads the command line; the exit code when it is wrong or asked for help.
std::optional<int> read_options(int argc, char** argv, Options& options) {
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Has to be tested before value() is called, which steps i forward and reads the next argument
    // without looking at argc.
    const bool has_value = i + 1 < argc;
    auto value = [&] { return std::string(argv[++i]); };
    if (arg == "-h" || arg == "--help") {
      std::fputs(help_text, stdout);
      return 0;
    } else if (arg == "--update") {
      options.update = true;
    } else if (arg == "--seed" || arg == "--expect" || arg == "--score" || arg == "--turns" || arg == "--transcript") {
      if (!has_value) return usage(arg + " needs a value");
      // Whatever comes next is taken as the value, even with a dash in front, so --score -5 works.
      const std::string v = value();
      // The assignment is tested for holding a number, not for being nonzero, so --seed 0 is
      // accepted.
      if (arg == "--seed" && !(options.seed = number_of<std::uint32_t>(v))) return usage("--seed takes 0 to 4294967295");
      if (arg == "--score" && !(options.score = number_of<int>(v))) return usage("--score takes a whole number");
      if (arg == "--turns" && !(options.turns = number_of<int>(v))) return usage("--turns takes a whole number");
      if (arg == "--transcript") options.transcript = v;
      if (arg == "--expect") {
        const auto ending = ending_of_name(v);
        if (!ending) return usage("--expect takes won, dead, quit or ended");
        options.expect = *ending;
      }
    } else if (arg.starts_with("--")) {
      return usage("unknown option " + arg);
    } else {
      plain.push_back(arg);
    }
  }
  // Checked after the loop, since options may stand before, between or behind the two names. The
  // first name is the game, the second the walkthrough.
  if (plain.size() != 2) return usage("a game and a walkthrough are needed");
  if (options.update && options.transcript.empty()) return usage("--update needs --transcript FILE");
  options.game = plain[0];
  options.walkthrough = plain[1];
  // No exit code means that the play can go ahead; main tells this apart from the 0 that help
  // returns.
  return std::nullopt;
}

// The reply quoted under a failure: its first lines, without the empty
// lines around it.
void show_reply(std::string_view reply) {
  // A reply of nothing but line feeds has no first character to start from and is shown as empty.
  const std::size_t begin = reply.find_first_not_of('\n');
  reply = begin == std::string_view::npos ? "" : reply.substr(begin);
  while (!reply.empty() && reply.back() == '\n') reply.remove_suffix(1);
  int shown = 0;
  // Twelve lines at most: a reply of 15 shows 12 and then the dots, one of exactly 12 shows no
  // dots.
  for (; !reply.empty() && shown < 12; ++shown) {
    // The last line has no line feed behind it, so find gives npos and the length takes its place.
    // The same limit below keeps the removal within the text: for a last line B, end is 1 and 1 is
    // removed, not 2.
    const std::size_t end = std::min(reply.find('\n'), reply.size());
    std::printf("  | %s\n", printable(reply.substr(0, end)).c_str());
    reply.remove_prefix(std::min(end + 1, reply.size()));
  }
  if (!reply.empty()) std::printf("  | ...\n");
}

std::string place(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
}

// Gives 1 move, but 0 moves and 2 moves.
std::string counted(int n, const char* thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

// Each way the play did not go as expected, one report each; the number of them.
int report_failures(const Options& options, const Walkthrough& walkthrough, const Play& play) {
  int failures = 0;
  // Every report goes through here, so that the count returned matches what was printed.
  auto fail = [&](const std::string& text) {
    std::printf("%s\n", text.c_str());
    ++failures;
  };
  const std::string& file = options.walkthrough;
  if (play.miss) {
    const Miss& miss = *play.miss;
    // A command_line of 0 marks an expectation above the first command, which is about the opening
    // text and has no command to quote.
    fail(place(file, miss.expected.line_number) + "\"" + printable(miss.expected.text) + "\" was expected " +
         (miss.command_line ? "in the reply to \"" + printable(miss.command) + "\" (line " +
                                  std::to_string(miss.command_line) + "); it said:"
                            : std::string("in the opening text; it said:")));
    show_reply(miss.reply);
    return failures;  // the play stopped there: what follows says nothing more
  }
  // The number of lines played is also the index of the first command not played: with 7 of 10
  // played, commands[7] is the eighth, and its line is reported. The size test keeps that index in
  // range when all were played.
  const auto played = static_cast<std::size_t>(play.lines_played);
  if (!play.walkthrough_ran_out && played < walkthrough.commands.size()) {
    fail(place(file, walkthrough.commands[played].line_number) + "the game was over (" +
         std::string(ending_name(play.ending)) + ") after line " + std::to_string(play.last_line_played) +
         "; the walkthrough's lines from here on were never played");
  }
  // Apart from a miss, the checks don't exclude each other: a game that ends too early, in the
  // wrong way and with the wrong score gives three reports.
  if (play.ending != options.expect) {
    fail(place(file, play.last_line_played) + "the game was expected to end " +
         std::string(ending_name(options.expect)) + ", but " +
         (play.walkthrough_ran_out ? "the walkthrough ran out with the game still going"
                                   : "it ended " + std::string(ending_name(play.ending))));
  }
  if (options.score && play.score != *options.score) {
    fail("the final score is " + std::to_string(play.score) + ", " + std::to_string(*options.score) + " was expected");
  }
  // The limit itself still passes: with --turns 50, 50 turns are fine and 51 are not.
  if (options.turns && play.turns > *options.turns) {
    fail("the game took " + std::to_string(play.turns) + " turns, at most " + std::to_string(*options.turns) +
         " were expected");
  }
  return failures;
}

// The transcript against the accepted one, or written as the accepted one.
int compare_transcript(const Options& options, const Play& play, bool passed) {
  // Gives 0 when nothing is to be held against the play and 1 when the file can't be used or
  // differs.
  if (options.update) {
    // A failed play must not become the accepted transcript. The 0 doesn't turn it into a pass,
    // because main keeps the earlier failure.
    if (!passed) {
      std::printf("%s not updated: the play did not pass\n", options.transcript.c_str());
      return 0;
    }
    // Binary mode keeps the line ends as they are in the transcript, so that a later comparison
    // sees the same bytes.
    std::ofstream out(options.transcript, std::ios::binary | std::ios::trunc);
    out << play.transcript;
    // The flush brings out write errors that buffering would hide until the stream closes. A file
    // that failed to open shows up here too, as the stream stays in its failed state.
    if (!out.flush()) {
      std::printf("%s: cannot be written\n", options.transcript.c_str());
      return 1;
    }
    std::printf("%s: updated\n", options.transcript.c_str());
    return 0;
  }
  const auto accepted = quel::read_whole_file(options.transcript);
  if (!accepted) {
    std::printf("%s: cannot be read (--update writes it)\n", options.transcript.c_str());
    return 1;
  }
  const std::string diff = first_difference(*accepted, play.transcript, options.transcript, "this play");
  if (diff.empty()) return 0;
  std::printf("the transcript differs from %s:\n%s", options.transcript.c_str(), diff.c_str());
  return 1;
}

void summary(const Options& options, const Play& play, bool passed) {
  std::string how(ending_name(play.ending));
  // The order matters: each later test replaces the text before it, so a miss is named ahead of a
  // walkthrough that ran out, and that ahead of the ending.
  if (play.walkthrough_ran_out) how = "not over when the walkthrough ran out";
  if (play.miss) how = "stopped at line " + std::to_string(play.miss->expected.line_number);
  std::printf("%s: %s, %s seen, score %d, %s, %.3f s: %s\n", printable(options.game).c_str(),
              counted(play.turns, "move").c_str(), counted(play.rooms_seen, "room").c_str(), play.score, how.c_str(),
              play.seconds, passed ? "passed" : "FAILED");
}

}  // namespace

// Plays the walkthrough once, then judges the result: first the failures, then the transcript, and
// the summary last, since it needs the verdict of both.
int main(int argc, char** argv) {
  Options options;
  // Tests whether there is an exit code, not its value, so the 0 from help ends the program too.
  if (const auto exit_code = read_options(argc, argv, options)) return *exit_code;
  const auto text = quel::read_whole_file(options.walkthrough);
  if (!text) {
    std::fprintf(stderr, "quel-test: cannot read %s\n", options.walkthrough.c_str());
    return 1;
  }
  const Walkthrough walkthrough = parse(*text);
  // The command line goes before the walkthrough's own seed, and 1 is used when neither gives one.
  // The same seed is what makes a play repeatable.
  const std::uint32_t seed = options.seed.value_or(walkthrough.seed.value_or(1));
  Play play;
  try {
    // The full name is needed because the local variable play hides the function.
    play = quel::walkthrough::play(options.game, walkthrough, seed);
  } catch (const quel::GameFileError& error) {
    std::fprintf(stderr, "quel-test: %s\n", error.what());
    return 1;
  }
  // A game that did not start has nothing to check, so its own message is shown and no summary
  // follows.
  if (play.failed_to_start) {
    std::fprintf(stderr, "quel-test: %s did not start; it said:\n%s", options.game.c_str(), play.failed_to_start->c_str());
    return 1;
  }
  bool passed = report_failures(options, walkthrough, play) == 0;
  // The comparison stands left of the && so that it runs for a failed play as well: the difference
  // is still shown, or the refused update reported. The old value on the right keeps a matching
  // transcript from hiding an earlier failure.
  if (!options.transcript.empty()) passed = compare_transcript(options, play, passed) == 0 && passed;
  summary(options, play, passed);
  return passed ? 0 : 1;
}
