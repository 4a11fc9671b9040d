#pragma once

// The byte layouts of the record files (.DA2 rooms, .DA3 nouns, .DA4
// creatures, .DA5 custom commands). The loader and the game-file writer both
// go through these tables, so the offsets are written down exactly once.

#include <cstddef>
#include <cstdint>
#include <span>

#include "world/records.h"

namespace quel {

inline constexpr std::size_t room_record_size = 174;
inline constexpr std::size_t noun_record_size = 268;
inline constexpr std::size_t creature_record_size = 228;
inline constexpr std::size_t command_record_size = 131;

// Calls field(offset, member) for every field of the record, where member is
// an int16_t (little-endian), a bool (one byte), a uint8_t, or a FixedString<N>
// (a length byte followed by N characters).
template <class F>
void visit_fields(Room& r, F&& field) {
  field(0, r.name);
  field(31, r.magic_verb);
  field(54, r.magic_words);
  for (int i = 0; i < exit_count; ++i) field(135 + 2 * i, r.exits[i]);
  field(159, r.special_destination);
  field(161, r.visited);
  field(162, r.special_key);
  field(164, r.has_door);
  field(165, r.contents_count);
  field(167, r.points);
  field(169, r.light);
  field(171, r.ends_game);
  field(172, r.wins_game);
  field(173, r.kills_player);
}

template <class F>
void visit_fields(Noun& n, F&& field) {
  field(0, n.name);
  field(23, n.short_description);
  field(104, n.adjective);
  field(127, n.is_plural);
  field(128, n.position);
  field(151, n.is_reference);
  field(152, n.placed_relative_to);
  field(154, n.has_synonyms);
  field(155, n.synonyms);
  field(236, n.location);
  field(238, n.weight);
  field(240, n.size);
  field(242, n.key);
  field(244, n.pushable);
  field(245, n.pullable);
  field(246, n.turnable);
  field(247, n.playable);
  field(248, n.readable);
  field(249, n.is_on);
  field(250, n.closable);
  field(251, n.is_open);
  field(252, n.lockable);
  field(253, n.is_locked);
  field(254, n.edible);
  field(255, n.wearable);
  field(256, n.drinkable);
  field(257, n.poisonous);
  field(258, n.movable);
  field(259, n.is_light);
  field(260, n.can_shoot);
  field(261, n.shots);
  field(263, n.points);
  field(265, n.contents_count);
  field(267, n.wins_game_when_taken);
}

template <class F>
void visit_fields(Creature& c, F&& field) {
  field(0, c.name);
  field(23, c.short_description);
  field(104, c.adjective);
  field(127, c.has_synonyms);
  field(128, c.synonyms);
  field(209, c.follows_player);
  field(210, c.location);
  field(212, c.weapon);
  field(214, c.is_hostile);
  field(215, c.points);
  field(217, c.contents_count);
  field(219, c.provocations);
  field(221, c.provocation_limit);
  field(223, c.patience);
  field(225, c.hostile_turns);
  field(227, c.gender);
}

template <class F>
void visit_fields(CustomCommand& c, F&& field) {
  field(0, c.verb_number);
  field(2, c.verb_word);
  field(25, c.noun_word);
  field(48, c.object_word);
  for (int i = 0; i < token_slot_count; ++i) field(71 + 2 * i, c.tokens[i]);
}

// Decoding never reads outside the given bytes: the span must hold a whole
// record. A stored length above the field's capacity keeps the capacity.
Room decode_room(std::span<const std::uint8_t, room_record_size> bytes);
Noun decode_noun(std::span<const std::uint8_t, noun_record_size> bytes);
Creature decode_creature(std::span<const std::uint8_t, creature_record_size> bytes);
CustomCommand decode_command(std::span<const std::uint8_t, command_record_size> bytes);

// Encoding writes every byte of the record; the unused bytes after a text are 0.
void encode_room(const Room& r, std::span<std::uint8_t, room_record_size> bytes);
void encode_noun(const Noun& n, std::span<std::uint8_t, noun_record_size> bytes);
void encode_creature(const Creature& c, std::span<std::uint8_t, creature_record_size> bytes);
void encode_command(const CustomCommand& c, std::span<std::uint8_t, command_record_size> bytes);

}  // namespace quel
