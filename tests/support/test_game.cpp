/*
 * Stands in for screen, keyboard and printer: TestGame queues keys, the backend hands them out one
 * by one, and the collected text is taken back.
 */
#include "support/test_game.h"

#include <utility>

namespace quel::testing {

void ScriptedBackend::write(std::string_view text) {
  if (before_write) before_write(text);
  if (window_ == Window::full_screen) return;  // the status line
  output.append(text);
}

std::optional<int> ScriptedBackend::read_key() {
  // The task is cleared before it runs, so it runs once and may set a new one.
  if (idle_before_keys && idle_task) std::exchange(idle_task, {})();
  if (keys.empty()) return std::nullopt;
  const int key = keys.front();
  keys.pop_front();
  return key;
}

std::uint8_t RecordingPrinter::print(char c) {
  if (!on_line) return 0;
  printed.push_back(c);
  return printer_ready_status;
}

void TestGame::type(std::string_view keys) {
  // The cast keeps bytes above 127 from becoming negative keys.
  for (char c : keys) backend.keys.push_back(c == '\n' ? 13 : static_cast<unsigned char>(c));
}

std::string TestGame::take_output() {
  std::string text;
  text.swap(backend.output);
  return text;
}

}  // namespace quel::testing
