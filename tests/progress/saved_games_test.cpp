/*
 * Tests saved games on two levels. The first group turns a GameState into a SavedGame, then into
 * text and back, with no disk or keyboard, and checks the line layout and the refusals. The second
 * drives save_game and restore_game through queued keys in a temporary directory, with a platform
 * that fakes free space and disk changes. Both start from build_world, and play_a_while moves
 * values away from that start so that a lost or swapped field shows up. States are mostly compared
 * through their saved form.
 */
#include "progress/saved_games.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "formats/saved_game_file.h"
#include "base/files.h"
#include "support/temp_dir.h"
#include "support/test_game.h"
#include "support/text_lines.h"
#include "world/queries.h"

namespace quel {
namespace {

using testing::join_lines;
using testing::lines_of;
using testing::TempDir;

// Must agree with set_game("ADV") in the fixture below, because snapshots made with this identity
// are compared with files the game wrote itself.
constexpr std::string_view identity = "ADV.DAT";

// Three rooms, a lamp, a box holding a coin, and a troll.
void build_world(GameState& g) {
  // These limits fix how many records a save holds: rooms 2 to 4, nouns 200 to 202 and creature
  // 300, so three rooms, three nouns and one creature.
  g.last_room = 4;
  g.last_noun = 202;
  g.last_creature = 300;
  g.current_room = 2;
  g.room(2).name = "Hall";
  g.room(3).name = "Cellar";
  g.room(4).name = "Cave";
  g.room(2).exits[9] = 3;   // down
  g.room(3).exits[8] = 2;   // up
  g.room(3).exits[11] = 1007;  // exit: a message
  g.noun(200).name = "LAMP";
  g.noun(200).location = 2;
  g.noun(200).position = "none";
  g.noun(201).name = "BOX";
  g.noun(201).location = 3;
  g.noun(201).position = "none";
  g.noun(202).name = "COIN";
  // A location is one number for every kind of place: 2 to 4 is a room here, 201 is inside the
  // box, 300 is held by the troll, 1 is carried, 1000 is worn and 0 is nowhere.
  g.noun(202).location = 201;
  g.noun(202).position = "under the box";
  g.creature(300).name = "TROLL";
  g.creature(300).location = 4;
  // Counts are stored apart from the locations and must be kept in step by hand: the lamp in room
  // 2, the box in room 3, the coin in the box. The troll adds nothing to room 4.
  g.room(2).contents_count = 1;
  g.room(3).contents_count = 1;
  g.noun(201).contents_count = 1;
}

// The world after some play, with every kind of saved value away from its default.
void play_a_while(GameState& g) {
  g.turn_count = 57;
  g.times_saved = 2;
  g.times_restored = 1;
  g.bonus_points = -3;
  g.treasure_room = 4;
  g.max_score = 250;
  g.life_number = 2;
  g.carried_count = 1;
  g.worn_count = 0;
  g.verbose = false;
  g.current_room = 3;
  // The first and last elements of the flags and counters are set, so a block that starts or ends
  // one line off is noticed. The values 32767 and -32768 are the limits of a 16-bit number.
  g.flags[0] = true;
  g.flags[255] = true;
  g.counters[0] = -5;
  g.counters[25] = 32767;
  g.variables[0] = -32768;
  g.variables[7] = 12;
  g.room(2).visited = true;
  g.room(3).visited = true;  // where the player stands
  // Taking the lamp touches three values that belong together: room 2 loses an item, the lamp's
  // location becomes 1 and carried_count above is 1.
  g.room(2).contents_count = 0;
  g.room(2).exits[0] = 4;
  g.room(4).exits[11] = -2;
  g.noun(200).location = 1;
  g.noun(200).is_on = true;
  g.noun(200).shots = -1;
  g.noun(201).is_open = true;
  g.noun(201).is_locked = true;
  g.noun(201).can_shoot = true;
  g.noun(202).position = "on the shelf";
  g.creature(300).location = 3;
  g.creature(300).contents_count = 2;
  g.creature(300).provocations = 3;
  g.creature(300).hostile_turns = -4;
  g.creature(300).follows_player = true;
}

SavedGameShape shape_of(const GameState& g, std::int32_t description_lines = 77) {
  return saved_game_shape(g, identity, description_lines);
}

// Takes the same path as SAVE, from state to values to text, without the questions or the disk.
std::string saved_text(const GameState& g, std::int32_t description_lines = 77) {
  return saved_game_text(saved_game_of(g, identity, description_lines));
}

// --- the file itself ---

TEST(SavedGameFile, HoldsEveryValueOnItsOwnLineInFileOrder) {
  GameState g;
  build_world(g);
  play_a_while(g);
  const std::string text = saved_text(g);
  // Equal counts of both characters go with lines that end in CR LF.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
  const auto lines = lines_of(text);
  // The fixed part is 13 single values, 256 flags, 26 counters and 26 variables, 321 lines in all.
  // A room adds 14 lines (visited, contents, 12 exits), a noun 8 and a creature 5, which makes 392
  // here.
  ASSERT_EQ(lines.size(), 321u + 14 * 3 + 8 * 3 + 5 * 1);
  // To find a line, add up the blocks before it. Room 4 is the third room, so it starts at 322 + 2
  // * 14 = 350, and its exit 11 is at 350 + 2 + 11 = 363. The coin is the third noun and starts at
  // 364 + 2 * 8 = 380, so its position, the eighth value, is at 387.
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "ADV.DAT"}, {2, "77"},      {3, "57"},      {4, "2"},       {5, "1"},
      {6, "-3"},      {7, "4"},       {8, "250"},     {9, "2"},       {10, "1"},
      {11, "0"},      {12, "brief"},  {13, "3"},      {14, "TRUE"},   {15, "FALSE"},
      {269, "TRUE"},  {270, "-5"},    {295, "32767"}, {296, "-32768"}, {303, "12"},
      // room 2: visited, contents, NORTH .. EXIT
      {322, "has"},   {323, "0"},     {324, "4"},     {333, "3"},     {335, "0"},
      {336, "has"},   {349, "1007"}, {350, "has not"}, {363, "-2"},
      // noun 200, the lamp
      {364, "closed"}, {365, "on"},   {366, "unlocked"}, {367, "cant_shoot"}, {368, "-1"},
      {369, "1"},     {370, "0"},     {371, "none"},
      {372, "open"},  {374, "locked"}, {375, "can_shoot"}, {387, "on the shelf"},
      // creature 300
      {388, "3"},     {389, "2"},     {390, "3"},     {391, "-4"},    {392, "TRUE"}};
  for (const auto& [line, value] : expected) {
    EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], value) << "line " << line;
  }
}

