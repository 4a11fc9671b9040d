#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "frontends/system/system_platform.h"
#include "support/temp_dir.h"

namespace quel::testing {
namespace {

// Standard error sent to a file for the length of a test.
class CapturedStandardError {
 public:
  explicit CapturedStandardError(const TempDir& dir) : path_(dir / "stderr") {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~CapturedStandardError() {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  std::string text() const {
    std::fflush(stderr);
    std::string bytes;
    if (std::FILE* in = std::fopen(path_.c_str(), "rb")) {
      for (int c; (c = std::fgetc(in)) != EOF;) bytes.push_back(static_cast<char>(c));
      std::fclose(in);
    }
    return bytes;
  }

 private:
  std::filesystem::path path_;
  int saved_ = -1;
};

// While the full screen holds the terminal, the lines for standard error
// wait, in order, until the terminal has been given back.
TEST(PlatformReports, WaitWhileHeldAndComeOutInOrderAfterwards) {
  TempDir dir;
  CapturedStandardError captured(dir);
  SystemPlatform platform;
  platform.report("first");
  EXPECT_EQ(captured.text(), "quel: first\n");
  platform.hold_reports();
  platform.report("second");
  platform.report("third");
  EXPECT_EQ(captured.text(), "quel: first\n");
  platform.write_held_reports();
  EXPECT_EQ(captured.text(), "quel: first\nquel: second\nquel: third\n");
  platform.report("fourth");
  EXPECT_EQ(captured.text(), "quel: first\nquel: second\nquel: third\nquel: fourth\n");
}

}  // namespace
}  // namespace quel::testing
