/*
 * Checks how text reaches the printer, from single status bytes up to a whole order form.
 * StatusPrinter scripts the reply to each character for print_chunk, while the other tests use the
 * recording printer of a TestGame, whose on_line flag decides whether scripting can start. The
 * screen and the printer are compared separately, because a form can appear on the first without
 * reaching the second. take_output also empties what it returns, so the order of those calls
 * decides which text a check sees.
 */
#include "console/printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/temp_dir.h"
#include "support/test_game.h"

namespace quel {
namespace {

using testing::TempDir;
using testing::TestGame;

// Answers the statuses it is given, one per character, then refuses.
class StatusPrinter : public Printer {
 public:
  explicit StatusPrinter(std::basic_string<std::uint8_t> statuses) : statuses_(std::move(statuses)) {}
  bool ready() override { return true; }
  std::uint8_t print(char c) override {
    // Recorded before the answer is chosen, so a refused character is part of sent as well.
    sent.push_back(c);
    // The size already counts the current character, hence the - 1. Past the end of the list the
    // answer is 0, which has no bit set.
    return sent.size() <= statuses_.size() ? statuses_[sent.size() - 1] : 0;
  }
  std::string sent;

 private:
  std::basic_string<std::uint8_t> statuses_;
};

TEST(PrintChunk, StopsAtTheFirstCharacterWithoutTheSelectedBit) {
  struct Case {
    const char* what;
    std::basic_string<std::uint8_t> statuses;
    std::string sent;
    std::uint8_t result;
  };
  // The deciding bit is 0x10: 0x90 and 0x18 contain it, 0x08 and 0x20 do not. A refusal returns
  // the status itself, except that status 0 becomes 0x01, since 0 means that everything was taken.
  const Case cases[] = {
      {"all taken", {0x90, 0x90, 0x90}, "abc", 0},
      {"selected but busy still counts", {0x10, 0x18, 0x90}, "abc", 0},
      {"refused with an error", {0x90, 0x08}, "ab", 0x08},
      {"paper out", {0x90, 0x90, 0x20}, "abc", 0x20},
      {"a silent printer is still a refusal", {}, "a", 0x01},
  };
  for (const Case& c : cases) {
    StatusPrinter printer(c.statuses);
    EXPECT_EQ(print_chunk(printer, "abc"), c.result) << c.what;
    EXPECT_EQ(printer.sent, c.sent) << c.what;
  }
  StatusPrinter printer({});
  EXPECT_EQ(print_chunk(printer, ""), 0);
  EXPECT_EQ(printer.sent, "");
}

TEST(Script, StartsOnlyWhenThePrinterIsReady) {
  TestGame t;
  t.printer.on_line = false;
  script_start(t.game.console, t.game.files.directory);
  EXPECT_FALSE(t.game.console.scripting());
  EXPECT_EQ(t.take_output(), " *** Printer is not ready to Print ***\n");
  t.game.console.out_line("screen only");
  EXPECT_EQ(t.printer.printed, "");
  // Discards "screen only" so that the next check can demand empty output.
  t.take_output();

  t.printer.on_line = true;
  script_start(t.game.console, t.game.files.directory);
  EXPECT_TRUE(t.game.console.scripting());
  EXPECT_EQ(t.take_output(), "");
  t.game.console.out_blank_line();
  script_stop(t.game.console);
  EXPECT_FALSE(t.game.console.scripting());
  t.game.console.out_line("after");
  // The blank line is printed as a space and a newline. "after" is missing because scripting had
  // stopped.
  EXPECT_EQ(t.printer.printed, " \n");
}

class OrderForm : public ::testing::Test {
 protected:
  void SetUp() override { t.game.files.directory = dir.path(); }
  TempDir dir;
  TestGame t;
};

TEST_F(OrderForm, MissingFileGivesTheMessageAndANotice) {
  print_order_form(t.game.console, dir.path());
  const std::string out = t.take_output();
  // rfind with position 0 matches at the very start or not at all.
  EXPECT_EQ(out.rfind("THE ORDER FORM FILE (ORDERFRM.WYR) IS NOT ON THE DISK.\n", 0), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);
  EXPECT_FALSE(t.game.console.scripting());
  EXPECT_EQ(t.printer.printed, "");
}

TEST_F(OrderForm, PrintsUpToTheEndOfFileLineAndRestoresScripting) {
  // The carriage return is dropped, the 90 letters are cut to 80, and the line containing END OF
  // FILE is itself printed before reading stops. The lower-case file name is found too.
  dir.write("orderfrm.wyr", "ORDER FORM\r\n" + std::string(90, 'x') + "\n\n-- END OF FILE --\nnot printed\n");
  print_order_form(t.game.console, dir.path());
  const std::string form = "ORDER FORM\n" + std::string(80, 'x') + "\n\n-- END OF FILE --\n";
  EXPECT_EQ(t.take_output(), form);
  EXPECT_EQ(t.printer.printed, form);
  EXPECT_FALSE(t.game.console.scripting());

  t.game.console.set_scripting(true);
  // Without this the first copy of the form would still be in the record.
  t.printer.printed.clear();
  print_order_form(t.game.console, dir.path());
  EXPECT_EQ(t.printer.printed, form);
  EXPECT_TRUE(t.game.console.scripting());
}

TEST_F(OrderForm, WithoutEndOfFileLineStopsAtTheEnd) {
  // The last line has no newline in the file but gets one in the output.
  dir.write("ORDERFRM.WYR", "one\ntwo");
  print_order_form(t.game.console, dir.path());
  EXPECT_EQ(t.take_output(), "one\ntwo\n");
}

TEST_F(OrderForm, APrinterThatIsNotReadyShowsTheFormOnTheScreenOnly) {
  dir.write("ORDERFRM.WYR", "FORM\nEND OF FILE\n");
  t.printer.on_line = false;
  print_order_form(t.game.console, dir.path());
  // The refusal comes first, and the form then follows on the screen.
  EXPECT_EQ(t.take_output(), " *** Printer is not ready to Print ***\nFORM\nEND OF FILE\n");
  EXPECT_EQ(t.printer.printed, "");
  EXPECT_FALSE(t.game.console.scripting());
}

}  // namespace
}  // namespace quel
