/*
 * Decides what the player sees of the current room and answers requests to examine something.
 * show_room compares the room with the last one shown, tests the light, and prints the full
 * description, a short header with the contents, or a reply about the dark. It then records the
 * room as shown and visited, so its output depends on the calls before it.
 */
#include "text/room_display.h"

#include "base/text_utils.h"
#include "game/game.h"
#include "parser/disambiguate.h"
#include "parser/vocabulary.h"
#include "text/descriptions.h"
#include "world/queries.h"

namespace quel {
namespace {

bool seen_from_here(const GameState& g, int noun) {
  const std::int16_t where = visible_location(g, noun);
  return where == g.current_room || where == location::carried;
}

bool working_light_here(const GameState& g) {
  bool lit = false;
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    const Noun& noun = g.noun(n);
    if (noun.is_light && noun.is_on && seen_from_here(g, n)) lit = true;
  }
  return lit;
}

bool is_look(const Word& verb) { return verb == "L" || verb == "LOOK"; }

void print_header(Game& game) {
  game.console.out_line("<< " + game.state.here().name + " >>");
}

void list_everything_here(Game& game) {
  list_contents(game, game.state.current_room, 1);
  list_creatures(game, game.state.current_room);
}

void show_lit_room(Game& game, bool room_changed) {
  GameState& g = game.state;
  const bool moving = is_direction_word(g.verb);
  // Without a move, a look or a change of room nothing is printed, so other commands do not repeat
  // the room.
  if (!moving && !is_look(g.verb) && !room_changed) return;
  // A known room gets the short form unless verbose is set. A direction that led nowhere gives the
  // full text while first_visit is still set from the entry, otherwise the short form, or nothing
  // in verbose mode.
  if (is_look(g.verb) || g.first_visit || (room_changed && g.verbose)) {
    // On screen the status line already names the room; on paper it does not.
    if (game.console.scripting()) print_header(game);
    game.console.paging().count(2);
    print_description(game, TextKind::room_description, g.current_room);
    list_everything_here(game);
  } else if (!g.verbose && (room_changed || g.here().visited)) {
    print_header(game);
    game.console.paging().count(2);
    list_everything_here(game);
  }
}

}  // namespace

// A light value of 0 or less means lit, and 1 asks for some light source that is on and here or
// carried. A higher value is the number of the one noun that must be here or carried; whether it
// is on is not asked.
bool room_is_lit(const GameState& g) {
  if (!g.is_room(g.current_room)) return true;
  const std::int16_t light = g.here().light;
  if (light <= 0) return true;
  if (light == 1) return working_light_here(g);
  return seen_from_here(g, light);
}

void show_room(Game& game) {
  GameState& g = game.state;
  // Only a damaged game or saved game can put the player outside the rooms;
  // there is nothing to show then.
  if (!g.is_room(g.current_room)) return;
  const bool room_changed = g.current_room != g.last_described_room;
  // This must come before visited is set below, or no room would count as new.
  if (room_changed) g.first_visit = !g.here().visited;
  if (room_is_lit(g)) {
    show_lit_room(game, room_changed);
  } else if (g.here().light == 1) {
    game.console.out_line("It is pitch black. You can see nothing, not even your hands.");
  } else {
    game.console.out_line("For some reason, you can't see anything here.");
  }
  // A dark room is recorded too, so lighting a lamp there does not bring the description by
  // itself; a look does.
  g.last_described_room = g.current_room;
  g.here().visited = true;
}

void list_creatures(Game& game, int room) {
  const GameState& g = game.state;
  for (int c = location::first_creature; c <= g.last_creature; ++c) {
    if (g.creature(c).location == room) game.console.page_line("  " + g.creature(c).short_description);
  }
}

void examine_object(Game& game, const Word& typed) {
  GameState& g = game.state;
  const Word word = trim_upper(typed);
  const Word shown = lower_case(word);
  if (g.noun_word == "ALL") return game.console.out_line("Not everything at once! Pick one thing at a time!");
  if (g.noun_word == "DOOR" && visible_location(g, g.noun_number) != g.current_room) {
    return game.console.out_line(g.here().has_door ? "It looks like a solid, locked door."
                                                   : "The doors here all look pretty much like doors.");
  }
  // The noun comes from g.noun_number; the typed word serves only the replies and the search for a
  // creature.
  if (g.noun_number == 0 || g.is_noun(g.noun_number)) {
    if (is_present(g, g.noun_number)) return print_description(game, TextKind::noun_description, g.noun_number);
    return game.console.out_line("I see no " + shown + " here.");
  }
  const std::int16_t creature = resolve_object(g, word);
  // A word that names no creature after all is answered as one that names
  // nothing: there is no creature to speak of.
  if (!g.is_creature(creature)) return game.console.out_line("I see no " + shown + " here.");
  if (g.creature(creature).location == g.current_room) {
    return print_description(game, TextKind::creature_description, creature);
  }
  game.console.out_line("The " + shown + " isn't here.");
}

}  // namespace quel
