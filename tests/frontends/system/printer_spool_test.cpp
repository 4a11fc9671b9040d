#include "frontends/system/printer_spool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/printer.h"
#include "support/temp_dir.h"

namespace quel {
namespace {

using testing::TempDir;

void print_all(Printer& printer, std::string_view text) {
  for (char c : text) ASSERT_NE(printer.print(c) & printer_selected, 0) << c;
}

TEST(SpoolPrinter, WritesLinesAsTheyWereFinallyTyped) {
  TempDir dir;
  {
    auto printer = make_spool_printer();
    printer->set_directory(dir.path());
    EXPECT_TRUE(printer->ready());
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
  EXPECT_FALSE(std::filesystem::exists(dir / "QUEL.PRN"));
}

TEST(SpoolPrinter, IsNotReadyWhereTheFileCannotBeMade) {
  TempDir dir;
  auto printer = make_spool_printer();
  printer->set_directory(dir / "missing");
  EXPECT_FALSE(printer->ready());
  EXPECT_EQ(printer->print('a') & printer_selected, 0);
}

}  // namespace
}  // namespace quel
