/*
 * Queues raw keys in a fresh TestGame, calls one of the line readers and compares the line or
 * answer it returns, along with the remembered room and the output it leaves. The keys have to be
 * typed before the call, because the reader takes them from the game while it runs.
 */
#include "game/line_input.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_game.h"

namespace quel {
namespace {

using testing::TestGame;

TEST(ReadLine, AtThePromptTheKeysAreCommandsElsewhereTheyAreTyped) {
  TestGame t;
  t.type("\x1bH");
  EXPECT_EQ(read_command_line(t.game), "NORTH");
  // Here the line end is needed: read_line keeps both key bytes as text, while the command reader
  // returned NORTH without one.
  t.type("\x1bH\n");
  EXPECT_EQ(read_line(t.game), "\x1bH");
}

// The key chart has covered the room: it is described anew whatever line
// the chart was asked for in.
TEST(ReadLine, AfterTheKeyChartTheRoomIsDescribedAnew) {
  for (Line (*read)(Game&) : {&read_line, &read_command_line}) {
    TestGame t;
    t.state.last_described_room = 5;
    t.type("?\n");
    EXPECT_EQ(read(t.game), "LOOK");
    EXPECT_EQ(t.state.last_described_room, std::nullopt);
    t.type("look\n");
    read(t.game);
    EXPECT_EQ(t.state.last_described_room, std::nullopt);
  }
  // An ordinary line keeps the remembered room, so the reset above comes from the ? key.
  TestGame t;
  t.state.last_described_room = 5;
  t.type("look\n");
  read_line(t.game);
  EXPECT_EQ(t.state.last_described_room, 5);
}

TEST(AskYesNo, AnswersTheFirstCharacterOfTheLine) {
  struct Answer {
    std::string keys;
    YesNo answer;
  };
  // Plus and minus give an answer without a line end.
  const Answer answers[] = {{"yes\n", YesNo::yes},     {"no\n", YesNo::no},  {"Nope\n", YesNo::no},
                            {"+", YesNo::neither},     {"-", YesNo::neither}, {"\n", YesNo::neither},
                            {"maybe\n", YesNo::neither}};
  for (const Answer& a : answers) {
    TestGame t;
    t.type(a.keys);
    EXPECT_EQ(ask_yes_no(t.game), a.answer) << a.keys;
    EXPECT_EQ(t.take_output().rfind("Please answer Yes or No: ", 0), 0u);
  }
}}  // namespace
}  // namespace quel
