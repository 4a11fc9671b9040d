/*
 * Moves nouns between the room, the player's hands and the player's body, and lists what is held.
 * The single-noun commands resolve the typed word to a number, the ALL commands walk the noun
 * table, and both pass the number to the same *_resolved function, so their checks and replies
 * agree. Taking and wearing go through a ladder of refusals before move_thing, and then call
 * clear_position so that no text still places the thing beside its old neighbours. REMOVE shares
 * the code of DROP, so what is taken off lands in the room.
 */
#include "verbs/taking.h"

#include <string>

#include "base/text_utils.h"
#include "game/game.h"
#include "parser/disambiguate.h"
#include "text/descriptions.h"
#include "verbs/combat.h"
#include "verbs/verb_replies.h"
#include "world/queries.h"

namespace quel {
namespace {

// One bound serves both weight and size, for a single thing and for the whole load. The tests use
// >, so exactly 100 can still be managed.
constexpr int carrying_limit = 100;

// A noun that is already part of the load in the hands (held, or inside
// something held) adds nothing to it by being taken or put on; counting it
// again would refuse a coat the player can plainly manage.
int load_without(const GameState& g, int noun, std::int16_t total, std::int16_t Noun::*field) {
  // The member pointer picks weight or size, so one function serves both tests. With a total of 90
  // that includes a held coat of 30, this gives 60; adding the coat again makes 90, not 120, and
  // it can be put on.
  if (top_location(g, noun) == location::carried) return total - g.noun(noun).*field;
  return total;
}

// Gives the total as it would be after the move, so callers must ask before they call move_thing.
bool too_heavy_with(const GameState& g, int noun) {
  return load_without(g, noun, carried_weight(g), &Noun::weight) + g.noun(noun).weight >
         carrying_limit;
}

bool too_bulky_with(const GameState& g, int noun) {
  return load_without(g, noun, carried_size(g), &Noun::size) + g.noun(noun).size > carrying_limit;
}

// Shared by take and wear. It only replies: the creature stays where it is, and a hostile one is
// not provoked by it.
void refuse_creature(Game& game, int creature, const Word& word) {
  const CreatureWords w = creature_words(game.state, creature);
  const std::string name = lower_case(word).str();
  if (game.state.creature(creature).is_hostile) {
    game.console.out_line("As you reach out to take the " + name + ", " + w.subject + " " + w.growl);
    game.console.out_line("at you. " + w.cap + " doesn't seem to want to cooperate.");
    return;
  }
  game.console.out_line("As you reach for " + w.object + ", the " + name + " seems happy to be touched");
  game.console.out_line("but as soon as " + w.subject + " realizes that you want to take ");
  game.console.out_line(w.object + ", " + w.subject + " slips from your grasp.");
}

// Also used for numbers that name no noun, for which verb_form_of falls back to "is".
void say_not_here(Game& game, int noun, const Word& word) {
  const GameState& g = game.state;
  game.console.out_blank_line();
  game.console.out_line("Sorry, but there " + verb_form_of(g, noun) + " no " +
                        lower_case(word) + " here to " + g.typed_verb + ".");
}

void say_load_too_heavy(Game& game, const Word& word) {
  game.console.out_line("You aren't strong enough to carry your current load ");
  game.console.out_line("plus the " + lower_case(word) + ".");
}

void say_load_too_bulky(Game& game, const Word& word) {
  game.console.out_line("Your load would be too bulky to manage if you took the " +
                        lower_case(word) + ".");
}

// Runs through the refusals from the most specific to the most general and moves the noun only in
// the last branch. The order decides which reply a thing with several obstacles gets.
void take_resolved(Game& game, const Word& word, int n) {
  GameState& g = game.state;
  // Goes by the word and not the number, so "door" is answered in every room, even one without a
  // door, and no noun can be taken under that word.
  if (lower_case(word) == "door") {
    game.console.out_line(g.here().has_door ? "The door won't budge." : "The doorway won't budge.");
    return;
  }
  if (g.is_creature(n)) {
    refuse_creature(game, n, word);
    return;
  }
  // A word that names no noun (a number, GAME, ...) is answered as a thing
  // that is not here.
  if (!g.is_noun(n)) {
    say_not_here(game, n, word);
    return;
  }
  const Noun& noun = g.noun(n);
  const std::string name = lower_case(word).str();
  // Only a thing directly in the hands counts as already held; one inside a carried bag goes on
  // down the ladder and can be taken out into the hands.
  if (noun.location == location::carried) {
    game.console.out_line("You already have the " + adjective_and_word(g, n, word) + "!");
  } else if (!is_present(g, n)) {
    say_not_here(game, n, word);
  } else if (!noun.movable) {
    // The thing's own weight and size are tested before the totals. A thing of weight 120 is
    // called too heavy even with empty hands, while the replies about the current load are kept
    // for things that could be carried alone.
    game.console.out_line("Sorry, but it is impossible to " + g.typed_verb + " the " + name + ".");
  } else if (noun.weight > carrying_limit) {
    game.console.out_line("Too heavy! You aren't strong enough to carry the " + name + ".");
  } else if (noun.size > carrying_limit) {
    game.console.out_line("The " + name + " " + verb_form_of(g, n) + " far too bulky to carry.");
  } else if (too_heavy_with(g, n)) {
    say_load_too_heavy(game, word);
  } else if (too_bulky_with(g, n)) {
    say_load_too_bulky(game, word);
  } else {
    move_thing(g, n, location::carried);
    clear_position(g, n);
    game.console.out_line("You are now carrying the " + adjective_and_word(g, n, word) + ".");
    // The win is marked on the room where the player stands, and only after the thing has really
    // been taken.
    if (noun.wins_game_when_taken) g.here().wins_game = true;
  }
}

// Follows the same ladder as take_resolved, with a test for wearable added. A thing in the hands
// can be put on directly, because load_without keeps it from counting twice.
void wear_resolved(Game& game, const Word& word, int n) {
  GameState& g = game.state;
  if (g.is_creature(n)) {
    refuse_creature(game, n, word);
    return;
  }
  if (!g.is_noun(n)) {
    say_not_here(game, n, word);
    game.console.out_blank_line();
    return;
  }
  const Noun& noun = g.noun(n);
  const std::string name = lower_case(word).str();
  if (noun.location == location::worn) {
    game.console.out_line("You are already wearing the " + adjective_and_word(g, n, word) + "!");
  } else if (!is_present(g, n)) {
    say_not_here(game, n, word);
    game.console.out_blank_line();
  } else if (!noun.wearable) {
    // Wearable is tested before movable, so a fixed thing that is no garment is said to be
    // unwearable.
    game.console.out_line("Sorry, but the " + adjective_and_word(g, n, word) + " can't be worn.");
  } else if (!noun.movable) {
    game.console.out_line("Sorry, but it is impossible to " + g.typed_verb + " the " + name + ".");
  } else if (noun.weight > carrying_limit) {
    game.console.out_line("Too heavy! You aren't strong enough to wear the " + name + ".");
  } else if (noun.size > carrying_limit) {
    game.console.out_line("The " + name + " " + verb_form_of(g, n) + " far too bulky to wear.");
  } else if (too_heavy_with(g, n)) {
    say_load_too_heavy(game, word);
  } else if (too_bulky_with(g, n)) {
    say_load_too_bulky(game, word);
  } else {
    move_thing(g, n, location::worn);
    clear_position(g, n);
    game.console.out_line("You are now wearing the " + adjective_and_word(g, n, word) + ".");
  }
}

// Serves DROP, REMOVE ALL and THROW without a preposition, which is why the reply uses the typed
// verb.
void drop_resolved(Game& game, const Word& word, int n) {
  GameState& g = game.state;
  // Creatures are never held, so DROP TROLL gets the don't-have reply too.
  const bool held = g.is_noun(n) && (g.noun(n).location == location::carried ||
                                     g.noun(n).location == location::worn);
  // Only the direct location counts, so a thing inside a carried bag is not held and has to be
  // taken out first.
  if (!held) {
    game.console.out_line("You don't seem to have the " + adjective_and_word(g, n, word) + ".");
    return;
  }
  move_thing(g, n, g.current_room);
  game.console.out_line("You " + g.typed_verb + " the " + adjective_and_word(g, n, word) + ".");
}

using SingleHandler = void (*)(Game&, const Word&, int);

// Hands every qualifying noun to the single handler, in number order, with
// the sentence's words set as if the player had named that very noun.
template <class Qualifies>
void for_all_nouns(Game& game, Qualifies qualifies, SingleHandler handle,
                   std::string_view reply_when_none) {
  GameState& g = game.state;
  bool found = false;
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    // The test is made as each noun is reached, so it sees the changes made for the nouns before
    // it.
    if (!qualifies(g.noun(n))) continue;
    // Set before the handler runs, so nouns that are all refused still count as found, and the
    // closing reply comes only when none qualified.
    found = true;
    g.noun_number = static_cast<std::int16_t>(n);
    g.adjective_word = g.noun(n).adjective;
    g.noun_word = g.noun(n).name;
    const Word name = g.noun(n).name;
    // A refusal does not end the loop: when one noun is too heavy for the load, a lighter one
    // after it can still be taken.
    handle(game, name, n);
  }
  if (!found) game.console.out_line(reply_when_none);
}

// Lists the nouns whose direct location is the holder; things inside them appear only through an
// open container.
void list_holding(Game& game, int holder) {
  const GameState& g = game.state;
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    const Noun& noun = g.noun(n);
    if (noun.location != holder) continue;
    std::string line = "  ";
    // "NO_ADJ" marks a noun without an adjective and must not be printed: a lamp marked so is
    // listed as "lamp", one with BRASS as "brass lamp".
    if (noun.adjective != "NO_ADJ") line += noun.adjective + " ";
    line += noun.name.view();
    // The inventory's own lines are not paged; the contents listed under an
    // open container page themselves.
    game.console.out_line(lower_case(Word(line)));
    if (noun.is_open) list_contents(game, n, 2);
  }
}

}  // namespace

