#pragma once

// The play as it stands before each input line, and the lines before it for
// UNDO. Only what play can change is kept: the rooms, nouns and creatures,
// the answers to the game's questions, the player's progress, the words of
// the line, the random draws still to come and what the game set on the
// console; the commands, the texts' places, the questions and the verb
// synonyms stay as the game files gave them. The state before this line is
// kept whole; each line before it only as the bytes that it changed,
// against the state after it, within a budget of bytes. Putting the state
// back undoes what lines did to the game; what already reached the screen,
// the printer or the disk stays where it went.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "base/fixed_string.h"

namespace quel {

class Game;

class PlaySnapshot {
 public:
  // Enough for several hundred ordinary lines: a line that moves the player
  // and takes a thing changes about a hundred bytes.
  static constexpr std::size_t default_history_budget = 64 * 1024;

  explicit PlaySnapshot(std::size_t history_budget = default_history_budget);
  ~PlaySnapshot();
  PlaySnapshot(const PlaySnapshot&) = delete;
  PlaySnapshot& operator=(const PlaySnapshot&) = delete;

  // The state now (a line has just been read) becomes the state before this
  // line; what the line before did is kept for UNDO.
  void take(const Game& game);
  // Puts everything back as it stood before this line (an internal fault).
  void restore(Game& game) const;
  // Goes back to the state before the last line that changed the game
  // (lines that changed only their own words, and earlier UNDOs, are passed
  // over) and answers that line; nothing when there is none left. The
  // random draws and the console's settings stay as they are now. Called
  // during a line, after take().
  std::optional<Line> undo(Game& game);
  // A game begun afresh: nothing before it to go back to.
  void forget();
  // Whether there is a state before this line to put back (none after forget()).
  bool holds_state() const { return has_image_; }
  // Whether lines were let go to stay within the budget: UNDO then ends
  // short of the game's start.
  bool lines_let_go() const { return lines_let_go_; }

  // The lines that UNDO can still take back, at most.
  std::size_t lines_kept() const { return steps_.size(); }
  // The bytes the kept lines hold, their bookkeeping included.
  std::size_t history_bytes() const { return history_bytes_; }

 private:
  // What one line changed: the bytes as they were before it, where they
  // differ from the state after it, as runs of (gap, length, bytes) with
  // the numbers as variable-length integers.
  struct Step {
    Line line;
    bool changed_game = false;  // more than the words of the line
    bool undo = false;          // the line was an UNDO
    std::vector<std::uint8_t> runs;
  };

  Step step_to(const Game& game);
  void apply(const Step& step);
  void keep(Step step);
  std::size_t bytes_of(const Step& step) const;

  std::size_t budget_;
  std::unique_ptr<std::byte[]> image_;  // the state before this line
  bool has_image_ = false;
  Line line_in_hand_;
  bool line_in_hand_is_undo_ = false;
  std::deque<Step> steps_;  // oldest first
  std::size_t history_bytes_ = 0;
  bool lines_let_go_ = false;
  std::vector<std::uint8_t> scratch_;  // the runs of the line in hand, as they are found
};

}  // namespace quel
