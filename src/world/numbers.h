#pragma once

// The object numbers: one signed 16-bit space for rooms, nouns and
// creatures that also serves as the location of every noun and creature.

#include <cstdint>

namespace quel {

namespace location {
inline constexpr std::int16_t nowhere = 0;
inline constexpr std::int16_t carried = 1;
inline constexpr std::int16_t first_room = 2;
inline constexpr std::int16_t last_possible_room = 199;
inline constexpr std::int16_t first_noun = 200;
inline constexpr std::int16_t last_possible_noun = 299;
inline constexpr std::int16_t first_creature = 300;
inline constexpr std::int16_t last_possible_creature = 399;
inline constexpr std::int16_t worn = 1000;
}  // namespace location

// The game's commands are numbered from 1.
inline constexpr int max_commands = 400;
// A command whose verb number is this base plus an index value is the target
// of the REDIRECT before it, never matched on its own.
inline constexpr std::int16_t redirection_target_base = 2000;

}  // namespace quel
