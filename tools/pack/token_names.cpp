/*
 * Looks tokens up by name or number and tells what each of their operands stands for. Names,
 * numbers and operand counts are passed on from the token table in world/tokens.h, while the
 * operand kinds are held here in a table indexed by token number. That table is built on first use
 * through the name lookup, so its lists follow whatever numbers the token table gives the names.
 */
#include "pack/token_names.h"

#include <array>
#include <initializer_list>

#include "world/tokens.h"

namespace quel::authoring {
namespace {

struct OperandKinds {
  Operand first = Operand::number;
  Operand second = Operand::number;
};

const std::array<OperandKinds, token_kinds>& operand_kinds() {
  static const auto table = [] {
    // A token left out of the lists below keeps number for both operands.
    std::array<OperandKinds, token_kinds> kinds{};
    auto set = [&kinds](std::initializer_list<std::string_view> tokens, Operand first,
                        Operand second = Operand::number) {
      // The lookup is dereferenced unchecked, so a name listed below must exist in the token
      // table. Listing a name twice would let the later kinds replace the earlier ones.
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

// Position 0 picks the first kind and anything else the second: SEND gives thing for 0 and place
// for 1. GET still answers number for position 1, so the kind doesn't show whether an operand
// exists; token_operand_count does.
Operand token_operand(int number, int position) {
  if (number < 0 || number >= token_kinds) return Operand::number;
  const OperandKinds& kinds = operand_kinds()[static_cast<std::size_t>(number)];
  return position == 0 ? kinds.first : kinds.second;
}

// Without the quel:: prefix the call would find this function itself and never return.
std::string_view token_name(int number) { return quel::token_name(number); }

std::optional<int> token_number(std::string_view name) {
  const std::optional<Token> token = token_named(name);
  if (!token) return std::nullopt;
  return quel::token_number(*token);
}

int token_operand_count(int number) { return operand_count(number); }

}  // namespace quel::authoring
