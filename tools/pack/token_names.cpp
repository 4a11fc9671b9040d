#include "pack/token_names.h"

#include "world/tokens.h"

namespace quel::authoring {

std::string_view token_name(int number) { return quel::token_name(number); }

std::optional<int> token_number(std::string_view name) {
  const std::optional<Token> token = token_named(name);
  if (!token) return std::nullopt;
  return quel::token_number(*token);
}

int token_operand_count(int number) { return operand_count(number); }

}  // namespace quel::authoring
