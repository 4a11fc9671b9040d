#include "game/line_input.h"

#include "console/line_editor.h"
#include "game/game.h"

namespace quel {
namespace {

Line take_line(Game& game, LineKind kind) {
  const EditedLine edited = edit_line(game.console, kind);
  // The key chart has covered the room: it is described anew.
  if (edited.key_chart_shown) game.state.last_described_room = 0;
  return edited.line;
}

}  // namespace

Line read_line(Game& game) { return take_line(game, LineKind::answer); }
Line read_command_line(Game& game) { return take_line(game, LineKind::command); }

char ask_yes_no(Game& game) {
  game.console.out("Please answer Yes or No: ");
  const Line answer = read_line(game);
  // An empty answer is neither yes nor no.
  return answer.empty() ? ' ' : answer[0];
}

}  // namespace quel
