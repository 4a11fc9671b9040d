#pragma once

namespace quel {

class Game;
class PlaySnapshot;

// When the game is kept for resuming at its next start: when the player is
// cut off (the terminal goes away); or, for a player that can vanish without
// a word (a browser tab that is closed), as it stands after each line, in
// the first idle moment at the prompt that follows (the keyboard says when:
// a pause in the typing, or the page being left), so that quick typing
// never waits for it.
enum class KeptGame { when_stopped, while_idle };

// Plays until the game ends, then shows the final report and closes the
// description file. Ends the same way when the keyboard input runs out.
void main_loop(Game& game, KeptGame keeping = KeptGame::when_stopped);
// One input line already read into input_line: normalise, address, and work
// off its sentences (or the COLORS / PRINT ORDER FORM commands). With the
// history of the play, the player program's own UNDO and RESTART act too,
// when the game has no words of its own for them.
void handle_input_line(Game& game, PlaySnapshot* history = nullptr);
// True once the game is over (quit, dead, won, ended).
bool game_over(const Game& game);
// The end of the program: the final report, the description file closed,
// the cursor restored.
void end_game(Game& game);

}  // namespace quel
