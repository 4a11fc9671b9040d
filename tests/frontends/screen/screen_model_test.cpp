#include "frontends/screen/screen_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {
namespace {

TEST(ScreenModel, WrapsAtColumn80AndScrollsOnlyTheOutputWindow) {
  ScreenModel screen;
  std::vector<std::string> scrolled_out;
  screen.on_scrolled_out = [&](const auto& row) {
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
  screen.write("\n" + std::string(80, 'y') + "\b \b");  // rubbed out across the wrap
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

}  // namespace
}  // namespace quel
