/*
 * Turns one sentence into verb, noun, preposition and object, with the numbers of the things
 * meant, all left in the game state. analyse_sentence drives it: it splits the text, settles the
 * verb, arranges the words in places 1 to 4 in that order, copies them to the state, then replaces
 * pronouns, looks up numbers and puts in the things' own names. Failure travels in parse_failed,
 * which is tested between the steps. The last noun and the previous verb outlive a sentence,
 * because later sentences lean on them.
 */
#include "parser/sentence.h"

#include <string>

#include "base/text_utils.h"
#include "game/game.h"
#include "parser/disambiguate.h"
#include "world/queries.h"

namespace quel {

namespace {

constexpr int max_words = 12;

// Codes from '0' to 'z' make words, which takes in signs such as ':' and '?' besides digits and
// letters. The unsigned type puts bytes above 127 among the separators.
bool is_separator(unsigned char c) { return c < '0' || c > 'z'; }

// After its first character a word may also hold hyphens and apostrophes.
bool continues_word(unsigned char c) { return !is_separator(c) || c == '-' || c == '\''; }

bool is_pronoun(std::string_view word) {
  return word == "HER" || word == "HIM" || word == "THEM" || word == "IT";
}

// more_sentences is already false at the last sentence of a compound line; compound_command, set
// at the first split, still marks it.
bool is_compound(const GameState& g) { return g.more_sentences || g.compound_command; }

// Writes one of the parser's refusals and drops the rest of the line.
void report(Game& game, std::string_view message) {
  game.console.out_line(message);
  game.state.parse_failed = true;
}

void report_word(Game& game, std::string_view word, std::string_view as_what) {
  report(game, "I don't understand " + std::string(word) + std::string(as_what));
}

// Leaves parse_failed alone: both callers come here after find_preposition_and_object has set it.
void report_missing_object(Game& game, std::string_view verb, std::string_view noun) {
  game.console.out_line("You need a preposition and object whenever you try to \"" +
                        std::string(verb) + " " + std::string(noun) + "\"!");
}

void remove_noise_words(WordList& words) {
  // A deletion pulls the next word into place p, so p moves on only when nothing was deleted; two
  // noise words in a row both go.
  for (int p = 1; p <= words.count;) {
    if (is_noise_word(words[p])) delete_word(words, p);
    else ++p;
  }
}

// Moves every word one place back, making room for a new first word.
void insert_first_word(WordList& words, const Word& first) {
  // Runs from the back so that each word is copied before its place is overwritten. In a full list
  // the twelfth word falls off and the count stays.
  for (int p = max_words; p > 1; --p) words[p] = words[p - 1];
  words[1] = first;
  if (words.count < max_words) ++words.count;
}

// VERB [ADJECTIVE] NOUN [PREPOSITION [ADJECTIVE] OBJECT], or
// VERB PREPOSITION [ADJECTIVE] NOUN.
void analyse_after_verb(Game& game, WordList& words) {
  GameState& g = game.state;
  if (is_direction_word(words[1]) || words.count == 1) return;
  // The adjective is taken out of the list, so the noun is in place 2 either way: GET BRASS LAMP
  // becomes GET LAMP with BRASS kept aside, if some LAMP is BRASS.
  g.noun_adjective = extract_adjective(g, words, 2);
  if (is_noun_or_creature_word(g, words[2])) {
    if (words.count <= 2) return;
    if (is_preposition(words[3])) {
      g.object_adjective = extract_adjective(g, words, 4);
      // A preposition with nothing after it passes, and the object word stays empty.
      if (!words[4].empty() && !is_noun_or_creature_word(g, words[4])) {
        report_word(game, words[4], " as the object of a preposition.");
      }
    } else {
      report_word(game, words[3], " as a preposition");
    }
    return;
  }
  if (is_preposition(words[2])) {
    const Word adjective = extract_adjective(g, words, 3);
    if (is_noun_or_creature_word(g, words[3])) {
      // LOOK UNDER BED: the bed is both what is looked at and the object.
      const Word preposition = words[2];
      // LOOK, UNDER, BED becomes LOOK, BED, UNDER, BED, the order in which analyse_sentence reads
      // the places.
      words[2] = words[3];
      words[3] = preposition;
      words[4] = words[2];
      words.count = std::max(words.count, 4);
      g.noun_adjective = adjective;
      g.object_adjective = adjective;
    } else {
      report_word(game, words[3], " as the object of a preposition.");
    }
  } else if (words[1] == "EXAMINE") {
    // Still a refusal to the parser: parse_failed is set and the sentence goes no further.
    report(game, "You see nothing unusual.");
  } else {
    report_word(game, words[2], " as a noun.");
  }
}

// A later sentence of a compound line that starts with a noun borrows the
// verb of the sentence before it: GET LAMP AND BOX.
void analyse_without_verb(Game& game, WordList& words) {
  GameState& g = game.state;
  g.noun_adjective = extract_adjective(g, words, 1);
  if (!is_noun_or_creature_word(g, words[1])) {
    report_word(game, words[1], " as either a verb or a noun.");
    return;
  }
  // With GET before it, BOX alone becomes GET BOX. Verbs that need an object take the longer way
  // below.
  if (!needs_object(g.previous_verb)) {
    insert_first_word(words, g.previous_verb);
    return;
  }
  Word preposition, object;
  // next_sentence leaves input_line as it is when it finds no further AND or THEN, so at the last
  // sentence this searches that sentence itself: BOX IN BAG after PUT BALL yields IN and BAG.
  find_preposition_and_object(game, g.input_line, preposition, object);
  if (preposition.empty() || object.empty()) {
    report_missing_object(game, g.previous_verb, words[1]);
    return;
  }
  const Word noun = words[1];
  words = WordList{};
  words[1] = g.previous_verb;
  words[2] = noun;
  words[3] = preposition;
  words[4] = object;
  words.count = 4;
}

// PUT BALL AND BOX IN BAG: the place named at the end serves every sentence.
void borrow_object_from_rest_of_line(Game& game) {
  GameState& g = game.state;
  // A preposition of the sentence's own is kept, and in a line with a single sentence there is
  // nowhere to borrow from.
  if (!is_compound(g) || !needs_object(g.verb) || !g.preposition.empty()) return;
  Word preposition, object;
  find_preposition_and_object(game, g.input_line, preposition, object);
  if (preposition.empty() || object.empty()) {
    report_missing_object(game, g.verb, g.noun_word);
    return;
  }
  g.preposition = preposition;
  g.object_word = object;
}

void replace_pronouns(GameState& g) {
  // The object goes first, while last_noun_word is still that of an earlier sentence: in PUT LAMP
  // IN IT the IT is not the lamp. The noun step below then stores LAMP.
  if (is_pronoun(g.object_word)) {
    g.object_word = g.last_noun_word;
    g.object_adjective = g.last_noun_adjective;
  }
  if (is_pronoun(g.noun_word)) {
    g.noun_word = g.last_noun_word;
    g.noun_adjective = g.last_noun_adjective;
  } else {
    g.last_noun_word = g.noun_word;
    g.last_noun_adjective = g.noun_adjective;
  }
}

void resolve_words(Game& game) {
  GameState& g = game.state;
  // resolve_object chooses between namesakes by adjective_word, so it is set anew before each of
  // the two lookups.
  g.adjective_word = g.noun_adjective;
  if (!g.noun_word.empty()) {
    g.noun_number = resolve_object(g, g.noun_word);
    if (g.ambiguous) disambiguate(game, false);
  }
  g.adjective_word = g.object_adjective;
  if (!g.parse_failed && !g.object_word.empty()) {
    // When object and noun are the same word, as after LOOK UNDER BED, resolve_object returns the
    // noun's number at once and the player is not asked twice.
    g.object_number = resolve_object(g, g.object_word);
    if (g.ambiguous) disambiguate(game, true);
  }
}

// Synonyms and pronouns reach the rest of the game as the thing's own name.
void use_canonical_names(GameState& g) {
  // Number 0 means that nothing was found; the typed word then stands.
  if (is_thing(g, g.noun_number)) g.noun_word = thing_name(g, g.noun_number);
  if (is_thing(g, g.object_number)) g.object_word = thing_name(g, g.object_number);
}

// The numbers must be 0 before the lookups, since resolve_object reuses a nonzero one whose word
// matches. last_noun_word and previous_verb are left for later sentences to use.
void clear_results(GameState& g) {
  g.verb = "";
  g.noun_word = "";
  g.preposition = "";
  g.object_word = "";
  g.noun_adjective = "";
  g.object_adjective = "";
  g.noun_number = 0;
  g.object_number = 0;
  g.ambiguous = false;
  g.parse_failed = false;
  g.quit_declined = false;
}

// The word names the thing, and the thing's adjective is `adjective`.
bool is_adjective_of_word(const GameState& g, int object, const Word& adjective,
                          const Word& word) {
  return thing_answers_to(g, object, word) && thing_adjective(g, object) == adjective;
}

}  // namespace

// Places count from 1. At most twelve words are taken, and noise words use up places because they
// are removed only at the end: GET THE LAMP is read as three words and returned as two.
WordList tokenise(Game& game, std::string_view text) {
  WordList words;
  std::size_t i = 0;
  auto skip_separators = [&] {
    while (i < text.size() && is_separator(static_cast<unsigned char>(text[i]))) ++i;
  };
  skip_separators();
  while (words.count < max_words && i < text.size()) {
    ++words.count;
    const std::size_t start = i++;
    while (i < text.size() && continues_word(static_cast<unsigned char>(text[i]))) ++i;
    words[words.count] = text.substr(start, i - start);
    skip_separators();
  }
  if (i < text.size()) report(game, "Too many words in sentence");
  remove_noise_words(words);
  return words;
}

void delete_word(WordList& words, int position) {
  if (position < 1 || position > words.count) return;
  for (int p = position; p < max_words; ++p) words[p] = words[p + 1];
  // Keeps the places beyond count empty, which extract_adjective relies on when it looks one place
  // ahead.
  words[max_words] = "";
  --words.count;
}

// A word is an adjective only if some noun or creature has exactly that adjective and answers to
// the word after it; whether the thing is present plays no part. Otherwise the list stays as it
// was and the result is empty.
Word extract_adjective(const GameState& g, WordList& words, int position) {
  if (position < 1 || position >= max_words || words[position + 1].empty()) return {};
  // A copy, because delete_word shifts the following word into this place.
  const Word adjective = words[position];
  const Word& word = words[position + 1];
  bool hit = false;
  for (int n = location::first_noun; n <= last_noun_in_table(g) && !hit; ++n) {
    hit = is_adjective_of_word(g, n, adjective, word);
  }
  for (int n = location::first_creature; n <= last_creature_in_table(g) && !hit; ++n) {
    hit = is_adjective_of_word(g, n, adjective, word);
  }
  if (!hit) return {};
  delete_word(words, position);
  return adjective;
}

void find_preposition_and_object(Game& game, std::string_view text, Word& preposition,
                                 Word& object) {
  GameState& g = game.state;
  WordList words = tokenise(game, text);
  preposition = "";
  object = "";
  for (int p = 1; p <= words.count; ++p) {
    if (!is_preposition(words[p])) continue;
    preposition = words[p];
    if (p < max_words) {
      // Called only to delete the adjective, so that the noun stands at p + 1; the adjective
      // itself is not passed on.
      extract_adjective(g, words, p + 1);
      if (is_noun_or_creature_word(g, words[p + 1])) object = words[p + 1];
    }
    // Only the first preposition counts, even when no known noun follows it.
    break;
  }
  if (preposition.empty() || object.empty()) g.parse_failed = true;
}

void analyse_sentence(Game& game) {
  GameState& g = game.state;
  clear_results(g);
  game.console.out_blank_line();
  if (g.sentence.empty()) {
    report(game, "Eh?");
    return;
  }
  WordList words = tokenise(game, g.sentence);
  // May rewrite place 1 and delete place 2 (PICK UP LAMP becomes GET LAMP), so it has to come
  // before the noun is looked for in place 2.
  const bool verb_recognised = normalise_verb(g, words);
  if (verb_recognised) analyse_after_verb(game, words);
  else if (is_compound(g)) analyse_without_verb(game, words);
  else report_word(game, words[1], " as a verb.");

  g.verb = words[1];
  g.noun_word = words[2];
  g.preposition = words[3];
  g.object_word = words[4];
  borrow_object_from_rest_of_line(game);
  if (g.parse_failed) return;

  replace_pronouns(g);
  resolve_words(game);
  if (!g.parse_failed) use_canonical_names(g);
}

void check_presence(Game& game, const Word& noun_word, const Word& object_word) {
  GameState& g = game.state;
  // Copies: the words may be the state's own, which resolving must not see change.
  for (const Word word : {noun_word, object_word}) {
    const std::int16_t n = resolve_object(g, word);
    const Word shown = lower_case(word);
    // Doors, and words that name no thing, pass without the presence test.
    if (shown == "door" || shown == "doors" || n == 0 || is_present(g, n)) continue;
    const bool plural = n < location::first_creature && is_thing(g, n) && g.noun(n).is_plural;
    game.console.out_line("What " + shown.str() + "?  There " + (plural ? "are" : "is") +
                          " no " + shown.str() + " here.");
    // The first thing missing settles it: the second word is not looked at, and the sentence is no
    // longer pending.
    g.sentence_pending = false;
    return;
  }
  g.sentence_pending = true;
}

}  // namespace quel
