/*
 * Expands a single macro list into an enumerator and a table row for each token, so that numbers,
 * names and operand counts cannot drift apart. Enum and table both follow the list's order, which
 * lets a token number serve directly as the index of its row; finding a token by name takes a
 * search instead. Adding, removing or moving an entry renumbers those behind it, and since
 * compiled commands store the numbers, commands already compiled would then mean something else.
 */
#pragma once

// The tokens of the game's compiled commands. A slot of a command's program
// holds a token in its low 8 bits, or an operand of the token before. The
// one list below gives every token its number (its place in the list), its
// name and how many operands follow it; the interpreter, the packer, the
// dumper and the tests all read it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quel {

// X(name, operands) for every token, in number order.
#define QUEL_TOKENS(X) \
  X(ROOM_IS, 1) /* 0 */ \
  X(ROOM_ABOVE, 1) /* 1 */ \
  X(ROOM_BELOW, 1) /* 2 */ \
  X(NEW_ROOM, 0) /* 3 */ \
  X(FRESH_START, 0) /* 4 */ \
  X(CARRYING_SOMETHING, 0) /* 5 */ \
  X(CARRYING_NOTHING, 0) /* 6 */ \
  X(WEARING_SOMETHING, 0) /* 7 */ \
  X(CARRYING_POINTS, 1) /* 8 */ \
  X(WEARING_NOTHING, 0) /* 9 */ \
  X(LOAD_IS, 1) /* 10 */ \
  X(LOAD_ABOVE, 1) /* 11 */ \
  X(LOAD_BELOW, 1) /* 12 */ \
  X(PRESENT, 1) /* 13 */ \
  X(WORN, 1) /* 14 */ \
  X(CARRIED, 1) /* 15 */ \
  X(NOWHERE, 1) /* 16 */ \
  X(SOMEWHERE, 1) /* 17 */ \
  X(HERE, 1) /* 18 */ \
  X(DIRECTLY_IN, 2) /* 19 */ \
  X(TOGETHER, 2) /* 20 */ \
  X(IS_ON, 1) /* 21 */ \
  X(IS_OFF, 1) /* 22 */ \
  X(FOLLOWS, 1) /* 23 */ \
  X(IS_OPEN, 1) /* 24 */ \
  X(IS_CLOSED, 1) /* 25 */ \
  X(IS_LOCKED, 1) /* 26 */ \
  X(IS_UNLOCKED, 1) /* 27 */ \
  X(IS_EDIBLE, 1) /* 28 */ \
  X(IS_DRINKABLE, 1) /* 29 */ \
  X(IS_POISONOUS, 1) /* 30 */ \
  X(IS_MOVABLE, 1) /* 31 */ \
  X(NOUN_PRESENT, 0) /* 32 */ \
  X(NOUN_WORN, 0) /* 33 */ \
  X(NOUN_CARRIED, 0) /* 34 */ \
  X(NOUN_NOWHERE, 0) /* 35 */ \
  X(NOUN_SOMEWHERE, 0) /* 36 */ \
  X(NOUN_HERE, 0) /* 37 */ \
  X(NOUN_DIRECTLY_IN, 1) /* 38 */ \
  X(NOUN_IS_ON, 0) /* 39 */ \
  X(NOUN_IS_OFF, 0) /* 40 */ \
  X(NOUN_IS_OPEN, 0) /* 41 */ \
  X(NOUN_IS_CLOSED, 0) /* 42 */ \
  X(NOUN_IS_LOCKED, 0) /* 43 */ \
  X(NOUN_IS_UNLOCKED, 0) /* 44 */ \
  X(NOUN_IS_EDIBLE, 0) /* 45 */ \
  X(NOUN_IS_DRINKABLE, 0) /* 46 */ \
  X(NOUN_IS_POISONOUS, 0) /* 47 */ \
  X(NOUN_IS_MOVABLE, 0) /* 48 */ \
  X(NOUN_POINTS_IS, 1) /* 49 */ \
  X(NOUN_POINTS_ABOVE, 1) /* 50 */ \
  X(NOUN_POINTS_BELOW, 1) /* 51 */ \
  X(NOUN_WEIGHT_IS, 1) /* 52 */ \
  X(NOUN_WEIGHT_ABOVE, 1) /* 53 */ \
  X(NOUN_WEIGHT_BELOW, 1) /* 54 */ \
  X(ROOM_LIT, 0) /* 55 */ \
  X(ROOM_NEEDS_LIGHT, 0) /* 56 */ \
  X(FLAG_SET, 1) /* 57 */ \
  X(FLAG_CLEAR, 1) /* 58 */ \
  X(SCORE_IS, 1) /* 59 */ \
  X(SCORE_ABOVE, 1) /* 60 */ \
  X(SCORE_BELOW, 1) /* 61 */ \
  X(NUMBER_IS, 1) /* 62 */ \
  X(NUMBER_ABOVE, 1) /* 63 */ \
  X(NUMBER_BELOW, 1) /* 64 */ \
  X(ANSWER_RIGHT, 0) /* 65 */ \
  X(ANSWER_WRONG, 0) /* 66 */ \
  X(TURN_IS, 1) /* 67 */ \
  X(TURN_ABOVE, 1) /* 68 */ \
  X(TURN_BELOW, 1) /* 69 */ \
  X(COUNTER_IS, 2) /* 70 */ \
  X(COUNTER_ABOVE, 2) /* 71 */ \
  X(COUNTER_BELOW, 2) /* 72 */ \
  X(VARIABLE_IS, 2) /* 73 */ \
  X(VARIABLE_ABOVE, 2) /* 74 */ \
  X(VARIABLE_BELOW, 2) /* 75 */ \
  X(VARIABLE_BELOW_VARIABLE, 2) /* 76 */ \
  X(VARIABLE_BELOW_RANDOM, 2) /* 77 */ \
  X(NAMED_PRESENT, 0) /* 78 */ \
  X(NAMED_IS, 1) /* 79 */ \
  X(NOUN_IS, 1) /* 80 */ \
  X(OBJECT_IS, 1) /* 81 */ \
  X(HOLDS_SOMETHING, 1) /* 82 */ \
  X(CHANCE, 1) /* 83 */ \
  X(ANSWER_YES, 0) /* 84 */ \
  X(ANSWER_NO, 0) /* 85 */ \
  X(MOVEMENT_VERB, 0) /* 86 */ \
  X(NOUN_IS_CREATURE, 0) /* 87 */ \
  X(OBJECT_IS_CREATURE, 0) /* 88 */ \
  X(OBJECT_PRESENT, 0) /* 89 */ \
  X(NOT, 0) /* 90 */ \
  X(OR, 0) /* 91 */ \
  X(GO_TO, 1) /* 92 */ \
  X(GO_TO_RANDOM, 2) /* 93 */ \
  X(STORE_ROOM, 1) /* 94 */ \
  X(STORE_NOUN, 1) /* 95 */ \
  X(STORE_OBJECT, 1) /* 96 */ \
  X(GO_TO_VARIABLE, 1) /* 97 */ \
  X(SEND_TO_VARIABLE, 2) /* 98 */ \
  X(GET_VARIABLE, 1) /* 99 */ \
  X(MESSAGE_VARIABLE, 1) /* 100 */ \
  X(GET, 1) /* 101 */ \
  X(WEAR, 1) /* 102 */ \
  X(DROP, 1) /* 103 */ \
  X(LEAVE_HERE, 1) /* 104 */ \
  X(GET_NOUN, 0) /* 105 */ \
  X(WEAR_NOUN, 0) /* 106 */ \
  X(DROP_NOUN, 0) /* 107 */ \
  X(LEAVE_NOUN_HERE, 0) /* 108 */ \
  X(DROP_ALL, 0) /* 109 */ \
  X(DROP_ALL_WORN, 0) /* 110 */ \
  X(KILL_PLAYER, 0) /* 111 */ \
  X(PUT_HERE, 1) /* 112 */ \
  X(SEND, 2) /* 113 */ \
  X(PUT_NOUN_HERE, 0) /* 114 */ \
  X(SEND_NOUN, 1) /* 115 */ \
  X(SEND_ALL_CARRIED, 1) /* 116 */ \
  X(SEND_TREASURES, 2) /* 117 */ \
  X(SEND_CONTENTS, 2) /* 118 */ \
  X(DESTROY, 1) /* 119 */ \
  X(DESTROY_NOUN, 0) /* 120 */ \
  X(SWAP, 2) /* 121 */ \
  X(SEND_TO_SAME_PLACE, 2) /* 122 */ \
  X(SEND_NOUN_TO_SAME_PLACE, 1) /* 123 */ \
  X(START_FOLLOWING, 1) /* 124 */ \
  X(STOP_FOLLOWING, 1) /* 125 */ \
  X(MOVE_FOLLOWERS, 1) /* 126 */ \
  X(REDIRECT, 0) /* 127 */ \
  X(RANDOM_MESSAGE, 2) /* 128 */ \
  X(LIST_CONTENTS, 1) /* 129 */ \
  X(OPEN, 1) /* 130 */ \
  X(CLOSE, 1) /* 131 */ \
  X(LOCK, 1) /* 132 */ \
  X(UNLOCK, 1) /* 133 */ \
  X(OPEN_NOUN, 0) /* 134 */ \
  X(CLOSE_NOUN, 0) /* 135 */ \
  X(LOCK_NOUN, 0) /* 136 */ \
  X(UNLOCK_NOUN, 0) /* 137 */ \
  X(SHOW_SCORE, 0) /* 138 */ \
  X(ADD_POINTS, 1) /* 139 */ \
  X(SUBTRACT_POINTS, 1) /* 140 */ \
  X(SHOW_INVENTORY, 0) /* 141 */ \
  X(WAIT_FOR_RETURN, 0) /* 142 */ \
  X(TIME_PASSES, 0) /* 143 */ \
  X(DELAY, 1) /* 144 */ \
  X(CLEAR_SCREEN, 0) /* 145 */ \
  X(DESCRIBE, 1) /* 146 */ \
  X(REDISPLAY_ROOM, 0) /* 147 */ \
  X(MESSAGE, 1) /* 148 */ \
  X(BLANK_LINE, 0) /* 149 */ \
  X(TONE, 2) /* 150 */ \
  X(ASK_NUMBER, 2) /* 151 */ \
  X(ASK_QUESTION, 1) /* 152 */ \
  X(LINK_EXIT, 2) /* 153 */ \
  X(SET_FLAG, 1) /* 154 */ \
  X(CLEAR_FLAG, 1) /* 155 */ \
  X(TOGGLE_FLAG, 1) /* 156 */ \
  X(START_COUNTER, 1) /* 157 */ \
  X(STOP_COUNTER, 1) /* 158 */ \
  X(SET_VARIABLE, 2) /* 159 */ \
  X(ADD_TO_VARIABLE, 2) /* 160 */ \
  X(SUBTRACT_FROM_VARIABLE, 2) /* 161 */ \
  X(ADD_VARIABLE, 2) /* 162 */ \
  X(SUBTRACT_VARIABLE, 2) /* 163 */ \
  X(RANDOM_VARIABLE, 2) /* 164 */ \
  X(NOUN_WORD_TO_VARIABLE, 1) /* 165 */ \
  X(OBJECT_WORD_TO_VARIABLE, 1) /* 166 */ \
  X(WIN_GAME, 0) /* 167 */ \
  X(END_GAME, 0) /* 168 */ \
  X(END_COMMAND, 0) /* 169 */ \
  X(END_COMMANDS, 0) /* 170 */ \
  X(END_TURN, 0) /* 171 */