TEST(SavedGameFile, AGameWithoutNounsOrCreaturesSavesOnlyItsRooms) {
  GameState g;
  g.last_room = 3;
  g.current_room = 2;
  g.last_noun = 0;
  g.last_creature = 0;
  // Rooms count from 2, so a last room of 3 means two of them. A last noun or creature of 0 lies
  // below the first possible number and must add no lines rather than a negative count.
  EXPECT_EQ(lines_of(saved_text(g)).size(), 321u + 14 * 2);
}

TEST(SavedGameFile, ReadsBackWhatWasWrittenWhateverTheLineEnds) {
  GameState g;
  build_world(g);
  play_a_while(g);
  const SavedGame saved = saved_game_of(g, identity, 77);
  std::string text = saved_game_text(saved);
  const auto reading = read_saved_game(text, shape_of(g));
  ASSERT_EQ(reading.problem, SavedGameProblem::none);
  EXPECT_EQ(reading.game, saved);

  // The same text with bare newlines must give the same values, and lines after the last expected
  // one are ignored.
  std::erase(text, '\r');
  const auto unix_reading = read_saved_game(text + "left over\n", shape_of(g));
  ASSERT_EQ(unix_reading.problem, SavedGameProblem::none);
  EXPECT_EQ(unix_reading.game, saved);
}

// Line 1 holds at most 22 characters, so a game whose name makes a longer
// identity must still know its own saves by those 22.
TEST(SavedGameFile, AGameWithALongNameKnowsItsOwnSaves) {
  GameState g;
  build_world(g);
  const std::string long_identity = "THEGREATUNDERGROUND.DAT";
  const std::string text = saved_game_text(saved_game_of(g, long_identity, 77));
  // The identity has 23 characters, so the file holds it without its final T. Reading must shorten
  // the game's own identity in the same way before comparing, or the game would refuse its own
  // saves.
  EXPECT_EQ(lines_of(text)[0], long_identity.substr(0, 22));
  EXPECT_EQ(read_saved_game(text, saved_game_shape(g, long_identity, 77)).problem, SavedGameProblem::none);
  EXPECT_EQ(read_saved_game(text, shape_of(g)).problem, SavedGameProblem::other_game);
}

