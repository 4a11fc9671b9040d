#pragma once

// The tokens by name for the packer and the dumper, from the one token table.

#include <optional>
#include <string_view>

#include "world/tokens.h"

namespace quel::authoring {

inline constexpr int token_kinds = token_count;  // token numbers 0..171

std::string_view token_name(int number);  // empty for numbers outside 0..171
std::optional<int> token_number(std::string_view name);
// Operands each token takes (0, 1 or 2).
int token_operand_count(int number);

// What a token's operand stands for, so that a source can name it.
enum class Operand {
  number,     // a plain number: points, a weight, a chance, a length of time
  thing,      // a room, a noun or a creature
  place,      // the same, or carried, worn or nowhere
  message,
  direction,  // 1 to 12: north to exit
  flag,       // 0 to 255
  counter,    // 0 to 25
  variable,   // 0 to 25
  question,   // 1 to 25
};

Operand token_operand(int number, int position);  // position 0 or 1

}  // namespace quel::authoring
