#pragma once

// The terminal of a player who plays in plain lines at a terminal (a screen
// reader's user, say): it passes each key at once and leaves the echo to
// the game, so that every line typed shows once, as typed. Its own settings
// come back however the program ends: at the end, at exit, on a signal that
// ends or stops it (and the game's mode again when it goes on).

namespace quel {

class KeyboardMode {
 public:
  // Puts the terminal on the descriptor into the game's mode; nothing when it is no terminal.
  explicit KeyboardMode(int fd);
  ~KeyboardMode();
  KeyboardMode(const KeyboardMode&) = delete;
  KeyboardMode& operator=(const KeyboardMode&) = delete;

  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace quel
