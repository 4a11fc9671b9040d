#include "verbs/movement.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/text_utils.h"
#include "game/game.h"
#include "text/descriptions.h"
#include "text/room_display.h"
#include "world/queries.h"

namespace quel {
namespace {

// The room's exit for a direction; SPECIAL and any other word have none.
std::int16_t exit_towards(const Room& room, std::string_view direction) {
  const std::optional<Exit> exit = exit_named(direction);
  return exit ? room.exit(*exit) : 0;
}

std::string no_exit_reply(const Word& direction) {
  if (direction == "ENTER") return "There's nothing to enter here!";
  if (direction == "EXIT") return "Exiting doesn't seem appropriate just now.";
  return "You can't go " + lower_case(direction) + " from here!";
}

// The highest-numbered hostile creature in the player's room; 0 for none.
int blocking_creature(const GameState& g) {
  for (int c = g.last_creature; c >= location::first_creature; --c) {
    if (g.creature(c).location == g.current_room && g.creature(c).is_hostile) return c;
  }
  return 0;
}

bool has_special_text(const GameState& g, int room) {
  const DescriptionRef& text = g.special_descriptions[room];
  return text.first >= 1 && text.count >= 1;
}

}  // namespace

void go_direction(Game& game, const Word& direction) {
  GameState& g = game.state;
  const std::int16_t exit = exit_towards(g.here(), direction.view());
  if (is_message_exit(exit)) {
    print_description(game, TextKind::message, exit_message(exit));
    return;
  }
  if (!g.is_room(exit)) {
    game.console.out_line(no_exit_reply(direction));
    return;
  }
  // In the dark the player slips past whatever lurks there.
  const int blocker = blocking_creature(g);
  if (blocker != 0 && room_is_lit(g)) {
    game.console.out_line("The " + lower_case(g.creature(blocker).name) +
                          " blocks your way and will not let you leave!");
    return;
  }
  move_followers(g, g.current_room, exit);
  g.current_room = exit;
}

void special_move(Game& game, int room) {
  GameState& g = game.state;
  // A destination that is no room of the game would leave the player
  // nowhere; the player stays where they are instead.
  if (!g.is_room(room)) return;
  if (has_special_text(g, room)) print_description(game, TextKind::special, room);
  move_followers(g, g.current_room, room);
  g.current_room = static_cast<std::int16_t>(room);
  g.room(room).visited = false;
}

void magic_word(Game& game) {
  GameState& g = game.state;
  g.typed_verb = trim_upper(g.typed_verb);
  const Room& here = g.here();
  if (here.special_key == 0 && here.special_destination != 0) {
    special_move(game, here.special_destination);
    return;
  }
  game.console.out_line("\"" + g.typed_verb + "\" is a great word, but it doesn't seems to" +
                        " have any effect here.");
}

void move_followers(GameState& g, int from, int to) {
  for (int c = location::first_creature; c <= g.last_creature; ++c) {
    const Creature& creature = g.creature(c);
    if (creature.location == from && creature.follows_player) move_thing(g, c, to);
  }
}

}  // namespace quel