void take_noun(Game& game, Word noun_word) {
  take_resolved(game, noun_word, resolve_object(game.state, noun_word));
}

// Considers only movable nouns lying directly in the room, so fixed things bring no refusals and
// the contents of containers stay where they are.
void take_all(Game& game) {
  const std::int16_t room = game.state.current_room;
  for_all_nouns(
      game, [room](const Noun& n) { return n.location == room && n.movable; }, take_resolved,
      "There is nothing here that can be taken!");
}

void wear_noun(Game& game, Word noun_word) {
  wear_resolved(game, noun_word, resolve_object(game.state, noun_word));
}

// Looks only at nouns in the room; clothes already in the hands are not put on by this.
void wear_all(Game& game) {
  const std::int16_t room = game.state.current_room;
  for_all_nouns(
      game, [room](const Noun& n) { return n.location == room && n.wearable; }, wear_resolved,
      "There is nothing here that can be worn!");
}

void drop_noun(Game& game, Word noun_word) {
  drop_resolved(game, noun_word, resolve_object(game.state, noun_word));
}

// Empties the hands only, so worn things stay on.
void drop_all(Game& game) {
  for_all_nouns(
      game, [](const Noun& n) { return n.location == location::carried; }, drop_resolved,
      "You weren't carrying anything!");
}

