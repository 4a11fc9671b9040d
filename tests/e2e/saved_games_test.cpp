// SAVE and RESTORE played through the plain front end.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "formats/loader.h"
#include "formats/saved_game_file.h"
#include "parser/vocabulary.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"
#include "world/tokens.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

using testing::join_lines;
using testing::lines_of;
using testing::run_quel;
using testing::TempDir;

// A hall over a cellar with a closed box, a cave with a troll.
authoring::World adventure() {
  // Exits are set by slot number: 9 leads down, 8 up, 0 north and 1 south. Each passage is entered
  // from both ends, so the player can walk back the way they came.
  authoring::World w;
  w.room(2, "Hall").exits[9] = 3;    // down
  w.room(3, "Cellar").exits[8] = 2;  // up
  w.room(3, "Cellar").exits[0] = 4;  // north
  w.room(4, "Cave").exits[1] = 3;    // south
  w.text("ROOM_DESCR", 2, {"You stand in a draughty hall."});
  w.text("ROOM_DESCR", 3, {"You are in a damp cellar."});
  w.text("ROOM_DESCR", 4, {"You are in a low cave."});
  Noun& lamp = w.noun(200, "LAMP", "a brass lamp", 2);
  lamp.adjective = "BRASS";
  lamp.movable = true;
  lamp.weight = 5;
  lamp.size = 5;
  Noun& box = w.noun(201, "BOX", "a wooden box", 3);
  box.adjective = "WOODEN";
  box.closable = true;
  box.lockable = true;
  box.is_locked = true;
  box.size = 50;
  // The last argument is where the noun lies, and it may be another noun: the lamp starts in room
  // 2, but the coin starts inside noun 201, the box. Tests that damage the world turn this nesting
  // into a loop.
  Noun& coin = w.noun(202, "COIN", "a gold coin", 201);
  coin.adjective = "GOLD";
  coin.movable = true;
  Creature& troll = w.creature(300, "TROLL", "a sleepy troll", 4);
  troll.adjective = "SLEEPY";
  troll.is_hostile = true;
  troll.patience = 10;
  troll.provocation_limit = 5;
  // Called last, when every noun already has its place, since nouns added or moved afterwards
  // would not be in the count.
  w.count_contents();
  return w;
}

