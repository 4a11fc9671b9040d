#pragma once

// The saved-game file: plain text, one value per line, lines ended by CR LF,
// in a fixed order. Reading only parses and checks the bytes against the
// loaded game; applying the values is a separate step, so that a damaged file
// is refused before anything in the game changes.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_string.h"
#include "world/game_state.h"

namespace quel {

inline constexpr std::string_view saved_game_extension = ".$AV";

// The saved fields of a room, a noun and a creature, named as in their records.
struct SavedRoom {
  bool visited = false;
  std::int16_t contents_count = 0;
  std::array<std::int16_t, exit_count> exits{};
  bool operator==(const SavedRoom&) const = default;
};

struct SavedNoun {
  bool is_open = false;
  bool is_on = false;
  bool is_locked = false;
  bool can_shoot = false;
  std::int16_t shots = 0;
  std::int16_t location = 0;
  std::int16_t contents_count = 0;
  Word position;
  bool operator==(const SavedNoun&) const = default;
};

struct SavedCreature {
  std::int16_t location = 0;
  std::int16_t contents_count = 0;
  std::int16_t provocations = 0;
  std::int16_t hostile_turns = 0;
  bool follows_player = false;
  bool operator==(const SavedCreature&) const = default;
};

struct SavedGameShape;

// Every value a saved game holds, named as in the play state.
struct SavedGame {
  Word identity;
  std::int32_t description_lines = 0;
  std::int16_t turn_count = 0;
  std::int16_t times_saved = 0;
  std::int16_t times_restored = 0;
  std::int16_t bonus_points = 0;
  std::int16_t treasure_room = 0;
  std::int16_t max_score = 0;
  std::int16_t life_number = 0;
  std::int16_t carried_count = 0;
  std::int16_t worn_count = 0;
  bool verbose = true;
  std::int16_t current_room = 0;
  std::array<bool, flag_count> flags{};
  std::array<std::int16_t, counter_count> counters{};
  std::array<std::int16_t, counter_count> variables{};
  std::vector<SavedRoom> rooms;          // rooms 2.. in order
  std::vector<SavedNoun> nouns;          // nouns 200.. in order
  std::vector<SavedCreature> creatures;  // creatures 300.. in order
  bool operator==(const SavedGame&) const = default;

  // Room, noun and creature by object number, as the play state has them.
  SavedRoom& room(int n) { return rooms.at(static_cast<std::size_t>(n - location::first_room)); }
  const SavedRoom& room(int n) const { return rooms.at(static_cast<std::size_t>(n - location::first_room)); }
  SavedNoun& noun(int n) { return nouns.at(static_cast<std::size_t>(n - location::first_noun)); }
  const SavedNoun& noun(int n) const { return nouns.at(static_cast<std::size_t>(n - location::first_noun)); }
  SavedCreature& creature(int n) { return creatures.at(static_cast<std::size_t>(n - location::first_creature)); }
  const SavedCreature& creature(int n) const {
    return creatures.at(static_cast<std::size_t>(n - location::first_creature));
  }
  // Room for as many rooms, nouns and creatures as the game has.
  void fit(const SavedGameShape& shape);
};

// What a saved game must fit: the loaded game's identity, the size of its
// description file, and how many rooms, nouns and creatures it has.
struct SavedGameShape {
  std::string identity;
  std::int32_t description_lines = 0;
  int room_count = 0;
  int noun_count = 0;
  int creature_count = 0;
};

SavedGameShape saved_game_shape(const GameState& g, std::string_view identity,
                                std::int32_t description_lines);

enum class SavedGameProblem {
  none,
  other_game,           // line 1 names another game
  description_changed,  // line 2 differs from the description file
  incomplete,           // the file ends before its last value
  damaged,              // a malformed number, or a location the game does not have
};

struct SavedGameReading {
  SavedGameProblem problem = SavedGameProblem::none;
  Word identity;   // line 1 as found in the file
  int line = 0;    // the damaged line
  SavedGame game;  // complete only when there is no problem
};

// Parses and checks a whole saved game; never touches the game being played.
SavedGameReading read_saved_game(std::string_view bytes, const SavedGameShape& shape);

// The values of the game as it stands, ready to be written.
SavedGame saved_game_of(const GameState& g, std::string_view identity,
                        std::int32_t description_lines);
// The file's text, every line ended by CR LF.
std::string saved_game_text(const SavedGame& saved);
// Puts the saved values into the game; times_restored counts this restore.
void apply_saved_game(GameState& g, const SavedGame& saved);

enum class FileReplacement {
  replaced,
  not_written,  // the file could not be written in full (a full disk, no permission, ...)
  refused,      // written, but `accept` found it wrong
};

// Whether a replaced file is flushed to the disk before it takes the old
// one's place, or left to the system to write when it will (a file written
// anew after every line; in the browser a flush writes the whole storage).
enum class Flush { to_disk, when_the_system_will };

// Writes the bytes beside the target under a temporary name, flushes them to
// the disk, lets `accept` look at the file written there, and only when it
// agrees renames it over the target; otherwise the temporary file is removed.
// A failed, refused or interrupted write leaves an older file of that name
// whole. The rename replaces whatever has the target's name (a link itself,
// never the file it leads to).
FileReplacement replace_file_safely(const std::filesystem::path& target, std::string_view bytes,
                                    const std::function<bool(const std::filesystem::path&)>& accept,
                                    Flush flush = Flush::to_disk);

// Removes the temporary files of saves that were stopped part-way (the
// program killed while writing) from dir: those whose writing program is no
// longer running. Another player's save in progress keeps its file.
void remove_abandoned_temporaries(const std::filesystem::path& dir);

}  // namespace quel
