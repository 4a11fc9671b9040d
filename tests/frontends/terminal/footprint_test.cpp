// The player as it is installed starts small: linked statically, with the
// code of every turn laid out together, it holds at its first prompt far
// less memory than the shared libraries alone would take.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

// The peak resident memory of the process in KiB, as the kernel counts it.
long peak_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string key; status >> key;) {
    if (key == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

TEST(Footprint, ThePlayerAtItsFirstPromptHoldsLittleMemory) {
  if (!QUEL_PLAYER_STATIC) GTEST_SKIP() << "the player is linked with the shared libraries";
  testing::TempDir dir;
  authoring::World world;
  world.text("ROOM_DESCR", 2, {"You are in a great hall."});
  world.room(2, "Great Hall");
  world.count_contents();
  authoring::write_game(world, dir.path(), "CAVE");

  int input[2], output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(input[0], 0);
    dup2(output[1], 1);
    for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    execl(QUEL_BINARY, QUEL_BINARY, "CAVE", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  std::string shown;
  pollfd ready{output[0], POLLIN, 0};
  while (shown.find("What Now? ") == std::string::npos && poll(&ready, 1, 20000) > 0) {
    char buffer[4096];
    const ssize_t n = read(output[0], buffer, sizeof buffer);
    if (n <= 0) break;
    shown.append(buffer, static_cast<std::size_t>(n));
  }
  const long kib = peak_kib(child);
  close(input[1]);
  close(output[0]);
  waitpid(child, nullptr, 0);

  ASSERT_NE(shown.find("What Now? "), std::string::npos) << shown;
  // About 1 MiB here; linked with the shared libraries, over 4 MiB.
  EXPECT_GT(kib, 0);
  EXPECT_LT(kib, 2048);
}

}  // namespace
}  // namespace quel
