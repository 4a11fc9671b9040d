/*
 * Converts room, noun, creature and command records between their fixed-size byte form and
 * structs. Each public function passes its span to a shared template, which walks the record's
 * visit_fields table and lets the member's type choose the byte form. Nothing is kept between
 * calls, and both directions use the same offsets.
 */
#include "formats/record_layout.h"

#include <algorithm>
#include <type_traits>

namespace quel {
namespace {

template <class T>
struct IsFixedString : std::false_type {};
template <std::size_t N>
struct IsFixedString<FixedString<N>> : std::true_type {};

template <class T>
void read_field(std::span<const std::uint8_t> bytes, std::size_t offset, T& value) {
  if constexpr (std::is_same_v<T, std::int16_t>) {
    // Low byte first: FE FF gives 0xFFFE, which the cast turns into -2.
    value = static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
  } else if constexpr (std::is_same_v<T, bool>) {
    value = bytes[offset] != 0;
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    value = bytes[offset];
  } else {
    // Fails the build when a table names a member of a type that has no byte form here.
    static_assert(IsFixedString<T>::value);
    // Keeps a bad length byte from running into the next field: with a capacity of 22, a stored
    // 200 yields 22 characters.
    const std::size_t length = std::min<std::size_t>(bytes[offset], T::capacity);
    value = std::string_view(reinterpret_cast<const char*>(bytes.data() + offset + 1), length);
  }
}

template <class T>
void write_field(std::span<std::uint8_t> bytes, std::size_t offset, const T& value) {
  if constexpr (std::is_same_v<T, std::int16_t>) {
    const auto bits = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<std::uint8_t>(bits & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
  } else if constexpr (std::is_same_v<T, bool>) {
    // A flag read from any nonzero byte is written back as 1.
    bytes[offset] = value ? 1 : 0;
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    bytes[offset] = value;
  } else {
    static_assert(IsFixedString<T>::value);
    bytes[offset] = static_cast<std::uint8_t>(value.size());
    std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset) + 1);
  }
}

template <class Record>
Record decode(std::span<const std::uint8_t> bytes) {
  Record record;
  visit_fields(record, [&](std::size_t offset, auto& field) { read_field(bytes, offset, field); });
  return record;
}

template <class Record>
void encode(const Record& record, std::span<std::uint8_t> bytes) {
  // Must come first, since write_field leaves the bytes after a short text untouched.
  std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
  // visit_fields takes a mutable record, so a const one is copied to share the table.
  Record copy = record;
  visit_fields(copy, [&](std::size_t offset, auto& field) { write_field(bytes, offset, field); });
}

}  // namespace

// The span's fixed extent is the bounds guarantee, as read_field checks no offsets; a room's last
// field, at 173, just fits in 174 bytes.
Room decode_room(std::span<const std::uint8_t, room_record_size> bytes) { return decode<Room>(bytes); }
Noun decode_noun(std::span<const std::uint8_t, noun_record_size> bytes) { return decode<Noun>(bytes); }
Creature decode_creature(std::span<const std::uint8_t, creature_record_size> bytes) {
  return decode<Creature>(bytes);
}
CustomCommand decode_command(std::span<const std::uint8_t, command_record_size> bytes) {
  return decode<CustomCommand>(bytes);
}

void encode_room(const Room& r, std::span<std::uint8_t, room_record_size> bytes) { encode(r, bytes); }
void encode_noun(const Noun& n, std::span<std::uint8_t, noun_record_size> bytes) { encode(n, bytes); }
void encode_creature(const Creature& c, std::span<std::uint8_t, creature_record_size> bytes) {
  encode(c, bytes);
}
void encode_command(const CustomCommand& c, std::span<std::uint8_t, command_record_size> bytes) {
  encode(c, bytes);
}

}  // namespace quel