// The enumerators carry no values of their own, so they count up from 0 in list order: ROOM_IS is
// 0, OR is 91 and END_TURN is 171. The underlying type has the width of a slot in
// CustomCommand::tokens.
enum class Token : std::int16_t {
// Only the name is used here; the operand count goes into token_table below.
#define QUEL_TOKEN_ENUMERATOR(name, operands) name,
  // The place of OR in the list matters beyond its own number: is_action_number takes whatever
  // comes after it for an action. OR is 91 and GO_TO, the first action, is 92, so a new condition
  // belongs before OR.
  QUEL_TOKENS(QUEL_TOKEN_ENUMERATOR)
#undef QUEL_TOKEN_ENUMERATOR
};

// One row of token_table. The name views a string literal, which lives as long as the program, so
// a copy of the view stays valid.
struct TokenInfo {
  Token token;
  std::string_view name;
  int operands;  // 0, 1 or 2
};

// Row t describes token number t, and the lookups below rely on it. Element type and length are
// deduced from the rows, so the table grows with the list, and the name is the macro argument
// turned into text, spelled exactly as the enumerator.
inline constexpr std::array token_table = {
#define QUEL_TOKEN_INFO(name, operands) TokenInfo{Token::name, #name, operands},
    QUEL_TOKENS(QUEL_TOKEN_INFO)
#undef QUEL_TOKEN_INFO
};