TEST(SavedGameFile, FlagsAreTrueOnlyForTheExactFirstWordOfTheirPair) {
  GameState g;
  build_world(g);
  auto lines = lines_of(saved_text(g));
  lines[11] = "VERBOSE";  // verbose
  lines[13] = "true";     // flag 0
  lines[14] = "TRUE ";    // flag 1
  lines[15] = "TRUE";     // flag 2
  lines[321] = "has";     // room 2 visited
  lines[363] = "opened";  // noun 200 open
  const auto reading = read_saved_game(join_lines(lines), shape_of(g));
  ASSERT_EQ(reading.problem, SavedGameProblem::none);
  EXPECT_FALSE(reading.game.verbose);
  EXPECT_FALSE(reading.game.flags[0]);
  EXPECT_FALSE(reading.game.flags[1]);
  EXPECT_TRUE(reading.game.flags[2]);
  // The vectors of a SavedGame start at the first possible number, so rooms[0] is room 2 and
  // nouns[0] is noun 200.
  EXPECT_TRUE(reading.game.rooms[0].visited);
  EXPECT_FALSE(reading.game.nouns[0].is_open);
}

TEST(SavedGameFile, RefusesAFileThatDoesNotFitTheGame) {
  GameState g;
  build_world(g);
  const auto good = lines_of(saved_text(g));
  const std::size_t all = good.size();
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> changes;  // line (from 1), new text
    std::size_t keep;                                  // lines kept from the start
    SavedGameProblem problem;
    int problem_line;  // 0: not checked
  };
  using P = SavedGameProblem;
  const std::vector<Case> cases = {
      {"empty file", {}, 0, P::other_game, 0},
      {"another game", {{1, "OTHER.DAT"}}, all, P::other_game, 0},
      {"identity in other case", {{1, "adv.dat"}}, all, P::other_game, 0},
      {"description file changed", {{2, "78"}}, all, P::description_changed, 0},
      {"description size no number", {{2, "seventy"}}, all, P::damaged, 2},
      {"only the identity", {}, 1, P::incomplete, 2},
      {"cut after the flags", {}, 269, P::incomplete, 270},
      {"last line missing", {}, all - 1, P::incomplete, static_cast<int>(all)},
      {"letters in a number", {{3, "12x"}}, all, P::damaged, 3},
      {"blank number", {{270, ""}}, all, P::damaged, 270},
      {"number beyond 16 bits", {{296, "40000"}}, all, P::damaged, 296},
      {"current room not a room", {{13, "200"}}, all, P::damaged, 13},
      {"current room past the last", {{13, "5"}}, all, P::damaged, 13},
      {"noun in a noun the game lacks", {{369, "250"}}, all, P::damaged, 369},
      {"noun in a room the game lacks", {{369, "199"}}, all, P::damaged, 369},
      {"creature nowhere known", {{388, "5000"}}, all, P::damaged, 388},
      {"noun inside itself", {{369, "200"}}, all, P::damaged, 369},
      {"coin and box inside each other", {{377, "202"}}, all, P::damaged, 377},
      {"box held by a troll in the box", {{377, "300"}, {388, "201"}}, all, P::damaged, 377},
  };
  for (const Case& c : cases) {
    auto lines = good;
    for (const auto& [line, text] : c.changes) lines[static_cast<std::size_t>(line - 1)] = text;
    // The cut comes after the changes, which index into the full list.
    lines.resize(c.keep);
    const auto reading = read_saved_game(join_lines(lines), shape_of(g));
    EXPECT_EQ(reading.problem, c.problem) << c.what;
    if (c.problem_line > 0) {
      EXPECT_EQ(reading.line, c.problem_line) << c.what;
    }
  }
}

TEST(SavedGameFile, AcceptsEveryKindOfLocation) {
  GameState g;
  build_world(g);
  auto lines = lines_of(saved_text(g));
  lines[368] = "1000";  // lamp worn
  lines[376] = "300";   // box held by the troll
  lines[384] = "1";     // coin carried
  lines[387] = "0";     // troll gone
  EXPECT_EQ(read_saved_game(join_lines(lines), shape_of(g)).problem, SavedGameProblem::none);
}

