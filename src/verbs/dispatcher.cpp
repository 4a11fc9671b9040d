/*
 * Takes the words of one sentence and calls the function that carries out its verb. dispatch_verb
 * tries the cases in a fixed order: a door that cannot serve as a tool, a direction, a look, the
 * verbs that can do without a noun, and last those that need one. The two helpers for verbs return
 * false when the verb is not theirs, which passes the sentence on; true means it was handled, not
 * that the action succeeded.
 */
#include "verbs/dispatcher.h"

#include "base/text_utils.h"
#include "console/printer.h"
#include "game/game.h"
#include "parser/disambiguate.h"
#include "parser/vocabulary.h"
#include "progress/saved_games.h"
#include "progress/score.h"
#include "text/room_display.h"
#include "verbs/combat.h"
#include "verbs/doors.h"
#include "verbs/movement.h"
#include "verbs/other_verbs.h"
#include "verbs/putting.h"
#include "verbs/taking.h"
#include "world/queries.h"

namespace quel {
namespace {

// Keeps the four words together so that each case can pass on just those its verb needs. The noun
// may still be empty here.
struct Sentence {
  Word verb;
  Word noun;
  Word preposition;
  Word object;
};

bool is_door_word(const Word& word) { return word == "DOOR" || word == "DOORS"; }

// WITH THE DOOR, when no door of that name is at hand. This reply reaches
// the screen only, never the printer.
bool refused_useless_instrument(Game& game, const Sentence& s) {
  // The verb plays no part in this test, so OPEN BOX WITH DOOR is refused before the verb is even
  // looked up, unless a door is present.
  if (!is_door_word(s.object) || is_present(game.state, resolve_object(game.state, s.object))) {
    return false;
  }
  game.console.screen_line("To " + lower_case(s.verb) + " the " + lower_case(s.noun) + " " +
                           lower_case(s.preposition) + " the " + lower_case(s.object) +
                           " suddenly seems rather useless,");
  game.console.screen_line("so you decide not to after all.");
  return true;
}

// The verbs that need no noun; false when the verb is none of them.
bool ran_verb_without_noun(Game& game, Verb verb, const Sentence& s) {
  GameState& g = game.state;
  // SHOW and LIST have no case in either switch. SHOW SCORE, SHOW EXITS and LIST EXITS are caught
  // here; another noun, as in LIST SCORE, ends in the general refusal.
  const bool show_or_list = verb == Verb::SHOW || verb == Verb::LIST;
  if (verb == Verb::SCORE || (verb == Verb::SHOW && s.noun == "SCORE")) {
    show_final_score(game);
    return true;
  }
  if (verb == Verb::LIST_EXITS || (show_or_list && s.noun == "EXITS")) {
    list_exits(game);
    return true;
  }
  switch (verb) {
    case Verb::INVENTORY: show_inventory(game); break;
    case Verb::HELP: help(game); break;
    case Verb::WAIT: wait_turn(game); break;
    case Verb::SCRIPT:
      tell_where_saves_are(game);
      script_start(game.console, game.files.transcript_place());
      break;
    case Verb::UNSCRIPT: script_stop(game.console); break;
    case Verb::YELL: yell(game); break;
    case Verb::VERBOSE: g.verbose = true; break;
    case Verb::BRIEF: g.verbose = false; break;
    // The answer is stored inverted: quit_declined is true when the player chose to go on.
    case Verb::QUIT: g.quit_declined = !confirm_quit(game); break;
    // ATTACK and FIRE stand among these verbs although they want a target: without a noun they
    // give their own replies instead of the general request for one.
    case Verb::ATTACK: attack(game, s.noun, s.preposition, s.object); break;
    case Verb::FIRE: fire(game, s.noun, s.preposition, s.object); break;
    case Verb::SAVE: save_game(game); break;
    case Verb::RESTORE: restore_game(game); break;
    case Verb::MAGIC_WORD: magic_word(game); break;
    default: return false;
  }
  return true;
}

// room_is_lit takes values of 0 and below as lit, so the last reply is for a room that needs one
// particular noun.
void examine_if_light(Game& game, const Word& noun) {
  const GameState& g = game.state;
  if (room_is_lit(g)) {
    examine_object(game, noun);
  } else if (g.here().light == 1) {
    game.console.out_line("It is pitch black.  You can examine nothing, not even your hands.");
  } else {
    game.console.out_line("For some reason, you can't see or examine anything here.");
  }
}

// The verbs that need a noun; false when the verb is none of them.
bool ran_verb_with_noun(Game& game, Verb verb, const Sentence& s) {
  // Only GET, WEAR, DROP and REMOVE have a separate form for ALL. The other functions receive the
  // word as it is, and examine_object, for one, turns it down itself.
  const bool all = s.noun == "ALL";
  switch (verb) {
    case Verb::GET: all ? take_all(game) : take_noun(game, s.noun); break;
    case Verb::WEAR: all ? wear_all(game) : wear_noun(game, s.noun); break;
    case Verb::DROP: all ? drop_all(game) : drop_noun(game, s.noun); break;
    // A single noun goes the same way as with DROP; the two verbs differ only for ALL.
    case Verb::REMOVE: all ? remove_all(game) : drop_noun(game, s.noun); break;
    case Verb::PUT: put_noun(game, s.noun, s.preposition, s.object); break;
    case Verb::THROW: throw_noun(game, s.noun, s.preposition, s.object); break;
    case Verb::TELL: talk_to(game, s.noun, s.object); break;
    case Verb::ASK: ask_about(game, s.noun, s.object); break;
    case Verb::OPEN: open_noun(game, s.noun, s.preposition, s.object); break;
    case Verb::CLOSE: close_noun(game, s.noun); break;
    case Verb::LOCK: lock_noun(game, s.noun, s.preposition, s.object); break;
    case Verb::UNLOCK: unlock_noun(game, s.noun, s.preposition, s.object); break;
    case Verb::DRINK: drink_noun(game, s.noun); break;
    case Verb::EAT: eat_noun(game, s.noun); break;
    case Verb::READ: read_noun(game, s.noun); break;
    case Verb::EXAMINE: examine_if_light(game, s.noun); break;
    case Verb::TURN: turn_noun(game, s.noun, s.preposition, s.object); break;
    case Verb::PUSH: push_noun(game, s.noun, s.preposition, s.object); break;
    case Verb::PULL: pull_noun(game, s.noun, s.preposition, s.object); break;
    case Verb::PLAY: play_noun(game, s.noun); break;
    case Verb::CHANGE_LOCATIONS: change_locations(game, s.noun); break;
    case Verb::LIGHT: light_noun(game, s.noun); break;
    case Verb::EXTINGUISH: extinguish_noun(game, s.noun); break;
    default: return false;
  }
  return true;
}

}  // namespace

void dispatch_verb(Game& game, Word verb, Word noun_word, Word preposition, Word object_word) {
  GameState& g = game.state;
  const Sentence s{verb, noun_word, preposition, object_word};
  if (refused_useless_instrument(game, s)) return;
  if (is_direction_word(verb)) return go_direction(game, verb);
  // A number without a case in either switch passes through both helpers to the last reply.
  const auto number = static_cast<Verb>(verb_number_of(verb));
  if (number == Verb::LOOK) {
    // The room display at the end of the sentence then shows it in full.
    g.here().visited = false;
    return;
  }
  if (ran_verb_without_noun(game, number, s)) return;
  // This check stands between the helpers on purpose: QUIT has been handled by now, while a bare
  // EAT stops here, so the functions called below get a noun word that is not empty.
  if (noun_word.empty()) return game.console.out_line("You need to specify a noun!");
  if (ran_verb_with_noun(game, number, s)) return;
  // An empty verb that gets this far ends without a reply.
  if (!verb.empty()) game.console.out_line("Sorry, you can't do that....");
}

}  // namespace quel
