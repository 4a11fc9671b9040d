#include "pack/author_check.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <set>

#include "common/printable_text.h"
#include "pack/token_names.h"
#include "pack/toml_text.h"
#include "parser/vocabulary.h"

namespace quel::authoring {
namespace {

// One token of a command's program with its operands, where it stands.
struct Step {
  int command;  // record number
  int slot;     // where the token stands among the 30
  int token;
  std::array<int, 2> operands;
};

// Every token of every program, as the interpreter reads them.
std::vector<Step> steps_of(const GameState& g) {
  std::vector<Step> steps;
  for (int i = 1; i <= g.command_count; ++i) {
    const auto& slots = g.commands[i].tokens;
    for (int k = 0; k < token_slot_count;) {
      const int token = slots[static_cast<std::size_t>(k)];
      if (token < 0 || token >= token_kinds) break;  // no program to read
      const int count = token_operand_count(token);
      Step step{i, k, token, {0, 0}};
      for (int p = 0; p < count && k + 1 + p < token_slot_count; ++p) step.operands[p] = slots[static_cast<std::size_t>(k + 1 + p)];
      steps.push_back(step);
      k += 1 + count;
    }
  }
  return steps;
}

bool is(const Step& step, std::initializer_list<std::string_view> names) {
  const std::string_view name = token_name(step.token);
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool uses_any(const std::vector<Step>& steps, std::initializer_list<std::string_view> names) {
  return std::any_of(steps.begin(), steps.end(), [&](const Step& s) { return is(s, names); });
}

class Checker {
 public:
  explicit Checker(const World& world) : world_(world), g_(world.state), steps_(steps_of(world.state)) {}

  std::vector<Finding> run() {
    unreachable_rooms();
    things_never_in_play();
    unused_messages();
    unused_questions();
    flags_half_used();
    command_words();
    treasure_room();
    return std::move(findings_);
  }

 private:
  void say(Place place, std::string text) { findings_.push_back({std::move(place), std::move(text)}); }
  bool in_use(int room) const { return g_.is_room(room) && g_.room(room).name != "none"; }

  void unreachable_rooms();
  void things_never_in_play();
  void unused_messages();
  void unused_questions();
  void flags_half_used();
  void command_words();
  void treasure_room();

  const World& world_;
  const GameState& g_;
  const std::vector<Step> steps_;
  std::vector<Finding> findings_;
};

// From the start (and where the player comes back to life) along the exits
// and the special moves; a command that moves the player can do so anywhere.
void Checker::unreachable_rooms() {
  if (uses_any(steps_, {"GO_TO_VARIABLE"})) return;  // a room worked out in play: any could be reached
  std::set<int> reached;
  std::deque<int> next;
  auto reach = [&](int room) {
    if (in_use(room) && reached.insert(room).second) next.push_back(room);
  };
  reach(g_.start_room);
  reach(g_.resurrection_room);
  for (const Step& s : steps_) {
    if (is(s, {"GO_TO"})) reach(s.operands[0]);
    if (is(s, {"LINK_EXIT"})) reach(s.operands[1]);
    if (is(s, {"GO_TO_RANDOM"})) {
      for (int r = s.operands[0]; r <= s.operands[1] && r <= g_.last_room; ++r) reach(r);
    }
  }
  while (!next.empty()) {
    const Room& room = g_.room(next.front());
    next.pop_front();
    for (std::int16_t exit : room.exits) reach(exit);
    reach(room.special_destination);
  }
  for (int r = location::first_room; r <= g_.last_room; ++r) {
    if (in_use(r) && !reached.count(r)) say({EntryKind::room, r, "", -1}, "no exit, special move or command leads here");
  }
}

// A thing that starts nowhere comes into play only when a command moves it.
void Checker::things_never_in_play() {
  if (uses_any(steps_, {"GET_VARIABLE"})) return;  // a thing worked out in play
  std::set<int> moved;
  bool everything_nowhere_moves = false;
  for (const Step& s : steps_) {
    if (is(s, {"GET", "WEAR", "DROP", "LEAVE_HERE", "PUT_HERE", "SEND", "SEND_TO_SAME_PLACE", "SEND_TO_VARIABLE"})) {
      moved.insert(s.operands[0]);
    }
    if (is(s, {"SWAP"})) moved.insert({s.operands[0], s.operands[1]});
    if (is(s, {"SEND_CONTENTS"}) && s.operands[0] == location::nowhere) everything_nowhere_moves = true;
    // The thing the player names: the command's own noun word, or any.
    if (is(s, {"GET_NOUN", "WEAR_NOUN", "DROP_NOUN", "LEAVE_NOUN_HERE", "PUT_NOUN_HERE", "SEND_NOUN",
               "SEND_NOUN_TO_SAME_PLACE"})) {
      const Word& word = g_.commands[s.command].noun_word;
      if (word == "ANY") everything_nowhere_moves = true;
      for (int n = location::first_noun; n <= location::last_possible_creature; ++n) {
        if ((g_.is_noun(n) || g_.is_creature(n)) && thing_name(g_, n) == word) moved.insert(n);
      }
    }
  }
  if (everything_nowhere_moves) return;
  auto check = [&](EntryKind kind, int n, std::int16_t where, const Word& name) {
    if (where == location::nowhere && name != "none" && !moved.count(n)) {
      say({kind, n, "location", -1}, "it starts nowhere, and no command brings it into play");
    }
  };
  for (int n = location::first_noun; n <= g_.last_noun; ++n) check(EntryKind::noun, n, g_.noun(n).location, g_.noun(n).name);
  for (int c = location::first_creature; c <= g_.last_creature; ++c) {
    check(EntryKind::creature, c, g_.creature(c).location, g_.creature(c).name);
  }
}

void Checker::unused_messages() {
  if (uses_any(steps_, {"MESSAGE_VARIABLE"})) return;  // a message worked out in play
  std::set<int> used;
  for (const Step& s : steps_) {
    if (is(s, {"MESSAGE"})) used.insert(s.operands[0]);
    if (is(s, {"RANDOM_MESSAGE"})) {
      for (int m = std::max(s.operands[0], 1); m <= std::min(s.operands[1], message_count); ++m) used.insert(m);
    }
  }
  for (int r = location::first_room; r <= g_.last_room; ++r) {
    for (std::int16_t exit : g_.room(r).exits) used.insert(exit - 1000);
  }
  for (const auto& [text, lines] : world_.texts) {
    if (text.first == "MESSAGE" && !used.count(text.second)) {
      say({EntryKind::message, text.second, "", -1}, "no command or exit shows this message");
    }
  }
}

void Checker::unused_questions() {
  std::set<int> asked;
  for (const Step& s : steps_) {
    if (is(s, {"ASK_QUESTION"})) asked.insert(s.operands[0]);
  }
  for (int q = 1; q <= question_count; ++q) {
    if ((g_.questions[q] != "NONE" || g_.answers[q] != "NONE") && !asked.count(q)) {
      say({EntryKind::question, q, "", -1}, "no command asks this question");
    }
  }
}

// A flag that no command changes always answers a test the same way; one
// that no command tests changes nothing. (Flag 0 turns on the commands'
// trace: setting it alone is no mistake.)
void Checker::flags_half_used() {
  std::map<int, const Step*> tested, changed;
  for (const Step& s : steps_) {
    if (is(s, {"FLAG_SET", "FLAG_CLEAR"})) tested.emplace(s.operands[0], &s);
    if (is(s, {"SET_FLAG", "CLEAR_FLAG", "TOGGLE_FLAG"})) changed.emplace(s.operands[0], &s);
  }
  for (const auto& [flag, step] : tested) {
    if (!changed.count(flag)) {
      say({EntryKind::command, step->command, "tokens", step->slot},
          "flag " + std::to_string(flag) + " is tested, but no command sets, clears or toggles it");
    }
  }
  for (const auto& [flag, step] : changed) {
    if (!tested.count(flag) && flag != 0) {
      say({EntryKind::command, step->command, "tokens", step->slot},
          "flag " + std::to_string(flag) + " is changed, but no command tests it");
    }
  }
}

// The parser hands the commands a thing's own name, whatever word the
// player used for it; a word that names no thing never reaches them.
void Checker::command_words() {
  auto named_thing = [&](const Word& word) {
    for (int n = location::first_noun; n <= location::last_possible_creature; ++n) {
      if ((g_.is_noun(n) || g_.is_creature(n)) && thing_name(g_, n) == word) return true;
    }
    return false;
  };
  auto synonym_of = [&](const Word& word) -> std::string {
    for (int n = location::first_noun; n <= location::last_possible_creature; ++n) {
      if ((g_.is_noun(n) || g_.is_creature(n)) && thing_answers_to(g_, n, word)) return thing_name(g_, n).str();
    }
    return {};
  };
  for (int i = 1; i <= g_.command_count; ++i) {
    const CustomCommand& c = g_.commands[i];
    if (c.verb_number >= redirection_target_base) continue;  // its words are the redirection's
    for (auto [field, word] : {std::pair{"noun", &c.noun_word}, std::pair{"object", &c.object_word}}) {
      if (*word == "ANY" || named_thing(*word)) continue;
      const std::string name = printable_text(utf8(synonym_of(*word)));
      const std::string quoted = printable_text(utf8(word->str()));
      say({EntryKind::command, i, field, -1},
          name.empty() ? "no noun or creature is called " + quoted + ", so the command never applies"
                       : quoted + " is another word for " + name + ": the commands see " + name +
                             ", so this one never applies");
    }
  }
}

void Checker::treasure_room() {
  if (g_.treasure_room == 0) return;
  for (int n = location::first_noun; n <= g_.last_noun; ++n) {
    if (g_.noun(n).points != 0) return;
  }
  say({EntryKind::game, 0, "treasure_room", -1}, "no noun has points, so nothing counts as a treasure there");
}

}  // namespace

std::vector<Finding> probable_mistakes(const World& world) { return Checker(world).run(); }

}  // namespace quel::authoring
