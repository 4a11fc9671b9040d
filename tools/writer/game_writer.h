#pragma once

// Writes a complete compiled game (.DA1 to .DA5 and the description file
// .D$$, and .TTL / .INS when given) from a world built in code. The tests
// build their worlds with it, and the packer of game sources writes through it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/game_state.h"

namespace quel::authoring {

// A world to be written. The records and settings live in `state` exactly as
// the loader will read them back (last_room, last_noun, last_creature,
// command_count, start_room, treasure_room, resurrection_room, max_lives,
// max_score, carried_count, worn_count, has_custom_commands, the command
// index, questions and answers, verb synonyms, and every record). Texts are
// given by kind and number; the writer lays out the description file and
// fills in every DescriptionRef.
struct World {
  World();  // an empty game: no rooms, questions "NONE", synonyms "none", index -1

  GameState state;
  // (kind, number) -> lines; kind is "ROOM_DESCR", "SPECIAL", "HELP",
  // "NOUN_DESCR", "PUSH_DESCR", "PULL_DESCR", "TURN_DESCR", "PLAY_DESCR",
  // "TEXT", "MESSAGE", "CREATURE_DESCR" or "INTRO" (number 0).
  std::map<std::pair<std::string, int>, std::vector<std::string>> texts;
  std::optional<std::vector<std::string>> title_lines;         // .TTL
  std::optional<std::vector<std::string>> instructions_lines;  // .INS

  // Conveniences: each grows last_room / last_noun / last_creature /
  // command_count as needed, and returns the record to fill in further.
  // Numbers outside 2..199, 200..299, 300..399 (or a 401st command) throw.
  // The first room added becomes the start room unless one is set. Numbers
  // a world leaves out read as unused: World() names every room, noun and
  // creature "none" and gives every noun the position "none".
  Room& room(int number, std::string_view name);
  Noun& noun(int number, std::string_view name, std::string_view short_description,
             int location);
  Creature& creature(int number, std::string_view name, std::string_view short_description,
                     int location);
  // Appends a command listed under index value `index` (a verb number, 106,
  // 107 or a creature number), keeping the index ranges right as long as
  // the commands of one index are added one after another. A redirection
  // target is appended with add_redirection_target right after its command.
  CustomCommand& command(int index, std::string_view verb, std::string_view noun,
                         std::string_view object, std::vector<std::int16_t> tokens);
  CustomCommand& redirection_target(int index, std::string_view verb, std::string_view noun,
                                    std::string_view object);
  void text(std::string_view kind, int number, std::vector<std::string> lines);

  // Sets carried_count, worn_count and every contents_count from the
  // locations, as a compiler would.
  void count_contents();
};

// Writes the game's files as DIR/NAME.DA1 ... DIR/NAME.D$$ (NAME upper case).
// The unused bytes after a string's length are 0. Throws std::runtime_error
// when a file cannot be written, and std::invalid_argument for a world the
// files cannot hold: counts out of range, a text of an unknown kind, for a
// number beyond the counts, given twice, or with a line over 80 characters,
// a line feed inside a line of the .DA1, .TTL or .INS file. The DescriptionRefs in `state`
// are ignored: every text comes from `texts` (an empty list of lines is a
// text that prints nothing).
void write_game(const World& world, const std::filesystem::path& dir, std::string_view name);

// The same files in memory, by extension (".DA1" ... ".DA5", ".D$$", ".TTL", ".INS").
std::map<std::string, std::string> game_file_bytes(const World& world);

}  // namespace quel::authoring
