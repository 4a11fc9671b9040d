/*
 * Carries out OPEN, CLOSE, UNLOCK and LOCK. Each public verb turns its noun word into a Subject
 * and hands it to the matching _subject function, which checks the request step by step, prints
 * the reply and, when nothing stands in the way, changes is_open or is_locked on the noun. ALL
 * calls the same function again for each present noun that has the verb's flag. The word DOOR can
 * also mean the room's own door, which gets fixed replies and no change of state. LOCK and UNLOCK
 * need the key in hand, while OPEN accepts a key that is merely present.
 */
#include "verbs/doors.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/text_utils.h"
#include "game/game.h"
#include "parser/disambiguate.h"
#include "verbs/verb_replies.h"
#include "world/queries.h"

namespace quel {
namespace {

// The noun a sentence speaks of: the word as handed over, the noun it
// names, and the number the room-door test looks at (the sentence's own
// noun number, or the noun itself when ALL walks the nouns).
struct Subject {
  Word word;
  // Not sure to be a noun's number, so noun_has or is_key_of is asked before the record itself is
  // read.
  std::int16_t number = 0;
  std::int16_t door_test_number = 0;
};

Subject sentence_subject(GameState& g, const Word& noun_word) {
  return {noun_word, resolve_object(g, noun_word), g.noun_number};
}

// A noun called DOOR that lies in the current room is handled like any other noun. The word falls
// back on the room's own door only when the tested noun is somewhere else, and being carried
// counts as somewhere else.
bool speaks_of_room_door(const GameState& g, const Subject& s) {
  return (s.word == "DOOR" || s.word == "DOORS") &&
         visible_location(g, s.door_test_number) != g.current_room;
}

struct DoorReplies {
  std::string_view with_door;
  std::string_view without_door;
};

constexpr DoorReplies open_door_replies{"You try your best, but the door won't open!",
                                        "Open what door? There isn't any closed door here!"};
constexpr DoorReplies close_door_replies{"The door is already closed!",
                                         "None of the doors here seem to be closable!"};
constexpr DoorReplies unlock_door_replies{"Nice try, but you can't seem to unlock the door.",
                                          "All the doors here are already open!"};
constexpr DoorReplies lock_door_replies{"The door is already locked!",
                                        "You can't lock these doors!"};

void reply_for_room_door(Game& game, const DoorReplies& replies) {
  game.console.out_line(game.state.here().has_door ? replies.with_door : replies.without_door);
}

// Calls the handler once for every present noun with the flag, each by its
// own number, so that two nouns of the same name are both handled.
template <class Handler>
void for_each_present_noun(Game& game, bool Noun::*flag, std::string_view reply_when_none,
                           Handler handle) {
  GameState& g = game.state;
  bool found = false;
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    // Presence is tested when the noun's turn comes, so what the handler did to earlier nouns
    // already counts. The flag can be read directly because the loop stays within noun numbers.
    if (!is_present(g, n) || !(g.noun(n).*flag)) continue;
    found = true;
    const auto number = static_cast<std::int16_t>(n);
    handle(Subject{g.noun(n).name, number, number});
  }
  if (!found) game.console.out_line(reply_when_none);
}

// Tests is_noun first, so a number that belongs to no noun gives false instead of reaching for a
// record.
bool noun_has(const GameState& g, int n, bool Noun::*flag) {
  return g.is_noun(n) && g.noun(n).*flag;
}

// Only a real noun can be the key: a missing tool never fits a lock whose
// key is 0.
bool is_key_of(const GameState& g, int n, int tool) {
  return tool != 0 && g.is_noun(n) && g.noun(n).key == tool;
}

void refuse_strange_request(Game& game, const Subject& s, std::string_view action) {
  game.console.out_line(
      "What a strange request!  I really can't figure out what you mean by that.");
  game.console.out_line("Perhaps, you need to specify a tool to " + std::string(action) + " the " +
                        lower_case(s.word) + " with.");
  // Of the refusals in this file, only this one marks the parse as failed. UNLOCK ALL without a
  // tool can come here once for each lockable noun present.
  game.state.parse_failed = true;
}

void open_subject(Game& game, const Subject& s, const Word& preposition, const Word& object_word) {
  GameState& g = game.state;
  // Comes before the tool words are looked at, so OPEN DOOR gets the room's answer whatever
  // preposition or tool was given.
  if (speaks_of_room_door(g, s)) return reply_for_room_door(game, open_door_replies);
  if (s.word == "ALL") {
    for_each_present_noun(game, &Noun::closable, "There's nothing here to open!",
                          [&](const Subject& each) {
                            // The subject now carries one noun's name and number, so the nested
                            // call works on that noun without resolving its name again, while the
                            // tool words stay the same for all of them.
                            open_subject(game, each, preposition, object_word);
                          });
    return;
  }
  const int n = s.number;
  const int k = resolve_object(g, object_word);
  const std::string word = lower_case(s.word).str();
  const std::string object = lower_case(object_word).str();
  const std::string adjective_word = adjective_and_word(g, n, s.word);
  // The order of these tests decides which reply the player sees: wording first, then whether both
  // things are here, then whether the noun can be opened, is open already or is locked. The later
  // branches read g.noun(n) directly and rely on the closable test having proved that n is a noun.
  if (!preposition.empty() && preposition != "WITH") {
    game.console.out_line("I'm not sure what you mean by that.");
  } else if (!is_present(g, n)) {
    game.console.out_line("There " + verb_form_of(g, n) + " no " + adjective_word + " here.");
  } else if (!object_word.empty() && !is_present(g, k)) {
    game.console.out_line("There " + verb_form_of(g, k) + " no " + object + " here.");
  } else if (!noun_has(g, n, &Noun::closable)) {
    game.console.out_line("There doesn't seem to be any way to open the " + word + ".");
  } else if (g.noun(n).is_open) {
    game.console.out_line("The " + adjective_word + " " + verb_form_of(g, n) + " already open!");
  } else if (g.noun(n).is_locked) {
    if (preposition.empty()) {
      game.console.out_line("You need to unlock " + pronoun_of(g, n) + " first!");
    } else if (is_key_of(g, n, k)) {
      // The right key unlocks and opens in one step. Clearing is_locked along with setting is_open
      // keeps the noun from ending up open and locked at once.
      g.noun(n).is_locked = false;
      g.noun(n).is_open = true;
      game.console.out_line("You have opened the " + adjective_word + " with the " + object + ".");
    } else {
      game.console.out_line("You can't open the " + word + " with the " + object + "!");
    }
  } else {
    // An unlocked noun opens whatever tool was named, as long as that tool is present: OPEN BOX
    // WITH LAMP works on an unlocked box without the lamp being its key.
    g.noun(n).is_open = true;
    game.console.out_line("The " + adjective_word + " " + verb_form_of(g, n) + " now open.");
  }
}

// Unlike the other three, this looks for the noun first and considers the room's door only when
// the noun is not present. Closing leaves is_locked as it was, so locking is a separate step.
void close_subject(Game& game, const Subject& s) {
  GameState& g = game.state;
  if (s.word == "ALL") {
    for_each_present_noun(game, &Noun::closable, "There's nothing here to close!",
                          [&](const Subject& each) { close_subject(game, each); });
    return;
  }
  const int n = s.number;
  const std::string word = lower_case(s.word).str();
  const std::string adjective_word = adjective_and_word(g, n, s.word);
  if (!is_present(g, n)) {
    if (speaks_of_room_door(g, s)) return reply_for_room_door(game, close_door_replies);
    game.console.out_line("The " + adjective_word + " " + verb_form_of(g, n) + " not here!");
  } else if (!noun_has(g, n, &Noun::closable)) {
    game.console.out_line("The " + word + " can't be closed!");
  } else if (g.noun(n).is_open) {
    g.noun(n).is_open = false;
    game.console.out_line("The " + adjective_word + " " + verb_form_of(g, n) + " now closed.");
  } else {
    game.console.out_line("The " + word + " isn't open!");
  }
}

// The steps LOCK and UNLOCK share before they look at the lock itself: the
// tool's number, or nothing when the sentence has already been answered.
std::optional<int> tool_in_hand(Game& game, const Subject& s, const Word& preposition,
                      const Word& object_word, std::string_view action) {
  GameState& g = game.state;
  // WITH and no tool at all asks for the tool, as no preposition does,
  // rather than telling the player they are not carrying a nameless thing.
  if (preposition != "WITH" || object_word.empty()) {
    refuse_strange_request(game, s, action);
    return std::nullopt;
  }
  const int n = s.number;
  // The noun is checked before the tool, so if both are missing the player hears about the noun.
  if (!is_present(g, n)) {
    game.console.out_line("The " + adjective_and_word(g, n, s.word) + " " + verb_form_of(g, n) +
                          " not here.");
    return std::nullopt;
  }
  const int k = resolve_object(g, object_word);
  // Stricter than OPEN: a key lying in the room is not enough, it must be carried.
  if (visible_location(g, k) != location::carried) {
    game.console.out_line("You aren't carrying the " + lower_case(object_word) + "!");
    return std::nullopt;
  }
  return k;
}

void unlock_subject(Game& game, const Subject& s, const Word& preposition,
                    const Word& object_word) {
  GameState& g = game.state;
  if (s.word == "ALL") {
    for_each_present_noun(game, &Noun::lockable, "There's nothing here to unlock!",
                          [&](const Subject& each) {
                            unlock_subject(game, each, preposition, object_word);
                          });
    return;
  }
  // Asked before tool_in_hand, so UNLOCK DOOR with no tool gets the door's reply instead of a
  // request for a tool.
  if (speaks_of_room_door(g, s)) return reply_for_room_door(game, unlock_door_replies);
  const std::optional<int> tool = tool_in_hand(game, s, preposition, object_word, "unlock");
  if (!tool) return;
  const int n = s.number;
  const int k = *tool;
  const std::string word = lower_case(s.word).str();
  const std::string object = lower_case(object_word).str();
  if (!noun_has(g, n, &Noun::lockable)) {
    game.console.out_line("The " + word + " can't be locked or unlocked!");
  } else if (!g.noun(n).is_locked) {
    game.console.out_line("The " + word + " isn't locked!");
  } else if (g.noun(n).is_open) {
    // Reached only when a noun is both locked and open, a state no function in this file produces.
    game.console.out_line("The " + word + " " + verb_form_of(g, n) + " open. Why unlock " +
                          pronoun_of(g, n) + "?");
  } else if (is_key_of(g, n, k)) {
    // Only the lock changes; the noun stays closed until OPEN is used, whereas OPEN WITH the key
    // does both.
    g.noun(n).is_locked = false;
    game.console.out_line("You have now unlocked the " + adjective_and_word(g, n, s.word) +
                          ", using the " + object + ".");
  } else {
    game.console.out_line("You can't seem to unlock the " + word + " with the " + object + ".");
  }
}

void lock_subject(Game& game, const Subject& s, const Word& preposition, const Word& object_word) {
  GameState& g = game.state;
  if (s.word == "ALL") {
    for_each_present_noun(game, &Noun::lockable, "There's nothing here to lock!",
                          [&](const Subject& each) {
                            lock_subject(game, each, preposition, object_word);
                          });
    return;
  }
  if (speaks_of_room_door(g, s)) return reply_for_room_door(game, lock_door_replies);
  const std::optional<int> tool = tool_in_hand(game, s, preposition, object_word, "lock");
  if (!tool) return;
  const int n = s.number;
  const int k = *tool;
  const std::string word = lower_case(s.word).str();
  const std::string object = lower_case(object_word).str();
  if (!noun_has(g, n, &Noun::lockable)) {
    game.console.out_line("The " + word + " can't be locked!");
  } else if (g.noun(n).is_locked) {
    game.console.out_line("The " + word + " " + verb_form_of(g, n) + " already locked!");
  } else if (g.noun(n).is_open) {
    // Refusing an open noun here keeps the two flags from being set together, as OPEN does from
    // its side.
    game.console.out_line("The " + adjective_and_word(g, n, s.word) +
                          " has to be closed before you can lock " + pronoun_of(g, n) + "!");
  } else if (is_key_of(g, n, k)) {
    g.noun(n).is_locked = true;
    game.console.out_line("You have now locked the " + adjective_and_word(g, n, s.word) +
                          " securely with the " + object + ".");
  } else {
    game.console.out_line("You can't seem to lock the " + word + " with the " + object + ".");
  }
}

}  // namespace

void open_noun(Game& game, Word noun_word, Word preposition, Word object_word) {
  open_subject(game, sentence_subject(game.state, noun_word), preposition, object_word);
}

void close_noun(Game& game, Word noun_word) {
  close_subject(game, sentence_subject(game.state, noun_word));
}

void unlock_noun(Game& game, Word noun_word, Word preposition, Word object_word) {
  unlock_subject(game, sentence_subject(game.state, noun_word), preposition, object_word);
}

void lock_noun(Game& game, Word noun_word, Word preposition, Word object_word) {
  lock_subject(game, sentence_subject(game.state, noun_word), preposition, object_word);
}

}  // namespace quel
