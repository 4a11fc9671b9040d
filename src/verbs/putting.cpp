/*
 * Carries out putting and throwing: a noun goes into a container, next to another thing, or
 * through the air at a target. The two entry points refuse ALL, turn the words into a Placing and
 * choose a branch by preposition or target. Each branch runs its refusals first, and the first one
 * that applies prints its reply and ends the turn's work, so nothing has moved by then. Only after
 * that does move_thing change the noun's location. Setting a thing beside another also records a
 * link between the two, which clear_position in taking.cpp undoes.
 */
#include "verbs/putting.h"

#include <string>
#include <string_view>

#include "base/text_utils.h"
#include "game/game.h"
#include "parser/disambiguate.h"
#include "parser/vocabulary.h"
#include "verbs/combat.h"
#include "verbs/taking.h"
#include "verbs/verb_replies.h"
#include "world/queries.h"

namespace quel {
namespace {

// Shared by put_noun and throw_noun, which give it when either the noun or the object is ALL.
constexpr std::string_view one_at_a_time = "Not everything at once - one at a time!";

// The comparison is exact, case included, so a list must be in the same case as the word tested
// against it.
bool is_one_of(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (word == w) return true;
  }
  return false;
}

// Expects lower case, as Placing::preposition holds it.
bool is_container_preposition(std::string_view p) { return is_one_of(p, {"into", "inside", "in"}); }

// "on" counts as a position beside the object, not as a way into it, so it never needs an open
// container.
bool is_position_preposition(std::string_view p) {
  return is_one_of(p, {"under", "by", "on", "beside", "behind", "near", "with"});
}

// This list is in upper case, unlike the two above, because throw_noun tests the typed word
// through trim_upper before any Placing exists.
bool is_throw_preposition(std::string_view p) {
  return is_one_of(p, {"INTO", "INSIDE", "IN", "ACROSS", "TO", "AT"});
}

// The words of a PUT or THROW as its replies show them.
struct Placing {
  // The numbers may belong to a noun, a creature or neither, so test with is_noun or is_creature
  // before looking up a record. throw_at_noun treats 0 as naming nothing.
  int noun = 0;
  int object = 0;
  std::string word;         // the noun word, lower case
  std::string preposition;  // lower case
  std::string object_word;  // lower case
};

// Resolves each word once, so that the branches all work with the same two numbers and the same
// lower-case wording.
Placing placing_of(GameState& g, const Word& noun_word, const Word& preposition,
                   const Word& object_word) {
  Placing p;
  p.noun = resolve_object(g, noun_word);
  p.object = resolve_object(g, object_word);
  p.word = lower_case(noun_word).str();
  p.preposition = lower_case(preposition).str();
  p.object_word = lower_case(object_word).str();
  return p;
}

// The is_noun test comes first so that a creature or an unknown number is simply not open, with no
// noun record looked up for it.
bool is_open_noun(const GameState& g, int object) {
  return g.is_noun(object) && g.noun(object).is_open;
}

// Putting a box in itself with the verb "put" gives "Sorry, but it is impossible to put the box in
// itself!".
void say_itself(Game& game, const Placing& p) {
  game.console.out_line("Sorry, but it is impossible to " + game.state.typed_verb + " the " +
                        p.word + " " + p.preposition + " itself!");
}

// Putting a thing into, or beside, something it holds would leave the two
// inside each other, out of the player's reach for good.
bool refused_held_inside(Game& game, const Placing& p) {
  const GameState& g = game.state;
  // With a key inside a box, putting the box in the key finds the object within the noun and
  // replies that the key is inside the box. The opposite case, a noun already inside the object,
  // is not refused here.
  if (!g.is_noun(p.noun) || !lies_within(g, p.object, p.noun)) return false;
  game.console.out_line("Sorry, but the " + p.object_word + " " + verb_form_of(g, p.object) +
                        " inside the " + p.word + "!");
  return true;
}

// Returns true once it has replied, and the caller must then stop. The object is tested first, so
// when both things are creatures the reply names the object.
bool refused_creature(Game& game, const Placing& p) {
  const GameState& g = game.state;
  if (g.is_creature(p.object)) {
    game.console.out_line("Sorry, but the " + p.object_word + " won't let you.");
    return true;
  }
  if (g.is_creature(p.noun)) {
    game.console.out_line("Sorry, but the " + p.word + " won't let you.");
    return true;
  }
  return false;
}

// The noun must be smaller than an open container for the move to happen. A thing named twice is
// caught first, so it gets the "itself" reply whatever else is true of it.
void put_inside(Game& game, const Placing& p) {
  GameState& g = game.state;
  if (p.object == p.noun) return say_itself(game, p);
  if (!is_present(g, p.object)) {
    game.console.out_line("Sorry, but there " + verb_form_of(g, p.object) + " no " +
                          p.object_word + " here.");
    return;
  }
  // Both helpers print their own reply, and the || keeps the second from adding another after the
  // first has refused.
  if (refused_creature(game, p) || refused_held_inside(game, p)) return;
  // Creatures have been answered by now; a number that is neither creature nor noun ends here
  // without a reply. Past this line both noun records can be read.
  if (!g.is_noun(p.object) || !g.is_noun(p.noun)) return;
  const Noun& container = g.noun(p.object);
  if (container.is_open) {
    // Equal sizes do not fit: a thing of size 10 is refused by a container of size 10, while one
    // of size 9 goes in. Only these two sizes are compared, not what the container already holds.
    if (g.noun(p.noun).size >= container.size) {
      game.console.out_line("The " + p.word + " won't fit " + p.preposition + " the " +
                            p.object_word + "!");
      return;
    }
    move_thing(g, p.noun, p.object);
    game.console.out_line("You have put the " + p.word + " " + p.preposition + " the " +
                          p.object_word + ".");
  } else if (container.closable) {
    // A container that can be opened gets a hint that it is shut; a thing that is neither open nor
    // closable gets the "impossible" reply below.
    game.console.out_line("The " + p.object_word + " isn't open!");
  } else {
    game.console.out_line("It is impossible to " + lower_case(g.verb) + " the " + p.word + " " +
                          p.preposition + " the " + p.object_word);
  }
}

// Moves the noun to where the reference object directly lies and links the two. Callers must have
// made sure that both numbers are nouns.
void place_beside(Game& game, const Placing& p) {
  GameState& g = game.state;
  Noun& n = g.noun(p.noun);
  move_thing(g, p.noun, g.noun(p.object).location);
  game.console.out_line("The " + p.word + " " + verb_form_of(g, p.noun) + " now" + " " +
                        p.preposition + " the " + p.object_word + ".");
  // Holds the wording without the noun itself, for example "near the lamp".
  n.position = p.preposition + " the " + p.object_word;
  // The flag on the reference tells clear_position that other nouns may be tied to it; without it,
  // that function would skip its search and leave this noun's position standing after the
  // reference had moved.
  g.noun(p.object).is_reference = true;
  n.placed_relative_to = static_cast<std::int16_t>(p.object);
}

// A thing worn or held in a container goes into the container around the
// reference object, if it fits beside it there.
void place_in_surrounding_container(Game& game, const Placing& p, int container) {
  // The container's name is taken from its record, since the player named only the noun and the
  // reference object.
  GameState& g = game.state;
  const std::string container_word = lower_case(g.noun(container).name).str();
  // The noun and its neighbour together must stay below the container's size: 4 beside 6 is
  // refused in a container of 10, while 3 beside 6 makes 9 and fits.
  if (g.noun(p.noun).size + g.noun(p.object).size >= g.noun(container).size) {
    game.console.out_line("The " + p.word + " won't fit in the " + container_word + " " +
                          p.preposition + " the " + p.object_word + ".");
    return;
  }
  // Only the reply mentions the neighbour; unlike place_beside, this sets no position text and no
  // link.
  move_thing(g, p.noun, container);
  game.console.out_line("The " + p.word + " " + verb_form_of(g, p.noun) + " now" + " in the " +
                        container_word + " " + p.preposition + " the " + p.object_word + ".");
}

// Checks the reference object before the noun, then decides whether the noun is set down next to
// it or goes into the container around it.
void put_beside(Game& game, const Placing& p) {
  GameState& g = game.state;
  if (p.object == p.noun) return say_itself(game, p);
  // A reference that the player carries or wears is no place to set things by, so these two cases
  // get their own replies before the general test for presence.
  const std::int16_t seen_at = visible_location(g, p.object);
  if (seen_at == location::carried) {
    game.console.out_line("You are carrying the " + p.object_word + ".");
    return;
  }
  if (seen_at == location::worn) {
    game.console.out_line("You are wearing the " + p.object_word + ".");
    return;
  }
  if (!is_present(g, p.object)) {
    game.console.out_line("There " + verb_form_of(g, p.object) + " no " + p.object_word +
                          " here!");
    return;
  }
  if (refused_creature(game, p) || refused_held_inside(game, p)) return;
  if (!g.is_noun(p.object) || !g.is_noun(p.noun)) return;
  // This is the direct location, so it is a noun number when the reference lies in a container;
  // the test below relies on that.
  const std::int16_t reference_place = g.noun(p.object).location;
  // A worn or contained thing set beside something that lies directly in
  // the room has no container to go into: it is set down there.
  if (g.noun(p.noun).location <= g.last_room || !g.is_noun(reference_place)) {
    place_beside(game, p);
  } else {
    place_in_surrounding_container(game, p, reference_place);
  }
}

// Reached by any word in neither preposition list, an empty one included. It also sets
// parse_failed, which the other refusals here do not.
void refuse_put_preposition(Game& game, const Placing& p) {
  GameState& g = game.state;
  g.parse_failed = true;
  game.console.out_line("Sorry, I don't understand what you mean.");
  game.console.out_line("You need to \"" + g.typed_verb + "\" the \"" + p.word +
                        "\" some place.");
}

// What happens depends on whether the creature is hostile, whether the noun is its weapon and
// whether the noun is drinkable. The weapon removes the creature, other liquids evaporate, and
// whatever else was thrown ends up in the room.
void throw_at_creature(Game& game, const Placing& p) {
  GameState& g = game.state;
  // A number that is not a creature becomes 0, and the test below checks for 0 before it looks up
  // a creature record.
  const int c = g.is_creature(p.object) ? p.object : 0;
  const std::int16_t held_at = visible_location(g, p.noun);
  if (!g.is_noun(p.noun) || (held_at != location::carried && held_at != location::worn)) {
    game.console.out_line("You don't have the " + p.word + ".");
    return;
  }
  if (c == 0 || g.creature(c).location != g.current_room) {
    game.console.out_line("Sorry, but there is no " + p.object_word + " here to " + g.typed_verb +
                          " " + p.preposition + ".");
    return;
  }
  Creature& creature = g.creature(c);
  const CreatureWords cw = creature_words(g, c);
  // Each creature record names one noun as its weapon, and only that noun makes the creature
  // vanish.
  const bool is_weapon = creature.weapon == p.noun;
  const bool liquid = g.noun(p.noun).drinkable;
  const auto line = [&game](const std::string& text) { game.console.out_line(text); };
  // A drink that is also the creature's weapon must not stop here, so it goes on to the weapon
  // branch below.
  if (!creature.is_hostile && !is_weapon && liquid) {
    line("The " + p.word + " soars through the air and splashes onto the " + p.object_word + ".");
    line("The " + p.object_word + " shakes off the " + p.word + ", which evaporates quickly.");
    line("The " + p.object_word + " seems quite puzzled by your actions, but still doesn't");
    line("seem hostile.");
    move_thing(g, p.noun, location::nowhere);
    return;
  }
  line("The " + p.word + " soars through the air toward the " + p.object_word + ".");
  line("It's a direct hit!");
  if (is_weapon) {
    if (creature.is_hostile) {
      line("The " + p.object_word + " " + cw.scream + " angrily and writhes in agony as");
      line(cw.subject + " fades away in a cloud of green smoke.");
    } else {
      line("The " + p.object_word + " " + cw.scream + " and gives you a puzzled look, as if");
      line(cw.subject + " couldn't understand why you would want to hurt " + cw.object + ".");
      line(cw.cap + " writhes in agony and fades away in a cloud of white smoke,");
      line("but never seems even a bit angry; only confused, upset, and perhaps betrayed.");
    }
    // The creature leaves the game world, whether it was hostile or not; the weapon itself carries
    // on to the landing step at the end.
    move_thing(g, c, location::nowhere);
  } else if (creature.is_hostile && liquid) {
    line("The " + p.word + " splashes against the " + p.object_word + " soaking " + cw.object +
         " and");
    line("clearly angering " + cw.object + ". Although the " + p.word + " evaporates quickly,");
    line("the " + p.object_word + " doesn't seem to like you.");
    // A splash or a bounce adds one provocation to a hostile creature; a peaceful one's count
    // stays as it was.
    creature.provocations = wrap16(creature.provocations + 1);
    move_thing(g, p.noun, location::nowhere);
    return;
  } else if (creature.is_hostile) {
    line("Unfortunately, the " + p.word + " merely bounces off the " + p.object_word + "'s" +
         " head,");
    line("and appears to make " + cw.object + " quite angry.");
    creature.provocations = wrap16(creature.provocations + 1);
  } else {
    line("The " + p.object_word + " " + cw.scream + " and gives you a puzzled look,");
    line("clearly confused by your actions. " + cw.cap + " retreats a");
    line("few inches, watching you more carefully than before, but");
    line("still doesn't seem hostile.");
  }
  // The weapon and the solid things arrive here; both liquid branches have returned, since their
  // noun is already nowhere.
  move_thing(g, p.noun, g.current_room);
  // Ends any link to things that had been placed relative to the thrown noun, which is no longer
  // where they are.
  clear_position(g, p.noun);
}

void throw_at_noun(Game& game, const Placing& p) {
  GameState& g = game.state;
  // Two words that both resolve to 0 are not the same thing, so 0 is left for the checks below.
  if (p.noun != 0 && p.object == p.noun) {
    say_itself(game, p);
    return;
  }
  const std::int16_t held_at = visible_location(g, p.noun);
  if (!g.is_noun(p.noun) || (held_at != location::carried && held_at != location::worn)) {
    game.console.out_line("You don't have the " + p.word + ".");
    return;
  }
  // The target must be visible in the room itself, so a thing the player carries or wears cannot
  // be thrown at.
  if (p.object == 0 || visible_location(g, p.object) != g.current_room) {
    game.console.out_line("There " + verb_form_of(g, p.object) + " no " + p.object_word +
                          " here.");
    return;
  }
  const bool open = is_open_noun(g, p.object);
  const std::string them = pronoun_of(g, p.object).str();
  const std::string toward = "The " + p.word + " soars through the air toward the " +
                             p.object_word;
  // Liquids are tested first, so a drink evaporates even when the target is open; openness only
  // changes the wording.
  if (g.noun(p.noun).drinkable) {
    game.console.out_line(toward + (open ? ", and sloshes" : ", and splashes"));
    game.console.out_line((open ? "into and around " : "against ") + them +
                          ". For a moment, everything is soaked with " + p.word + ",");
    game.console.out_line("but the liquid quickly evaporates.");
    move_thing(g, p.noun, location::nowhere);
  } else if (open) {
    game.console.out_line(toward + ", and lands");
    game.console.out_line("in " + them + " with a \"thunk.\"");
    clear_position(g, p.noun);
    // An open target becomes the new location, so the noun is now inside it.
    move_thing(g, p.noun, p.object);
  } else {
    game.console.out_line(toward + ", and lands");
    game.console.out_line("with a \"thud\" next to " + them + ".");
    // Uses the target's direct location, so a noun that lands beside something in a container
    // shares that container.
    move_thing(g, p.noun, direct_location(g, p.object));
  }
}

}  // namespace

