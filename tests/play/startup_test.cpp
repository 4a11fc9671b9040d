/*
 * Runs the start-up steps one at a time against tiny games written to temporary directories: the
 * command line, finding the files, the title, the instructions, loading and the introduction. A
 * test first puts files on disk and queues the keys the step will wait for, then makes the call
 * and compares what take_output returns and what changed in the game. The helper structs fill in
 * the directory and the file names by hand, so a later step can run without the earlier ones. The
 * paging counter is checked too, because it decides where the screen pauses.
 */
#include "play/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/text_utils.h"

#include "support/small_world.h"
#include "support/temp_dir.h"
#include "support/test_game.h"
#include "writer/game_writer.h"

namespace quel::testing {
namespace {

// A game called CAVE in a directory of its own.
struct CaveOnDisk {
  TempDir dir;
  CaveOnDisk() {
    authoring::World world;
    world.room(2, "Hall");
    authoring::write_game(world, dir.path(), "CAVE");
  }
  // The name can differ in case from the files on disk, which are written as CAVE; the directory
  // part stays exact.
  std::string argument(std::string_view name = "CAVE") const { return (dir.path() / name).string(); }
};

// Options take effect as they are read, even if the whole line is then refused: L before X has
// already turned the upper-case echo off, and so has the first L of three options. Up to two
// options start the game, with or without the slash, in either case and with blanks around them.
TEST(CommandLine, OptionsInEitherOrderSetTheEchoAndAcceptTheVideo) {
  CaveOnDisk cave;
  struct Case {
    std::vector<std::string> options;
    bool starts;
    bool echo_upper_case;
  };
  // B changes nothing on today's screens: it is only accepted.
  const Case cases[] = {
      {{}, true, true},
      {{"/L"}, true, false},
      {{"b"}, true, true},
      {{" /b ", "l"}, true, false},
      {{"L", "/B"}, true, false},
      {{"/B", "/B"}, true, true},
      {{"X"}, false, true},
      {{"L", "X"}, false, false},
      {{"L", "B", "L"}, false, false},
  };
  for (const Case& c : cases) {
    // The echo setting lives in the console, so a shared game would carry one row's L into the
    // next.
    TestGame t;
    std::vector<std::string> arguments{cave.argument()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(parse_command_line(t.game, arguments), c.starts) << arguments.size();
    EXPECT_EQ(t.game.console.echo_upper_case(), c.echo_upper_case) << arguments.size();
  }
}

TEST(LocateGameFiles, TheDirectoryAsTypedAndTheNameAsAGameWord) {
  CaveOnDisk cave;
  TestGame t;
  // The outer blanks are dropped and "cave" becomes CAVE, while the directory must come through
  // unchanged, since folding its case could name another directory.
  ASSERT_NO_THROW(locate_game_files(t.game, "  " + cave.argument("cave") + " "));
  EXPECT_EQ(t.game.files.directory, cave.dir.path());
  EXPECT_EQ(t.game.files.game_path, "CAVE");
  EXPECT_EQ(t.game.files.game_identity, "CAVE.DAT");
  EXPECT_EQ(t.game.files.title_file_name, "CAVE.TTL");
  EXPECT_EQ(t.game.files.instructions_file_name, "CAVE.INS");
  EXPECT_TRUE(t.game.files.data_files_present);
  EXPECT_EQ(t.take_output(), "");

  // Without its settings file the game still starts, but reads no data.
  std::filesystem::remove(cave.dir / "CAVE.DA1");
  TestGame without;
  EXPECT_NO_THROW(locate_game_files(without.game, cave.argument()));
  EXPECT_FALSE(without.game.files.data_files_present);
}

// The margin is (80 - length) / 2, rounded down, after leading blanks are dropped: "abc" gives 77
// / 2 = 38 and 79 characters give 0. Three blanks shrink to an empty text with a margin of 40, but
// a single blank keeps its length of 1 and gets 39.
TEST(PrintCentred, BlanksBeforeTheTextAndThePageFullPause) {
  struct Case {
    std::string text;
    std::size_t blanks;
    std::string shown;
  };
  const Case cases[] = {
      {std::string(80, 'x'), 0, std::string(80, 'x')},
      {std::string(79, 'x'), 0, std::string(79, 'x')},
      {"abc", 38, "abc"},
      {"   abc", 38, "abc"},
      {"   ", 40, ""},
      {" ", 39, " "},  // one character is left as it is
  };
  for (const Case& c : cases) {
    TestGame t;
    print_centred(t.game, c.text);
    EXPECT_EQ(t.take_output(), std::string(c.blanks, ' ') + c.shown + "\n") << "[" << c.text << "]";
    // A text that fills all 80 columns still counts as one line, not two.
    EXPECT_EQ(t.game.console.paging().lines(), 1);
  }

  TestGame t;
  // Starting the counter at 23 makes the next line meet the full page. The Return is queued first
  // because the pause waits for it inside print_centred.
  t.game.console.paging().restart(23);
  t.type("\n");
  print_centred(t.game, "abc");
  const std::string out = t.take_output();
  EXPECT_NE(out.find("-- Hit <RETURN> to continue --"), std::string::npos);
  // The last 42 characters are the 38 blanks, "abc" and the newline, so the line comes whole after
  // the prompt. The counter then stands at 1 because the pause restarted it before this line was
  // counted.
  EXPECT_EQ(out.substr(out.size() - 42), std::string(38, ' ') + "abc\n");
  EXPECT_EQ(t.game.console.paging().lines(), 1);
}

// The title file is written before show_title runs, and set_game supplies the name under which it
// is looked for.
struct TitleGame : TestGame {
  TempDir dir;
  explicit TitleGame(const std::string& title) {
    dir.write("CAVE.TTL", title);
    game.files.directory = dir.path();
    game.files.set_game("CAVE");
  }
  // What show_title wrote up to the credits.
  std::string title_part() {
    show_title(game);
    std::string out = take_output();
    // If the credits are missing, find returns npos and resize throws, so the test fails here
    // instead of comparing the wrong text. The blanks that centre the credits line are then cut
    // off, leaving the title's last newline at the end.
    out.resize(out.find("Q U E L"));
    return out.substr(0, out.find_last_not_of(' ') + 1);
  }
};

TEST(ShowTitle, ColourLinesTheEndMarkAndTheLastLine) {
  struct Case {
    const char* file;
    const char* shown;
  };
  const Case cases[] = {
      {"ONE\r\nTWO\r\nTHREE\r\n", "ONE\nTWO\n"},  // the file's last line is never shown
      {"ONE\r\nEND OF FILE\r\nTWO\r\nTHREE\r\n", "ONE\n"},
      {"ONLY\r\n", ""},
      {"ONE\n\nTWO\nEND OF FILE\n", "ONE\n\nTWO\n"},
  };
  for (const Case& c : cases) {
    TitleGame t(c.file);
    std::string shown;
    const std::string out = t.title_part();
    // Drop the centring blanks to compare the lines.
    for (char ch : out) {
      if (ch != ' ') shown += ch;
    }
    // One empty line stands before the title and one after it, even when no title line is shown.
    EXPECT_EQ(shown, std::string("\n") + c.shown + "\n") << c.file;
  }

  // The colour line sets the five colours in the order text, input, background, status, status
  // background. Its words are not shown, but it leaves an empty line, hence two newlines at the
  // start. TITLE has 5 letters, so its margin is 75 / 2 = 37.
  TitleGame coloured("  color yellow blue black red white\r\nTITLE\r\nEND OF FILE\r\n");
  EXPECT_EQ(coloured.title_part(), "\n\n" + std::string(37, ' ') + "TITLE\n\n");
  const ColourSettings& colours = coloured.game.console.colours();
  EXPECT_EQ(colours.text_colour, 14);
  EXPECT_EQ(colours.input_colour, 1);
  EXPECT_EQ(colours.background_colour, 0);
  EXPECT_EQ(colours.status_colour, 4);
  EXPECT_EQ(colours.status_background, 7);
}

TEST(ShowTitle, CreditsThenTheReadingLineWhenTheDataIsThere) {
  for (bool present : {true, false}) {
    TitleGame t("");
    t.game.files.data_files_present = present;
    show_title(t.game);
    const std::string out = t.take_output();
    EXPECT_EQ(out.find("Reading data, please wait (should take 10 to 15 seconds)\n") != std::string::npos, present);
    // The count is 1 whether or not the reading line was printed, so the next step starts from the
    // same place on the page.
    EXPECT_EQ(t.game.console.paging().lines(), 1);
  }
}

struct InstructionsGame : TestGame {
  TempDir dir;
  explicit InstructionsGame(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    dir.write("CAVE.INS", text);
    game.files.directory = dir.path();
    game.files.set_game("CAVE");
  }
};

TEST(OfferInstructions, AnyAnswerButNShowsThem) {
  const std::pair<const char*, bool> cases[] = {{"N", false}, {"no", false}, {"YES", true}, {"y", true},
                                                {"maybe", true}, {"", true}};
  for (const auto& [answer, shown] : cases) {
    InstructionsGame t({"Read me.", "END OF FILE", "not me"});
    // The first newline ends the answer; the second is for the pause after the instructions and
    // stays unread when they are declined.
    t.type(std::string(answer) + "\n\n");
    offer_instructions(t.game);
    const std::string out = t.take_output();
    EXPECT_EQ(out.rfind("Would you like to read the instructions ? ", 0), 0u);
    // Unlike in the title, the end mark itself is shown here, and the text stops right after it.
    EXPECT_EQ(out.find("Read me.\nEND OF FILE\n") != std::string::npos, shown) << answer;
    EXPECT_EQ(out.find("not me"), std::string::npos);
  }
  TestGame none;  // no instructions file: no question
  offer_instructions(none.game);
  EXPECT_EQ(none.take_output(), "");
}

// Fifty lines split as 21 + 22 + 7, with a third pause after the last of them. That takes three
// Returns beyond the one that ends the answer, and the empty key queue at the end proves that no
// pause was skipped.
TEST(OfferInstructions, PagesLongInstructions) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 50; ++i) lines.push_back("Line " + std::to_string(i));
  InstructionsGame t(lines);
  t.type("Y\n\n\n\n");
  offer_instructions(t.game);
  const std::string out = t.take_output();
  std::vector<int> lines_between_pauses{0};
  // Starts at the question and walks line by line; a prompt opens a new count and a text line adds
  // to the newest one.
  for (std::size_t at = out.find("instructions ? "); at < out.size();) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    if (line.find("-- Hit <RETURN> to continue --") != std::string::npos) lines_between_pauses.push_back(0);
    else if (line.rfind("Line ", 0) == 0) ++lines_between_pauses.back();
    at = end + 1;
  }
  // The counter starts again at the line after each pause.
  EXPECT_EQ(lines_between_pauses, (std::vector<int>{21, 22, 7, 0}));
  EXPECT_TRUE(t.backend.keys.empty());
}

