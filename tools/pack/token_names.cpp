#include "pack/token_names.h"

#include <array>
#include <initializer_list>

#include "commands/custom_commands.h"
#include "game/game_state.h"

namespace quel::authoring {
namespace {

constexpr std::array<std::string_view, token_kinds> names = {
    "ROOM_IS",
    "ROOM_ABOVE",
    "ROOM_BELOW",
    "NEW_ROOM",
    "FRESH_START",
    "CARRYING_SOMETHING",
    "CARRYING_NOTHING",
    "WEARING_SOMETHING",
    "CARRYING_POINTS",
    "WEARING_NOTHING",
    "LOAD_IS",
    "LOAD_ABOVE",
    "LOAD_BELOW",
    "PRESENT",
    "WORN",
    "CARRIED",
    "NOWHERE",
    "SOMEWHERE",
    "HERE",
    "DIRECTLY_IN",
    "TOGETHER",
    "IS_ON",
    "IS_OFF",
    "FOLLOWS",
    "IS_OPEN",
    "IS_CLOSED",
    "IS_LOCKED",
    "IS_UNLOCKED",
    "IS_EDIBLE",
    "IS_DRINKABLE",
    "IS_POISONOUS",
    "IS_MOVABLE",
    "NOUN_PRESENT",
    "NOUN_WORN",
    "NOUN_CARRIED",
    "NOUN_NOWHERE",
    "NOUN_SOMEWHERE",
    "NOUN_HERE",
    "NOUN_DIRECTLY_IN",
    "NOUN_IS_ON",
    "NOUN_IS_OFF",
    "NOUN_IS_OPEN",
    "NOUN_IS_CLOSED",
    "NOUN_IS_LOCKED",
    "NOUN_IS_UNLOCKED",
    "NOUN_IS_EDIBLE",
    "NOUN_IS_DRINKABLE",
    "NOUN_IS_POISONOUS",
    "NOUN_IS_MOVABLE",
    "NOUN_POINTS_IS",
    "NOUN_POINTS_ABOVE",
    "NOUN_POINTS_BELOW",
    "NOUN_WEIGHT_IS",
    "NOUN_WEIGHT_ABOVE",
    "NOUN_WEIGHT_BELOW",
    "ROOM_LIT",
    "ROOM_NEEDS_LIGHT",
    "FLAG_SET",
    "FLAG_CLEAR",
    "SCORE_IS",
    "SCORE_ABOVE",
    "SCORE_BELOW",
    "NUMBER_IS",
    "NUMBER_ABOVE",
    "NUMBER_BELOW",
    "ANSWER_RIGHT",
    "ANSWER_WRONG",
    "TURN_IS",
    "TURN_ABOVE",
    "TURN_BELOW",
    "COUNTER_IS",
    "COUNTER_ABOVE",
    "COUNTER_BELOW",
    "VARIABLE_IS",
    "VARIABLE_ABOVE",
    "VARIABLE_BELOW",
    "VARIABLE_BELOW_VARIABLE",
    "VARIABLE_BELOW_RANDOM",
    "NAMED_PRESENT",
    "NAMED_IS",
    "NOUN_IS",
    "OBJECT_IS",
    "HOLDS_SOMETHING",
    "CHANCE",
    "ANSWER_YES",
    "ANSWER_NO",
    "MOVEMENT_VERB",
    "NOUN_IS_CREATURE",
    "OBJECT_IS_CREATURE",
    "OBJECT_PRESENT",
    "NOT",
    "OR",
    "GO_TO",
    "GO_TO_RANDOM",
    "STORE_ROOM",
    "STORE_NOUN",
    "STORE_OBJECT",
    "GO_TO_VARIABLE",
    "SEND_TO_VARIABLE",
    "GET_VARIABLE",
    "MESSAGE_VARIABLE",
    "GET",
    "WEAR",
    "DROP",
    "LEAVE_HERE",
    "GET_NOUN",
    "WEAR_NOUN",
    "DROP_NOUN",
    "LEAVE_NOUN_HERE",
    "DROP_ALL",
    "DROP_ALL_WORN",
    "KILL_PLAYER",
    "PUT_HERE",
    "SEND",
    "PUT_NOUN_HERE",
    "SEND_NOUN",
    "SEND_ALL_CARRIED",
    "SEND_TREASURES",
    "SEND_CONTENTS",
    "DESTROY",
    "DESTROY_NOUN",
    "SWAP",
    "SEND_TO_SAME_PLACE",
    "SEND_NOUN_TO_SAME_PLACE",
    "START_FOLLOWING",
    "STOP_FOLLOWING",
    "MOVE_FOLLOWERS",
    "REDIRECT",
    "RANDOM_MESSAGE",
    "LIST_CONTENTS",
    "OPEN",
    "CLOSE",
    "LOCK",
    "UNLOCK",
    "OPEN_NOUN",
    "CLOSE_NOUN",
    "LOCK_NOUN",
    "UNLOCK_NOUN",
    "SHOW_SCORE",
    "ADD_POINTS",
    "SUBTRACT_POINTS",
    "SHOW_INVENTORY",
    "WAIT_FOR_RETURN",
    "TIME_PASSES",
    "DELAY",
    "CLEAR_SCREEN",
    "DESCRIBE",
    "REDISPLAY_ROOM",
    "MESSAGE",
    "BLANK_LINE",
    "TONE",
    "ASK_NUMBER",
    "ASK_QUESTION",
    "LINK_EXIT",
    "SET_FLAG",
    "CLEAR_FLAG",
    "TOGGLE_FLAG",
    "START_COUNTER",
    "STOP_COUNTER",
    "SET_VARIABLE",
    "ADD_TO_VARIABLE",
    "SUBTRACT_FROM_VARIABLE",
    "ADD_VARIABLE",
    "SUBTRACT_VARIABLE",
    "RANDOM_VARIABLE",
    "NOUN_WORD_TO_VARIABLE",
    "OBJECT_WORD_TO_VARIABLE",
    "WIN_GAME",
    "END_GAME",
    "END_COMMAND",
    "END_COMMANDS",
    "END_TURN",
};

const GameState& operand_counts() {
  static const GameState counts = [] {
    GameState g;
    fill_token_parameter_counts(g);
    return g;
  }();
  return counts;
}

struct OperandKinds {
  Operand first = Operand::number;
  Operand second = Operand::number;
};

const std::array<OperandKinds, token_kinds>& operand_kinds() {
  static const auto table = [] {
    std::array<OperandKinds, token_kinds> kinds{};
    auto set = [&kinds](std::initializer_list<std::string_view> tokens, Operand first,
                        Operand second = Operand::number) {
      for (std::string_view token : tokens) kinds[static_cast<std::size_t>(*token_number(token))] = {first, second};
    };
    set({"ROOM_IS", "ROOM_ABOVE", "ROOM_BELOW", "PRESENT", "WORN", "CARRIED", "NOWHERE", "SOMEWHERE", "HERE",
         "IS_ON", "IS_OFF", "FOLLOWS", "IS_OPEN", "IS_CLOSED", "IS_LOCKED", "IS_UNLOCKED", "IS_EDIBLE",
         "IS_DRINKABLE", "IS_POISONOUS", "IS_MOVABLE", "NAMED_IS", "NOUN_IS", "OBJECT_IS", "HOLDS_SOMETHING",
         "GO_TO", "GET", "WEAR", "DROP", "LEAVE_HERE", "PUT_HERE", "DESTROY", "SEND_NOUN_TO_SAME_PLACE",
         "START_FOLLOWING", "STOP_FOLLOWING", "MOVE_FOLLOWERS", "LIST_CONTENTS", "OPEN", "CLOSE", "LOCK", "UNLOCK",
         "DESCRIBE"},
        Operand::thing);
    set({"NOUN_DIRECTLY_IN", "SEND_NOUN", "SEND_ALL_CARRIED"}, Operand::place);
    set({"SEND_TREASURES"}, Operand::place, Operand::number);
    set({"DIRECTLY_IN", "SEND"}, Operand::thing, Operand::place);
    set({"SEND_CONTENTS"}, Operand::place, Operand::place);
    set({"TOGETHER", "GO_TO_RANDOM", "SWAP", "SEND_TO_SAME_PLACE"}, Operand::thing, Operand::thing);
    set({"SEND_TO_VARIABLE"}, Operand::thing, Operand::variable);
    set({"FLAG_SET", "FLAG_CLEAR", "SET_FLAG", "CLEAR_FLAG", "TOGGLE_FLAG"}, Operand::flag);
    set({"COUNTER_IS", "COUNTER_ABOVE", "COUNTER_BELOW", "START_COUNTER", "STOP_COUNTER"}, Operand::counter);
    set({"VARIABLE_IS", "VARIABLE_ABOVE", "VARIABLE_BELOW", "VARIABLE_BELOW_RANDOM", "STORE_ROOM", "STORE_NOUN",
         "STORE_OBJECT", "GO_TO_VARIABLE", "GET_VARIABLE", "MESSAGE_VARIABLE", "SET_VARIABLE", "ADD_TO_VARIABLE",
         "SUBTRACT_FROM_VARIABLE", "RANDOM_VARIABLE", "NOUN_WORD_TO_VARIABLE", "OBJECT_WORD_TO_VARIABLE"},
        Operand::variable);
    set({"VARIABLE_BELOW_VARIABLE", "ADD_VARIABLE", "SUBTRACT_VARIABLE"}, Operand::variable, Operand::variable);
    set({"MESSAGE"}, Operand::message);
    set({"RANDOM_MESSAGE"}, Operand::message, Operand::message);
    set({"ASK_QUESTION"}, Operand::question);
    set({"LINK_EXIT"}, Operand::direction, Operand::thing);
    return kinds;
  }();
  return table;
}

}  // namespace

Operand token_operand(int number, int position) {
  if (number < 0 || number >= token_kinds) return Operand::number;
  const OperandKinds& kinds = operand_kinds()[static_cast<std::size_t>(number)];
  return position == 0 ? kinds.first : kinds.second;
}

std::string_view token_name(int number) {
  if (number < 0 || number >= token_kinds) return {};
  return names[static_cast<std::size_t>(number)];
}

std::optional<int> token_number(std::string_view name) {
  for (int i = 0; i < token_kinds; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return std::nullopt;
}

int token_operand_count(int number) {
  if (number < 0 || number >= token_kinds) return 0;
  return operand_counts().token_parameter_counts[static_cast<std::size_t>(number)];
}

}  // namespace quel::authoring
