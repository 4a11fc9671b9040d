#pragma once

#include <cstdint>

namespace quel {

// Wrapping 16-bit arithmetic, as the game's integers behave.
constexpr std::int16_t wrap16(int value) { return static_cast<std::int16_t>(value); }

}  // namespace quel
