/*
 * Carries out the player's attacks on creatures and the attacks they make in return. attack picks
 * the method from the words: a gun goes to fire, another object is thrown, and otherwise bare
 * hands are used. Strangling or wounding a hostile creature adds to its provocations, and
 * end_of_turn_creatures weighs these, and the turns spent near it, to decide when it strikes. A
 * strike sets player_dead and clears the count that led to it.
 */
#include "verbs/combat.h"

#include <string>
#include <utility>

#include "base/text_utils.h"
#include "game/game.h"
#include "parser/disambiguate.h"
#include "parser/vocabulary.h"
#include "text/room_display.h"
#include "verbs/putting.h"
#include "verbs/verb_replies.h"
#include "world/queries.h"

namespace quel {
namespace {

constexpr std::string_view one_at_a_time = "Not everything at once - one at a time!";

// The creature a word names, or 0 when it names no creature.
int creature_named(GameState& g, const Word& word) {
  const int c = resolve_object(g, word);
  return g.is_creature(c) ? c : 0;
}

void say_lines(Game& game, std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) game.console.out_line(line);
}

// This never kills. A hostile creature gains one provocation, which end_of_turn_creatures compares
// with its limit; for a peaceful one only the text tells of a change.
void strangle(Game& game, int c, const std::string& word) {
  GameState& g = game.state;
  Creature& creature = g.creature(c);
  const CreatureWords cw = creature_words(g, c);
  game.console.out_line("[With your bare hands]");
  game.console.out_line("You grab the " + word + " with your hands and attempt to");
  if (creature.is_hostile) {
    say_lines(game, {"strangle " + cw.object + ". " + cw.cap + " slips easily from your grasp and",
                     cw.growl + " at you, preparing to respond with an attack. ",
                     "You leap out of way just in time."});
    game.console.out_blank_line();
    creature.provocations = wrap16(creature.provocations + 1);
    return;
  }
  say_lines(game, {"strangle " + cw.object + ". " + cw.cap + " writhes in your fingers, and slips",
                   "free, scratching you in the process. " + cw.cap + " crawls away",
                   "from you, gasping for breath.",
                   " The " + word + " seems puzzled and confused by your",
                   "actions, and seems upset, but not hostile."});
}

// A gun lying in the room is picked up on the way; no load limit applies.
void reach_for_gun(Game& game, int gun, const std::string& gun_word) {
  GameState& g = game.state;
  // fire has already made sure that the gun is carried or in this room, so returning here means it
  // is in hand.
  if (visible_location(g, gun) != g.current_room) return;
  game.console.out_line("You reach down to get the " + gun_word +
                        ".  You fumble and almost drop it.");
  move_thing(g, gun, location::carried);
}

// Two facts choose among four endings: only the gun set as the creature's weapon removes it, and
// is_hostile picks the wording. A wound from another gun provokes a hostile creature but leaves a
// peaceful one's record as it was. The caller must have checked that the gun has a shot left and
// that the target is here.
void shoot(Game& game, int c, int gun, const std::string& word, const std::string& gun_word) {
  GameState& g = game.state;
  Creature& creature = g.creature(c);
  const CreatureWords cw = creature_words(g, c);
  game.console.out_line("You aim the " + gun_word + " at the " + word + " and pull the trigger.");
  game.console.out_line("It's a direct hit!");
  const bool is_weapon = creature.weapon == gun;
  if (creature.is_hostile && !is_weapon) {
    say_lines(game, {"The " + word + " " + cw.scream + " angrily, and falls to the floor",
                     "for a moment. Then " + cw.subject + " leaps up and eyes you quite",
                     "angrily. Though wounded, " + cw.subject + " seems no less dangerous",
                     "or hostile."});
    creature.provocations = wrap16(creature.provocations + 1);
  } else if (creature.is_hostile) {
    say_lines(game, {"The " + word + " " + cw.scream + " angrily, and writhes in agony and ",
                     "fades away in a cloud of green smoke."});
    // Once moved to nowhere, the creature fails the location test in end_of_turn_creatures and can
    // no longer strike.
    move_thing(g, c, location::nowhere);
  } else if (!is_weapon) {
    say_lines(game,
              {"The " + word + " is knocked back by the force of the shot, and " + cw.scream,
               "as " + cw.subject + " falls to the floor. After a moment,",
               cw.subject + " rises, wounded and confused by your unexpected actions.",
               cw.cap + " retreats a few inches, watching you more carefully than ",
               "before, but still doesn't seem hostile."});
  } else {
    say_lines(game,
              {"The " + word + " " + cw.scream + " and gives you a puzzled look",
               "as if " + cw.subject + " couldn't understand why you would want",
               "to hurt " + cw.object + ". " + cw.cap +
                   " writhes in agony and fades away in a cloud ",
               "of white smoke, but never seems even a bit angry; only confused, upset,",
               "and perhaps betrayed."});
    move_thing(g, c, location::nowhere);
  }
  // A hit costs one shot whatever it did; fire turns down a gun with fewer than 1.
  g.noun(gun).shots = wrap16(g.noun(gun).shots - 1);
}

// With a limit of 3 the third provocation is enough. A limit of 0 is met without any, so such a
// hostile creature strikes at the end of the first lit turn in its room.
bool is_angry_enough(const Creature& c) { return c.provocations >= c.provocation_limit; }

}  // namespace

