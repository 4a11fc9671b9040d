#include "frontends/screen/screen_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {
namespace {

TEST(ScreenModel, WrapsAtColumn80AndScrollsOnlyTheOutputWindow) {
  ScreenModel screen;
  std::vector<std::string> scrolled_out;
  screen.on_scrolled_out = [&](const auto& row, bool) {
    std::string text;
    for (const Cell& cell : row) append_utf8(text, cell.character);
    scrolled_out.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  };
  screen.set_window(Window::full_screen);
  screen.write("STATUS");
  screen.set_window(Window::output);
  for (int i = 1; i <= 24; ++i) screen.write("line " + std::to_string(i) + "\n");
  screen.write(std::string(80, 'x') + "y");

  EXPECT_EQ(screen.row_text(1), "STATUS");
  EXPECT_EQ(screen.row_text(2), "line 3");  // lines 1 and 2 scrolled away under row 1
  EXPECT_EQ(screen.row_text(24), std::string(80, 'x'));
  EXPECT_EQ(screen.row_text(25), "y");
  EXPECT_EQ(screen.cursor_column(), 2);
  EXPECT_EQ(screen.cursor_row(), 24);  // relative to the output window
  EXPECT_EQ(screen.screen_row(), 25);
  EXPECT_EQ(scrolled_out, (std::vector<std::string>{"line 1", "line 2"}));

  // The whole screen scrolls its status row away, which is no output.
  screen.set_window(Window::full_screen);
  screen.go_to(1, 25);
  screen.write("z\n");
  EXPECT_EQ(scrolled_out.size(), 2u);
  EXPECT_EQ(screen.row_text(1), "line 3");
}

TEST(ScreenModel, TellsWhetherARowScrollingOutGoesOnFromTheRowAbove) {
  ScreenModel screen;
  screen.set_window(Window::output);
  std::vector<bool> continued;
  screen.on_scrolled_out = [&](const auto&, bool continues) { continued.push_back(continues); };
  screen.write(std::string(80, 'x') + "y\n" + std::string(23, '\n'));
  EXPECT_EQ(continued, (std::vector<bool>{false, true}));
}

TEST(ScreenModel, ARowGoesOnFromTheRowAboveOnlyWhenTheTextThatWrappedGoesOnToIt) {
  ScreenModel screen;
  screen.set_window(Window::output);
  screen.write("The game's first line\n");
  // The status line to its last column: the cursor wraps onto row 2, and goes elsewhere.
  screen.set_window(Window::full_screen);
  screen.write(std::string(80, '='));
  screen.go_to(1, 3);
  screen.write(std::string(80, 'x') + "\nshort");  // a line of just 80, then its line end
  screen.go_to(1, 6);
  screen.write(std::string(80, 'y') + "z");
  const bool expected[] = {false, false, false, false, false, true};
  for (int row = 2; row <= 7; ++row) EXPECT_EQ(screen.row_continues(row), expected[row - 2]) << row;
  EXPECT_EQ(screen.row_text(2), "The game's first line");
}

TEST(ScreenModel, CursorPositionsAreRelativeToTheActiveWindow) {
  ScreenModel screen;
  screen.set_window(Window::output);
  screen.go_to(5, 1);
  screen.write("A");
  EXPECT_EQ(screen.cell(5, 2).character, U'A');
  screen.go_to(81, 1);  // off the screen: the cursor stays
  screen.go_to(1, 25);
  EXPECT_EQ(screen.cursor_column(), 6);
  screen.set_window(Window::full_screen);
  screen.go_to(5, 1);
  screen.write("B");
  EXPECT_EQ(screen.cell(5, 1).character, U'B');
}

TEST(ScreenModel, ClearingFillsTheActiveWindowInTheCurrentColours) {
  ScreenModel screen;
  screen.set_window(Window::full_screen);
  screen.write("status");
  screen.set_window(Window::output);
  screen.write("text");
  screen.set_colours(14, 1);
  screen.clear_window();
  EXPECT_EQ(screen.row_text(1), "status");
  EXPECT_EQ(screen.cell(1, 2), (Cell{U' ', 14, 1}));
  EXPECT_EQ(screen.cell(80, 25), (Cell{U' ', 14, 1}));
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 1);
}

