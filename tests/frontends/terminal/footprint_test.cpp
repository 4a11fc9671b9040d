// The player as it is installed starts small: linked statically, with the
// code of every turn laid out together, it holds at its first prompt far
// less memory than the shared libraries alone would take.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "world/game_state.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

// A figure of the process's memory in KiB, as the kernel counts it: the peak
// resident memory ("VmHWM:"), or the memory of its own, neither code nor
// files, that it holds now ("RssAnon:").
long memory_kib(pid_t pid, const std::string& figure) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string key; status >> key;) {
    if (key == figure) {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

// The player on a one-room game, fed through a pipe, its output read up to
// each prompt.
class PlayerOnPipes {
 public:
  PlayerOnPipes() {
    authoring::World world;
    world.text("ROOM_DESCR", 2, {"You are in a great hall."});
    world.room(2, "Great Hall");
    world.count_contents();
    authoring::write_game(world, dir_.path(), "CAVE");

    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      dup2(input[0], 0);
      dup2(output[1], 1);
      for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
      if (chdir(dir_.path().c_str()) != 0) _exit(126);
      execl(QUEL_BINARY, QUEL_BINARY, "CAVE", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(input[0]);
    close(output[1]);
    to_player_ = input[1];
    from_player_ = output[0];
  }
  ~PlayerOnPipes() {
    if (to_player_ >= 0) close(to_player_);
    if (from_player_ >= 0) close(from_player_);
    if (child_ > 0) waitpid(child_, nullptr, 0);
  }
  PlayerOnPipes(const PlayerOnPipes&) = delete;
  PlayerOnPipes& operator=(const PlayerOnPipes&) = delete;

  // True once the next prompt is shown.
  bool next_prompt() {
    ++prompts_;
    pollfd ready{from_player_, POLLIN, 0};
    while (prompts_shown() < prompts_ && poll(&ready, 1, 20000) > 0) {
      char buffer[4096];
      const ssize_t n = read(from_player_, buffer, sizeof buffer);
      if (n <= 0) break;
      shown_.append(buffer, static_cast<std::size_t>(n));
    }
    return prompts_shown() >= prompts_;
  }
  void type(const std::string& line) {
    ASSERT_EQ(write(to_player_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }
  long memory(const std::string& figure) const { return memory_kib(child_, figure); }
  const std::string& shown() const { return shown_; }

 private:
  int prompts_shown() const {
    int count = 0;
    const std::string prompt = "What Now? ";
    for (auto at = shown_.find(prompt); at != std::string::npos; at = shown_.find(prompt, at + 1)) ++count;
    return count;
  }

  testing::TempDir dir_;
  pid_t child_ = -1;
  int to_player_ = -1;
  int from_player_ = -1;
  int prompts_ = 0;
  std::string shown_;
};

TEST(Footprint, ThePlayerAtItsFirstPromptHoldsLittleMemory) {
  if (!QUEL_PLAYER_STATIC) GTEST_SKIP() << "the player is linked with the shared libraries";
  PlayerOnPipes player;
  ASSERT_TRUE(player.next_prompt()) << player.shown();
  const long kib = player.memory("VmHWM:");
  // About 1 MiB here; linked with the shared libraries, over 4 MiB.
  EXPECT_GT(kib, 0);
  EXPECT_LT(kib, 2048);
}

// The copy of the play that a line's fault or UNDO goes back to is made once
// the first line is in, not before the first prompt: a player who starts the
// game and leaves never pays for it. Its pages show as the first line is read.
TEST(Footprint, TheCopyOfThePlayKeptForEachLineIsMadeAfterTheFirstPrompt) {
  PlayerOnPipes player;
  ASSERT_TRUE(player.next_prompt()) << player.shown();
  const long at_first_prompt = player.memory("RssAnon:");
  player.type("\n");
  ASSERT_TRUE(player.next_prompt()) << player.shown();
  const long after_first_line = player.memory("RssAnon:");
  const GameState g;
  const long copied_kib = static_cast<long>(sizeof(g.rooms) + sizeof(g.nouns) + sizeof(g.creatures)) / 1024;
  EXPECT_GE(after_first_line - at_first_prompt, copied_kib / 2)
      << at_first_prompt << " KiB at the first prompt, " << after_first_line << " KiB after the first line";
}

// The player reads its files and saved games without the C++ file streams,
// whose locales every start would set up; the statically linked player holds
// none of their code.
TEST(Footprint, TheStaticPlayerCarriesNoFileStreams) {
  if (!QUEL_PLAYER_STATIC) GTEST_SKIP() << "the player is linked with the shared libraries";
  FILE* symbols = popen("nm -C " QUEL_BINARY " 2>/dev/null", "r");
  ASSERT_NE(symbols, nullptr);
  std::string listing;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, symbols)) > 0;) listing.append(buffer, n);
  if (pclose(symbols) != 0 || listing.empty()) GTEST_SKIP() << "nm cannot list the player's symbols";
  ASSERT_NE(listing.find(" main\n"), std::string::npos) << "the player's symbols are not listed";
  EXPECT_EQ(listing.find("basic_filebuf"), std::string::npos);
}

}  // namespace
}  // namespace quel