int gender_index(const GameState& g, int creature) {
  if (!g.is_creature(creature)) return 0;
  const int gender = g.creature(creature).gender;
  return gender <= 2 ? gender : 0;
}

// A number that is no creature gets index 0, the words for a thing.
CreatureWords creature_words(const GameState& g, int creature) {
  const auto i = static_cast<std::size_t>(gender_index(g, creature));
  return {std::string(pronoun_cap[i]), std::string(pronoun_subject[i]), std::string(pronoun_object[i]),
          std::string(growl_verb[i]), std::string(scream_verb[i])};
}

void attack(Game& game, Word noun_word, Word preposition, Word object_word) {
  GameState& g = game.state;
  if (noun_word == "ALL" || object_word == "ALL") {
    game.console.out_line(one_at_a_time);
    return;
  }
  const int c = is_creature_word(g, noun_word) ? creature_named(g, noun_word) : 0;
  // A word that some creature answers to, but that names a noun here, is no
  // living target either.
  if (c == 0) {
    game.console.out_line("It would really make more sense to specify some living thing");
    game.console.out_line("to " + g.typed_verb +
                          ". Hostility really requires a target of some sort.");
    return;
  }
  // Only WITH names a weapon. After another preposition w stays 0 and the attack ends in strangle,
  // as it does when the object word resolves to 0.
  const int w = trim_upper(preposition) == "WITH" ? resolve_object(g, object_word) : 0;
  // Guns are tested first because they are nouns too and would otherwise be thrown.
  if (g.is_noun(w) && g.noun(w).can_shoot) {
    fire(game, noun_word, preposition, object_word);
  } else if (w >= location::first_noun) {
    // The words change places: ATTACK TROLL WITH AXE becomes THROW AXE AT TROLL.
    throw_noun(game, object_word, "AT", noun_word);
  } else {
    strangle(game, c, lower_case(noun_word).str());
  }
}

