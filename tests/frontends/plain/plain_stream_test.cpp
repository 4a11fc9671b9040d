#include "frontends/plain/plain_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/line_editor.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"
#include "support/test_game.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

// The player's side of the plain front end: keys go in through one pipe,
// the text comes out of another.
class PlainPipes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(keys_), 0);
    ASSERT_EQ(pipe(text_), 0);
    fcntl(text_[0], F_SETFL, O_NONBLOCK);
    backend = make_plain_backend(keys_[0], text_[1]);
  }
  void TearDown() override {
    backend.reset();
    for (int fd : {keys_[0], keys_[1], text_[0], text_[1]}) if (fd >= 0) close(fd);
  }

  void type_and_close(const std::string& bytes) {
    ASSERT_EQ(write(keys_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(keys_[1]);
    keys_[1] = -1;
  }

  std::string text_so_far() {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(text_[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }

  std::unique_ptr<ConsoleBackend> backend;

 private:
  int keys_[2] = {-1, -1};
  int text_[2] = {-1, -1};
};

TEST_F(PlainPipes, BytesAreKeysAndEveryKindOfLineEndIsEnter) {
  type_and_close("ab\r\nc\rd\n\r\r\n\x1b\n\x1bH");
  std::vector<int> keys;
  while (auto key = backend->read_key()) keys.push_back(*key);
  // After 27 the next byte is a scan code as it stands, even a line end.
  const std::vector<int> expected = {'a', 'b', 13, 'c', 13, 'd', 13, 13, 13, 27, '\n', 27, 'H'};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(backend->read_key(), std::nullopt);  // and so on, never blocking
}

TEST_F(PlainPipes, WritesOnlyTheOutputWindowAsPlainText) {
  backend->set_window(Window::full_screen);
  backend->write("SCORE: 5");
  backend->set_window(Window::output);
  backend->set_colours(14, 1);
  backend->clear_window();
  backend->set_cursor_shape(block_cursor);
  backend->write("What Now? \x1b" "A\a\r\n");
  backend->write("box ┌─┐\tend\n");
  backend->flush();
  EXPECT_EQ(text_so_far(), "What Now? A\nbox ┌─┐\tend\n");
}

// Old game texts come in the PC's code page: its letters and box lines come
// out as the same characters in UTF-8, while UTF-8 text stays as it is.
TEST_F(PlainPipes, PcCodePageBytesComeOutAsUtf8) {
  backend->write("caf\x82 \xda\xc4\xc4 \xb3 \xe9 ┌\xff\n");
  backend->flush();
  EXPECT_EQ(text_so_far(), "café ┌── │ Θ ┌\u00a0\n");

  // Typed UTF-8 is echoed a byte at a time; a lone first byte is the code page's.
  for (char byte : std::string("né\n")) backend->write(std::string(1, byte));
  backend->write("\xc3");
  backend->flush();
  EXPECT_EQ(text_so_far(), "né\n├");
}

TEST_F(PlainPipes, TextIsOutBeforeTheGameWaitsForAKey) {
  backend->write("What Now? ");
  type_and_close("x");
  EXPECT_EQ(backend->read_key(), 'x');
  EXPECT_EQ(text_so_far(), "What Now? ");
  backend->write("bye\n");
  backend.reset();
  EXPECT_EQ(text_so_far(), "bye\n");
}

TEST_F(PlainPipes, AGameReadsLinesUntilTheInputEnds) {
  testing::RecordingPrinter printer;
  Console console(*backend, printer);
  type_and_close("get lamp\r\n\x1bH\nlook");

  std::vector<std::string> lines;
  try {
    for (;;) {
      console.draw_status_line({"Cellar", 0, 0});
      console.out_blank_line();
      console.out("What Now? ");
      lines.push_back(edit_line(console, LineKind::command).line.str());
      if (lines.size() == 2) console.pause_for_return();
    }
  } catch (const InputEnded&) {
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"GET LAMP", "NORTH"}));
  console.flush();
  EXPECT_EQ(text_so_far(),
            "\nWhat Now? GET LAMP\n"
            "\nWhat Now? NORTH\n"
            "\n                    -- Hit <RETURN> to continue --\n\n"
            "\nWhat Now? LOOK\n");
}

TEST(PlainPlayer, PlaysFromStandardInputToItsEnd) {
  authoring::World world;
  world.text("ROOM_DESCR", 2, {"You are in a great hall."});
  world.room(2, "Great Hall").exits[0] = 3;  // north
  world.text("ROOM_DESCR", 3, {"Roses grow here."});
  world.room(3, "Garden");
  world.count_contents();
  testing::TempDir dir;
  authoring::write_game(world, dir.path(), "CAVE");

  // Windows line ends, the Up key as escape and H, the key chart and its
  // pause, and input that ends in the middle of a line.
  const auto played = testing::run_quel(dir.path(), {"CAVE"}, "look\r\n\x1bH?\r\nsou");
  EXPECT_FALSE(played.timed_out);
  EXPECT_EQ(played.exit_code, 0);
  const std::string& out = played.output;
  const std::string pieces[] = {"What Now? LOOK\n", "You are in a great hall.", "What Now? NORTH\n",
                                "Roses grow here.", "What Now? EXPLAIN KEYS\n", "    └─────────┴─────────┘\n",
                                "-- Hit <RETURN> to continue --\n\n", "What Now? SOU\n"};
  std::size_t at = 0;
  for (const std::string& piece : pieces) {
    const auto found = out.find(piece, at);
    ASSERT_NE(found, std::string::npos) << piece << "\n--- transcript ---\n" << out;
    at = found + piece.size();
  }
  EXPECT_EQ(out.find_first_of("\x1b\r"), std::string::npos);
  EXPECT_EQ(out.find("MOVE:"), std::string::npos);  // no status line
}

}  // namespace
}  // namespace quel
