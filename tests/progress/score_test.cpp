/*
 * Checks how points are added up, what the closing report says, and how dying and quitting
 * question the player. Each table case builds a fresh state, so no case sees another's changes.
 * The scoring tests fill a GameState by hand. The tests with a prompt queue the answer as keys
 * first, then call the function and take the collected output, because the scripted backend has
 * only the keys already waiting.
 */
#include "progress/score.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "text/loaded_world.h"

namespace quel::testing {
namespace {

// Rooms, nouns and creatures share one range of numbers, so a noun's location can be a room (3), a
// container (201), 1 for carried or 1000 for worn.
constexpr int vault = 2, here = 3, far = 4;
constexpr int gem = 200, box = 201;
constexpr int troll = 300;

// The vault is the treasure room; the player stands in room 3.
void treasure_world(GameState& g) {
  // The last_ numbers are the highest used here of each kind. The box gets no points, so it can
  // hold the gem without adding to a score itself.
  g.last_room = far;
  g.last_noun = box;
  g.last_creature = troll;
  g.current_room = here;
  g.treasure_room = vault;
  g.room(here).points = 4;
  g.room(far).points = 6;
  g.noun(gem).points = 10;
  g.noun(box).location = vault;
  g.creature(troll).points = 5;
}

TEST(ComputeScore, VisitedRoomsTreasuresCreaturesAndBonus) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> arrange;
    int score;
  };
  // The box already lies in the vault, so the gem inside it counts only once the box is open. With
  // treasure_room 0, a gem that is nowhere must not pass for one in the treasure room.
  const Case cases[] = {
      {"nothing yet", [](GameState&) {}, 0},
      {"bonus", [](GameState& g) { g.bonus_points = 7; }, 7},
      {"visited room", [](GameState& g) { g.room(here).visited = true; }, 4},
      {"treasure room", [](GameState& g) { g.noun(gem).location = vault; }, 10},
      {"carried", [](GameState& g) { g.noun(gem).location = 1; }, 10},
      {"worn", [](GameState& g) { g.noun(gem).location = 1000; }, 10},
      {"in the player's room", [](GameState& g) { g.noun(gem).location = here; }, 10},
      {"dropped elsewhere", [](GameState& g) { g.noun(gem).location = far; }, 0},
      {"closed box in the treasure room", [](GameState& g) { g.noun(gem).location = box; }, 0},
      {"open box in the treasure room",
       [](GameState& g) {
         g.noun(gem).location = box;
         g.noun(box).is_open = true;
       },
       10},
      {"creature here", [](GameState& g) { g.creature(troll).location = here; }, 5},
      {"creature elsewhere", [](GameState& g) { g.creature(troll).location = far; }, 0},
      {"no treasure room, treasure nowhere", [](GameState& g) { g.treasure_room = 0; }, 0},
      {"everything",
       [](GameState& g) {
         // 30 bonus, 4 + 6 for the two rooms, 10 for the gem and 5 for the troll make 55.
         g.bonus_points = 30;
         g.room(here).visited = g.room(far).visited = true;
         g.noun(gem).location = 1;
         g.creature(troll).location = here;
       },
       55},
  };
  for (const Case& c : cases) {
    GameState g;
    treasure_world(g);
    c.arrange(g);
    EXPECT_EQ(compute_score(g), c.score) << c.what;
  }
}

// The score of 14 is 4 for room 3 plus 10 for the carried gem; the vault is visited but has no
// points. The possible 25 is 4 + 6 + 10 + 5, counted whether earned or not.
TEST(FinalScore, ReportsTheEndRoomsTurnsScoreAndSaves) {
  const std::string counts =
      "You have seen 2 locations (out of 3), in 12 turns.\n"
      "Your score is 14 out of a possible 25 points.\n"
      "(This game was saved 2 times and restored 1 times.)\n";
  struct Case {
    bool dead;
    bool won;
    std::string report;
  };
  const Case cases[] = {
      {false, false, counts},
      {true, false, "\n*** You are dead. ***\n\n" + counts},
      {false, true, "\n*** Congratulations. You have won the game. ***\n\n" + counts},
  };
  for (const Case& c : cases) {
    TestGame t;
    GameState& g = t.state;
    treasure_world(g);
    // This brings room 5 into the range, so only its name keeps the report from saying 4 locations
    // and 125 points.
    g.last_room = 5;
    g.room(5).name = "none";  // unused: no location, no possible points
    g.room(5).points = 100;
    g.room(vault).name = "Vault";
    g.room(here).name = "Here";
    g.room(far).name = "Far";
    g.noun(gem).name = "GEM";
    // The name has the same effect for a noun: the box's 50 points would otherwise raise the
    // possible total from 25 to 75.
    g.noun(box).name = "none";
    g.noun(box).points = 50;
    g.noun(box).location = far;
    g.creature(troll).name = "TROLL";
    g.room(here).visited = g.room(vault).visited = true;
    g.noun(gem).location = 1;
    g.turn_count = 12;
    g.times_saved = 2;
    g.times_restored = 1;
    g.player_dead = c.dead;
    g.game_won = c.won;
    show_final_score(t.game);
    EXPECT_EQ(t.take_output(), c.report);

    // take_output emptied the buffer above, so the search below sees the second report alone.
    g.max_score = 80;  // the game's own figure wins
    show_final_score(t.game);
    EXPECT_NE(t.take_output().find("Your score is 14 out of a possible 80 points.\n"), std::string::npos);
  }
}

