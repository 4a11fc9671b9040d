#pragma once

// Loading a compiled game: the .DA1 text file and the .DA2 to .DA5 record
// files into the game state, then the description file and the introduction.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_state.h"

namespace quel {

class Game;

// Gives the bytes of a game file by its extension (".DA1" ... ".DA5");
// empty when the file is missing.
using GameFileSource = std::function<std::optional<std::string>(std::string_view extension)>;

// Resets the play state and fills the world from the game files. Throws
// GameFileError, naming the file and what is wrong, for a missing or damaged
// file; nothing is read outside the bytes given.
void read_world(GameState& g, const GameFileSource& files);
// The same, naming the files in messages as game_name + extension.
void read_world(GameState& g, const GameFileSource& files, std::string_view game_name);

// read_world, and the world must be one the player can play: its start
// room is a room of the game. The player's loading and everything that
// plays a loaded world go through here; the tools, which also read damaged
// games to report on them, use read_world alone.
void read_world_to_play(GameState& g, const GameFileSource& files, std::string_view game_name = "");

// The fixed words that replies use for creatures and nouns: It/She/He and
// the rest, by gender, and is/are, it/them.
void fill_pronoun_tables(GameState& g);

// read_world_to_play from the game's directory, then opens the description
// file and prints the introduction. A game file larger than any game can
// need is refused without being read.
void load_game(Game& game);

}  // namespace quel
