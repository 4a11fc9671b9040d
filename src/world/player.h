#pragma once

// The player's progress: where the player is, the score and its parts, the
// lives, the end of the game, and the flags, counters and variables that the
// game's commands keep.

#include <array>
#include <cstdint>
#include <optional>

namespace quel {

inline constexpr int flag_count = 256;
inline constexpr int counter_count = 26;  // counters and variables 0..25

struct Player {
  std::int16_t current_room = 0;
  std::int16_t start_room = 0;
  // The room whose description the screen shows; none when there is none
  // to rely on (a new game, a restored one, the key chart over it).
  std::optional<std::int16_t> last_described_room;
  std::int16_t turn_count = 0;
  std::int16_t bonus_points = 0;
  std::int16_t treasure_room = 0;
  std::int16_t max_score = 0;
  std::int16_t life_number = 1;
  std::int16_t max_lives = 0;
  std::int16_t resurrection_room = 0;
  std::int16_t times_saved = 0;
  std::int16_t times_restored = 0;
  bool player_dead = false;
  bool game_won = false;
  bool game_ended = false;
  // The contents counts of the hands and the body; the records keep the others.
  std::int16_t carried_count = 0;
  std::int16_t worn_count = 0;
  bool verbose = true;
  bool first_visit = false;
  bool fresh_start = false;
  bool start_pending = true;
  std::array<bool, flag_count> flags{};
  std::array<std::int16_t, counter_count> counters{};
  std::array<std::int16_t, counter_count> variables{};

  // A new game: alive, first life, no turns, nothing saved, every flag,
  // counter and variable cleared.
  void start_afresh();
  // The next room display describes the room anew.
  void forget_described_room() { last_described_room.reset(); }
};

}  // namespace quel