// Names alone, in a set, so two listings compare equal whatever order the directory is read in.
// Tests take one before and one after a run to show that no file appeared or vanished.
std::set<std::string> files_in(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::string typed(const std::vector<std::string>& lines) {
  std::string input;
  for (const auto& line : lines) input += line + "\n";
  return input;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The text that follows the echo of a typed line, up to the next prompt.
std::string reply_to(const std::string& transcript, const std::string& line, std::size_t nth = 0) {
  // The newline in the pattern makes the whole line match, so SAVE is not found in a longer
  // command. Answers to other questions, such as a file name, do not follow this prompt and stay
  // inside the reply. With nth = 1 the second typing of the line is used.
  std::size_t at = transcript.find("What Now? " + line + "\n");
  for (; nth > 0 && at != std::string::npos; --nth) {
    at = transcript.find("What Now? " + line + "\n", at + 1);
  }
  // The marker takes the place of a reply, so a check for expected words fails and names the
  // missing command.
  if (at == std::string::npos) return "(not typed: " + line + ")";
  // The prompt has 10 characters and the newline is one more, so 11 plus the line's length skips
  // the echo. After the last command no prompt follows; the length is then huge and substr stops
  // at the end of the text.
  at += 11 + line.size();
  return transcript.substr(at, transcript.find("What Now? ", at) - at);
}

class SavedGamesPlayed : public ::testing::Test {
 protected:
  // The game gets a directory of its own inside the temporary one, which lets a test look beside
  // it for stray files. A test that changes the world afterwards must write the game again, or the
  // program still plays this one.
  void SetUp() override {
    std::filesystem::create_directory(game_dir);
    authoring::write_game(world, game_dir, "ADV");
  }

  // Each call runs the program anew, so only files in the game directory carry over from one call
  // to the next. The program must end by itself with code 0 once the typed lines run out.
  testing::RunResult play(const std::vector<std::string>& lines) {
    auto result = run_quel(game_dir, {"ADV"}, typed(lines));
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0) << result.errors;
    return result;
  }

  // The loaded game as the player program starts it, for writing saved games by hand.
  GameState loaded_world() const {
    // The world is turned into file bytes in memory and read back, so the directory on disk plays
    // no part. An extension that has no bytes is reported as absent with nullopt.
    const auto files = authoring::game_file_bytes(world);
    GameState g;
    read_world(g, [&files](std::string_view extension) -> std::optional<std::string> {
      const auto found = files.find(std::string(extension));
      if (found == files.end()) return std::nullopt;
      return found->second;
    });
    return g;
  }
  std::int32_t description_lines() const {
    // Worked out from the world as it is at the call, at 81 bytes a line, so text added to the
    // world in a test can change the number.
    return static_cast<std::int32_t>(authoring::game_file_bytes(world).at(".D$$").size() / 81);
  }
  std::string saved_text(const GameState& g) const {
    // The name must be that of the game being played: a saved game that names another one is
    // refused.
    return saved_game_text(saved_game_of(g, "ADV.DAT", description_lines()));
  }
  void write_save(std::string_view name, std::string_view text) const {
    dir.write("game/" + std::string(name), text);
  }
  std::string read_save(std::string_view name) const { return dir.read("game/" + std::string(name)); }

  TempDir dir;
  // Members are initialised in the order they are declared, so dir has to stand above game_dir,
  // which is built from it.
  std::filesystem::path game_dir = dir / "game";
  authoring::World world = adventure();
};

TEST_F(SavedGamesPlayed, RestoringTakesThePlayerBackToTheSavedMoment) {
  // Dropping the lamp and going down change both the inventory and the room after the save, so a
  // restore that brought back only one of them would be noticed.
  const auto result = play({"GET LAMP", "SAVE", "SLOT", "DROP LAMP", "DOWN", "RESTORE", "SLOT",
                            "INVENTORY", "LOOK"});
  const std::string& out = result.output;
  const std::string restore = reply_to(out, "RESTORE");
  EXPECT_NE(restore.find("Saved files on this disk: SLOT\n\n"), std::string::npos) << restore;
  EXPECT_NE(restore.find("Name saved under (1-8 characters, CR to abort): SLOT"), std::string::npos);
  EXPECT_NE(restore.find("You stand in a draughty hall."), std::string::npos) << restore;
  EXPECT_NE(reply_to(out, "INVENTORY").find("lamp"), std::string::npos) << out;
  // The lamp must be missing from the hall as well as present in the inventory; otherwise it could
  // be in two places at once.
  EXPECT_EQ(reply_to(out, "LOOK").find("lamp"), std::string::npos) << out;
  EXPECT_NE(out.find("(This game was saved 1 times and restored 1 times.)"), std::string::npos)
      << out;
}

// A saved game holding values that play rarely reaches: negative counters and
// variables, an open box, a coin placed by a phrase, a troll that has been
// hit twice and has counted its patience below zero.
TEST_F(SavedGamesPlayed, EverySavedValueComesBackFromTheFile) {
  GameState g = loaded_world();
  g.turn_count = 321;
  g.times_saved = 4;
  g.times_restored = 6;
  g.bonus_points = -7;
  g.life_number = 2;
  g.verbose = false;
  // Room 4 is the troll's cave. The player has to be there for the troll's count of turns to move
  // after the restore.
  g.current_room = 4;
  g.flags[3] = true;
  g.counters[1] = -9;
  // The lowest value a signed 16-bit number can hold, so a reader that loses the sign or the range
  // shows up.
  g.variables[0] = -32768;
  g.variables[25] = -1;
  g.room(3).visited = true;
  g.room(4).visited = true;
  g.room(4).exits[0] = 2;
  g.noun(201).is_open = true;
  g.noun(201).is_locked = false;
  g.noun(202).position = "beside the box";
  g.noun(200).shots = -2;
  g.creature(300).provocations = 2;
  g.creature(300).hostile_turns = -3;
  g.creature(300).follows_player = true;
  const std::string saved = saved_text(g);
  write_save("HAND.$AV", saved);

  const auto result = play({"RESTORE", "HAND", "SAVE", "AGAIN"});
  EXPECT_NE(reply_to(result.output, "RESTORE").find("Cave"), std::string::npos) << result.output;
  // The file holds 4 saves and 6 restores; this session adds one of each.
  EXPECT_NE(result.output.find("(This game was saved 5 times and restored 7 times.)"),
            std::string::npos)
      << result.output;

  // Saved again a turn later: one more turn, one more save, one more restore,
  // and the troll, sharing the cave with the player, has waited one more turn.
  auto expected = lines_of(saved);
  // Indexes count from 0, so this is the third line of the file. RESTORE puts the turn count back
  // to 321 and adds nothing of its own; the SAVE that follows makes it 322.
  expected[2] = "322";
  expected[3] = "5";
  expected[4] = "7";
  expected[390] = "-2";
  // The whole file is compared, so a value that was lost or altered on the way in or out shows up
  // even if no line above names it.
  EXPECT_EQ(read_save("AGAIN.$AV"), join_lines(expected));
}

TEST_F(SavedGamesPlayed, SavingAgainUnderTheSameNameAsksFirst) {
  // The first SAVE finds no file and asks nothing. The second is declined with N and the third
  // accepted with Y, which makes two questions.
  const auto result = play({"SAVE", "SLOT", "GET LAMP", "SAVE", "SLOT", "N", "SAVE", "SLOT", "Y"});
  EXPECT_EQ(occurrences(result.output, "File exists. Overwrite (y/n)?"), 2u);
  const auto lines = lines_of(read_save("SLOT.$AV"));
  // A declined save is not counted: the first makes 1, N leaves it at 1, and Y makes it 2.
  EXPECT_EQ(lines[3], "2");
  EXPECT_EQ(lines[9], "1");  // the lamp is carried
}

TEST_F(SavedGamesPlayed, ASavedGameOfAnotherGameOrAnOlderDescriptionFileIsRefused) {
  // This save has to be made before the world changes below, as it serves as the older one.
  play({"SAVE", "OLD"});
  auto other = lines_of(read_save("OLD.$AV"));
  other[0] = "CAVE.DAT";
  write_save("OTHER.$AV", join_lines(other));

  // One more line of text makes the description file differ from the one OLD was saved with. By
  // now OTHER is out of date too, yet its reply must name the wrong game.
  world.text("MESSAGE", 1, {"A new message, one line more."});
  authoring::write_game(world, game_dir, "ADV");
  const auto result =
      play({"GET LAMP", "SAVE", "BEFORE", "RESTORE", "OTHER", "RESTORE", "OLD", "SAVE", "AFTER"});
  EXPECT_NE(reply_to(result.output, "RESTORE", 0)
                .find("Saved from game \"CAVE.DAT\" - can't restore\n"),
            std::string::npos)
      << result.output;
  EXPECT_NE(reply_to(result.output, "RESTORE", 1)
                .find("File changed since this game was saved - can't restore\n"),
            std::string::npos)
      << result.output;
  auto before = lines_of(read_save("BEFORE.$AV"));
  auto after = lines_of(read_save("AFTER.$AV"));
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(after[2], "5");  // turns: GET, SAVE, RESTORE, RESTORE, SAVE
  EXPECT_EQ(after[3], "2");
  // Turns and saves rightly differ between the two files. They are made equal so that the
  // comparison shows a refused restore changed nothing else.
  before[2] = after[2];
  before[3] = after[3];
  EXPECT_EQ(after, before);
}

TEST_F(SavedGamesPlayed, ATruncatedOrCorruptedSavedGameIsRefusedAndTheGameGoesOn) {
  GameState g = loaded_world();
  // The player is in room 2 when these files are tried, so a refused restore that had already
  // moved them to room 4 would show in AFTER.
  g.current_room = 4;
  auto lines = lines_of(saved_text(g));
  write_save("CUT.$AV", join_lines({lines.begin(), lines.begin() + 200}));
  lines[12] = "3X";  // the current room
  write_save("BAD.$AV", join_lines(lines));
  // The room is made good again, so the next file has a single fault.
  lines[12] = "4";
  // 299 is a well-formed number, so only a check against the nouns of the loaded game can refuse
  // it.
  lines[368] = "299";  // the lamp inside a noun the game does not have
  write_save("NOWHERE.$AV", join_lines(lines));

  const auto result = play({"GET LAMP", "SAVE", "BEFORE", "RESTORE", "CUT", "RESTORE", "BAD",
                            "RESTORE", "NOWHERE", "SAVE", "AFTER", "INVENTORY"});
  const std::string& out = result.output;
  EXPECT_NE(reply_to(out, "RESTORE", 0).find("Saved game is incomplete - can't restore\n"),
            std::string::npos)
      << out;
  EXPECT_NE(reply_to(out, "RESTORE", 1).find("Saved game is damaged at line 13 - can't restore\n"),
            std::string::npos)
      << out;
  EXPECT_NE(reply_to(out, "RESTORE", 2).find("Saved game is damaged at line 369 - can't restore\n"),
            std::string::npos)
      << out;
  EXPECT_NE(reply_to(out, "INVENTORY").find("lamp"), std::string::npos) << out;
  auto before = lines_of(read_save("BEFORE.$AV"));
  auto after = lines_of(read_save("AFTER.$AV"));
  ASSERT_EQ(before.size(), after.size());
  before[2] = after[2];
  before[3] = after[3];
  EXPECT_EQ(after, before);
}

TEST_F(SavedGamesPlayed, FortySavedGamesListThirtyOneNamesAndAnyCanBeRestored) {
  GameState g = loaded_world();
  for (int n = 1; n <= 40; ++n) {
    // Both rooms' descriptions begin "You are in a", while the hall's begins "You stand in a". The
    // last check therefore holds for whichever name is picked, but not if the player is still in
    // the hall.
    g.current_room = n == 40 ? 4 : 3;
    write_save(std::string("G").append(std::to_string(n)).append(".$AV"), saved_text(g));
  }
  // The listing comes first, so the unlisted name is found from a first look.
  const auto look = play({"RESTORE", ""});
  const std::string reply = reply_to(look.output, "RESTORE");
  const std::size_t listing = reply.find("Saved files on this disk: ");
  ASSERT_NE(listing, std::string::npos) << reply;
  std::set<std::string> listed;
  // The added space gives the last name an end like the others.
  std::string names = reply.substr(listing, reply.find('\n', listing) - listing) + " ";
  // Index 24 is the colon, so the search finds the space at 25, before the first name. Each name
  // lies between two spaces, and the loop stops when the space found is the last character.
  for (std::size_t at = names.find(' ', 24); at + 1 < names.size();) {
    const std::size_t next = names.find(' ', at + 1);
    listed.insert(names.substr(at + 1, next - at - 1));
    at = next;
  }
  EXPECT_EQ(listed.size(), 31u) << listing;
  std::string unlisted;
  // Nothing is assumed about which names are listed. With 40 files and 31 names, nine are left
  // over, and the first of them is taken.
  for (int n = 1; n <= 40 && unlisted.empty(); ++n) {
    if (!listed.count("G" + std::to_string(n))) unlisted = "G" + std::to_string(n);
  }
  ASSERT_FALSE(unlisted.empty());
  const auto result = play({"RESTORE", unlisted});
  EXPECT_NE(reply_to(result.output, "RESTORE").find("You are in a"), std::string::npos)
      << result.output;
  EXPECT_EQ(reply_to(result.output, "RESTORE").find("can't restore"), std::string::npos);
}

TEST_F(SavedGamesPlayed, ASaveNameCannotReachOutsideTheGamesDirectory) {
  // The directory must exist, or SUB/X would fail for want of it and prove nothing about names.
  std::filesystem::create_directory(game_dir / "SUB");
  const auto result = play({"SAVE", "../ESCAPE", "SAVE", "SUB/X", "SAVE", "/TMP/QUEL", "SAVE",
                            "..\\UP", "SAVE", "SUB\\X"});
  // Five names are tried and this refusal is expected three times. For the others the test asks
  // only that no saved game appears.
  EXPECT_EQ(occurrences(result.output,
                        "A saved game's name may hold only letters, digits, - and _.\n"),
            3u)
      << result.output;
  std::set<std::string> outside;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    outside.insert(entry.path().filename().string());
  }
  EXPECT_EQ(outside, std::set<std::string>{"game"});
  EXPECT_TRUE(std::filesystem::is_empty(game_dir / "SUB"));
  // A backslash is an ordinary character in a POSIX file name, so SUB\X taken literally would turn
  // up here and not in SUB.
  for (const auto& entry : std::filesystem::directory_iterator(game_dir)) {
    EXPECT_EQ(entry.path().extension().string().find("$AV"), std::string::npos)
        << entry.path();
  }
}