// The cast makes the count signed, so that is_token_number compares it with an int without mixing
// signed and unsigned.
inline constexpr int token_count = static_cast<int>(token_table.size());  // token numbers 0..171
// Stops the build when the list gains or loses an entry: the last number, 171, plus one must give
// 172. Two entries that change places keep the count and pass, so this does not guard the order.
static_assert(token_count == 172);

constexpr int token_number(Token t) { return static_cast<int>(t); }
// The lower bound is needed because slots are signed: a negative number cast to an unsigned index
// would become a huge one.
constexpr bool is_token_number(int t) { return t >= 0 && t < token_count; }

// A number above the defined tokens takes no operands: only its own slot is
// skipped, so the rest of a program is read as the game wrote it.
constexpr int operand_count(int t) {
  // The range is tested before the table is read, since operator[] of std::array promises no
  // check. From one token to the next is one slot plus this count: SEND, 113, has 2 operands, so
  // the next token lies three slots on, while after a 172 it is the very next slot.
  return is_token_number(t) ? token_table[static_cast<std::size_t>(t)].operands : 0;
}

// The token's name; empty for a number that is no token.
constexpr std::string_view token_name(int t) {
  return is_token_number(t) ? token_table[static_cast<std::size_t>(t)].name : std::string_view{};
}

// Goes through the rows in order and compares whole names, case included, so "SEND" is found and
// "send" is not. Enumerators must differ, so no two rows share a name and the first match is the
// only one.
constexpr std::optional<Token> token_named(std::string_view name) {
  for (const TokenInfo& info : token_table) {
    if (info.name == name) return info.token;
  }
  // An empty optional and not 0, because 0 is itself a token, ROOM_IS.
  return std::nullopt;
}

// Token numbers above OR are actions; those up to it are conditions.
constexpr bool is_action_number(int t) { return t > token_number(Token::OR); }

}  // namespace quel
