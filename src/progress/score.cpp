/*
 * Works out the player's score and reports it, and handles the death of the player and the
 * question before quitting. The score is not stored: compute_score adds it up from the game state
 * on each call, for the status line and the final report alike. die_and_resurrect returns nothing
 * and leaves its outcome in the state, where show_final_score finds player_dead.
 */
#include "progress/score.h"

#include "base/text_utils.h"
#include "game/game.h"
#include "game/line_input.h"
#include "text/descriptions.h"
#include "world/queries.h"

namespace quel {
namespace {

// An entry named "none" is an unused slot: it adds nothing to the number of rooms or to the
// possible score.
bool in_use(const RoomName& name) { return name != "none"; }
bool in_use(const Word& name) { return name != "none"; }

int visited_rooms(const GameState& g) {
  int seen = 0;
  for (int r = location::first_room; r <= g.last_room; ++r) seen += g.room(r).visited ? 1 : 0;
  return seen;
}

int used_rooms(const GameState& g) {
  int used = 0;
  for (int r = location::first_room; r <= g.last_room; ++r) used += in_use(g.room(r).name) ? 1 : 0;
  return used;
}

// A positive max_score is taken as it stands. Otherwise the points of all rooms, nouns and
// creatures in use are added up, wherever they are now; bonus points are not part of this sum.
std::int16_t possible_score(const GameState& g) {
  if (g.max_score > 0) return g.max_score;
  int possible = 0;
  for (int r = location::first_room; r <= g.last_room; ++r) {
    if (in_use(g.room(r).name)) possible += g.room(r).points;
  }
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    if (in_use(g.noun(n).name)) possible += g.noun(n).points;
  }
  for (int c = location::first_creature; c <= g.last_creature; ++c) {
    if (in_use(g.creature(c).name)) possible += g.creature(c).points;
  }
  return wrap16(possible);
}

// Treasures count where the player has them or in the treasure room. A noun
// that is nowhere (eaten, destroyed, not yet come into play) is in no room,
// also in a game that names no treasure room.
bool counts_as_treasure(const GameState& g, int noun) {
  const std::int16_t where = visible_location(g, noun);
  return (where == g.treasure_room && where != location::nowhere) || is_present(g, noun);
}

void write_empty_line_around(Game& game, std::string_view text) {
  game.console.out_blank_line();
  game.console.out_line(text);
  game.console.out_blank_line();
}

}  // namespace

// With 5 bonus points, two visited rooms of 10 each and a noun of 20 in the treasure room, the
// score is 45. Points for a visited room stay, while those for a noun go again when it is neither
// with the player nor in the treasure room. The sum is kept in an int and wrapped to 16 bits only
// at the end.
std::int16_t compute_score(const GameState& g) {
  // The score is drawn before every prompt: things worth no points are not
  // looked for at all.
  int score = g.bonus_points;
  for (int r = location::first_room; r <= g.last_room; ++r) {
    if (g.room(r).visited) score += g.room(r).points;
  }
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    if (g.noun(n).points != 0 && counts_as_treasure(g, n)) score += g.noun(n).points;
  }
  // The treasure room does not matter for creatures: one counts just while is_present holds for
  // it.
  for (int c = location::first_creature; c <= g.last_creature; ++c) {
    if (g.creature(c).points != 0 && is_present(g, c)) score += g.creature(c).points;
  }
  return wrap16(score);
}

StatusLine status_line(const GameState& g) {
  // The room number is checked before here() is used; when it names no room, the status line gets
  // an empty name.
  const std::string_view room_name = g.is_room(g.current_room) ? g.here().name.view() : std::string_view{};
  return {room_name, compute_score(g), g.turn_count};
}

void show_final_score(Game& game) {
  const GameState& g = game.state;
  Console& console = game.console;
  if (g.player_dead) write_empty_line_around(game, "*** You are dead. ***");
  if (g.game_won) write_empty_line_around(game, "*** Congratulations. You have won the game. ***");
  console.out_line("You have seen " + number_text(visited_rooms(g)) + " locations (out of " +
                   number_text(used_rooms(g)) + "), in " + number_text(g.turn_count) + " turns.");
  console.out_line("Your score is " + number_text(compute_score(g)) + " out of a possible " +
                   number_text(possible_score(g)) + " points.");
  console.out_line("(This game was saved " + number_text(g.times_saved) + " times and restored " +
                   number_text(g.times_restored) + " times.)");
}

// Afterwards the flags tell the caller what happened. With player_dead set and start_pending
// clear, the game is over; with player_dead clear and start_pending set, the player stands in the
// new room with life_number one higher.
void die_and_resurrect(Game& game) {
  GameState& g = game.state;
  Console& console = game.console;
  // Cleared before anything is decided, so that both early returns below leave no start pending.
  g.start_pending = false;
  console.out_blank_line();
  g.player_dead = false;
  g.more_sentences = false;
  // The test comes before the number is raised: with max_lives 3, a death at life_number 3 still
  // gets the offer and a yes makes it 4, so the next death is final.
  if (g.life_number > g.max_lives) {
    g.player_dead = true;
    console.out_line("I'm all out of orange smoke, and you've used all of");
    console.out_line("your available lives. Better luck next time!");
    return;
  }
  // A life number below 1 (from a damaged saved game) is still a first death.
  if (g.life_number <= 1) {
    console.out_line("Oh dear, you seem to have gotten yourself killed.");
    console.out_blank_line();
    console.out("Would you like me to try to get you resurrected?.... ");
  } else {
    console.out_line("Oh you clumsy oaf, you've gone and done it again!");
    console.out_line("I don't know how long I can keep patching you up....");
    console.out("Would you like me to try to get you resurrected again?.... ");
  }
  // Only a yes brings the player back; an empty answer is no yes.
  const Line answer = read_line(game);
  console.out_blank_line();
  // The first letter decides, so "yes please" is a yes as well.
  if (answer.empty() || (answer[0] != 'Y' && answer[0] != 'y')) {
    g.player_dead = true;
    console.out_line("OKay. If you're so smart, do it yourself! I'm leaving!");
    return;
  }
  g.start_pending = true;
  g.life_number = wrap16(g.life_number + 1);
  // A game that names no resurrection room brings the player back where the
  // game began rather than nowhere.
  g.current_room = g.is_room(g.resurrection_room) ? g.resurrection_room : g.start_room;
  // An entry of a single blank stands for an empty line.
  for (std::string_view line : {"I'll try...but don't blame me if something goes wr@#%&&", " ",
                                "                 ---- POOF----", " ",
                                "You are engulfed in a cloud of thick orange smoke, and",
                                "you emerge coughing and gasping, and find that", "you must start all over ...",
                                " "}) {
    if (line == " ") console.out_blank_line();
    else console.out_line(line);
  }
  console.paging().restart(9);
  // The room must be set by now, as the description shown is that of current_room.
  print_description(game, TextKind::room_description, g.current_room);
}

// Stricter than the question about resurrection: the whole answer must match, so "YEP" does not
// quit. Ending the game is left to the caller, which gets true for a yes.
bool confirm_quit(Game& game) {
  game.console.out("Are you sure you want to quit now? (y/n) ");
  const Line answer = read_line(game);
  const bool quits = answer == "YES" || answer == "Y";
  if (quits) game.console.out_line("OK - quitting game.");
  return quits;
}

}  // namespace quel
