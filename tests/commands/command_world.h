#pragma once

// A small world built in code for running the game's own commands: rooms 2
// to 12, a handful of nouns and three creatures, the sentence GET COIN FROM
// GUARD in hand, and commands added one after another under their index.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_utils.h"
#include "commands/custom_commands.h"
#include "game/game.h"
#include "parser/vocabulary.h"
#include "support/test_game.h"
#include "support/world_checks.h"
#include "world/tokens.h"

namespace quel::testing {

constexpr std::int16_t tk(Token t) { return static_cast<std::int16_t>(t); }

// Records the pauses and tones the game asks for.
class SoundBackend : public ScriptedBackend {
 public:
  void delay(int milliseconds) override { sounds.push_back("delay " + std::to_string(milliseconds)); }
  void tone(int hertz, int milliseconds) override {
    sounds.push_back("tone " + std::to_string(hertz) + " " + std::to_string(milliseconds));
  }
  std::vector<std::string> sounds;
};

// Noun and creature numbers of the world.
enum : std::int16_t {
  lamp = 200,    // in the hall, a light, switched on, movable, weight 10
  coin = 201,    // carried, 5 points, weight 3
  box = 202,     // in the hall, closed and locked
  gem = 203,     // inside the box, 20 points
  hat = 204,     // worn, weight 5
  bread = 205,   // carried, edible, weight 2
  potion = 206,  // in room 4, drinkable and poisonous
  bag = 207,     // carried, open, weight 4
  ring = 208,    // inside the bag, 10 points, weight 1
  guard = 300,   // in the hall
  dog = 301,     // in room 3, follows the player
  cat = 302,     // in the hall, follows the player
};
constexpr std::int16_t hall = 2;     // lit
constexpr std::int16_t cellar = 3;   // needs any working light
constexpr std::int16_t flag_done = 250;  // set by the action after a program's conditions

class CommandWorld : public ::testing::Test {
 protected:
  CommandWorld() {
    g.last_room = 12;
    for (int r = 2; r <= 12; ++r) g.room(r).name = "Room " + std::to_string(r);
    g.room(hall).name = "Hall";
    g.room(cellar).name = "Cellar";
    g.room(cellar).light = 1;
    for (int q = 1; q <= question_count; ++q) g.questions[q] = "NONE";

    noun(lamp, "LAMP", hall).weight = 10;
    g.noun(lamp).is_light = true;
    g.noun(lamp).is_on = true;
    g.noun(lamp).movable = true;
    noun(coin, "COIN", location::carried).points = 5;
    g.noun(coin).weight = 3;
    noun(box, "BOX", hall).closable = true;
    g.noun(box).lockable = true;
    g.noun(box).is_locked = true;
    noun(gem, "GEM", box).points = 20;
    noun(hat, "HAT", location::worn).weight = 5;
    noun(bread, "BREAD", location::carried).edible = true;
    g.noun(bread).weight = 2;
    noun(potion, "POTION", 4).drinkable = true;
    g.noun(potion).poisonous = true;
    noun(bag, "BAG", location::carried).is_open = true;
    g.noun(bag).weight = 4;
    noun(ring, "RING", bag).points = 10;
    g.noun(ring).weight = 1;

    creature(guard, "GUARD", hall);
    creature(dog, "DOG", cellar).follows_player = true;
    creature(cat, "CAT", hall).follows_player = true;
    recount_contents(g);

    g.current_room = hall;
    g.last_described_room = hall;
    g.room(hall).visited = true;
    g.has_custom_commands = true;
    clear_commands();
    sentence("GET", "COIN", "GUARD", coin, guard);
  }

  Noun& noun(int n, std::string_view name, int where) {
    g.last_noun = static_cast<std::int16_t>(std::max<int>(g.last_noun, n));
    Noun& record = g.noun(n);
    record.name = name;
    record.short_description = "A " + lower_case_text(name) + ".";
    record.position = "none";
    record.location = static_cast<std::int16_t>(where);
    return record;
  }

  Creature& creature(int n, std::string_view name, int where) {
    g.last_creature = static_cast<std::int16_t>(std::max<int>(g.last_creature, n));
    Creature& record = g.creature(n);
    record.name = name;
    record.short_description = "A " + lower_case_text(name) + " is here.";
    record.location = static_cast<std::int16_t>(where);
    return record;
  }

  void clear_commands() {
    g.command_count = 0;
    g.verb_first_command.fill(-1);
    g.verb_last_command.fill(-1);
  }

  // Appends a command listed under an index value (a verb number, 106, 107
  // or a creature); the commands of one index are added one after another.
  CustomCommand& add(int index, std::string_view verb, std::string_view noun_word,
                     std::string_view object_word, std::vector<std::int16_t> tokens) {
    CustomCommand& command = append(static_cast<std::int16_t>(index), verb, noun_word, object_word);
    EXPECT_LE(tokens.size(), command.tokens.size());
    tokens.resize(std::min(tokens.size(), command.tokens.size()));
    std::copy(tokens.begin(), tokens.end(), command.tokens.begin());
    const auto v = static_cast<std::size_t>(index);
    if (g.verb_last_command[v] < 0) g.verb_first_command[v] = g.command_count;
    g.verb_last_command[v] = g.command_count;
    return command;
  }
  // The new sentence of a REDIRECT in the command just added.
  CustomCommand& add_target(int index, std::string_view verb, std::string_view noun_word,
                            std::string_view object_word) {
    return append(static_cast<std::int16_t>(redirection_target_base + index), verb, noun_word, object_word);
  }

  void sentence(std::string_view verb, std::string_view noun_word, std::string_view object_word,
                int noun_number, int object_number) {
    g.verb = verb;
    g.noun_word = noun_word;
    g.object_word = object_word;
    g.noun_number = static_cast<std::int16_t>(noun_number);
    g.object_number = static_cast<std::int16_t>(object_number);
    g.sentence_pending = true;
  }

  // One scan for the sentence in hand.
  void execute() { execute_custom_commands(game, g.verb, g.noun_word, g.object_word); }

  // Runs the tokens as the program of a command for the sentence (listed
  // under its verb, or the creature addressed); true when the program reached
  // the action after them.
  bool passes(std::vector<std::int16_t> tokens) {
    clear_commands();
    tokens.push_back(tk(Token::SET_FLAG));
    tokens.push_back(flag_done);
    g.saved_name_number = g.name_number;
    add(g.name_number != 0 ? g.name_number : verb_number_of(g.verb), "ANY", "ANY", "ANY", tokens);
    g.flags[flag_done] = false;
    execute();
    return g.flags[flag_done];
  }

  void type(std::string_view keys) {
    for (char c : keys) backend.keys.push_back(c == '\n' ? 13 : static_cast<unsigned char>(c));
  }
  std::string take_output() {
    std::string text;
    text.swap(backend.output);
    return text;
  }

  SoundBackend backend;
  RecordingPrinter printer;
  FixedPlatform platform;
  Game game{backend, printer, platform};
  GameState& g = game.state;

 private:
  CustomCommand& append(std::int16_t verb_number, std::string_view verb, std::string_view noun_word,
                        std::string_view object_word) {
    ++g.command_count;
    CustomCommand& command = g.commands[g.command_count];
    command = CustomCommand{};
    command.verb_number = verb_number;
    command.verb_word = verb;
    command.noun_word = noun_word;
    command.object_word = object_word;
    return command;
  }
};

// How often a text occurs in another.
inline int occurrences(std::string_view text, std::string_view part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

}  // namespace quel::testing
