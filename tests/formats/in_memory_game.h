#pragma once

// Game files held in memory, by extension, as the loader asks for them.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "formats/loader.h"
#include "support/text_lines.h"

namespace quel::testing {

using GameFileBytes = std::map<std::string, std::string>;

inline GameFileSource source_of(const GameFileBytes& files) {
  return [&files](std::string_view extension) -> std::optional<std::string> {
    const auto found = files.find(std::string(extension));
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace quel::testing
