#pragma once

// A small world built straight into a TestGame for the parser tests, and a
// driver that works off a typed line sentence by sentence the way the main
// loop does, keeping what the parser made of each sentence.

#include <string>
#include <string_view>
#include <vector>

#include "parser/addressee.h"
#include "parser/normalise.h"
#include "parser/sentence.h"
#include "parser/vocabulary.h"
#include "support/test_game.h"

namespace quel::testing {

struct Analysis {
  std::string verb, noun_word, preposition, object_word;
  std::string noun_adjective, object_adjective;
  int noun_number = 0, object_number = 0;
  bool parse_failed = false;
  std::string typed_verb;
  std::string output;  // everything written while analysing the sentence
};

class ParserWorld {
 public:
  static constexpr int hall = 2;
  static constexpr int cellar = 3;

  ParserWorld() {
    g.verb_synonyms.fill(Line("none"));
    g.last_room = cellar;
    g.room(hall).name = "Hall";
    g.room(cellar).name = "Cellar";
    g.current_room = hall;
  }

  Noun& noun(int n, std::string_view name, std::string_view adjective, int where) {
    if (n > g.last_noun) g.last_noun = static_cast<std::int16_t>(n);
    Noun& noun = g.noun(n);
    noun.name = name;
    noun.adjective = adjective;
    noun.location = static_cast<std::int16_t>(where);
    return noun;
  }

  Creature& creature(int n, std::string_view name, std::string_view adjective, int where) {
    if (n > g.last_creature) g.last_creature = static_cast<std::int16_t>(n);
    Creature& creature = g.creature(n);
    creature.name = name;
    creature.adjective = adjective;
    creature.location = static_cast<std::int16_t>(where);
    return creature;
  }

  // Normalises the line, takes off an addressee, then analyses its
  // sentences until one fails or none is left.
  std::vector<Analysis> play_line(std::string_view line) {
    g.previous_verb = " ";
    g.input_line = line;
    normalise_line(g.input_line);
    recognise_addressee(g);
    g.compound_command = false;
    g.more_sentences = false;
    std::vector<Analysis> sentences;
    do {
      next_sentence(g);
      analyse_sentence(t.game);
      g.previous_verb = g.verb;
      sentences.push_back(current());
    } while (!g.parse_failed && g.more_sentences);
    return sentences;
  }

  // A line of one sentence.
  Analysis analyse(std::string_view line) { return play_line(line).front(); }

  Analysis current() {
    return {g.verb.str(),           g.noun_word.str(),        g.preposition.str(),
            g.object_word.str(),    g.noun_adjective.str(),   g.object_adjective.str(),
            g.noun_number,          g.object_number,          g.parse_failed,
            g.typed_verb.str(),     t.take_output()};
  }

  TestGame t;
  GameState& g = t.state;
};

}  // namespace quel::testing