TEST(SavedGameFile, ApplyingChangesOnlyTheSavedFieldsAndCountsTheRestore) {
  GameState played;
  build_world(played);
  play_a_while(played);
  const SavedGame saved = saved_game_of(played, identity, 77);

  GameState g;
  build_world(g);
  // Values that a save does not hold are set here, and the checks below expect them to survive,
  // even player_dead: applying a save does not clear it.
  g.room(3).wins_game = true;
  g.noun(201).is_reference = true;
  g.noun(202).placed_relative_to = 201;
  g.creature(300).is_hostile = true;
  g.player_dead = true;
  g.last_described_room = 9;
  apply_saved_game(g, saved);

  SavedGame expected = saved;
  // The new count comes from the save, not from the running game: the save holds 1, this state had
  // not set it, and the result is 2.
  expected.times_restored = 2;
  EXPECT_EQ(saved_game_of(g, identity, 77), expected);
  EXPECT_TRUE(g.room(3).wins_game);
  EXPECT_TRUE(g.noun(201).is_reference);
  EXPECT_EQ(g.noun(202).placed_relative_to, 201);
  EXPECT_TRUE(g.creature(300).is_hostile);
  EXPECT_TRUE(g.player_dead);
  EXPECT_EQ(g.room(2).name, "Hall");
}

// --- SAVE and RESTORE at the keyboard ---

// Free space that changes from one ask to the next, as when the player puts
// in another disk; the last value stays.
class DiskPlatform : public Platform {
 public:
  std::uint32_t clock_seed() override { return 1; }
  double free_disk_bytes(const std::filesystem::path&) override {
    // The index stops at the last value. With {15000, 1e6} the looks give 15000, 1e6, 1e6 and so
    // on. The list must hold at least one value.
    const double bytes = free_bytes.at(std::min(asked, free_bytes.size() - 1));
    ++asked;
    return bytes;
  }
  // Fails for the first program_missing_looks calls and succeeds from then on; with 1, the first
  // look fails and the second succeeds. The default of 0 finds the program at once.
  bool program_file_present() override { return ++program_looks > program_missing_looks; }
  void report(std::string_view) override {}

  // So much space that tests which don't set it see no request for a fresh disk.
  std::vector<double> free_bytes{1e9};
  std::size_t asked = 0;
  int program_missing_looks = 0;
  int program_looks = 0;
};

class SavingGames : public ::testing::Test {
 protected:
  void SetUp() override {
    game.files.directory = dir.path();
    game.files.set_game("ADV");
    build_world(game.state);
  }
  void type(std::string_view keys) {
    // Return reaches the game as key code 13. The cast keeps characters above 127 from turning
    // into negative key codes.
    for (char c : keys) backend.keys.push_back(c == '\n' ? 13 : static_cast<unsigned char>(c));
  }
  // Also empties the output, so a check sees just what was written since the previous call.
  std::string take_output() { return std::exchange(backend.output, {}); }
  // The keys must be queued before the call, since save_game reads its answers while it runs. Keys
  // it doesn't use stay queued for the next command.
  void save(std::string_view keys) {
    type(keys);
    save_game(game);
  }
  void restore(std::string_view keys) {
    type(keys);
    restore_game(game);
  }
  // The saved values as the file's text, which shows differences line by line.
  std::string snapshot() const { return saved_game_text(saved_game_of(game.state, identity, 0)); }
  // Names are relative to the game's directory and include subdirectories, so a file in the wrong
  // place or a leftover temporary file makes a comparison fail.
  std::set<std::string> files_in_dir() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      if (entry.is_regular_file()) names.insert(entry.path().lexically_relative(dir.path()).string());
    }
    return names;
  }

  TempDir dir;
  testing::ScriptedBackend backend;
  testing::RecordingPrinter printer;
  DiskPlatform platform;
  // The game is built from the three members above it, so they must be declared first; g in turn
  // refers into the game.
  Game game{backend, printer, platform};
  GameState& g = game.state;
};

