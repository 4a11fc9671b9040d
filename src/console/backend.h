#pragma once

// What a screen and keyboard must offer the game: an 80 by 25 text area with
// a status row and an output window that scrolls under it, colours, cursor
// shapes, and keys. The in-memory screen (tests), the full-screen terminal
// and the plain text stream each implement it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace quel {

enum class Window { full_screen, output };  // rows 1..25, or rows 2..25

inline constexpr std::uint16_t hidden_cursor = 0x2000;
inline constexpr std::uint16_t block_cursor = 13;

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  virtual void set_window(Window window) = 0;
  // Writes characters at the cursor in the current colours, wrapping at
  // column 80 and scrolling inside the active window; '\n' ends the line.
  virtual void write(std::string_view text) = 0;
  virtual void go_to(int column, int row) = 0;  // from 1, relative to the active window
  virtual int cursor_column() const = 0;
  virtual int cursor_row() const = 0;
  virtual void clear_window() = 0;
  virtual void set_colours(int foreground, int background) = 0;
  virtual void set_cursor_shape(std::uint16_t shape) = 0;
  virtual void restore_cursor() = 0;
  virtual bool is_monochrome() const = 0;

  // One key: a character code, or 27 followed (on the next call) by the scan
  // code of an extended key. Empty when the input has ended for good.
  virtual std::optional<int> read_key() = 0;
  virtual void delay(int milliseconds) = 0;
  virtual void tone(int hertz, int milliseconds) = 0;
  virtual void flush() {}
  // Work to do while the player sits at the prompt without typing (the game
  // kept for resuming, in the browser), once, before the next key; empty
  // for none. A keyboard that cannot tell such a moment never does it.
  virtual void set_idle_task(std::function<void()> task) { (void)task; }
};

// Thrown by the console when the keyboard input has ended: the game then
// ends as after a confirmed QUIT.
struct InputEnded {};

}  // namespace quel