TEST(LoadGame, FindsFilesInAnyCaseAndOpensTheDescriptionsAndTheIntroductionFollows) {
  testing::TempDir dir;
  authoring::World w = small_world();
  w.text("INTRO", 0, {"Welcome, adventurer.", "Mind the troll."});
  authoring::write_game(w, dir.path(), "CAVE");
  for (const char* extension : {".DA1", ".DA2", ".D$$"}) {
    // The files become cave.da1, cave.da2 and cave.d$$, while set_game still supplies upper-case
    // names, so loading has to match them without regard to case.
    std::filesystem::rename(dir / (std::string("CAVE") + extension),
                            dir / (std::string("cave") + lower_case_text(extension)));
  }
  testing::TestGame t;
  t.game.files.directory = dir.path();
  t.game.files.set_game("CAVE");
  load_game(t.game);
  EXPECT_EQ(t.state.room(3).name, "Cellar");
  ASSERT_TRUE(t.game.descriptions.is_open());
  EXPECT_EQ(t.game.descriptions.record_count(), 1 + 1 + 1 + 2);
  EXPECT_EQ(t.game.descriptions.read_record(t.state.messages[1].first), "Hello");
  EXPECT_EQ(t.take_output(), "") << "setting up the state shows nothing";
  // The introduction ends in a pause, so its Return must be waiting before the call.
  t.type("\n");
  show_introduction(t.game);
  const std::string shown = t.take_output();
  EXPECT_EQ(shown.rfind("Welcome, adventurer.\nMind the troll.\n", 0), 0u) << shown;
  EXPECT_NE(shown.find("-- Hit <RETURN> to continue --"), std::string::npos) << shown;
}

TEST(LoadGame, AGameWithoutIntroductionShowsNothing) {
  testing::TempDir dir;
  authoring::write_game(small_world(), dir.path(), "CAVE");
  testing::TestGame t;
  t.game.files.directory = dir.path();
  t.game.files.set_game("CAVE");
  load_game(t.game);
  show_introduction(t.game);
  EXPECT_EQ(t.take_output(), "");

  std::filesystem::remove(dir / "CAVE.D$$");
  // A new game is needed because the first one has already loaded its state and descriptions.
  testing::TestGame again;
  again.game.files.directory = dir.path();
  again.game.files.set_game("CAVE");
  try {
    load_game(again.game);
    ADD_FAILURE() << "loaded without a description file";
  } catch (const GameFileError& error) {
    EXPECT_EQ(std::string(error.what()), "CAVE.D$$: the description file is missing or cannot be read");
  }
}

}  // namespace
}  // namespace quel::testing