std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(SavingGames, TheNameIsCutToEightCharactersBeforeItsFirstDotAndMustStayInTheDirectory) {
  // With a directory A in place, accepting "A/B" could really create a file in it, which the last
  // check of this test would find.
  std::filesystem::create_directory(dir / "A");
  const std::string refusal = "A saved game's name may hold only letters, digits, - and _.";
  struct Case {
    std::string answer;
    std::set<std::string> files;
    bool refused;
  };
  // The name is trimmed, then cut, and what remains is checked. "../../ETC" has nothing before its
  // first dot, so it ends the command like an empty answer, with no refusal. "X/.." leaves "X/",
  // whose slash is refused. Blanks around a name are dropped, but one inside it is refused.
  const std::vector<Case> cases = {
      {"my.game.xyz", {"MY.$AV"}, false},
      {"ADVENTURE123", {"ADVENTUR.$AV"}, false},
      {"SLOT-1_B", {"SLOT-1_B.$AV"}, false},
      {" SLOT2 ", {"SLOT2.$AV"}, false},
      {"", {}, false},
      {".HIDDEN", {}, false},
      {"../../ETC", {}, false},
      {"A/B", {}, true},
      {"X/..", {}, true},
      {"/TMP/X", {}, true},
      {"A*B", {}, true},
      {"MY GAME", {}, true},
  };
  for (const Case& c : cases) {
    // Removes the previous row's file, so the question about overwriting can't use up keys.
    for (const auto& name : files_in_dir()) std::filesystem::remove(dir / name);
    save(c.answer + "\n");
    const std::string output = take_output();
    EXPECT_EQ(files_in_dir(), c.files) << c.answer;
    EXPECT_EQ(output.find(refusal) != std::string::npos, c.refused) << c.answer;
    EXPECT_EQ(output.find("Overwrite"), std::string::npos) << c.answer;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir / "A"));
}

TEST_F(SavingGames, SavingAgainAsksBeforeOverwriting) {
  save("SLOT\n");
  EXPECT_EQ(take_output().find("Name to save under (1-8 characters, CR to abort): "), 0u);
  EXPECT_EQ(g.times_saved, 1);
  // The fourth line is the number of saves, and the file already counts the save that wrote it.
  EXPECT_EQ(lines_of(dir.read("SLOT.$AV"))[3], "1");
  const std::string first_save = dir.read("SLOT.$AV");

  // Changes the state so that a file written despite the answer N would differ from the first one.
  g.turn_count = 9;
  save("slot\nN\n");
  EXPECT_NE(take_output().find("File exists. Overwrite (y/n)?"), std::string::npos);
  EXPECT_EQ(dir.read("SLOT.$AV"), first_save);
  EXPECT_EQ(g.times_saved, 1);

  // "SLOT.OLD" is cut at its dot and so names the same file as SLOT. The file now holds turn 9 and
  // a count of 2, as the refused attempt was not counted.
  save("SLOT.OLD\ny\n");
  EXPECT_NE(take_output().find("File exists. Overwrite (y/n)?"), std::string::npos);
  const auto lines = lines_of(dir.read("SLOT.$AV"));
  EXPECT_EQ(lines[2], "9");
  EXPECT_EQ(lines[3], "2");
  EXPECT_EQ(files_in_dir(), std::set<std::string>{"SLOT.$AV"});
}

TEST_F(SavingGames, AnExistingSaveInAnotherCaseIsOverwrittenInPlace) {
  dir.write("slot.$av", "old");
  save("SLOT\nY\n");
  // The existing file keeps its lower-case name. Where file names are case-sensitive, writing to
  // SLOT.$AV would leave two saves for one name.
  EXPECT_EQ(files_in_dir(), std::set<std::string>{"slot.$av"});
  EXPECT_EQ(lines_of(dir.read("slot.$av"))[0], "ADV.DAT");
}

std::string fresh_disk_request(std::string_view free_k) {
  return "\nSave files require approximately    20 K bytes of disk space.\n"
         "There are currently " + std::string(free_k) + " K bytes free on your disk.\n\n"
         "Please insert a fresh disk (already FORMATed).\n\nHit RETURN when ready to proceed ";
}

const std::string game_disk_request =
    "\nPlease re-insert the Adventure Game Disk now.\n\nHit RETURN when ready to proceed ";