// Uses the drop handler, so worn things go to the floor of the room and not into the hands.
void remove_all(Game& game) {
  for_all_nouns(
      game, [](const Noun& n) { return n.location == location::worn; }, drop_resolved,
      "You weren't wearing anything!");
}

// Breaks the ties that place_beside makes. If a cup stands "near the lamp" and the lamp is taken,
// both positions become "none", so the cup is no longer described by a lamp that has gone.
void clear_position(GameState& g, int noun) {
  // Any number may be passed; one that is not a noun is ignored.
  if (!g.is_noun(noun)) return;
  Noun& n = g.noun(noun);
  n.position = "none";
  // Most calls can end here, because only a noun flagged as a reference can have others tied to
  // it, and the whole noun table need not be searched.
  if (!n.is_reference) return;
  for (int other = location::first_noun; other <= g.last_noun; ++other) {
    if (g.noun(other).placed_relative_to == noun) {
      g.noun(other).placed_relative_to = 0;
      g.noun(other).position = "none";
    }
  }
  // Cleared last, once no noun refers to this one any more.
  n.is_reference = false;
}

// Goes by the stored counts, so these must agree with the nouns' locations. Empty hands get a
// reply, while wearing nothing is passed over in silence.
void show_inventory(Game& game) {
  const GameState& g = game.state;
  if (g.carried_count > 0) {
    game.console.out_line("You are carrying the following:");
    list_holding(game, location::carried);
  } else {
    game.console.out_line("You aren't carrying anything.");
  }
  if (g.worn_count > 0) {
    game.console.out_line("You are wearing the following:");
    list_holding(game, location::worn);
  }
}

}  // namespace quel
