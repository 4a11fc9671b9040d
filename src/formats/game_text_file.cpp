/*
 * Runs the shared list of lines over a loaded game, to count its lines or to find the first count
 * that is out of range.
 */
#include "formats/game_text_file.h"

namespace quel {
namespace {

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
  // Ends the walk before the tables, which must not be indexed by counts that may be too high.
  bool counts_known() { return false; }
};

}  // namespace

long text_file_line_count(const GameState& g) {
  // Only these four values change the number of lines; the shape's other members can keep their
  // defaults.
  TextFileShape shape;
  shape.last_room = g.last_room;
  shape.last_noun = g.last_noun;
  shape.last_creature = g.last_creature;
  shape.has_custom_commands = g.has_custom_commands;
  return text_file_line_count(shape);
}

std::optional<std::string> text_file_count_problem(const GameState& g) {
  CountChecker checker;
  visit_text_file(g, checker);
  return checker.problem;
}

}  // namespace quel