TEST(ScreenModel, CarriageReturnAndBackspaceMoveTheCursor) {
  ScreenModel screen;
  screen.write("abc\rX");
  EXPECT_EQ(screen.row_text(2), "Xbc");
  screen.write(std::string("\n").append(80, 'y').append("\b \b"));  // rubbed out across the wrap
  EXPECT_EQ(screen.row_text(3), std::string(79, 'y'));
  EXPECT_EQ(screen.cursor_column(), 80);
  EXPECT_EQ(screen.cursor_row(), 2);
}

TEST(ScreenModel, ShowsUtf8CharactersAndPcCodePageBytes) {
  ScreenModel screen;
  screen.write("┌─┐");
  screen.write("\x1b\xb3\xe9");  // escape, the code page's vertical line and theta
  EXPECT_EQ(screen.row_text(2), "┌─┐←│Θ");
  EXPECT_EQ(screen.cursor_column(), 7);
  screen.write("\a");
  EXPECT_EQ(screen.bells, 1);
  EXPECT_EQ(screen.cursor_column(), 7);
}

TEST(ScreenModel, KeysComeInTheOrderTypedThenEnd) {
  ScreenModel screen;
  screen.type("a\n");
  screen.press_extended(0x48);
  for (int expected : {int{'a'}, 13, 27, 0x48}) EXPECT_EQ(screen.read_key(), expected);
  EXPECT_EQ(screen.read_key(), std::nullopt);
}

// A terminal taller than 25 rows gives the screen more: the rows that had
// scrolled away come back above the text, and go again when it shrinks.
TEST(ScreenModel, KeptRowsComeBackWhenTheScreenGrowsAndGoWhenItShrinks) {
  ScreenModel screen;
  screen.keep_scrolled_rows(3);
  for (int i = 1; i <= 30; ++i) screen.write("line " + std::to_string(i) + "\n");
  ASSERT_EQ(screen.scrolled_rows(), 3u);  // of the seven scrolled away, the newest three
  EXPECT_EQ(screen.scrolled_row(0)[5].character, U'5');
  screen.write(std::string(80, 'x') + "yz");  // line 8 goes too
  EXPECT_TRUE(screen.row_continues(25));
  EXPECT_FALSE(screen.row_continues(24));

  screen.set_rows(30);
  EXPECT_EQ(screen.rows(), 30);
  EXPECT_EQ(screen.row_text(2), "line 6");
  EXPECT_EQ(screen.row_text(5), "line 9");
  EXPECT_EQ(screen.row_text(28), "yz");
  EXPECT_EQ(screen.screen_row(), 28) << "three rows came back, two blank ones under the text";
  EXPECT_EQ(screen.scrolled_rows(), 0u);

  screen.set_rows(26);  // the blank rows under the cursor go first, then rows at the top
  EXPECT_EQ(screen.row_text(26), "yz");
  EXPECT_EQ(screen.row_text(2), "line 8");
  EXPECT_EQ(screen.scrolled_rows(), 2u);
  screen.set_rows(10);  // never fewer than 25
  EXPECT_EQ(screen.rows(), 25);
  EXPECT_TRUE(screen.scrolled_row_continues(2) == false && screen.row_continues(25));
}

TEST(ScreenModel, ClearingTheOutputWindowKeepsWhatItShowed) {
  ScreenModel screen;
  screen.keep_scrolled_rows(10);
  screen.write("first\n\nthird\n");
  screen.clear_window();
  ASSERT_EQ(screen.scrolled_rows(), 3u);
  EXPECT_EQ(screen.scrolled_row(2)[0].character, U't');
  ScreenModel forgetting;  // unless asked, nothing is kept
  forgetting.write("first\n");
  forgetting.clear_window();
  EXPECT_EQ(forgetting.scrolled_rows(), 0u);
}

}  // namespace
}  // namespace quel