// The game's own command SHAKE sends the box into the coin that lies in it.
// Nothing moves, and the game saves and restores as ever.
TEST_F(SavedGamesPlayed, AGamesCommandCannotPutTheBoxIntoTheCoinItHolds) {
  const int shake = verb_number_of("DUMMY_VERB1");
  world.state.verb_synonyms[static_cast<std::size_t>(shake)] = " SHAKE ";
  // The command sends noun 201, the box, into noun 202, the coin, which lies in the box. If that
  // were carried out, the two would hold each other, a state that SAVE refuses.
  world.command(shake, "DUMMY_VERB1", "ANY", "ANY",
                {static_cast<std::int16_t>(Token::SEND), 201, 202,
                 static_cast<std::int16_t>(Token::END_TURN)});
  authoring::write_game(world, game_dir, "ADV");
  // The box stands in the cellar, so the player goes down first; LOOK can then show that it is
  // still there.
  const auto result = play({"DOWN", "SHAKE", "SAVE", "RING", "RESTORE", "RING", "LOOK"});
  const std::string restore = reply_to(result.output, "RESTORE");
  EXPECT_EQ(restore.find("can't restore"), std::string::npos) << restore;
  EXPECT_NE(restore.find("You are in a damp cellar."), std::string::npos) << restore;
  EXPECT_NE(reply_to(result.output, "LOOK").find("a wooden box"), std::string::npos) << result.output;
}

