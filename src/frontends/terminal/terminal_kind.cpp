#include "frontends/terminal/terminal.h"

#include <curses.h>
#include <term.h>

// Kept apart from the front end: the terminal description's header defines
// macros (lines, columns, cursor_address) that clash with ordinary names.

namespace quel {

bool terminal_can_be_driven(int fd) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return false;
  const char* cursor_move = tigetstr("cup");
  const bool can = cursor_move != nullptr && cursor_move != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return can;
}

const char* terminal_key_sequence(const char* capability) {
  const char* sequence = tigetstr(capability);
  return sequence == reinterpret_cast<char*>(-1) ? nullptr : sequence;
}

}  // namespace quel
