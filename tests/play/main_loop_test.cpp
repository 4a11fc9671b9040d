#include "play/main_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "progress/saved_games.h"
#include "text/loaded_world.h"
#include "world/tokens.h"

namespace quel::testing {
namespace {

constexpr int hall = 2, attic = 3, throne = 4, cliff = 5, pit = 6;

// The hall leads north to the attic, east to a throne that wins, west to a
// cliff that ends the game, down into a pit that kills.
struct Castle : LoadedWorld {
  // Anything more the world is to have, before it is loaded.
  explicit Castle(const std::function<void(authoring::World&)>& more = {}) {
    Room& h = room(hall, "Hall", "A hall.");
    h.exits[0] = attic;
    h.exits[2] = throne;
    h.exits[3] = cliff;
    h.exits[9] = pit;
    room(attic, "Attic", "An attic.").exits[1] = hall;
    room(throne, "Throne", "A throne.").wins_game = true;
    room(cliff, "Cliff", "A cliff.").ends_game = true;
    room(pit, "Pit", "A pit.").kills_player = true;
    if (more) more(world);
    load();
    state.verb = "";
  }
  std::string enter(std::string_view line) {
    state.input_line = line;
    handle_input_line(game);
    return take_output();
  }
};

TEST(HandleInputLine, TurnsAndWhatAgainWillRepeat) {
  struct Case {
    const char* line;
    int turns;
    const char* previous_input;
    int room_after;
  };
  const Case cases[] = {
      {"LOOK AND NORTH", 2, "NORTH", attic},
      {"NORTH THEN SOUTH", 2, " SOUTH", hall},
      {"FROB AND NORTH", 0, "FROB AND NORTH", hall},  // the rest of a failed line is dropped
      {"", 0, "", hall},
      {"COLORS BLUE AND NORTH", 0, " ", hall},  // one colour command, no sentences
      {"PRINT ORDER FORM", 0, " ", hall},
  };
  for (const Case& c : cases) {
    Castle t;
    t.enter(c.line);
    EXPECT_EQ(t.state.turn_count, c.turns) << c.line;
    EXPECT_EQ(t.state.previous_input, c.previous_input) << c.line;
    EXPECT_EQ(t.state.current_room, c.room_after) << c.line;
  }
}

TEST(HandleInputLine, WholeLineCommandsCostNoTurn) {
  Castle t;
  t.enter("COLORS BLUE AND LOOK");
  EXPECT_EQ(t.game.console.colours().text_colour, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(t.enter("PRINT ORDER FORM").find("You just received 10 extra points for printing the order form.\n"
                                               "\nA hall.\n"),
              std::string::npos);
  }
  EXPECT_EQ(t.state.bonus_points, 30);
  EXPECT_EQ(t.state.turn_count, 0);
  t.enter("PRINT ORDER FORM AND LOOK");  // not the whole line: no form
  EXPECT_EQ(t.state.bonus_points, 30);
}

TEST(HandleInputLine, AgainReplaysAndEndsAfterAnd) {
  Castle t;
  t.enter("LOOK AND NORTH");
  t.enter("SOUTH");
  t.enter("G");
  EXPECT_EQ(t.state.current_room, hall);  // SOUTH again, from the hall: no way
  EXPECT_EQ(t.state.turn_count, 4);

  // An AGAIN after AND repeats the sentence before it, once.
  t.enter("NORTH AND AGAIN");
  EXPECT_EQ(t.state.turn_count, 6);
  EXPECT_EQ(t.state.current_room, attic);
  t.enter("AGAIN");  // the whole line again: NORTH, then the repeat
  EXPECT_EQ(t.state.turn_count, 8);
}

TEST(HandleInputLine, FreshStartHoldsForTheFirstTurnOnly) {
  Castle t;
  t.state.start_pending = true;
  t.enter("LOOK");
  EXPECT_TRUE(t.state.fresh_start);
  t.enter("LOOK");
  EXPECT_FALSE(t.state.fresh_start);
}

TEST(HandleInputLine, TheRoomReachedCanWinEndOrKill) {
  struct Case {
    const char* line;
    bool won;
    bool ended;
    bool dead;
  };
  const Case cases[] = {
      {"EAST AND WEST", true, false, false},
      {"WEST AND EAST", false, true, false},
      {"DOWN AND UP", false, false, true},
      {"NORTH AND SOUTH", false, false, false},
  };
  for (const Case& c : cases) {
    Castle t;
    t.enter(c.line);
    EXPECT_EQ(t.state.game_won, c.won) << c.line;
    EXPECT_EQ(t.state.game_ended, c.ended) << c.line;
    EXPECT_EQ(t.state.player_dead, c.dead) << c.line;
    EXPECT_EQ(game_over(t.game), c.won || c.ended || c.dead) << c.line;
    EXPECT_EQ(t.state.turn_count, game_over(t.game) ? 1 : 2) << c.line;
  }
}

TEST(HandleInputLine, ADeathWithLivesLeftAsksAtOnceAndDropsTheRestOfTheLine) {
  Castle t;
  t.state.max_lives = 1;
  t.state.resurrection_room = attic;
  t.type("Y\n");
  const std::string out = t.enter("DOWN AND UP AND UP");
  EXPECT_NE(out.find("A pit.\n\nOh dear, you seem to have gotten yourself killed."), std::string::npos);
  EXPECT_FALSE(t.state.player_dead);
  EXPECT_EQ(t.state.current_room, attic);
  EXPECT_EQ(t.state.turn_count, 1);
  EXPECT_FALSE(game_over(t.game));
}

// QUIT ends the game only when the player says yes; a no leaves the game
// going on, also for the rest of the line.
TEST(HandleInputLine, QuitEndsTheGameOnlyWhenThePlayerSaysYes) {
  const std::pair<const char*, bool> cases[] = {{"Y", true}, {"YES", true}, {"N", false}, {"", false}};
  for (const auto& [answer, quits] : cases) {
    Castle t;
    t.type(std::string(answer) + "\n");
    t.enter("QUIT AND NORTH");
    EXPECT_EQ(game_over(t.game), quits) << answer;
    EXPECT_EQ(t.state.current_room, quits ? hall : attic) << answer;
    if (quits) continue;
    t.state.input_line = "LOOK";
    handle_input_line(t.game);
    EXPECT_FALSE(game_over(t.game)) << answer;
  }
}

TEST(MainLoop, EndOfInputEndsTheGameWithTheReport) {
  Castle t;
  t.type("NORTH\n");
  main_loop(t.game);
  const std::string out = t.take_output();
  EXPECT_NE(out.find("What Now? NORTH\n\nAn attic.\n\nWhat Now? \nYou have seen 1 locations (out of 5), in 1 turns.\n"),
            std::string::npos)
      << out;
  EXPECT_FALSE(t.game.descriptions.is_open());
}

// In the browser the tab can vanish between any two lines: the game is kept
// as each line left it, in the next idle moment at the prompt, and resumes
// there. A player who types on without a pause leaves no idle moment, and a
// game that is only started (a kept game offered and declined, say) keeps
// nothing yet. At a terminal it is kept only when the terminal goes away.
TEST(MainLoop, KeptWhileIdleTheGameResumesWhereTheLastLineLeftIt) {
  Castle kept;
  kept.backend.idle_before_keys = true;
  kept.type("NORTH\nLOOK\n");
  main_loop(kept.game, KeptGame::while_idle);
  EXPECT_FALSE(kept.backend.idle_task) << "no work is left for after the prompt";
  kept.load();  // the game opened again
  ASSERT_EQ(kept.state.current_room, hall);
  ASSERT_TRUE(resume_game(kept.game));
  EXPECT_EQ(kept.state.current_room, attic);
  EXPECT_EQ(kept.state.turn_count, 2);
  EXPECT_EQ(kept.state.times_restored, 0);

  struct Case {
    const char* keys;
    bool idle;
    KeptGame keeping;
  };
  for (const Case& c : {Case{"NORTH\n", false, KeptGame::while_idle}, Case{"", true, KeptGame::while_idle},
                        Case{"NORTH\n", true, KeptGame::when_stopped}}) {
    Castle not_kept;
    not_kept.backend.idle_before_keys = c.idle;
    not_kept.type(c.keys);
    main_loop(not_kept.game, c.keeping);
    not_kept.load();
    EXPECT_FALSE(can_resume(not_kept.game)) << c.keys;
  }
}

// An internal fault inside a line (here a table read out of range, made by
// the screen as the pit is described, after the turn has moved the player
// and drawn a random number): the whole line is undone, the earlier lines
// stay, the player and standard error are told once, and play goes on.
TEST(MainLoop, AFaultInsideALineLeavesTheGameAsItWasBeforeTheLine) {
  Castle t;
  t.backend.before_write = [&](std::string_view text) {
    if (text.find("A pit.") == std::string_view::npos) return;
    t.game.random_below(100);
    throw std::out_of_range("array::at: room 0");
  };
  const std::mt19937 engine_before = t.game.random_engine;
  t.type("NORTH\nSOUTH AND DOWN\nLOOK\n");
  main_loop(t.game);
  const std::string out = t.take_output();
  const std::string undone = "That command could not be carried out; the game is as it was before it.\n";
  const std::size_t fault = out.find(undone);
  ASSERT_NE(fault, std::string::npos) << out;
  EXPECT_EQ(out.find(undone, fault + 1), std::string::npos) << out;
  EXPECT_LT(out.find("A hall."), fault) << "the first sentence of the line was played";
  EXPECT_NE(out.find("What Now? LOOK\n\nAn attic.\n", fault), std::string::npos) << out;
  EXPECT_NE(out.find("in 2 turns."), std::string::npos) << out;
  EXPECT_EQ(t.state.current_room, attic);
  EXPECT_FALSE(t.state.player_dead);
  EXPECT_TRUE(t.game.random_engine == engine_before);
  EXPECT_EQ(t.platform.reports,
            std::vector<std::string>{"internal fault while carrying out \"SOUTH AND DOWN\" (array::at: room 0); "
                                     "the game is as it was before that line"});
}

}  // namespace
}  // namespace quel::testing

