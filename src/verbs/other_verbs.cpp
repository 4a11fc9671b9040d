/*
 * Carries out the verbs that handle, light, swallow, read and talk to things, and the ones that
 * need no noun, such as listing exits, help, waiting and yelling. The handling verbs share
 * handle(), which runs one fixed chain of checks and takes what differs from a HandlingVerb
 * record; it may end in special_move and so change the player's room. LIGHT and EXTINGUISH meet in
 * switch_light, which TURN can also reach, and EAT and DRINK meet in swallow. ALL is turned away
 * by the handling, reading and talking verbs, while EAT and DRINK work through the present nouns
 * one by one.
 */
#include "verbs/other_verbs.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_utils.h"
#include "game/game.h"
#include "parser/disambiguate.h"
#include "parser/vocabulary.h"
#include "text/descriptions.h"
#include "text/room_display.h"
#include "verbs/combat.h"
#include "verbs/movement.h"
#include "verbs/taking.h"
#include "verbs/verb_replies.h"
#include "world/queries.h"

namespace quel {
namespace {

constexpr std::string_view one_at_a_time = "Not everything at once - one at a time!";

// Trims and upper-cases first, so "all" or "All " is recognised too.
bool says_all(const Word& word) { return trim_upper(word) == "ALL"; }

// True means the reply has been given and the caller must stop. ALL in either word is enough.
bool refused_all(Game& game, const Word& noun_word, const Word& object_word) {
  if (!says_all(noun_word) && !says_all(object_word)) return false;
  game.console.out_line(one_at_a_time);
  return true;
}

// Both numbers must be at least 1: a reference with first 12 and count 0 holds no text, and
// handle() then falls through to the verb's flag_reply.
bool has_long_text(const GameState& g, TextKind kind, int noun) {
  const DescriptionRef text = g.text(kind, noun);
  return text.first >= 1 && text.count >= 1;
}

// What sets one handling verb apart from the others: its flag, its long
// text and its replies.
struct HandlingVerb {
  bool Noun::*flag;  // nullptr: the verb needs no flag
  std::optional<TextKind> text_kind;  // none: the verb has no long text
  // Used for any present creature, before flags or the special exit are looked at.
  void (*creature_reply)(Game&, int creature, const std::string& word);
  // Used when the flag holds but there is neither a way out nor a long text to show.
  void (*flag_reply)(Game&, int noun, const std::string& word, const Word& preposition);
  // Cannot be reached through a verb whose flag is nullptr, since has_flag is then true for every
  // noun.
  void (*no_flag_reply)(Game&, int noun, const std::string& word, const Word& preposition);
};

bool has_flag(const GameState& g, const HandlingVerb& verb, int n) {
  return verb.flag == nullptr || g.noun(n).*verb.flag;
}

// The room's special exit opens when its key noun is handled with a verb whose flag the noun has.
// With special_key 105 and special_destination 7, PUSH on noun 105 leads to room 7 if the noun is
// pushable and in the room or carried; pushing another noun does not. A room whose special_key is
// 0 answers to magic_word instead.
bool leads_away(const GameState& g, const HandlingVerb& verb, int n) {
  const std::int16_t seen_at = visible_location(g, n);
  const Room& here = g.here();
  return (seen_at == location::carried || seen_at == g.current_room) && here.special_key == n &&
         here.special_destination != 0 && has_flag(g, verb, n);
}

// Each test relies on the ones before it: creatures are answered first, and the flag and text
// tests read the noun's record only after is_noun has held. A way out comes before a long text,
// and a long text before the short replies.
void handle(Game& game, const HandlingVerb& verb, const Word& noun_word, const Word& preposition) {
  GameState& g = game.state;
  const int n = resolve_object(g, noun_word);
  const std::string word = lower_case(noun_word).str();
  if (!is_present(g, n)) {
    game.console.out_line("I see no " + word + " here.");
  } else if (g.is_creature(n)) {
    verb.creature_reply(game, n, word);
  } else if (!g.is_noun(n)) {
    game.console.out_line("I see no " + word + " here.");
  } else if (leads_away(g, verb, n)) {
    // The noun's own long text is not shown in this case; special_move prints the destination's
    // special text if it has one and brings the followers along.
    special_move(game, g.here().special_destination);
  } else if (has_flag(g, verb, n) && verb.text_kind && has_long_text(g, *verb.text_kind, n)) {
    print_description(game, *verb.text_kind, n);
    game.console.out_blank_line();
  } else if (has_flag(g, verb, n)) {
    verb.flag_reply(game, n, word, preposition);
  } else {
    verb.no_flag_reply(game, n, word, preposition);
  }
}

void say(Game& game, const std::string& text) { game.console.out_line(text); }

const HandlingVerb turning{
    &Noun::turnable, TextKind::turn,
    [](Game& game, int, const std::string& word) {
      say(game, "I don't know how to turn the " + word);
    },
    [](Game& game, int, const std::string& word, const Word&) {
      say(game, "Turning the " + word + " doesn't seem to accomplish anything.");
    },
    [](Game& game, int n, const std::string& word, const Word& preposition) {
      // Only nouns without the turnable flag come here, so a light that has the flag gets the
      // exit, the text or the plain reply and is not switched.
      if (!game.state.noun(n).is_light) {
        say(game, "You can't seem to turn the " + word + ".");
      } else if (trim_upper(preposition) == "ON") {
        // Only ON lights it; OFF, any other preposition or none at all puts it out. switch_light
        // resolves the word afresh, so the lower-cased form will do.
        light_noun(game, word);
      } else {
        extinguish_noun(game, word);
      }
    }};

void push_creature(Game& game, int c, const std::string& word) {
  const GameState& g = game.state;
  const bool hostile = g.creature(c).is_hostile;
  if (gender_index(g, c) == 0) {
    say(game, "The " + word +
                  (hostile ? " growls and snaps at your hand as you reach toward it."
                           : " makes a pleasant sound as you pat it gently on the head."));
    return;
  }
  const std::string them = creature_words(g, c).object;
  say(game, hostile ? "The " + word + " scowls and pushes your hand away as you reach toward " +
                          them + "."
                    : "The " + word + " smiles as your hand touches " + them + ".");
}

const HandlingVerb pushing{
    &Noun::pushable, TextKind::push, push_creature,
    [](Game& game, int, const std::string& word, const Word&) {
      say(game, "The " + word + " cleverly ignores your touch.");
    },
    [](Game& game, int, const std::string& word, const Word&) {
      say(game, "The " + word + " cleverly resists your touch.");
    }};

const HandlingVerb pulling{
    &Noun::pullable, TextKind::pull,
    [](Game& game, int, const std::string& word) {
      say(game, "Pulling the " + word + " doesn't seem possible.");
    },
    [](Game& game, int n, const std::string& word, const Word&) {
      say(game, "Pulling the " + word + " doesn't seem to affect " + pronoun_of(game.state, n) +
                    " any.");
    },
    [](Game& game, int, const std::string& word, const Word&) {
      say(game, "Pulling on the " + word + " doesn't seem to work.");
    }};

// Serves as both the flag and the no-flag reply of playing, so the playable flag matters only for
// the special exit and the long text.
void play_for_a_while(Game& game, int, const std::string& word, const Word&) {
  say(game, "You play with the " + word + " for a while. " + "Nothing significant happens.");
}

const HandlingVerb playing{
    &Noun::playable, TextKind::play,
    [](Game& game, int, const std::string& word) {
      say(game, "Playing with the " + word + " doesn't make much sense!");
    },
    play_for_a_while, play_for_a_while};

void change_for_a_while(Game& game, int, const std::string& word, const Word&) {
  say(game, "You " + game.state.typed_verb + " the " + word + " for a while. " +
                "Nothing significant happens.");
}

// With no flag and no long text, handling a noun this way either takes the special exit or gives
// the harmless reply, which repeats the typed verb.
const HandlingVerb changing_locations{
    nullptr, std::nullopt,
    [](Game& game, int, const std::string& word) {
      say(game, "To \"" + game.state.typed_verb + "\" the " + word + " doesn't make much sense!");
    },
    change_for_a_while, change_for_a_while};

// PLAY and CHANGE_LOCATIONS take the object word when the noun word names
// nothing, as in PLAY WITH THE BALL.
Word word_to_handle(GameState& g, const Word& noun_word) {
  if (resolve_object(g, noun_word) == 0 && !g.object_word.empty()) return g.object_word;
  return noun_word;
}

void switch_light(Game& game, const Word& noun_word, bool on) {
  GameState& g = game.state;
  // Upper-cased again because TURN passes the word on in lower case.
  const int n = resolve_object(g, trim_upper(noun_word));
  const std::string word = lower_case(noun_word).str();
  if (!g.is_noun(n) || !g.noun(n).is_light) {
    say(game, "Sorry, I don't know how to do that with the " + word);
    return;
  }
  Noun& light = g.noun(n);
  const std::string start = "The " + word + " " + verb_form_of(g, n);
  if (on) {
    const bool said_light = g.verb == "LIGHT";
    // Built before is_on is set, because the old value decides between "already" and "now". For a
    // lamp that is off, LIGHT gives "now lit!" and another verb, such as TURN, gives "now on!"; a
    // second try gives "already lit!" or "already on!".
    say(game, start + (light.is_on ? (said_light ? " already lit!" : " already on!")
                                   : (said_light ? " now lit!" : " now on!")));
    light.is_on = true;
    return;
  }
  const bool said_extinguish = g.verb == "EXTINGUISH";
  say(game, start + (light.is_on ? (said_extinguish ? " now extinguished!" : " now off!")
                                 : (said_extinguish ? " not even lit!" : " not even on!")));
  light.is_on = false;
}

// What tells EAT and DRINK apart.
struct Swallowing {
  bool Noun::*flag;
  std::string_view nothing_here;
};

constexpr Swallowing eating{&Noun::edible, "There's nothing here to eat!"};
constexpr Swallowing drinking{&Noun::drinkable, "There's nothing here to drink!"};

// Does the swallowing without asking whether the thing is present or fit to swallow; swallow()
// checks that first, while consume() comes here directly. Anything that is not a noun gets only
// the first line.
void consume_resolved(Game& game, int n, const std::string& word) {
  GameState& g = game.state;
  say(game, "The " + word + " slides down your throat, and your stomach quickly is full.");
  if (!g.is_noun(n)) return;
  // A noun that is not movable stays where it is, so a fixed fountain can be drunk from again.
  if (g.noun(n).movable) {
    // Whatever was set beside it loses its place with it.
    clear_position(g, n);
    move_thing(g, n, location::nowhere);
  }
  if (g.noun(n).poisonous) {
    say(game, "After only a moment, you begin to sense a bitter taste,");
    say(game, "and your vision blurs. In only seconds, you slip to your");
    say(game, "knees and your throat closes. You gasp unsuccessfully");
    say(game, "for air.");
    g.player_dead = true;
  }
}

// The number n decides what is swallowed; the word only goes into the replies.
void swallow(Game& game, const Swallowing& kind, int n, const Word& noun_word) {
  GameState& g = game.state;
  const std::string word = lower_case(noun_word).str();
  // Compares addresses, not contents: callers have to pass the eating object itself, since a copy
  // would get the drinking replies.
  const bool eat = &kind == &eating;
  if (!is_present(g, n)) {
    say(game, eat ? "The " + word + " " + verb_form_of(g, n) + " not here to eat!"
                  : "The " + word + " " + "is not here to drink.");
  } else if (g.is_noun(n) && g.noun(n).*kind.flag) {
    consume_resolved(game, n, word);
  } else {
    say(game, eat ? "Eat the " + word + "?  You must be kidding!"
                  : "You must be joking about drinking the " + word + "!");
  }
}

// Every present noun that qualifies is swallowed once, by its number: two
// nouns that share a name are each taken in turn, not the first one twice.
void swallow_all(Game& game, const Swallowing& kind) {
  GameState& g = game.state;
  bool found = false;
  for (int n = location::first_noun; n <= last_noun_in_table(g); ++n) {
    if (!is_present(g, n) || !(g.noun(n).*kind.flag)) continue;
    found = true;
    const Word name = g.noun(n).name;
    // Presence and flag were tested just above, so this call ends in consume_resolved.
    swallow(game, kind, n, name);
  }
  if (!found) say(game, std::string(kind.nothing_here));
}

void eat_or_drink(Game& game, const Swallowing& kind, const Word& noun_word) {
  if (says_all(noun_word)) {
    swallow_all(game, kind);
    return;
  }
  swallow(game, kind, resolve_object(game.state, noun_word), noun_word);
}

bool is_person(const GameState& g, int c) { return gender_index(g, c) != 0; }

// The two lines that tell the player a thing cannot talk.
// opening + word + middle, then word + closing on the next line.
struct SillyReply {
  // For a rock, TALK gives "Talking with the rock is kind of silly, since the " and then "rock
  // can't talk back!"; the strings bring their own spaces.
  std::string_view opening;
  std::string_view middle;
  std::string_view closing;
};

// Whether the noun word names someone to talk with; answers when not.
bool conversation_partner(Game& game, const Word& noun_word, const Word& object_word,
                          const SillyReply& silly) {
  // Nothing is printed when the result is true; the caller then owes the player the reply.
  const GameState& g = game.state;
  const std::string word = lower_case(noun_word).str();
  if (lower_case(noun_word) == "all" || lower_case(object_word) == "all") {
    say(game, "You can only talk with one person at a time about one subject at a time!");
    return false;
  }
  // Tests the sentence's noun number kept in the state, not the word passed in, which serves only
  // for the replies and the ALL test.
  if (!g.is_creature(g.noun_number)) {
    say(game, std::string(silly.opening) + word + std::string(silly.middle));
    say(game, word + std::string(silly.closing));
    return false;
  }
  if (!is_person(g, g.noun_number)) {
    say(game, "The " + word + " just listens to you, but remains strangely silent.");
    return false;
  }
  return true;
}

}  // namespace

void turn_noun(Game& game, Word noun_word, Word preposition, Word object_word) {
  if (refused_all(game, noun_word, object_word)) return;
  handle(game, turning, noun_word, preposition);
}

void push_noun(Game& game, Word noun_word, Word preposition, Word object_word) {
  if (refused_all(game, noun_word, object_word)) return;
  handle(game, pushing, noun_word, preposition);
}

void pull_noun(Game& game, Word noun_word, Word preposition, Word object_word) {
  if (refused_all(game, noun_word, object_word)) return;
  handle(game, pulling, noun_word, preposition);
}

void play_noun(Game& game, Word noun_word) {
  if (refused_all(game, noun_word, {})) return;
  handle(game, playing,
         word_to_handle(game.state, noun_word), {});
}

void change_locations(Game& game, Word noun_word) {
  if (refused_all(game, noun_word, {})) return;
  handle(game, changing_locations, word_to_handle(game.state, noun_word), {});
}

void light_noun(Game& game, Word noun_word) { switch_light(game, noun_word, true); }

void extinguish_noun(Game& game, Word noun_word) { switch_light(game, noun_word, false); }

void eat_noun(Game& game, Word noun_word) { eat_or_drink(game, eating, noun_word); }

void drink_noun(Game& game, Word noun_word) { eat_or_drink(game, drinking, noun_word); }

// Swallows without the checks EAT and DRINK make, so the caller must already know that the thing
// is there and fit to swallow.
void consume(Game& game, Word noun_word) {
  consume_resolved(game, resolve_object(game.state, trim_upper(noun_word)),
                   lower_case(noun_word).str());
}

void read_noun(Game& game, Word noun_word) {
  GameState& g = game.state;
  if (says_all(noun_word)) {
    say(game, std::string(one_at_a_time));
    return;
  }
  const int n = resolve_object(g, noun_word);
  const std::string word = lower_case(noun_word).str();
  if (!is_present(g, n)) {
    say(game, "The " + word + " " + verb_form_of(g, n) + " not here --" + " which makes " +
                  pronoun_of(g, n) + " difficult to read!");
  } else if (g.is_noun(n) && g.noun(n).readable) {
    print_description(game, TextKind::text, n);
  } else {
    // A creature has nothing written on it: it is described instead, as a
    // thing without a text is, and named by its own pronoun.
    const std::string them =
        g.is_creature(n) ? creature_words(g, n).object : pronoun_of(g, n).str();
    say(game, "It is somewhat difficult to read the " + word + "...let me try to describe " +
                  them + ".");
    examine_object(game, noun_word);
  }
}

void talk_to(Game& game, Word noun_word, Word object_word) {
  if (!conversation_partner(game, noun_word, object_word,
                            {"Talking with the ", " is kind of silly, since the ",
                             " can't talk back!"})) {
    return;
  }
  const std::string word = lower_case(noun_word).str();
  // The object word is only echoed, never resolved, so any topic but ALL will do.
  if (object_word.empty()) {
    say(game, "You spend a few minutes in pleasant conversation with the " + word + ".");
  } else {
    say(game, "You spend a few minutes in pleasant conversation with the " + word);
    say(game, "chatting about the " + lower_case(object_word) + ".");
  }
  say(game, "However, you don't learn anything that you didn't already know.");
}

void ask_about(Game& game, Word noun_word, Word object_word) {
  if (!conversation_partner(game, noun_word, object_word,
                            {"Asking the ", " questions is kind of silly, since the ",
                             " can't answer back!"})) {
    return;
  }
  const std::string word = lower_case(noun_word).str();
  // Comes after the partner test, so asking a rock without a topic still gets the reply that it
  // can't answer back.
  if (object_word.empty()) {
    say(game, "You must ask the " + word + " ABOUT something!");
    return;
  }
  say(game, "The " + word + " tells you all about the " + lower_case(object_word) +
                ", but the " + word);
  say(game, "isn't exactly a fountain of knowledge and you don't learn");
  say(game, "anything that you didn't already know.");
}

void list_exits(Game& game) {
  GameState& g = game.state;
  if (!room_is_lit(g)) {
    say(game, "It is too dark to see any exits!");
    // Both ways out of this function count once with the pager, lit or dark.
    game.console.paging().count();
    return;
  }
  // The exits are listed around the compass, not in the order the room
  // record keeps them.
  static constexpr std::array<Exit, exit_count> listing_order = {
      Exit::north, Exit::northwest, Exit::west, Exit::southwest, Exit::south, Exit::southeast,
      Exit::east,  Exit::northeast, Exit::up,   Exit::down,      Exit::enter, Exit::exit};
  std::string line = "Obvious directions: ";
  bool any = false;
  for (const Exit exit : listing_order) {
    // Leaves out directions with no room behind them; go_direction would not move the player that
    // way either.
    if (!g.is_room(g.here().exit(exit))) continue;
    line.append(direction_of(exit).name).append(" ");
    any = true;
  }
  if (any) {
    say(game, line + " ");
  } else {
    say(game, line + "NONE");
    game.console.out_blank_line();
  }
  game.console.paging().count();
}

void help(Game& game) {
  const GameState& g = game.state;
  // Asked in this order so that the table is indexed only for a room it holds.
  if (g.help_descriptions.holds(g.current_room) && g.help_descriptions[g.current_room].exists()) {
    print_description(game, TextKind::help, g.current_room);
  } else {
    say(game, "Sorry, you're on your own here.");
  }
}

void wait_turn(Game& game) { say(game, "Time passes..."); }

// Prints and nothing more, so the game state stays as its last line says.
void yell(Game& game) {
  game.console.out_blank_line();
  say(game, "YYYYAAAAAAAUUUUUUGGGGGGGHHHHHHH YAI YAI YOW! AAAAUUUUGGGHHHH!!");
  game.console.out_blank_line();
  say(game, "Your voice echoes loudly through the area, and the volume of ");
  say(game, "your shriek causes the very ground to vibrate. You feel much ");
  say(game, "better having let out some steam, but nothing else has changed.");
  game.console.out_blank_line();
}

}  // namespace quel
