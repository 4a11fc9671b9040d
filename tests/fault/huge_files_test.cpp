// Game files of any size, as a damaged copy or a hostile archive may bring
// them: a file larger than any game can need is refused with the loader's
// one line and never read, and the title, the instructions and the order
// form are read a line at a time, so that a huge one costs no memory. The
// files are sparse: their size costs no disk.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fault_world.h"
#include "support/run_quel.h"
#include "support/temp_dir.h"

namespace quel::testing {
namespace {

constexpr long mebibyte = 1024L * 1024L;
constexpr long memory_allowance_kib = 4 * 1024;

// Makes the file `size` bytes long, the bytes beyond what it holds a hole.
void grow_sparse(const std::filesystem::path& file, long size) {
  ASSERT_EQ(::truncate(file.c_str(), size), 0) << file;
}

TEST(HugeGameFiles, AreRefusedUnreadOrReadALineAtATime) {
  struct Case {
    const char* file;
    long size;
    std::string contents;  // written before the file is grown; empty: the game's own file
    std::string input;
    int exit_code;
    std::string shown;  // on standard output, or the one line on standard error
  };
  const std::string overlong = "HUGE " + std::string(100, 'x');  // and a hole after it, all one line
  const std::string quit = "QUIT\nY\n";
  const Case cases[] = {
      {"FAULTS.DA1", 1024 * mebibyte, "", quit, 1,
       "quel: FAULTS.DA1: the file is 1073741824 bytes long, larger than any game needs (332756 at most)\n"},
      {"FAULTS.DA2", 1024 * mebibyte, "", quit, 1,
       "quel: FAULTS.DA2: the file is 1073741824 bytes long, larger than any game needs (34625 at most)\n"},
      {"FAULTS.DA3", 2048 * mebibyte, "", quit, 1,
       "quel: FAULTS.DA3: the file is 2147483648 bytes long, larger than any game needs (27067 at most)\n"},
      {"FAULTS.DA5", 1024 * mebibyte, "", quit, 1,
       "quel: FAULTS.DA5: the file is 1073741824 bytes long, larger than any game needs (52530 at most)\n"},
      {"FAULTS.D$$", 1024 * mebibyte, "", quit, 1,
       "quel: FAULTS.D$$: the file is 1073741824 bytes long, larger than any game needs (5308334 at most)\n"},
      {"FAULTS.TTL", 256 * mebibyte, "THE FAULTS\r\nEND OF FILE\r\n" + overlong, quit, 0, "THE FAULTS\n"},
      {"FAULTS.INS", 256 * mebibyte, "HOW TO PLAY\r\n" + overlong, "Y\n\n" + quit, 0,
       "HOW TO PLAY\nHUGE " + std::string(75, 'x') + "\n"},
      {"ORDERFRM.WYR", 256 * mebibyte, "ORDER FORM\r\n" + overlong, "PRINT ORDER FORM\n" + quit, 0,
       "ORDER FORM\nHUGE " + std::string(75, 'x') + "\n"},
  };
  long ordinary_peak = 0;
  {
    TempDir dir;
    write_fault_game(dir.path());
    const RunResult ordinary = run_quel(dir.path(), {fault_game}, "PRINT ORDER FORM\n" + quit);
    ASSERT_EQ(ordinary.exit_code, 0) << ordinary.errors;
    ordinary_peak = ordinary.peak_kib;
  }
  for (const Case& c : cases) {
    TempDir dir;
    write_fault_game(dir.path());
    if (!c.contents.empty()) dir.write(c.file, c.contents);
    grow_sparse(dir / c.file, c.size);
    const RunResult run = run_quel(dir.path(), {fault_game}, c.input, 60);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.file << "\n" << run.errors;
    if (c.exit_code == 0) {
      EXPECT_NE(run.output.find(c.shown), std::string::npos) << c.file << "\n" << run.output;
      EXPECT_NE(run.output.find(final_report), std::string::npos) << c.file;
      EXPECT_EQ(run.errors, "") << c.file;
    } else {
      EXPECT_EQ(run.errors, c.shown) << c.file;
    }
    EXPECT_LT(run.peak_kib, ordinary_peak + memory_allowance_kib)
        << c.file << ": " << run.peak_kib << " KiB at the peak, an ordinary game takes " << ordinary_peak;
  }
}

}  // namespace
}  // namespace quel::testing