// Tests presence, then movability, and only then the preposition, so an absent thing gets the "no
// ... here" reply even when the preposition makes no sense.
void put_noun(Game& game, Word noun_word, Word preposition, Word object_word) {
  GameState& g = game.state;
  if (noun_word == "ALL" || object_word == "ALL") {
    game.console.out_line(one_at_a_time);
    return;
  }
  const Placing p = placing_of(g, noun_word, preposition, object_word);
  if (!is_present(g, p.noun)) {
    game.console.out_line("Sorry, but there " + verb_form_of(g, p.noun) + " no " + p.word +
                          " here.");
  } else if (g.is_noun(p.noun) && !g.noun(p.noun).movable) {
    game.console.out_line("Sorry, but it is impossible to move the " + p.word + ".");
  } else if (is_container_preposition(p.preposition)) {
    put_inside(game, p);
  } else if (is_position_preposition(p.preposition)) {
    put_beside(game, p);
  } else {
    refuse_put_preposition(game, p);
  }
}

void throw_noun(Game& game, Word noun_word, Word preposition, Word object_word) {
  GameState& g = game.state;
  if (noun_word == "ALL" || object_word == "ALL") {
    game.console.out_line(one_at_a_time);
    return;
  }
  // Throwing at nothing in particular is a drop. The reply still fits, since drop_resolved builds
  // it from the typed verb.
  if (preposition.empty()) {
    drop_noun(game, noun_word);
    return;
  }
  if (!is_throw_preposition(trim_upper(preposition))) {
    game.console.out_line(" I don't understand what you mean.");
    return;
  }
  // The word alone chooses the branch, before it is resolved to a number; throw_at_creature
  // therefore still checks that the number is a creature.
  const bool at_creature = is_creature_word(g, object_word);
  const Placing p = placing_of(g, noun_word, preposition, object_word);
  if (at_creature) {
    throw_at_creature(game, p);
  } else {
    throw_at_noun(game, p);
  }
}

}  // namespace quel