TEST_F(SavingGames, WaitsForAFreshDiskUntilThereIsRoom) {
  struct Case {
    const char* what;
    std::vector<double> free_bytes;  // one value per look at the disk
    bool existing;
    std::vector<std::string> free_k_shown;  // one per request for a fresh disk
  };
  // 30,000 bytes are enough and 20,000 are not. Overwriting goes ahead with 15,000, without a
  // request for another disk.
  const std::vector<Case> cases = {
      {"30,000 bytes free", {30000}, false, {}},
      {"15,000 bytes free", {15000, 1e6}, false, {"   16"}},
      {"a second disk still too full", {15000, 20000, 1e6}, false, {"   16", "   21"}},
      {"overwriting with 15,000 bytes free", {15000}, true, {}},
  };
  for (const Case& c : cases) {
    for (const auto& name : files_in_dir()) std::filesystem::remove(dir / name);
    if (c.existing) dir.write("SLOT.$AV", "old");
    platform.free_bytes = c.free_bytes;
    // The rows share one platform, so each must begin again at the first value of its own list.
    platform.asked = 0;
    type(c.existing ? "SLOT\nY\n" : "SLOT\n");
    // One Return for each fresh disk and one more for putting the game disk back. When no disk is
    // asked for, that last Return is left over, so the keys are cleared after the save.
    type(std::string(c.free_k_shown.size() + 1, '\n'));  // Return at every request
    save_game(game);
    backend.keys.clear();
    const std::string output = take_output();

    EXPECT_EQ(lines_of(dir.read("SLOT.$AV"))[0], "ADV.DAT") << c.what;
    EXPECT_EQ(occurrences(output, "Please insert a fresh disk"), c.free_k_shown.size()) << c.what;
    std::size_t at = 0;
    for (const auto& free_k : c.free_k_shown) {
      // The search continues from the previous request, so the requests must appear in the order
      // of the looks at the disk.
      at = output.find(fresh_disk_request(free_k), at);
      ASSERT_NE(at, std::string::npos) << c.what << ": " << free_k;
    }
    EXPECT_EQ(occurrences(output, game_disk_request), c.free_k_shown.empty() ? 0u : 1u) << c.what;
  }
}

// Files may grow no larger than a few bytes while it lives: a full disk.
class FullDisk {
 public:
  // Past this limit the system sends SIGXFSZ, which by default ends the process; ignoring it makes
  // the write fail with an error instead. Only the soft limit is lowered, which leaves the
  // destructor free to raise it again. The limit holds for the whole process, so an object of this
  // class should live just as long as the write under test.
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    // The limit goes back up before the old signal handling returns, so no write meets the low
    // limit with the signal active.
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_{};
};

TEST_F(SavingGames, AFailedWriteKeepsTheOldSaveAndSaysSo) {
  save("SLOT\n");
  const std::string old_save = dir.read("SLOT.$AV");
  g.turn_count = 40;
  {
    // The inner block ends the limit before the files are examined.
    FullDisk full;
    save("SLOT\nY\n");
  }
  EXPECT_NE(take_output().find("The saved game could not be written - the game was not saved.\n"),
            std::string::npos);
  // The old save must survive complete, which a write straight into it would not allow, since at
  // most 100 bytes would fit. The list of files shows that no partial file stays behind, and the
  // failed save is not counted.
  EXPECT_EQ(dir.read("SLOT.$AV"), old_save);
  EXPECT_EQ(files_in_dir(), std::set<std::string>{"SLOT.$AV"});
  EXPECT_EQ(g.times_saved, 1);
}

TEST_F(SavingGames, RestoringPutsTheWorldBackAsItWasSaved) {
  play_a_while(g);
  save("SLOT\n");
  // Taken after saving, so it includes the raised save count that is also in the file.
  const SavedGame saved = saved_game_of(g, identity, 0);
  take_output();

  // Changes values of several kinds; one that RESTORE failed to put back would show in the
  // snapshot.
  GameState& changed = g;
  changed.turn_count = 99;
  changed.counters[0] = 4;
  changed.variables[0] = 1;
  changed.current_room = 4;
  changed.noun(200).location = 4;
  changed.noun(201).is_open = false;
  changed.creature(300).location = 2;
  changed.room(4).visited = true;
  restore("SLOT\n");

  SavedGame expected = saved;
  // The number of restores is the one value that may differ from the save. The sum is an int, and
  // wrap16 brings it back into the 16-bit range.
  expected.times_restored = wrap16(saved.times_restored + 1);
  EXPECT_EQ(snapshot(), saved_game_text(expected));
  const std::string output = take_output();
  EXPECT_EQ(output.find("Saved files on this disk: SLOT\n\n"), 0u) << output;
  EXPECT_NE(output.find("Name saved under (1-8 characters, CR to abort): "), std::string::npos);
}

