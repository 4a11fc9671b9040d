#pragma once

// The kinds of the game's texts in the description file, each with the name
// the game's own vocabulary gives it.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quel {

enum class TextKind {
  room_description,
  special,
  help,
  noun_description,
  push,
  pull,
  turn,
  play,
  text,
  message,
  creature_description,
  intro,
};

inline constexpr std::array<std::string_view, 12> text_kind_names = {
    "ROOM_DESCR", "SPECIAL", "HELP",    "NOUN_DESCR", "PUSH_DESCR",     "PULL_DESCR",
    "TURN_DESCR", "PLAY_DESCR", "TEXT", "MESSAGE",    "CREATURE_DESCR", "INTRO"};

constexpr std::string_view text_kind_name(TextKind kind) {
  return text_kind_names[static_cast<std::size_t>(kind)];
}

constexpr std::optional<TextKind> text_kind_named(std::string_view name) {
  for (std::size_t i = 0; i < text_kind_names.size(); ++i) {
    if (text_kind_names[i] == name) return static_cast<TextKind>(i);
  }
  return std::nullopt;
}

}  // namespace quel
