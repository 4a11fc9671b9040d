#include "play/snapshot.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace quel::testing {
namespace {

constexpr int lamp = 200, troll = 300;

// Lines played as the main loop plays them: the line is read, the snapshot
// taken, then the line changes the play.
struct Played : TestGame {
  PlaySnapshot history;

  explicit Played(std::size_t budget = PlaySnapshot::default_history_budget) : history(budget) {
    state.last_room = 10;
    state.last_noun = lamp;
    state.last_creature = troll;
  }

  template <class Change>
  void line(std::string_view text, Change change) {
    state.input_line = text;
    history.take(game);
    state.sentence = text;  // every line leaves its words behind
    change(state);
  }
  // Line n: a move, the lamp somewhere else, a flag, an answer.
  void move(int n) {
    line("GO " + std::to_string(n), [n](GameState& g) {
      g.turn_count = static_cast<std::int16_t>(n);
      g.current_room = static_cast<std::int16_t>(2 + n % 9);
      g.noun(lamp).location = static_cast<std::int16_t>(2 + (n + 1) % 9);
      g.flags[static_cast<std::size_t>(n % 256)] = !g.flags[static_cast<std::size_t>(n % 256)];
      g.answers[1] = "ANSWER " + std::to_string(n);
    });
  }
  std::optional<Line> undo() {
    state.input_line = "UNDO";
    history.take(game);
    return history.undo(game);
  }
};

struct Seen {
  std::int16_t turns, room, lamp_at;
  bool flag_7;
  std::string answer;
  friend bool operator==(const Seen&, const Seen&) = default;
};

Seen seen(const GameState& g) {
  return {g.turn_count, g.current_room, g.noun(lamp).location, g.flags[7], g.answers[1].str()};
}

TEST(PlaySnapshot, UndoGoesBackLineByLineMoreThanAHundredLines) {
  Played p;
  std::vector<Seen> before;  // the play before line n, at n
  for (int n = 1; n <= 150; ++n) {
    before.push_back(seen(p.state));
    p.move(n);
  }
  EXPECT_LE(p.history.history_bytes(), PlaySnapshot::default_history_budget);
  for (int n = 150; n >= 30; --n) {
    const auto taken_back = p.undo();
    ASSERT_TRUE(taken_back) << n;
    EXPECT_EQ(*taken_back, "GO " + std::to_string(n));
    EXPECT_EQ(seen(p.state), before[static_cast<std::size_t>(n - 1)]) << n;
  }
  // Play goes on from there, and UNDO takes back the new line first.
  p.move(500);
  EXPECT_EQ(p.undo(), Line("GO 500"));
  EXPECT_EQ(seen(p.state), before[29]);
  EXPECT_EQ(p.undo(), Line("GO 29"));
  EXPECT_EQ(seen(p.state), before[28]);
}

TEST(PlaySnapshot, NothingToUndoAtTheStartOrOnceEverythingIsTakenBack) {
  Played p;
  EXPECT_FALSE(p.undo());
  p.move(1);
  p.move(2);
  EXPECT_EQ(p.undo(), Line("GO 2"));
  EXPECT_EQ(p.undo(), Line("GO 1"));
  EXPECT_FALSE(p.undo());
  EXPECT_EQ(p.state.turn_count, 0);
  EXPECT_FALSE(p.history.lines_let_go());
}

// A typo changes only the words of its line, and an UNDO is no line to take
// back: UNDO goes on to the line before them.
TEST(PlaySnapshot, LinesThatChangedOnlyTheirWordsArePassedOver) {
  Played p;
  p.move(1);
  p.line("XYZZY", [](GameState& g) { g.parse_failed = true; });
  p.line("", [](GameState& g) { g.verb = ""; });
  EXPECT_EQ(p.undo(), Line("GO 1"));
  EXPECT_EQ(p.state.turn_count, 0);
  p.move(2);
  p.move(3);
  EXPECT_EQ(p.undo(), Line("GO 3"));
  p.line("XYZZY", [](GameState& g) { g.parse_failed = true; });
  EXPECT_EQ(p.undo(), Line("GO 2"));
  EXPECT_FALSE(p.undo());
}

// Taking a line back puts back the game, not the dice still to come nor the
// player's console settings; a fault inside a line puts back everything.
TEST(PlaySnapshot, UndoKeepsTheDiceAndTheConsoleWhileRestorePutsBackAll) {
  Played p;
  p.line("GET LAMP", [&](GameState& g) {
    g.noun(lamp).location = location::carried;
    g.creature(troll).is_hostile = true;
    g.times_restored = 3;
    p.game.random_below(6);
    p.game.console.colours().text_colour = 1;
    p.game.console.set_scripting(true);
  });
  const std::mt19937 dice = p.game.random_engine;
  ASSERT_EQ(p.undo(), Line("GET LAMP"));
  EXPECT_EQ(p.state.noun(lamp).location, 0);
  EXPECT_FALSE(p.state.creature(troll).is_hostile);
  EXPECT_EQ(p.state.times_restored, 0);
  EXPECT_TRUE(p.game.random_engine == dice);
  EXPECT_EQ(p.game.console.colours().text_colour, 1);
  EXPECT_TRUE(p.game.console.scripting());

  const std::mt19937 dice_before_line = p.game.random_engine;
  p.line("KILL TROLL", [&](GameState& g) {
    g.creature(troll).location = 0;
    p.game.random_below(6);
    p.game.console.colours().text_colour = 4;
  });
  p.history.restore(p.game);
  EXPECT_EQ(p.state.creature(troll).location, 0) << "the troll never stood anywhere";
  EXPECT_TRUE(p.game.random_engine == dice_before_line);
  EXPECT_EQ(p.game.console.colours().text_colour, 1);
  EXPECT_EQ(p.state.input_line, "KILL TROLL");
}

TEST(PlaySnapshot, TheBudgetBoundsTheHistoryAndUndoStopsAtItsEnd) {
  Played p(3000);
  for (int n = 1; n <= 200; ++n) p.move(n);
  EXPECT_LE(p.history.history_bytes(), 3000u);
  EXPECT_TRUE(p.history.lines_let_go());
  const std::size_t kept = p.history.lines_kept();
  EXPECT_GT(kept, 5u);
  EXPECT_LT(kept, 200u);
  int taken_back = 0;
  while (p.undo()) ++taken_back;
  EXPECT_EQ(taken_back, static_cast<int>(kept));
  EXPECT_EQ(p.state.turn_count, 200 - taken_back);

  // A line that changes more than the whole budget is kept, alone.
  p.line("RESTORE", [](GameState& g) {
    for (int n = location::first_room; n <= location::last_possible_room; ++n) {
      g.room(n).name = "Elsewhere";
      g.room(n).magic_words = std::string(60, 'X');
    }
  });
  p.move(1000);
  EXPECT_EQ(p.history.lines_kept(), 1u);
  EXPECT_EQ(p.undo(), Line("GO 1000"));
  EXPECT_EQ(p.state.room(2).name, "Elsewhere");
  EXPECT_FALSE(p.undo());
}

TEST(PlaySnapshot, ForgetLeavesNothingToGoBackTo) {
  Played p;
  p.move(1);
  p.move(2);
  p.history.forget();
  EXPECT_EQ(p.history.lines_kept(), 0u);
  p.move(3);
  EXPECT_EQ(p.undo(), Line("GO 3"));
  EXPECT_EQ(p.state.turn_count, 2);
  EXPECT_FALSE(p.undo());
}

}  // namespace
}  // namespace quel::testing