// A damaged game can start with what no saved game can hold. SAVE then says
// that the game was not saved, and the game saved before under that name stays.
TEST_F(SavedGamesPlayed, AGameThatNoSavedGameCanHoldIsNotSaved) {
  struct Case {
    const char* what;
    std::function<void(authoring::World&)> damage;
  };
  // The coin already lies in 201, so placing the box in 202 closes a loop. Room 150 is none of the
  // world's rooms, which are 2, 3 and 4.
  const std::vector<Case> cases = {
      {"box and coin inside each other", [](authoring::World& w) { w.state.noun(201).location = 202; }},
      {"lamp in a room the game lacks", [](authoring::World& w) { w.state.noun(200).location = 150; }},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps the damage of one out of the next.
    authoring::World damaged = adventure();
    c.damage(damaged);
    authoring::write_game(damaged, game_dir, "ADV");
    write_save("SLOT.$AV", "saved before");
    // Listed after SLOT is written and before the run, so a half-written file left behind by the
    // failed save would show.
    const auto files = files_in(game_dir);
    const auto result = play({"SAVE", "SLOT", "Y", "LOOK"});
    EXPECT_NE(reply_to(result.output, "SAVE")
                  .find("The saved game would not restore - the game was not saved.\n"),
              std::string::npos)
        << c.what << "\n" << result.output;
    EXPECT_NE(reply_to(result.output, "LOOK").find("draughty hall"), std::string::npos) << c.what;
    EXPECT_EQ(read_save("SLOT.$AV"), "saved before") << c.what;
    EXPECT_EQ(files_in(game_dir), files) << c.what;
  }
}

