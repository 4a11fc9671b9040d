#pragma once

// The words of a game source that stand for numbers of the game files, shared
// by the packer and the dumper so that both speak the same language.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "world/records.h"

namespace quel::authoring {

// Exit directions in record order, by the names of the exit table.
inline constexpr std::array<std::string_view, exit_count> exit_names = [] {
  std::array<std::string_view, exit_count> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = exit_directions[i].name;
  return names;
}();

inline int exit_index(std::string_view name) {
  for (std::size_t i = 0; i < exit_names.size(); ++i) {
    if (exit_names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// "carried", "worn" and "nowhere" as locations.
inline std::optional<std::int16_t> location_word_value(std::string_view word) {
  if (word == "carried") return location::carried;
  if (word == "worn") return location::worn;
  if (word == "nowhere") return location::nowhere;
  return std::nullopt;
}

// A game's name in a source: 1 to 8 letters, digits, "-" or "_".
inline bool is_source_game_name(std::string_view name) {
  return !name.empty() && name.size() <= 8 &&
         name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
             std::string_view::npos;
}

inline constexpr std::array<std::string_view, 3> gender_names = {"thing", "female", "male"};

inline std::optional<int> gender_value(std::string_view name) {
  for (std::size_t i = 0; i < gender_names.size(); ++i) {
    if (gender_names[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

// The noun's flags by their source names.
inline constexpr std::array<std::pair<std::string_view, bool Noun::*>, 20> noun_flag_table = {{
    {"pushable", &Noun::pushable},   {"pullable", &Noun::pullable},
    {"turnable", &Noun::turnable},   {"playable", &Noun::playable},
    {"readable", &Noun::readable},   {"is_on", &Noun::is_on},
    {"closable", &Noun::closable},   {"is_open", &Noun::is_open},
    {"lockable", &Noun::lockable},   {"is_locked", &Noun::is_locked},
    {"edible", &Noun::edible},       {"wearable", &Noun::wearable},
    {"drinkable", &Noun::drinkable}, {"poisonous", &Noun::poisonous},
    {"movable", &Noun::movable},     {"is_light", &Noun::is_light},
    {"can_shoot", &Noun::can_shoot}, {"wins_game_when_taken", &Noun::wins_game_when_taken},
    {"is_plural", &Noun::is_plural}, {"is_reference", &Noun::is_reference},
}};

inline const auto& noun_flags() { return noun_flag_table; }

}  // namespace quel::authoring
