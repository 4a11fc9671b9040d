#include "game/line_input.h"

#include "console/line_editor.h"
#include "game/game.h"

namespace quel {
namespace {

Line take_line(Game& game, LineKind kind) {
  const EditedLine edited = edit_line(game.console, kind);
  // The key chart has covered the room: it is described anew.
  if (edited.key_chart_shown) game.state.forget_described_room();
  return edited.line;
}

}  // namespace

Line read_line(Game& game) { return take_line(game, LineKind::answer); }
Line read_command_line(Game& game) { return take_line(game, LineKind::command); }

YesNo ask_yes_no(Game& game) {
  game.console.out("Please answer Yes or No: ");
  const Line answer = read_line(game);
  // An empty answer is neither yes nor no.
  if (answer.empty()) return YesNo::neither;
  if (answer[0] == 'Y') return YesNo::yes;
  return answer[0] == 'N' ? YesNo::no : YesNo::neither;
}

}  // namespace quel
