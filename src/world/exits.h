#pragma once

// The twelve exits of a room, in the order the room records store them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quel {

enum class Exit : std::uint8_t {
  north, south, east, west, northeast, northwest, southeast, southwest, up, down, enter, exit
};

inline constexpr int exit_count = 12;

struct ExitDirection {
  Exit exit;
  std::string_view word;  // the direction as a verb: NORTH
  std::string_view name;  // as the game names it in replies and sources: north
  Exit opposite;          // the way back
};

inline constexpr std::array<ExitDirection, exit_count> exit_directions = {{
    {Exit::north, "NORTH", "north", Exit::south},
    {Exit::south, "SOUTH", "south", Exit::north},
    {Exit::east, "EAST", "east", Exit::west},
    {Exit::west, "WEST", "west", Exit::east},
    {Exit::northeast, "NORTHEAST", "northeast", Exit::southwest},
    {Exit::northwest, "NORTHWEST", "northwest", Exit::southeast},
    {Exit::southeast, "SOUTHEAST", "southeast", Exit::northwest},
    {Exit::southwest, "SOUTHWEST", "southwest", Exit::northeast},
    {Exit::up, "UP", "up", Exit::down},
    {Exit::down, "DOWN", "down", Exit::up},
    {Exit::enter, "ENTER", "enter", Exit::exit},
    {Exit::exit, "EXIT", "exit", Exit::enter},
}};

// The exit's place in a room record.
constexpr std::size_t exit_slot(Exit exit) { return static_cast<std::size_t>(exit); }
constexpr const ExitDirection& direction_of(Exit exit) { return exit_directions[exit_slot(exit)]; }
constexpr Exit opposite(Exit exit) { return direction_of(exit).opposite; }

// The exit that a direction word (NORTH ... EXIT) takes; none for any other word.
constexpr std::optional<Exit> exit_named(std::string_view word) {
  for (const ExitDirection& d : exit_directions) {
    if (d.word == word) return d.exit;
  }
  return std::nullopt;
}

// An exit above this base leads to no room: it prints message (exit - base).
inline constexpr std::int16_t message_exit_base = 1000;
constexpr bool is_message_exit(int exit) { return exit > message_exit_base; }
constexpr int exit_message(int exit) { return exit - message_exit_base; }

}  // namespace quel
