#include "formats/game_text_file.h"

namespace quel {
namespace {

struct LineCounter {
  long lines = 0;
  void number(std::int16_t) { ++lines; }
  void count(std::int16_t, const CountLimit&) { ++lines; }
  void text(const Line&) { ++lines; }
  void flag(bool) { ++lines; }
  void ref(const DescriptionRef&) { lines += 2; }
  bool counts_known() { return true; }
};

struct CountChecker {
  std::optional<std::string> problem;
  void number(std::int16_t) {}
  void count(std::int16_t value, const CountLimit& limit) {
    if (problem) return;
    if (auto wrong = limit.problem(value)) problem = "the " + std::string(limit.what) + " " + std::to_string(value) + ": " + *wrong;
  }
  void text(const Line&) {}
  void flag(bool) {}
  void ref(const DescriptionRef&) {}
  bool counts_known() { return false; }
};

}  // namespace

long text_file_line_count(const GameState& g) {
  LineCounter counter;
  visit_text_file(g, counter);
  return counter.lines;
}

std::optional<std::string> text_file_count_problem(const GameState& g) {
  CountChecker checker;
  visit_text_file(g, checker);
  return checker.problem;
}

}  // namespace quel