// A saved game of the largest world runs past the first piece of the file as
// RESTORE reads it: it comes back as it was saved, and damage far into it is
// reported at its line.
TEST_F(SavingGames, TheLargestWorldRestoresWholeAndItsDamageIsFoundAtItsLine) {
  g.last_room = location::last_possible_room;
  g.last_noun = location::last_possible_noun;
  g.last_creature = location::last_possible_creature;
  g.turn_count = 77;
  g.room(g.current_room).visited = true;  // as RESTORE shows it
  // The last noun and creature stand at the far end of the file, so their values show whether the
  // later pieces were read.
  g.noun(g.last_noun).location = location::carried;
  g.creature(g.last_creature).provocations = 3;
  save("BIG\n");
  const SavedGame saved = saved_game_of(g, identity, 0);
  const std::string text = dir.read("BIG.$AV");
  // Without this the test would prove nothing about a file read in several pieces.
  ASSERT_GT(text.size(), file_piece_size) << take_output();

  g.turn_count = 1;
  g.noun(g.last_noun).location = g.start_room;
  g.creature(g.last_creature).provocations = 0;
  g.room(g.last_room).visited = !g.room(g.last_room).visited;
  restore("BIG\n");
  SavedGame expected = saved;
  expected.times_restored = wrap16(saved.times_restored + 1);
  EXPECT_EQ(snapshot(), saved_game_text(expected));

  auto lines = lines_of(text);
  // The last creature takes up the last five lines, so this one is its contents count. The "x" in
  // front makes it no number, and the message must give its line in the whole file, not in a
  // piece.
  const std::size_t far_line = lines.size() - 3;
  lines[far_line - 1] = "x" + lines[far_line - 1];
  dir.write("BIG.$AV", join_lines(lines));
  const std::string before = snapshot();
  take_output();
  restore("BIG\n");
  EXPECT_NE(take_output().find("Saved game is damaged at line " + std::to_string(far_line) + " - can't restore\n"),
            std::string::npos);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(SavingGames, SavesKeptApartFromTheGameAreWrittenListedAndRestoredThere) {
  std::filesystem::create_directory(dir / "saves");
  game.files.saves_directory = dir / "saves";
  // This decoy must be neither listed nor found, although it lies in the game's own directory.
  dir.write("BESIDE.$AV", "a save beside the game files, not in the saves' place");
  g.turn_count = 12;
  save("SLOT\n");
  EXPECT_EQ(lines_of(dir.read("saves/SLOT.$AV"))[0], "ADV.DAT");
  EXPECT_EQ(files_in_dir(), (std::set<std::string>{"BESIDE.$AV", "saves/SLOT.$AV"}));
  take_output();

  g.turn_count = 30;
  restore("SLOT\n");
  EXPECT_EQ(take_output().find("Saved files on this disk: SLOT\n\n"), 0u);
  EXPECT_EQ(g.turn_count, 12);
  // N declines to look on another disk, which ends the command.
  restore("BESIDE\nN\n");
  EXPECT_NE(take_output().find("File not found, can't restore BESIDE.$AV"), std::string::npos);
}

TEST_F(SavingGames, RestoringWithoutSavedGamesAsksForAnotherDiskAndThenTheGameDisk) {
  const auto before = snapshot();
  // The first look for the program fails, so the request for the game disk comes twice. The lack
  // of saved games is reported twice as well, and the player is not asked for a name.
  platform.program_missing_looks = 1;
  restore("\n\n\n");
  const std::string output = take_output();
  EXPECT_EQ(occurrences(output,
                        "No saved files on this disk.  Please insert another disk and try again.\n"),
            2u);
  EXPECT_EQ(occurrences(output, game_disk_request), 2u);
  EXPECT_EQ(output.find("Name saved under"), std::string::npos);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(SavingGames, ANameThatIsNotThereCanBeLookedForOnAnotherDisk) {
  // Some saved game must exist, or RESTORE would report an empty disk instead of asking for a
  // name.
  save("OTHER\n");
  take_output();
  const auto before = snapshot();
  const std::string not_found = "File not found, can't restore NOPE.$AV\n";
  const std::string question = "Does File exists on another disk (y/n)? ";

  restore("NOPE\nN\n");
  std::string output = take_output();
  EXPECT_NE(output.find(not_found + question), std::string::npos);
  EXPECT_EQ(occurrences(output, not_found), 1u);
  EXPECT_EQ(output.find("insert"), std::string::npos);

  // After Y, one Return follows the change to the other disk and one the return of the game disk.
  // The name is looked for again in between, hence two "not found" messages but a single request
  // for the game disk.
  restore("NOPE\nY\n\n\n");
  output = take_output();
  const std::string other_disk =
      "\nPlease insert the disk with the saved game on it now.\n\nHit RETURN when ready to proceed ";
  EXPECT_NE(output.find(other_disk), std::string::npos);
  EXPECT_EQ(occurrences(output, not_found), 2u);
  EXPECT_EQ(occurrences(output, game_disk_request), 1u);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(SavingGames, RefusedSavedGamesLeaveTheGameAsItWas) {
  play_a_while(g);
  // The description count is 0 to match the fixture's game, so a row fails for its own reason and
  // not for a changed description file.
  const auto good = lines_of(saved_text(g, 0));
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string reply;
  };
  // Returns a changed copy and leaves good as it is; lines count from 1, as in the messages.
  auto with = [&good](std::size_t line, std::string value) {
    auto lines = good;
    lines[line - 1] = std::move(value);
    return lines;
  };
  auto cut = good;
  cut.resize(300);
  // The damaged number ends in the letter O. In the last row the escape character from the file
  // must come out as a question mark, so that a file can't send control codes to the screen.
  const std::vector<Case> cases = {
      {"another game", with(1, "CAVE.DAT"), "Saved from game \"CAVE.DAT\" - can't restore\n"},
      {"description file changed", with(2, "12"),
       "File changed since this game was saved - can't restore\n"},
      {"truncated", cut, "Saved game is incomplete - can't restore\n"},
      {"corrupted number", with(296, "1O"), "Saved game is damaged at line 296 - can't restore\n"},
      {"control characters shown harmlessly", with(1, "X\x1b[2J"),
       "Saved from game \"X?[2J\" - can't restore\n"},
  };
  // Moves the things back to their starting places, so the running game differs from the files and
  // even a partly applied restore would change the snapshot.
  build_world(g);
  const auto before = snapshot();
  for (const Case& c : cases) {
    dir.write("SLOT.$AV", join_lines(c.lines));
    restore("SLOT\n");
    const std::string output = take_output();
    EXPECT_NE(output.find(c.reply), std::string::npos) << c.what << "\n" << output;
    EXPECT_EQ(snapshot(), before) << c.what;
  }
}

TEST_F(SavingGames, FortySavedGamesListThirtyOneNamesAndAllCanBeRestored) {
  for (int n = 0; n < 40; ++n) {
    // The turn count equals the number in the name, which later tells which save was restored.
    g.turn_count = static_cast<std::int16_t>(n);
    save("GAME" + std::to_string(n) + "\n");
  }
  take_output();
  ASSERT_TRUE(list_saved_games(game));
  const std::string listing = take_output();
  ASSERT_EQ(listing.rfind("Saved files on this disk:", 0), 0u);
  ASSERT_EQ(listing.substr(listing.size() - 2), "\n\n");
  std::set<int> listed;
  // The name must have a blank before it and a blank or newline after it; otherwise GAME1 would
  // also be found inside GAME10.
  for (int n = 0; n < 40; ++n) {
    if (listing.find(" GAME" + std::to_string(n) + " ") != std::string::npos ||
        listing.find(" GAME" + std::to_string(n) + "\n") != std::string::npos) {
      listed.insert(n);
    }
  }
  EXPECT_EQ(listed.size(), 31u);
  // Looks for the lowest number not listed, without assuming which names the listing picks. With
  // 31 of 40 listed, nine are left, and such a save must still restore by name.
  int unlisted = 0;
  while (listed.count(unlisted)) ++unlisted;
  restore("GAME" + std::to_string(unlisted) + "\n");
  EXPECT_EQ(g.turn_count, unlisted);
}

}  // namespace
}  // namespace quel
