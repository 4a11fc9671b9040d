#pragma once

// The running state of one scan of the game's commands and of the program
// being executed, shared by the scan, the conditions and the actions.

#include <cstdint>
#include <string_view>

#include "base/fixed_string.h"
#include "world/tokens.h"

namespace quel {

class Game;

// The commands listed under one index value: numbers first..last.
struct IndexRange {
  int first = 0;
  int last = -1;  // below 0: no commands
};

struct Interpreter {
  Game& game;
  // The words the commands are matched against; REDIRECT replaces them.
  Word& verb;
  Word& noun;
  Word& object;
  bool tracing = false;

  // The scan.
  int index_value = 0;
  int i = 0;     // the command being executed
  int last = 0;  // the scan ends once i reaches it
  bool returned = false;  // the call is over at once (a redirection to no commands)
  int redirections = 0;   // followed in this call

  // The program of command i.
  int k = 1;  // the current slot, 1..30
  bool go = true;
  bool or_mode = false;
  bool or_any = false;
  bool group = true;

  void trace_line(std::string_view text);
  // Ends the program and leaves any OR chain.
  void end_program();
  // The scan stops after this program.
  void end_scan() { i = last; }
};

IndexRange index_range(const Interpreter& run, int index_value);
// The scan position before the first command of a range.
int scan_start(const Interpreter& run, const IndexRange& range);

bool test_condition(Interpreter& run, Token t, int a, int b);
void perform_action(Interpreter& run, Token t, int a, int b);

}  // namespace quel
