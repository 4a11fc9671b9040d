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

}  // namespace quel::authoring