// The rooms and the resurrection room go into world before load(), which brings them into play.
// The dead player is set in state afterwards, with more sentences of the typed line still waiting.
struct Graveyard : LoadedWorld {
  Graveyard() {
    room(2, "Hall", "A hall.");
    room(3, "Pit", "A pit.").kills_player = true;
    room(4, "Chapel", "A quiet chapel.");
    world.state.resurrection_room = 4;
    load();
    state.current_room = 3;
    state.player_dead = true;
    state.more_sentences = true;
  }
};

TEST(Resurrection, WordingsAnswersAndTheLivesLeft) {
  struct Case {
    // A life number equal to max_lives still gets the question (1 of 1, 2 of 2); above it (2 of 1)
    // nothing is asked.
    int life;
    int max_lives;
    // Null types nothing, for the case without a question; an empty string types Enter alone,
    // which counts as a no.
    const char* answer;
    const char* first_words;
    bool comes_back;
  };
  const Case cases[] = {
      {1, 1, "YES", "Oh dear, you seem to have gotten yourself killed.\n\n"
                    "Would you like me to try to get you resurrected?.... ", true},
      {1, 3, "yep", "Oh dear", true},
      {2, 2, "Y", "Oh you clumsy oaf, you've gone and done it again!\n"
                  "I don't know how long I can keep patching you up....\n"
                  "Would you like me to try to get you resurrected again?.... ", true},
      {1, 1, "NO", "Oh dear", false},
      {1, 1, "SURE", "Oh dear", false},
      {1, 1, "", "Oh dear", false},
      {2, 1, nullptr, "I'm all out of orange smoke, and you've used all of\n"
                      "your available lives. Better luck next time!\n", false},
  };
  for (const Case& c : cases) {
    Graveyard t;
    GameState& g = t.state;
    g.life_number = static_cast<std::int16_t>(c.life);
    g.max_lives = static_cast<std::int16_t>(c.max_lives);
    if (c.answer) t.type(std::string(c.answer) + "\n");
    die_and_resurrect(t.game);
    const std::string out = t.take_output();
    // A search backwards from position 0 can match only at the start, so this tests how the output
    // begins.
    EXPECT_EQ(out.rfind(std::string("\n") + c.first_words, 0), 0u) << out;
    // Waiting sentences are dropped whatever the answer. Coming back also adds one to the life
    // number, 2 to 3 in the third case, while a refusal leaves life and room as they were.
    EXPECT_FALSE(g.more_sentences);
    EXPECT_EQ(g.player_dead, !c.comes_back) << out;
    EXPECT_EQ(g.current_room, c.comes_back ? 4 : 3);
    EXPECT_EQ(g.life_number, c.life + (c.comes_back ? 1 : 0));
    EXPECT_EQ(g.start_pending, c.comes_back);
    if (c.answer && !c.comes_back) {
      EXPECT_NE(out.find("OKay. If you're so smart, do it yourself! I'm leaving!\n"), std::string::npos);
    }
    if (c.comes_back) {
      // If the words are missing, find gives npos and substr throws, which fails the test as well.
      const std::string tail = out.substr(out.find("I'll try"));
      EXPECT_EQ(tail,
                "I'll try...but don't blame me if something goes wr@#%&&\n\n"
                "                 ---- POOF----\n\n"
                "You are engulfed in a cloud of thick orange smoke, and\n"
                "you emerge coughing and gasping, and find that\n"
                "you must start all over ...\n\n"
                "A quiet chapel.\n");
      // The tail alone has 9 line ends and the opening words of the first case 3 more, so a count
      // of 10 means it started over along the way.
      EXPECT_EQ(t.game.console.paging().lines(), 10);
    }
  }
}

TEST(Resurrection, AGameWithoutAResurrectionRoomBringsThePlayerBackAtTheStart) {
  Graveyard t;
  t.state.resurrection_room = 0;
  t.state.max_lives = 1;
  t.type("Y\n");
  die_and_resurrect(t.game);
  EXPECT_EQ(t.state.current_room, 2);
  EXPECT_NE(t.take_output().find("A hall.\n"), std::string::npos);
}

// Stricter than the question after a death: "yep" brings the player back there, but "YEAH" does
// not quit here.
TEST(ConfirmQuit, OnlyYesOrYQuits) {
  const std::pair<const char*, bool> cases[] = {{"YES", true}, {"Y", true},   {"yes", true}, {"y", true},
                                                {"NO", false}, {"YEAH", false}, {"", false}};
  for (const auto& [answer, quits] : cases) {
    TestGame t;
    // No sentence is parsed in this test, so the verb is put in by hand.
    t.state.verb = "QUIT";
    t.type(std::string(answer) + "\n");
    EXPECT_EQ(confirm_quit(t.game), quits) << answer;
    const std::string out = t.take_output();
    EXPECT_EQ(out.rfind("Are you sure you want to quit now? (y/n) ", 0), 0u);
    EXPECT_EQ(out.find("OK - quitting game.\n") != std::string::npos, quits) << answer;
  }
}

}  // namespace
}  // namespace quel::testing