namespace quel::testing {
namespace {

std::string played(Castle& t, std::string_view keys) {
  t.type(keys);
  main_loop(t.game);
  return t.take_output();
}

// UNDO takes back whole lines, one a time, says which, and shows the room
// again; it is no RESTORE.
TEST(MainLoop, UndoTakesBackTheLastLinesOneByOne) {
  Castle t;
  const std::string out = played(t, "UNDO\nNORTH\nSOUTH AND NORTH\nFROB\nUNDO\nUNDO\nUNDO\nLOOK\n");
  EXPECT_NE(out.find("What Now? UNDO\n\nThere is nothing to undo.\n\nWhat Now? NORTH\n"), std::string::npos) << out;
  EXPECT_NE(out.find("What Now? UNDO\n\nTaken back: SOUTH AND NORTH\n\nAn attic.\n\n"
                     "What Now? UNDO\n\nTaken back: NORTH\n\nA hall.\n\n"
                     "What Now? UNDO\n\nThere is nothing to undo.\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("in 1 turns."), std::string::npos) << out;
  EXPECT_EQ(t.state.current_room, hall);
  EXPECT_EQ(t.state.times_restored, 0);
}

TEST(MainLoop, RestartAsksThenBeginsTheGameAfresh) {
  Castle t([](authoring::World& w) { w.instructions_lines = std::vector<std::string>{"Find the throne.", "END OF FILE"}; });
  const std::string out = played(t, "NORTH\nRESTART\nN\nRESTART\nY\nN\nUNDO\n");
  const std::string asked = "Are you sure you want to start again from the beginning? (y/n) ";
  const std::size_t declined = out.find("What Now? RESTART\n\n" + asked + "N\n\nWhat Now? ");
  ASSERT_NE(declined, std::string::npos) << out;
  const std::size_t again = out.find(asked + "Y\n", declined);
  ASSERT_NE(again, std::string::npos) << out;
  const std::string after = out.substr(again);
  EXPECT_NE(after.find("Q U E L"), std::string::npos) << after;
  EXPECT_NE(after.find("Would you like to read the instructions ? N\n"), std::string::npos) << after;
  EXPECT_NE(after.find("A hall.\n\nWhat Now? UNDO\n\nThere is nothing to undo.\n"), std::string::npos) << after;
  EXPECT_EQ(t.state.current_room, hall);
  EXPECT_NE(out.find("in 0 turns."), std::string::npos) << out;
}

// The game's own UNDO and RESTART (here words of two of its verbs) are its
// commands, and the player program's give way.
TEST(MainLoop, AGameThatHasUndoOrRestartAsItsOwnWordsGetsItsOwnCommands) {
  using T = Token;
  Castle t([](authoring::World& w) {
    w.state.has_custom_commands = true;
    w.state.verb_synonyms[56] = " UNDO ";     // DUMMY_VERB1
    w.state.verb_synonyms[58] = " RESTART ";  // DUMMY_VERB2
    w.text("MESSAGE", 1, {"The knot comes undone."});
    w.text("MESSAGE", 2, {"The old clock starts again."});
    w.command(56, "DUMMY_VERB1", "ANY", "ANY", {static_cast<std::int16_t>(T::MESSAGE), 1, static_cast<std::int16_t>(T::END_TURN)});
    w.command(58, "DUMMY_VERB2", "ANY", "ANY", {static_cast<std::int16_t>(T::MESSAGE), 2, static_cast<std::int16_t>(T::END_TURN)});
  });
  const std::string out = played(t, "NORTH\nUNDO\nRESTART\n");
  EXPECT_NE(out.find("What Now? UNDO\n\nThe knot comes undone.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("What Now? RESTART\n\nThe old clock starts again.\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Taken back"), std::string::npos) << out;
  EXPECT_EQ(out.find("start again from the beginning"), std::string::npos) << out;
  EXPECT_EQ(t.state.current_room, attic);
  EXPECT_EQ(t.state.turn_count, 3);
}

}  // namespace
}  // namespace quel::testing
