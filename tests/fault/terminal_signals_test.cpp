// The full-screen front end stopped by SIGTERM or SIGHUP (a closed terminal
// window, a shutdown): the player's terminal must be given back as it was,
// its line editing and echo on and the game's alternate screen left.

#include <gtest/gtest.h>

#include <string>

#include "fault_world.h"
#include "processes.h"
#include "support/temp_dir.h"

namespace quel::testing {
namespace {

// xterm's controls for entering and leaving the alternate screen.
constexpr const char* enter_alternate_screen = "\x1b[?1049h";
constexpr const char* leave_alternate_screen = "\x1b[?1049l";

TEST(TerminalSignals, SigtermAndSighupGiveTheTerminalBack) {
  for (const int signal_number : {SIGTERM, SIGHUP}) {
    const std::string name = signal_number == SIGTERM ? "SIGTERM" : "SIGHUP";
    TempDir dir;
    write_fault_game(dir.path());
    Child quel;
    quel.start_on_terminal(dir.path(), {fault_game});
    ASSERT_TRUE(quel.started()) << name;
    const termios before = quel.terminal_settings();
    ASSERT_TRUE(quel.wait_for_shown("What Now?")) << name << "\n" << quel.output();
    ASSERT_NE(quel.output().find(enter_alternate_screen), std::string::npos) << name;
    const termios playing = quel.terminal_settings();
    EXPECT_EQ(playing.c_lflag & (ICANON | ECHO), 0u) << name << ": the game reads keys one by one";

    quel.type("nor");  // half a line in the editor
    EXPECT_TRUE(quel.wait_for_shown("What Now? NOR")) << name;
    const std::size_t signalled_at = quel.output().size();
    quel.send(signal_number);
    const Ending ending = quel.wait();
    EXPECT_FALSE(ending.timed_out) << name;
    EXPECT_EQ(ending.signal, signal_number) << name << ": ends as the signal asks";

    const termios after = quel.terminal_settings();
    for (const auto& [flag, flag_name] : {std::pair{ICANON, "icanon"}, std::pair{ECHO, "echo"},
                                         std::pair{ISIG, "isig"}, std::pair{IEXTEN, "iexten"}}) {
      EXPECT_EQ(after.c_lflag & flag, before.c_lflag & flag) << name << ": " << flag_name << " not restored";
    }
    EXPECT_EQ(after.c_iflag & ICRNL, before.c_iflag & ICRNL) << name << ": icrnl not restored";
    EXPECT_EQ(after.c_oflag & OPOST, before.c_oflag & OPOST) << name << ": opost not restored";
    EXPECT_NE(quel.output().find(leave_alternate_screen, signalled_at), std::string::npos)
        << name << ": the alternate screen was not left";
  }
}

}  // namespace
}  // namespace quel::testing
