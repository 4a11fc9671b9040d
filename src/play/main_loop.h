#pragma once

namespace quel {

class Game;

// Plays until the game ends, then shows the final report and closes the
// description file. Ends the same way when the keyboard input runs out.
void main_loop(Game& game);
// One input line already read into input_line: normalise, address, and work
// off its sentences (or the COLORS / PRINT ORDER FORM commands).
void handle_input_line(Game& game);
// True once the game is over (quit, dead, won, ended).
bool game_over(const Game& game);
// The end of the program: the final report, the description file closed,
// the cursor restored.
void end_game(Game& game);

}  // namespace quel
