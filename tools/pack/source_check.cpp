/*
 * Turns the findings of probable_mistakes into warning lines, placed by file and line for a source
 * and by number and name for a compiled game. For a source, the reader's map leads from a
 * finding's kind and number to the key the author wrote and to its line. Names in [numbers] that
 * the reader did not mark as used are added before the lines are sorted.
 */
#include "pack/source_check.h"

#include <algorithm>

#include "common/printable_text.h"
#include "pack/author_check.h"
#include "pack/toml_text.h"

namespace quel::authoring {
namespace {

std::string kind_name(EntryKind kind) {
  switch (kind) {
    case EntryKind::game: return "game";
    case EntryKind::room: return "room";
    case EntryKind::noun: return "noun";
    case EntryKind::creature: return "creature";
    case EntryKind::message: return "message";
    case EntryKind::question: return "question";
    case EntryKind::command: return "command";
  }
  return "game";
}

// "room 14 (Boathouse)", "noun 206 (KEY)", "command 12".
std::string compiled_name(const GameState& g, const Place& place) {
  if (place.kind == EntryKind::game) return "game";
  std::string name = kind_name(place.kind) + " " + std::to_string(place.number);
  std::string words;
  if (place.kind == EntryKind::room) words = g.room(place.number).name.str();
  if (place.kind == EntryKind::noun) words = g.noun(place.number).name.str();
  if (place.kind == EntryKind::creature) words = g.creature(place.number).name.str();
  return words.empty() ? name : name + " (" + printable_text(utf8(words)) + ")";
}

}  // namespace

std::vector<std::string> source_warnings(const GameSource& source) {
  std::vector<std::pair<int, std::string>> lines;
  for (const Finding& finding : probable_mistakes(source.world)) {
    const Place& place = finding.place;
    const auto entry = source.map.entries.find({place.kind, place.number});
    std::string where = kind_name(place.kind) + " " + std::to_string(place.number);
    int line = 0;
    if (entry != source.map.entries.end()) {
      const SourceEntry& e = entry->second;
      where = e.where;
      line = e.line;
      if (const auto field = e.field_lines.find(place.field); field != e.field_lines.end()) line = field->second;
      if (place.slot >= 0 && static_cast<std::size_t>(place.slot) < e.slot_lines.size()) {
        line = e.slot_lines[static_cast<std::size_t>(place.slot)];
      }
    }
    // The field is named only when the author wrote it, since a default has no line to point at.
    const bool field_written = entry != source.map.entries.end() && entry->second.field_lines.count(place.field);
    if (!place.field.empty() && field_written) where += "." + place.field;
    lines.emplace_back(line, source.file + ":" + std::to_string(line) + ": warning: " + where + ": " + finding.text);
  }
  for (const auto& [name, line] : source.map.number_lines) {
    if (!source.map.numbers_used.count(name)) {
      lines.emplace_back(line, source.file + ":" + std::to_string(line) + ": warning: numbers." + name +
                                   ": nothing uses this name");
    }
  }
  // The sort is stable, so warnings on one line keep the order they were found in, with unused
  // names after the findings.
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> result;
  for (auto& [line, text] : lines) result.push_back(printable_text(text));
  return result;
}

std::vector<std::string> compiled_game_warnings(const World& world) {
  std::vector<std::string> result;
  for (const Finding& finding : probable_mistakes(world)) {
    const Place& place = finding.place;
    std::string where = compiled_name(world.state, place);
    if (!place.field.empty()) where += "." + place.field;
    // Slots count from 0 in a Place and from 1 in the text, so slot 0 reads [slot 1].
    if (place.slot >= 0) where += "[slot " + std::to_string(place.slot + 1) + "]";
    result.push_back("warning: " + where + ": " + finding.text);
  }
  return result;
}

}  // namespace quel::authoring