// Whatever already has the saved game's name is asked about; what is no
// file is refused, and never opened (a FIFO would hold the game for good),
// written or replaced.
TEST_F(SavedGamesPlayed, ANameTakenByWhatIsNoFileIsAskedAboutAndRefused) {
  namespace fs = std::filesystem;
  const fs::path slot = game_dir / "SLOT.$AV";
  struct Case {
    const char* what;
    std::function<void()> make;
    fs::file_type type;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(slot.c_str(), 0644), 0); }, fs::file_type::fifo},
      {"a link that leads nowhere", [&] { fs::create_symlink("GONE.$AV", slot); }, fs::file_type::symlink},
      {"a directory", [&] { fs::create_directory(slot); }, fs::file_type::directory},
  };
  for (const Case& c : cases) {
    // Clears what the case before left under the name. A link is removed itself, not what it
    // points to, and a missing name is no error.
    fs::remove_all(slot);
    c.make();
    const auto files = files_in(game_dir);
    const auto result = play({"SAVE", "SLOT", "Y", "LOOK"});
    const std::string save = reply_to(result.output, "SAVE");
    EXPECT_NE(save.find("File exists. Overwrite (y/n)?"), std::string::npos) << c.what << "\n" << save;
    EXPECT_NE(save.find("SLOT.$AV is not an ordinary file - the game was not saved.\n"),
              std::string::npos)
        << c.what << "\n" << save;
    EXPECT_NE(reply_to(result.output, "LOOK").find("draughty hall"), std::string::npos) << c.what;
    // symlink_status looks at the name itself, where status would follow the link and report its
    // missing target.
    EXPECT_EQ(fs::symlink_status(slot).type(), c.type) << c.what;
    // For the dangling link this also shows that GONE.$AV was not created by writing through it.
    EXPECT_EQ(files_in(game_dir), files) << c.what;
  }
}

// A link to a saved game elsewhere is replaced by the new saved game itself:
// the file it led to is never written.
TEST_F(SavedGamesPlayed, ALinkToASavedGameIsReplacedAndWhatItLedToStays) {
  // The target lies outside the game directory, and its text is not a saved game, so any write
  // through the link would be seen.
  dir.write("ELSEWHERE.$AV", "kept");
  std::filesystem::create_symlink(dir / "ELSEWHERE.$AV", game_dir / "SLOT.$AV");
  const auto result = play({"SAVE", "SLOT", "Y"});
  EXPECT_NE(reply_to(result.output, "SAVE").find("File exists. Overwrite (y/n)?"), std::string::npos);
  EXPECT_EQ(std::filesystem::symlink_status(game_dir / "SLOT.$AV").type(),
            std::filesystem::file_type::regular);
  // The first line names the game, which shows that the new file is a real saved game and not a
  // copy of the old text.
  EXPECT_EQ(lines_of(read_save("SLOT.$AV"))[0], "ADV.DAT");
  EXPECT_EQ(dir.read("ELSEWHERE.$AV"), "kept");
}

}  // namespace
}  // namespace quel