void fire(Game& game, Word noun_word, Word preposition, Word object_word) {
  GameState& g = game.state;
  if (noun_word == "ALL" || object_word == "ALL") {
    game.console.out_line(one_at_a_time);
    return;
  }
  // FIRE GUN AT TROLL is turned into FIRE TROLL WITH GUN, so from here on noun_word is the target
  // and object_word the gun.
  if (trim_upper(preposition) == "AT") {
    std::swap(noun_word, object_word);
    preposition = "WITH";
  }
  const std::string word = lower_case(noun_word).str();
  const std::string gun_word = lower_case(object_word).str();
  if (!is_creature_word(g, noun_word)) {
    game.console.out_line("It would really make more sense to specify some living");
    game.console.out_line("creature. Hostility really requires a target of some sort.");
    return;
  }
  // A word of at most one character counts as missing, so a plain FIRE TROLL stops here, before
  // the gun is looked up.
  if (preposition.size() <= 1 || object_word.size() <= 1) {
    game.console.out_line("You need to specify what you want to use to shoot at the " + word +
                          "!");
    return;
  }
  if (!is_noun_word(g, object_word)) {
    game.console.out_line("Using the " + gun_word + " to kill the " + word +
                          " doesn't make much sense!");
    return;
  }
  const int c = creature_named(g, noun_word);
  const int gun = resolve_object(g, object_word);
  const std::int16_t gun_at = visible_location(g, gun);
  // The checks run from the gun to the target, and the first that fails gives the reply. Until all
  // have passed nothing changes: no gun is picked up and no shot is spent.
  if (gun == 0 || (gun_at != location::carried && gun_at != g.current_room)) {
    game.console.out_line("Sorry, but there is no " + gun_word + " here.");
  } else if (!g.is_noun(gun) || !g.noun(gun).can_shoot) {
    game.console.out_line("You can't seem to get the " + gun_word + " to shoot!");
  } else if (g.noun(gun).shots < 1) {
    game.console.out_line("The " + gun_word + " seems to be empty!");
  } else if (c == 0 || g.creature(c).location != g.current_room) {
    game.console.out_line("There is no " + word + " here.");
  } else {
    reach_for_gun(game, gun, gun_word);
    shoot(game, c, gun, word, gun_word);
  }
}

void end_of_turn_creatures(Game& game) {
  GameState& g = game.state;
  for (auto& counter : g.counters) {
    // A counter at 0 is stopped and stays so; only those already started advance.
    if (counter > 0) counter = wrap16(counter + 1);
  }
  // One test serves all creatures, as nothing in the loop moves the player or a light.
  const bool lit = room_is_lit(g);
  for (int c = location::first_creature; c <= last_creature_in_table(g); ++c) {
    Creature& creature = g.creature(c);
    // Darkness or another room holds off both kinds of attack, the provoked one and the one that
    // comes from waiting.
    const bool threatening = creature.location == g.current_room && creature.is_hostile && lit;
    if (threatening && is_angry_enough(creature)) {
      creature_attacks(game, c);
    } else if (threatening && creature.patience > 0) {
      // With a patience of 5, turns 1 and 2 pass quietly, 3 and 4 bring the warning, and turn 5
      // brings the attack, which sets hostile_turns back to 0. With a patience of 0 only
      // provocations lead to an attack.
      creature.hostile_turns = wrap16(creature.hostile_turns + 1);
      if (creature.hostile_turns == creature.patience) {
        creature_attacks(game, c);
      } else if (creature.hostile_turns > creature.patience - 3) {
        game.console.out_line("  The " + lower_case(creature.name) +
                              " seems to be getting angrier!");
      }
    } else {
      // A turn without a threat clears the count, so leaving the room and coming back starts the
      // wait afresh.
      creature.hostile_turns = 0;
    }
  }
}

void creature_attacks(Game& game, int creature) {
  GameState& g = game.state;
  if (!g.is_creature(creature)) return;
  Creature& c = g.creature(creature);
  game.console.out_blank_line();
  game.console.out_line("The " + lower_case(c.name) + " seems to calm down for a moment,");
  game.console.out_line("but suddenly attacks.");
  if (c.gender != 0) {
    say_lines(game, {"Hands suddenly grasp our throat and begin to",
                     "squeeze and squeeze and squeeze!!",
                     "You fight for breath, but the struggle is in vain."});
  } else {
    say_lines(game, {"Its mouth opens to reveal", "teeth grotesquely out of proportion to the rest",
                     "of its body, a fact you notice as those same",
                     "teeth tear your flesh into tiny pieces."});
  }
  // Only one count is cleared. Below the limit the waiting set off the attack and the provocations
  // remain; at the limit it is the other way round.
  if (c.provocations < c.provocation_limit) {
    c.hostile_turns = 0;
  } else {
    c.provocations = 0;
  }
  // The death is only marked here; the function then returns normally to the creature loop.
  g.player_dead = true;
}

}  // namespace quel
