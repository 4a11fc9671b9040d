// Starting a game, the rooms, dying, quitting and the final report, played
// through the plain front end.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_quel.h"
#include "support/temp_dir.h"
#include "writer/game_writer.h"

namespace quel::testing {
namespace {

using authoring::World;

// Rooms are numbered from 2, so these five, 2 to 6, are the "out of 5" in the reports.
constexpr int hall = 2, cellar = 3, garden = 4, pit = 5, chapel = 6;
constexpr int lamp = 200, coin = 201, box = 202;
constexpr int guard = 300;

// Hall (start, chapel east, cellar down, garden north), a cellar that needs
// a light, a garden that is the treasure room, a pit that kills, a chapel
// where the dead come back.
World cave() {
  World world;
  // Stores the description and returns the room, so that exits and flags can be set on the result.
  // Each reference is finished with before the next room is created.
  auto room = [&](int number, const char* name, const char* text) -> Room& {
    world.text("ROOM_DESCR", number, {text});
    return world.room(number, name);
  };
  Room& h = room(hall, "Great Hall", "You are in a great hall.");
  h.exits[0] = garden;  // north
  h.exits[2] = chapel;  // east
  h.exits[9] = cellar;  // down
  h.points = 0;
  Room& c = room(cellar, "Cellar", "A damp cellar.");
  // Makes the room dark for a player who comes without the lamp. The lamp starts in the hall, so
  // going straight down gives the pitch-black text.
  c.light = 1;
  c.exits[8] = hall;  // up
  // With the coin's 10 points this makes the 15 possible points the score tests expect. Changing
  // either number changes those texts.
  c.points = 5;
  Room& g = room(garden, "Garden", "Roses grow here.");
  g.exits[1] = hall;  // south
  g.exits[0] = pit;   // north
  // No exit is set here, since the player dies on arrival.
  room(pit, "Pit", "You fall into a bottomless pit.").kills_player = true;
  room(chapel, "Chapel", "A quiet chapel.").exits[3] = hall;  // west
  Noun& l = world.noun(lamp, "LAMP", "A brass lamp.", hall);
  l.adjective = "BRASS";
  l.movable = true;
  l.is_light = true;
  world.text("NOUN_DESCR", lamp, {"The lamp is polished brass."});
  // Has no NOUN_DESCR text, unlike the lamp, so examining it repeats its short description.
  Noun& k = world.noun(coin, "COIN", "A gold coin.", hall);
  k.adjective = "GOLD";
  k.movable = true;
  k.points = 10;
  Noun& b = world.noun(box, "BOX", "A wooden box.", chapel);
  b.is_open = true;
  world.creature(guard, "GUARD", "A guard stands here.", chapel);
  world.text("CREATURE_DESCR", guard, {"The guard looks bored."});
  // The garden lies between the hall and the pit, so the way to the treasure room is also the way
  // to a death.
  world.state.treasure_room = garden;
  world.state.resurrection_room = chapel;
  return world;
}

struct Played {
  RunResult result;
  const std::string& out() const { return result.output; }
};

// Takes the world by value: counting the contents changes a copy, and a test can alter its own
// world and play it again. The game is written as CAVE whatever the arguments say, which lets a
// test pass arguments that name no game. The result holds its own strings and does not need the
// directory afterwards.
Played play(World world, const std::string& input, std::vector<std::string> arguments = {"CAVE"}) {
  world.count_contents();
  TempDir dir;
  authoring::write_game(world, dir.path(), "CAVE");
  Played played{run_quel(dir.path(), arguments, input)};
  EXPECT_FALSE(played.result.timed_out);
  return played;
}

// Every piece occurs in the transcript, each after the one before.
::testing::AssertionResult in_order(const std::string& transcript, const std::vector<std::string>& pieces) {
  std::size_t at = 0;
  for (const std::string& piece : pieces) {
    const std::size_t found = transcript.find(piece, at);
    if (found == std::string::npos) {
      return ::testing::AssertionFailure() << "missing, or out of order: \"" << piece
                                           << "\"\n--- transcript ---\n" << transcript;
    }
    // Continues behind the match, so a piece listed twice must really occur twice.
    at = found + piece.size();
  }
  return ::testing::AssertionSuccess();
}

int occurrences(const std::string& text, const std::string& piece) {
  int n = 0;
  // Moves on by one character, so overlapping matches would be counted as well.
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

const std::string usage =
    "\nCommand format: QUEL filename\n"
    " (where \"filename\" is 1..8 characters; do not specify any file extension.)\n\n";

TEST(StartingUp, UsageForEveryCommandLineThatNamesNoGame) {
  // CAVE exists in each of these runs, so the usage text comes from the words themselves: none, a
  // call for help in either case, an unknown word, or three words after the name.
  const std::vector<std::vector<std::string>> lines = {
      {}, {"HELP"}, {"?"}, {"help"}, {"CAVE", "X"}, {"CAVE", "/L", "X"}, {"CAVE", "L", "B", "/L"},
  };
  for (const auto& arguments : lines) {
    const Played p = play(cave(), "", arguments);
    EXPECT_EQ(p.out(), usage) << "arguments: " << arguments.size();
    EXPECT_EQ(p.result.exit_code, 0);
  }
}

TEST(StartingUp, OptionsInEitherOrderStartTheGame) {
  // The words work with or without the slash and in either case, and the same one may be repeated.
  const std::vector<std::vector<std::string>> lines = {
      {"CAVE", "/L", "/B"}, {"CAVE", "B", "L"}, {"cave", "/b", "/b"}, {"CAVE", "l"},
  };
  for (const auto& arguments : lines) {
    const Played p = play(cave(), "QUIT\nY\n", arguments);
    EXPECT_TRUE(in_order(p.out(), {"You are in a great hall.", "OK - quitting game."}));
    EXPECT_EQ(p.result.exit_code, 0);
  }
}

const std::string missing_game =
    "\nFinal version data file not present on default drive.\n"
    "You need to compile your adventure, before playing it.\n"
    "(i.e., First \"FORGEN MARROW\")\n"
    "QUEL program terminated.\n";

// A game that is not there is a failure: the screen says so as it always
// did, standard error names what was looked for, and the exit code is 1.
TEST(StartingUp, MissingDirectoryAndMissingFilesStopTheProgram) {
  TempDir dir;
  // Run before a game is written. The message names the directory part alone, without CAVE.
  const RunResult no_dir = run_quel(dir.path(), {"nowhere/Deeper/CAVE"}, "");
  EXPECT_EQ(no_dir.output, "Cannot find directory: nowhere/Deeper\n");
  EXPECT_EQ(no_dir.errors, "quel: nowhere/Deeper: the directory cannot be found\n");
  EXPECT_EQ(no_dir.exit_code, 1);

  World world = cave();
  world.count_contents();
  authoring::write_game(world, dir.path(), "CAVE");
  std::filesystem::create_directory(dir / "sub");
  // OTHER was never written. CAVE.DAT does not end like a file of the game, so it is taken as a
  // whole name and .D$$ is added to it. sub/CAVE shows that the parent directory, where CAVE does
  // exist, is not searched.
  for (const char* name : {"OTHER", "CAVE.DAT", "sub/CAVE"}) {
    const RunResult result = run_quel(dir.path(), {name}, "");
    EXPECT_EQ(result.output, missing_game) << name;
    EXPECT_EQ(result.errors,
              "quel: " + std::string(name) + ".D$$: the description file is missing or cannot be read\n");
    EXPECT_EQ(result.exit_code, 1) << name;
  }

  // With the texts there but the settings gone, the loader names the file.
  std::filesystem::remove(dir / "CAVE.DA1");
  const RunResult broken = run_quel(dir.path(), {"CAVE"}, "");
  // The loading message must not appear when the settings file is missing.
  EXPECT_EQ(broken.output.find("Reading data"), std::string::npos);
  EXPECT_NE(broken.errors.find("CAVE.DA1"), std::string::npos);
  // One newline means a single line of complaint.
  EXPECT_EQ(std::count(broken.errors.begin(), broken.errors.end(), '\n'), 1);
  EXPECT_EQ(broken.exit_code, 1);
}

// What tab completion gives (a file of the game, or the name and its dot)
// and a directory that holds one game start that game; a directory of
// several games or of none is a game that is not there.
TEST(StartingUp, AnyFileOfTheGameOrItsDirectoryNamesIt) {
  TempDir dir;
  World world = cave();
  world.count_contents();
  std::filesystem::create_directories(dir / "one");
  std::filesystem::create_directories(dir / "two");
  std::filesystem::create_directories(dir / "none");
  authoring::write_game(world, dir / "one", "CAVE");
  authoring::write_game(world, dir / "two", "CAVE");
  authoring::write_game(world, dir / "two", "MAZE");
  struct Case {
    const char* argument;
    int exit_code;
    const char* errors;
  };
  // One ending of the game's files is removed, in upper or lower case. From CAVE.DA1.DA2 that
  // leaves CAVE.DA1, which is then looked up as a name and not shortened again.
  const Case cases[] = {
      {"one/CAVE.DA1", 0, ""},
      {"one/cave.d$$", 0, ""},
      {"one/Cave.Da5", 0, ""},
      {"one/CAVE.TTL", 0, ""},
      {"one/CAVE.ins", 0, ""},
      {"one/CAVE.", 0, ""},
      {"one", 0, ""},
      {"one/", 0, ""},
      {"two/MAZE.DA2", 0, ""},
      {"two", 1, "quel: two: the directory holds several games (CAVE, MAZE); name the one to play\n"},
      {"none", 1, "quel: none: no game in this directory\n"},
      {"one/CAVE.DA1.DA2", 1, "quel: one/CAVE.DA1.D$$: the description file is missing or cannot be read\n"},
  };
  for (const Case& c : cases) {
    // The answers are there for the runs that start a game; those that fail end before reading
    // them.
    const RunResult result = run_quel(dir.path(), {c.argument}, "QUIT\nY\n");
    EXPECT_EQ(result.exit_code, c.exit_code) << c.argument << "\n" << result.errors;
    EXPECT_EQ(result.errors, c.errors) << c.argument;
    if (c.exit_code == 0) {
      EXPECT_TRUE(in_order(result.output, {"You are in a great hall.", "OK - quitting game."})) << c.argument;
    } else {
      // Several games are no missing game: only the line that names them.
      EXPECT_EQ(result.output, std::string(c.argument) == "two" ? "" : missing_game) << c.argument;
    }
  }
}

TEST(StartingUp, GameFoundThroughLongAndRelativeDirectoriesInAnyCase) {
  TempDir dir;
  const auto deep = dir.path() / "Adventures" / "a directory name far longer than a game word";
  std::filesystem::create_directories(deep);
  std::filesystem::create_directories(dir.path() / "play");
  World world = cave();
  world.count_contents();
  authoring::write_game(world, deep, "CAVE");
  for (const std::string& argument :
       {deep.string() + "/cave", std::string("../Adventures/a directory name far longer than a game word/Cave"),
        std::string("..\\Adventures\\a directory name far longer than a game word\\CAVE")}) {
    // The program starts in "play", so the relative paths must climb out of it first. The last
    // argument uses backslashes, and the name is written in three mixtures of case although the
    // files are called CAVE.
    const RunResult result = run_quel(dir.path() / "play", {argument}, "QUIT\nY\n");
    EXPECT_TRUE(in_order(result.output, {"You are in a great hall.", "OK - quitting game."})) << argument;
    EXPECT_EQ(result.exit_code, 0);
  }
}

TEST(StartingUp, TitleCreditsIntroductionInstructionsAndTheFirstRoom) {
  World world = cave();
  // The colour line is an instruction and is not shown, the empty line stays, and END OF FILE ends
  // the title without being printed. In the instructions below, that line is printed before the
  // reading stops.
  world.title_lines = {"color lightred black", "THE CAVE", "", "   by nobody", "END OF FILE", "not shown"};
  world.instructions_lines = {"Find the coin.", "Then win.", "END OF FILE", "never read"};
  world.text("INTRO", 0, {"Long ago, a coin was lost."});
  // The first Return answers the pause after the introduction and the second the pause after the
  // instructions. The refusal further down has no second pause, so its input has one Return fewer.
  const Played p = play(world, "\nYES\n\nQUIT\nY\n");
  const std::string& out = p.out();
  // Centred on 80 columns, leading blanks dropped.
  const std::string title = "\n\n" + std::string(36, ' ') + "THE CAVE\n\n" + std::string(35, ' ') + "by nobody\n";
  EXPECT_EQ(out.substr(0, title.size()), title);
  EXPECT_FALSE(out.find("color") != std::string::npos || out.find("not shown") != std::string::npos);
  EXPECT_TRUE(in_order(out, {"by nobody\n", "\n",  // the credits follow
                             "Reading data, please wait (should take 10 to 15 seconds)\n",
                             "Long ago, a coin was lost.\n", "-- Hit <RETURN> to continue --",
                             "Would you like to read the instructions ? YES",
                             "Find the coin.\nThen win.\nEND OF FILE\n", "-- Hit <RETURN> to continue --",
                             "\n\nYou are in a great hall.\n  A brass lamp. \n  A gold coin. \n\nWhat Now? "}));
  EXPECT_EQ(out.find("never read"), std::string::npos);

  const Played declined = play(world, "\nn\nQUIT\nY\n");
  EXPECT_TRUE(in_order(declined.out(), {"instructions ? N", "You are in a great hall."}));
  EXPECT_EQ(declined.out().find("Find the coin."), std::string::npos);
}

TEST(PlayingRooms, LookBriefVerboseDarknessAndExamining) {
  const Played p = play(cave(),
                        "LOOK\nEXAMINE LAMP\nEXAMINE COIN\nEXAMINE DOOR\n"
                        "DOWN\nUP\nBRIEF\nEAST\nWEST\nEAST\nLOOK\nEXAMINE GUARD\nVERBOSE\nWEST\nEAST\n"
                        "QUIT\nY\n");
  EXPECT_TRUE(in_order(p.out(), {
      "LOOK\n\nYou are in a great hall.\n  A brass lamp. \n  A gold coin. \n",
      "The lamp is polished brass.\n", "A gold coin.\n",
      "The doors here all look pretty much like doors.\n",
      "DOWN\n\nIt is pitch black. You can see nothing, not even your hands.\n",
      "UP\n\nYou are in a great hall.\n",
      // BRIEF: a new room in full, a known one by its name and what is there
      "EAST\n\nA quiet chapel.\n  A wooden box. \n  A guard stands here.\n",
      "WEST\n\n<< Great Hall >>\n  A brass lamp. \n",
      "EAST\n\n<< Chapel >>\n  A wooden box. \n  A guard stands here.\n",
      "LOOK\n\nA quiet chapel.\n", "The guard looks bored.\n",
      "WEST\n\nYou are in a great hall.\n", "EAST\n\nA quiet chapel.\n"}));
}

TEST(Dying, DeadlyRoomWithoutLivesEndsTheGame) {
  // No lives are set in this world, so the death is final and no question is asked. Hall, garden
  // and pit are the 3 locations seen.
  const Played p = play(cave(), "NORTH\nNORTH\n");
  EXPECT_TRUE(in_order(p.out(), {"You fall into a bottomless pit.\n", "\n*** You are dead. ***\n\n",
                                 "You have seen 3 locations (out of 5), in 2 turns.\n"}));
  EXPECT_EQ(p.out().find("resurrected"), std::string::npos);
  EXPECT_EQ(p.result.exit_code, 0);
}

TEST(Dying, ResurrectionWordingsUntilTheLivesRunOut) {
  World world = cave();
  world.state.max_lives = 2;
  // Two lives allow two resurrections, both in the chapel, from where W, N, N leads to the pit
  // again. The third death finds no lives left and asks nothing. "yep" is enough for a yes here,
  // while the question after QUIT does not take YEAH.
  const Played p = play(world, "N\nN\nyep\nW\nN\nN\nY\nW\nN\nN\n");
  EXPECT_TRUE(in_order(p.out(), {
      "You fall into a bottomless pit.\n\n"
      "Oh dear, you seem to have gotten yourself killed.\n\n"
      "Would you like me to try to get you resurrected?.... YEP\n\n"
      "I'll try...but don't blame me if something goes wr@#%&&\n\n"
      "                 ---- POOF----\n\n"
      "You are engulfed in a cloud of thick orange smoke, and\n"
      "you emerge coughing and gasping, and find that\n"
      "you must start all over ...\n\n"
      "A quiet chapel.\n",
      "Oh you clumsy oaf, you've gone and done it again!\n"
      "I don't know how long I can keep patching you up....\n"
      "Would you like me to try to get you resurrected again?.... Y\n",
      "You fall into a bottomless pit.\n\n"
      "I'm all out of orange smoke, and you've used all of\n"
      "your available lives. Better luck next time!\n",
      "*** You are dead. ***"}));

  // Saying no ends the game although both lives are unused.
  const Played refused = play(world, "N\nN\nNO\n");
  EXPECT_TRUE(in_order(refused.out(), {"resurrected?.... NO\n\nOKay. If you're so smart, do it yourself! I'm leaving!\n",
                                       "*** You are dead. ***"}));
}

TEST(Quitting, OnlyYesOrYQuits) {
  struct Case {
    const char* answer;
    bool quits;
  };
  for (const Case c : {Case{"YES", true}, Case{"y", true}, Case{"NO", false}, Case{"YEAH", false}}) {
    const Played p = play(cave(), "QUIT\n" + std::string(c.answer) + "\nLOOK\nQUIT\nYES\n");
    // An accepted answer ends the game and leaves the rest of the input unread, so the question
    // comes once. After a refusal the game goes on to LOOK and the second QUIT, which asks again.
    EXPECT_EQ(occurrences(p.out(), "Are you sure you want to quit now? (y/n) "), c.quits ? 1 : 2) << c.answer;
    EXPECT_EQ(occurrences(p.out(), "OK - quitting game.\n"), 1) << c.answer;
    EXPECT_EQ(p.out().find("*** You are dead. ***"), std::string::npos);
  }
}

TEST(FinalReport, CountsRoomsTurnsScoreAndSavesWithTheTreasureRoom) {
  World world = cave();
  world.state.room(7).name = "Spare";  // used, never seen, worth 7
  // The number of locations goes by last_room: raising it to 7 turns 5 into 6, and the room's 7
  // points turn the possible 15 into 22.
  world.state.last_room = 7;
  world.state.room(7).points = 7;
  // In the garden (the treasure room) the coin counts after it is dropped.
  const Played p = play(world, "GET COIN\nDOWN\nUP\nNORTH\nDROP COIN\nSOUTH\nSCORE\nQUIT\nY\n");
  EXPECT_TRUE(in_order(p.out(), {
      "You have seen 3 locations (out of 6), in 7 turns.\n"
      "Your score is 15 out of a possible 22 points.\n"
      "(This game was saved 0 times and restored 0 times.)\n",
      "OK - quitting game.\n"
      "You have seen 3 locations (out of 6), in 8 turns.\n"
      "Your score is 15 out of a possible 22 points.\n"}));

  // A set max_score replaces the sum of 22 as the possible score. The 10 points are the coin's,
  // before a single move.
  world.state.max_score = 100;
  const Played capped = play(world, "QUIT\nY\n");
  EXPECT_TRUE(in_order(capped.out(), {"Your score is 10 out of a possible 100 points.\n"}));
}

TEST(Turns, AgainRepeatsTheLastSentenceOfACompoundLine) {
  // Failed moves cost a turn too: LOOK and EAST are 2, AGAIN is the 3rd, WEST and its repetition
  // the 4th and 5th, and SCORE the 6th.
  const Played p = play(cave(), "LOOK AND EAST\nAGAIN\nWEST AND AGAIN\nSCORE\nQUIT\nY\n");
  // The repeated EAST fails in the chapel; WEST AND AGAIN goes west, then
  // tries once more from the hall and stops.
  EXPECT_TRUE(in_order(p.out(), {"A quiet chapel.", "What Now? AGAIN", "You can't go east from here!",
                                 "What Now? WEST AND AGAIN", "You can't go west from here!",
                                 "in 6 turns."}));
}

TEST(Turns, PrintingTheOrderFormThreeTimesGivesThirtyPoints) {
  const Played p = play(cave(), "SCORE\nPRINT ORDER FORM\nPRINT ORDER FORM\nPRINT ORDER FORM\nSCORE\nQUIT\nY\n");
  // Three forms add 30 to the coin's 10. The total may exceed the possible 15, which the extra
  // points do not raise.
  EXPECT_EQ(occurrences(p.out(), "You just received 10 extra points for printing the order form.\n"), 3);
  // The coin in the hall is worth 10; the forms cost no turn.
  EXPECT_TRUE(in_order(p.out(), {"in 1 turns.\nYour score is 10 out of a possible 15 points.",
                                 "in 2 turns.\nYour score is 40 out of a possible 15 points."}));
}

TEST(EndOfInput, EndsTheGameAsAfterQuitWhereverItComes) {
  World world = cave();
  // Needed for the third case, since the resurrection question is asked only while a life is left.
  world.state.max_lives = 1;
  struct Case {
    const char* input;
    const char* last_words;  // what the game said before the input ran out
  };
  // The input runs out at the prompt, at the quit question, at the resurrection question and in
  // the middle of a word. The unfinished "LO" is echoed but not carried out.
  for (const Case c : {Case{"LOOK\n", "What Now? "}, Case{"QUIT\n", "quit now? (y/n) "},
                       Case{"N\nN\n", "resurrected?.... "}, Case{"GET COIN\nLO", "What Now? LO"}}) {
    const Played p = play(world, c.input);
    const char* input = c.input;
    EXPECT_EQ(p.result.exit_code, 0) << input;
    // The newline joined on here closes the line left open by the prompt before the report starts.
    EXPECT_TRUE(in_order(p.out(), {std::string(c.last_words) + "\nYou have seen ",
                                   "(This game was saved 0 times and restored 0 times.)\n"}))
        << input;
    // Even at the resurrection question the end of input is treated as leaving the game, not as a
    // refusal.
    EXPECT_EQ(p.out().find("*** You are dead. ***"), std::string::npos) << input;
  }
}

// UNDO and RESTART through a pipe; once a death is final no prompt comes,
// and so no UNDO either: the game has ended.
TEST(Undo, TakesBackLinesAndRestartBeginsAgainButNoneAfterAFinalDeath) {
  World world = cave();
  world.state.max_lives = 1;
  // The first UNDO takes back the walk and the second the GET, so the coin is listed in the hall
  // again. After RESTART two N lead to the pit and the third answers the resurrection question
  // with no. The UNDO and LOOK behind it are never read. The report says 2 turns because the
  // restart began the count anew.
  const Played p = play(world, "GET COIN\nN\nUNDO\nUNDO\nRESTART\nY\nN\nN\nN\nUNDO\nLOOK\n");
  EXPECT_TRUE(in_order(p.out(), {"What Now? UNDO\n\nTaken back: N\n\nYou are in a great hall.",
                                 "What Now? UNDO\n\nTaken back: GET COIN\n\nYou are in a great hall.\n  A brass lamp. \n  A gold coin. \n",
                                 "start again from the beginning? (y/n) Y\n", "Q U E L", "What Now? N\n",
                                 "resurrected?.... N\n", "I'm leaving!", "in 2 turns.\n"}));
  EXPECT_EQ(p.out().find("What Now? UNDO", p.out().find("I'm leaving!")), std::string::npos);
  EXPECT_EQ(p.result.exit_code, 0);
}

}  // namespace
}  // namespace quel::testing
