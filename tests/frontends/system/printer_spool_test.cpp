/*
 * Checks the printer that appends what it is given to QUEL.PRN in the game's directory. Some tests
 * drive a Printer directly, calling set_directory before anything is printed; the others write a
 * one-room game, run quel on it with SCRIPT in its input, and count the not-ready messages in the
 * output. Each test works in temporary directories of its own.
 */
#include "frontends/system/printer_spool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "console/printer.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

using testing::TempDir;

void write_small_game(const std::filesystem::path& dir) {
  authoring::World world;
  world.text("ROOM_DESCR", 2, {"You are in a great hall."});
  world.room(2, "Great Hall");
  world.count_contents();
  authoring::write_game(world, dir, "CAVE");
}

// The search resumes one character after each match, so overlapping matches would count too.
std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A failed ASSERT leaves only this helper; the calling test goes on to its next line.
void print_all(Printer& printer, std::string_view text) {
  for (char c : text) ASSERT_NE(printer.print(c) & printer_selected, 0) << c;
}

TEST(SpoolPrinter, WritesLinesAsTheyWereFinallyTyped) {
  TempDir dir;
  {
    auto printer = make_spool_printer();
    printer->set_directory(dir.path());
    EXPECT_TRUE(printer->ready());
    // The backspaces rub out the X, and the carriage return does not reach the file. The finished
    // line can be read while the printer still exists; the unfinished prompt below is looked for
    // only after the printer is destroyed.
    print_all(*printer, "What Now? GET X\b \bLAMP \r\n");
    EXPECT_EQ(dir.read("QUEL.PRN"), "What Now? GET LAMP \n");
    print_all(*printer, "What Now? ");
  }
  EXPECT_EQ(dir.read("QUEL.PRN"), "What Now? GET LAMP \nWhat Now? ");  // kept at the end
}

TEST(SpoolPrinter, AppendsToTheFileWhateverTheCaseOfItsName) {
  TempDir dir;
  dir.write("quel.prn", "earlier game\n");
  {
    auto printer = make_spool_printer();
    printer->set_directory(dir.path());
    print_all(*printer, "this game\n");
  }
  EXPECT_EQ(dir.read("quel.prn"), "earlier game\nthis game\n");
  // This needs a file system that tells upper from lower case; elsewhere both names would find the
  // same file.
  EXPECT_FALSE(std::filesystem::exists(dir / "QUEL.PRN"));
}

TEST(SpoolPrinter, IsNotReadyWhereTheFileCannotBeMade) {
  TempDir dir;
  auto printer = make_spool_printer();
  printer->set_directory(dir / "missing");
  EXPECT_FALSE(printer->ready());
  EXPECT_EQ(printer->print('a') & printer_selected, 0);
}

// A QUEL.PRN that came with the game and is no ordinary file of its own
// is no spool: SCRIPT answers that the printer is not ready and writes
// nowhere, and never waits for a reader.
TEST(SpoolPrinter, ScriptRefusesASpoolThatIsNoOrdinaryFile) {
  // Shared by all the cases, so once the first has made the victim file, each later case checks it
  // again. The file "made" would appear only if the spool were created through the dangling link.
  TempDir outside;
  struct Case {
    const char* what;
    std::function<void(const TempDir& game_dir)> make_spool;
  };
  const Case cases[] = {
      {"a link to a file elsewhere",
       [&](const TempDir& d) {
         outside.write("victim", "precious\n");
         std::filesystem::create_symlink(outside / "victim", d / "QUEL.PRN");
       }},
      {"a link to nothing", [&](const TempDir& d) { std::filesystem::create_symlink(outside / "made", d / "QUEL.PRN"); }},
      {"a lower-case link to a file elsewhere",
       [&](const TempDir& d) {
         outside.write("victim", "precious\n");
         std::filesystem::create_symlink(outside / "victim", d / "quel.prn");
       }},
      {"a FIFO nobody reads", [](const TempDir& d) { ASSERT_EQ(mkfifo((d / "QUEL.PRN").c_str(), 0600), 0); }},
      {"a directory", [](const TempDir& d) { std::filesystem::create_directory(d / "QUEL.PRN"); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_small_game(dir.path());
    c.make_spool(dir);
    // Opening a FIFO for writing normally blocks until somebody reads it, so a game stuck there
    // would show up as timed out.
    const testing::RunResult played = testing::run_quel(dir.path(), {"CAVE"}, "SCRIPT\nLOOK\n");
    EXPECT_FALSE(played.timed_out) << c.what;
    EXPECT_EQ(count_of(played.output, std::string(printer_not_ready) + "\n"), 1u) << c.what << "\n" << played.output;
    if (std::filesystem::exists(outside / "victim")) {
      EXPECT_EQ(outside.read("victim"), "precious\n") << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(outside / "made")) << c.what;
  }

  // A FIFO with a reader opens, and is still no spool.
  TempDir dir;
  write_small_game(dir.path());
  ASSERT_EQ(mkfifo((dir / "QUEL.PRN").c_str(), 0600), 0);
  // The reader must be open before the game runs, so that even a non-blocking open for writing can
  // succeed. O_NONBLOCK keeps this open from waiting for a writer in turn.
  const int reader = open((dir / "QUEL.PRN").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const testing::RunResult played = testing::run_quel(dir.path(), {"CAVE"}, "SCRIPT\nLOOK\n");
  char byte;
  // A result of 0 or less means that no byte came through the FIFO.
  EXPECT_LE(read(reader, &byte, 1), 0);
  close(reader);
  EXPECT_EQ(count_of(played.output, std::string(printer_not_ready) + "\n"), 1u) << played.output;
}

// The disk under the spool is full (here: the file may grow no more): SCRIPT
// is taken, then the player is told once that the printer is not ready,
// and again after each SCRIPT that finds it so.
TEST(SpoolPrinter, AFailingWriteTellsThePlayerThePrinterIsNotReady) {
  TempDir dir;
  write_small_game(dir.path());
  constexpr rlim_t limit = 4096;
  // The file already has exactly the size allowed, so even one more byte must fail.
  dir.write("QUEL.PRN", std::string(limit, 'x'));

  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default SIGXFSZ ends a process that writes past the limit. Ignored, it lets the write fail
  // with an error instead. A child process inherits both the ignored signal and the limit.
  const auto old_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit full = before;
  // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
  // again.
  full.rlim_cur = limit;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  const testing::RunResult played =
      testing::run_quel(dir.path(), {"CAVE"}, "SCRIPT\nLOOK\nLOOK\nSCRIPT\nLOOK\nUNSCRIPT\nLOOK\n");
  // Limit and handler belong to the whole test process, so both are put back before any check can
  // end the test.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, old_handler);

  // One message for each of the two SCRIPTs: the second LOOK does not repeat it, nor does the LOOK
  // after UNSCRIPT. The leading newline makes sure that the message starts a line.
  EXPECT_EQ(count_of(played.output, "\n" + std::string(printer_not_ready) + "\n"), 2u) << played.output;
  EXPECT_EQ(std::filesystem::file_size(dir / "QUEL.PRN"), limit);
}

}  // namespace
}  // namespace quel
