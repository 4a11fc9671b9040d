#pragma once

#include "base/fixed_string.h"

namespace quel {

class Console;

// Where a line is read: at the main prompt the function and cursor keys are
// commands; every other answer takes typed characters only.
enum class LineKind { answer, command };

struct EditedLine {
  Line line;
  // "?" showed the key chart over the screen; the line is then LOOK.
  bool key_chart_shown = false;
};

// The one line editor for every answer the player types: upper case, at most
// 80 characters, echoed in upper case or as typed as the console says.
EditedLine edit_line(Console& console, LineKind kind);
void explain_keys(Console& console);

}  // namespace quel
