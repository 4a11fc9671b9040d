// Writes the fuzzers' seed corpora: quel_fuzz_seeds DIR writes DIR/<target>/
// for every target, from the worlds of the tests and the two sample games.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "formats/saved_game_file.h"
#include "fuzz_game.h"
#include "game_file_set.h"
#include "pack/source_names.h"
#include "pack/token_names.h"
#include "world/tokens.h"
#include "writer/game_writer.h"

namespace {

using namespace quel;
using authoring::World;
using fuzzing::join_game_file_set;
namespace fs = std::filesystem;

// A command's token list mixes tokens with plain operands, as in NEW_ROOM, MESSAGE, 1, so a token
// is narrowed to a 16-bit number to stand beside them.
constexpr std::int16_t tk(Token t) { return static_cast<std::int16_t>(t); }

// Makes the directory first, so the seed functions depend on no order among themselves. Binary
// mode matters because seeds hold control bytes and line ends that must reach the fuzzer
// unchanged. A seed of the same name from an earlier run is replaced.
void write_seed(const fs::path& dir, std::string_view name, std::string_view bytes) {
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One room and nothing else: no nouns, no creatures, no commands.
World bare_room() {
  World w;
  w.room(2, "Cell");
  w.text("ROOM_DESCR", 2, {"A bare cell."});
  return w;
}

// Two rooms, a lamp, a box with a coin, a dog; no custom commands.
World two_rooms() {
  World w;
  Room& hall = w.room(2, "Hall");
  // Exits hold room numbers: the hall's exit 0 leads to room 3 and the cellar's exit 1 back to
  // room 2, so typed moves can go there and return.
  hall.exits[0] = 3;
  w.room(3, "Cellar").exits[1] = 2;
  w.room(3, "Cellar").light = 200;
  // The two markers make this text depend on the game's variables and on the typed sentence, which
  // the bare room's text does not.
  w.text("ROOM_DESCR", 2, {"A hall. #VAR1# $NOUN$"});
  Noun& lamp = w.noun(200, "LAMP", "A lamp.", 2);
  lamp.is_light = true;
  lamp.movable = true;
  Noun& box = w.noun(201, "BOX", "A box.", 2);
  box.closable = true;
  box.is_open = true;
  // Location 201 is the box, not a room, so the coin starts inside the open box, while the lamp
  // and the box lie in room 2.
  w.noun(202, "COIN", "A coin.", 201).points = 5;
  w.creature(300, "DOG", "A dog.", 3).is_hostile = true;
  w.text("CREATURE_DESCR", 300, {"A thin dog."});
  // Comes after the last noun is placed, so that the coin in box 201 is there to be counted.
  w.count_contents();
  return w;
}

// A few commands of every kind of index: ANY, a verb, ANYBODY and a creature.
World commanded() {
  World w = two_rooms();
  // MESSAGE takes the 1 after it as its operand; message 1 is the text added at the end of this
  // function.
  w.command(0, "ANY", "ANY", "ANY", {tk(Token::NEW_ROOM), tk(Token::MESSAGE), 1});
  // The operand 201 is the box, while the command's noun is the lamp (200): the condition is about
  // another thing than the one the player names.
  w.command(33, "GET", "LAMP", "ANY", {tk(Token::CARRIED), 201, tk(Token::END_TURN)});
  w.command(106, "ANY", "ANY", "ANY", {tk(Token::NAMED_PRESENT), tk(Token::REDIRECT)});
  w.redirection_target(19, "LOOK", "NOUN", "OBJECT");
  // Index 300 is the dog that two_rooms made, so this command depends on that world keeping its
  // number.
  w.command(300, "ANY", "ANY", "ANY", {tk(Token::ASK_NUMBER), 1, 5, tk(Token::END_TURN)});
  w.text("MESSAGE", 1, {"You arrive."});
  return w;
}

// Each seed is one string of bytes, a world's packed game files joined with the lines to type in
// it, so that a mutation can change the files, the typing or both. The bare room gets just LOOK,
// as it has nothing to take and nowhere to go.
void loader_seeds(const fs::path& dir, const std::string& lantern) {
  const std::string turns = "LOOK\nGET ALL\nN\nS\nINVENTORY\nDOG, SIT\nANYBODY, LOOK\n3\n";
  write_seed(dir, "bare_room", join_game_file_set(authoring::game_file_bytes(bare_room()), "LOOK\n"));
  write_seed(dir, "two_rooms", join_game_file_set(authoring::game_file_bytes(two_rooms()), turns));
  write_seed(dir, "commanded", join_game_file_set(authoring::game_file_bytes(commanded()), turns));
  write_seed(dir, "harbour", join_game_file_set(fuzzing::harbour_files(), turns));
  write_seed(dir, "lantern", join_game_file_set(fuzzing::game_files_of_source(lantern), turns));
}

// Lines that take the harbour world through its commands and verbs.
const std::vector<std::pair<std::string, std::string>> turn_scripts = {
    {"walk", "LOOK\nN\nGET KEY AND GET BREAD THEN GET CHART\nREAD CHART\nNE\nU\nJUMP\nY\n"},
    {"dial", "DIAL 5\nDIAL 250\nDIAL 300\nDIAL 9999\nDIAL -5\nSUMMON KEY TO 1000\nLINK 3 TO 4\n150\n7\n"},
    {"creatures", "N\nPARROT, SING\nANYBODY, LOOK\nEVERYBODY, DANCE\nGIVE BREAD TO PARROT\nS\nKEEPER, HELLO\n7\n2\n5\n"},
    {"questions", "SING\nGREEN\nSING\nOPEN SESAME\nPRAY\n\n\n\nCOUNT\nDEBUG\nLOOK\nDEBUG\n"},
    {"things", "OPEN CHEST\nGET BOX\nGET PEARL FROM BOX\nPUT PEARL IN BOX\nWEAR COAT\nREMOVE COAT\n"
               "DROP ALL\nGET ALL\nEAT BREAD\nDRINK WATER\nLIGHT TORCH\nEXTINGUISH LANTERN\nTHROW TORCH AT KEEPER\n"},
    {"hold", "GET LANTERN\nD\nGET RUM\nDRINK RUM\nSW\nATTACK SHARK WITH HARPOON\nGET HARPOON\nFIRE GUN AT SHARK\n"},
    {"warehouse", "E\nPUSH LEVER\nPULL LEVER\nTURN LEVER\nCHANGE_LOCATIONS LEVER\nGET NET FROM CRATE\nLOOK\n"},
    {"words", "GET IT\nEXAMINE THEM\nG\nAGAIN\nAND\nTHEN THEN\n,,,,\nLOOK. LOOK! LOOK?\nBRIEF\nVERBOSE\n"
              "SCRIPT\nUNSCRIPT\nLIST EXITS\nHELP\nSCORE\nSAVE\nGAME1\nRESTORE\n\nQUIT\nN\n"},
    {"keys", std::string("\x1b;\x1b<\x1b=\x1bH\x1bP\x1bK\x1bM\x1bG\x1bO\x1bI\x1bQ\x1bR\x1bS?\n\b\bX\x7f\n")},
    {"colours", "COLORS WHITE BLUE YELLOW\nCOLORS\nPRINT ORDER FORM\nMAGIC_WORD\nXYZZY\nABRACADABRA\n"},
};

// A turns seed is the typed text and nothing more, since the turns fuzzer passes its whole input
// to restart on the harbour world. The pair's first half serves as the file name.
void turn_seeds(const fs::path& dir) {
  for (const auto& [name, keys] : turn_scripts) write_seed(dir, name, keys);
}

// Both seeds come from the one shared harbour game, saved once untouched and once after a short
// play. The second gives the fuzzer a file in which things have moved and values have changed.
void saved_game_seeds(const fs::path& dir) {
  fuzzing::FuzzGame& game = fuzzing::harbour_game();
  auto save = [&](std::string_view name) {
    // The identity and the record count come from the loaded game, because the saved-game fuzzer
    // builds the shape it reads against from the same two values. Other values here would give
    // seeds that do not belong to that shape.
    const SavedGame saved = saved_game_of(game.state(), game.game().files.game_identity,
                                          game.game().descriptions.record_count());
    write_seed(dir, name, saved_game_text(saved));
  };
  game.restart({});
  save("at_start");
  // restart only sets the lines up; play runs them. The save must follow play, or it would equal
  // the first seed apart from the two fields set below.
  game.restart("N\nGET KEY\nGET BREAD\nS\nOPEN CHEST\nGET BOX\nWEAR COAT\nDIAL 3\nCOUNT\n");
  game.play();
  // Whatever the script did to the player, the seed records a living one.
  game.state().player_dead = false;
  // The lowest 16-bit value puts a negative number at the edge of the range into the saved text.
  game.state().variables[9] = -32768;
  save("after_play");
}

// The substitution fuzzer takes variables, counters and five words out of its input before the
// line, so these texts serve it as a stock of markers rather than as finished lines. The last one
// has markers left open or run together.
void substitution_seeds(const fs::path& dir) {
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"variables", "LAMP    The lamp shows #VAR1# and #VAR25#, #VAR#, #CTR0# and #CTR#."},
      {"words", "LANTERN IN      You $VERB$ the $ADJECTIVE$ $NOUN$ $PREPOSITION$ the $OBJECT$, $NAME$."},
      {"broken", "X#VAR#VAR1##CTR99#$$NOUN$$#VAR7 #CTR12#$ADJECTIVE"},
  };
  for (const auto& [name, text] : lines) write_seed(dir, name, text);
}

// These seeds are source text rather than packed files, because the pack fuzzer gives its input
// straight to the source reader. Here worlds is a directory, but lantern is the file itself.
void pack_seeds(const fs::path& dir, const fs::path& worlds, const fs::path& lantern) {
  write_seed(dir, "harbour.toml", *read_whole_file(worlds / "harbour.toml"));
  write_seed(dir, "lantern.toml", *read_whole_file(lantern));
  // A short source that still has a room, a noun, a command and a message. Its token list shows
  // both spellings, a named token with its operand and a bare number, and its one exit leads back
  // to the same room.
  write_seed(dir, "tiny.toml",
             "[game]\nname = \"TINY\"\nstart_room = \"cell\"\n\n[[room]]\nkey = \"cell\"\nname = \"Cell\"\n"
             "description = \"A cell.\"\nexits = { north = \"cell\" }\n\n[[noun]]\nkey = \"cup\"\nshort = \"A cup.\"\n"
             "location = \"cell\"\n\n[[command]]\nverb = \"GET\"\nnoun = \"CUP\"\ntokens = [\"MESSAGE 1\", 171]\n"
             "\n[[message]]\nkey = \"m\"\ntext = \"Hm.\"\n");
  // Covers what tiny.toml leaves out: renamed verbs, commands given by index or addressee, a
  // redirection and named numbers. In "SET_VARIABLE ten low" the operands are names that the
  // [numbers] table sets to 10 and -32768.
  write_seed(dir, "numbers.toml",
             "[game]\nname = \"NUMBERS\"\ncustom_commands = true\n[verbs]\n57 = \"ZAP\"\nANY = \"\"\n"
             "[numbers]\nten = 10\nlow = -32768\n[[command]]\nindex = 57\n"
             "tokens = [\"SET_VARIABLE 1 -5\", \"SET_VARIABLE ten low\", \"LINK_EXIT north 0\", 171]\n"
             "[[command]]\naddressee = 300\ntokens = [\"NOT\", \"CHANCE 50\", \"REDIRECT\"]\n"
             "redirect = { verb = \"LOOK\", noun = \"NOUN\", object = \"OBJECT\", index = 19 }\n");
}

// A libFuzzer dictionary: one quoted word a line.
void write_dictionary(const fs::path& file, const std::set<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    // Callers may put in empty strings, for example from a noun without an adjective; an empty
    // entry would give the fuzzer nothing to insert.
    if (word.empty()) continue;
    text += '"';
    for (char c : word) {
      // Where char is signed, byte 0x80 would be negative and print as FFFFFF80, which the buffer
      // below would cut to \xFF.
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\' || byte < 32 || byte > 126) {
        // Room for the backslash, the x, two hex digits and the closing zero: the escape key,
        // 0x1b, becomes \x1B.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        text += escaped;
      } else {
        text += c;
      }
    }
    text += "\"\n";
  }
  // write_seed wants directory and name apart, so the path is split again.
  write_seed(file.parent_path(), file.filename().string(), text);
}

// Splits at spaces and adds the pieces to the set, which drops repeats. In "GET  TAKE" the second
// space gives an empty piece from 4 to 4, which is passed over, and TAKE is found from 5 to 9.
void add_words(std::set<std::string>& words, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // After the last space find gives npos, which min turns into the end of the text.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.insert(std::string(text.substr(at, end - at)));
    at = end + 1;
  }
}

// The words the harbour world answers to, and those of the parser.
void turn_dictionary(const fs::path& file) {
  // This is the shared game that saved_game_seeds has already played in main; what is taken from
  // it here is vocabulary, not the places of things.
  const GameState& g = fuzzing::harbour_game().state();
  // "PRINT ORDER FORM" goes in whole, as add_words would break it into three entries. The last two
  // numbers are the ends of the 16-bit range.
  std::set<std::string> words = {"AND", "THEN", ",", ".", "!", "?", "ALL", "IT", "THEM", "HIM", "HER",
                                 "ANYBODY", "EVERYBODY", "ANYONE", "EVERYONE", "AGAIN", "G", "Y", "N",
                                 "YES", "NO", "THE", "COLORS", "PRINT ORDER FORM", "DOOR", "DOORS",
                                 "EXITS", "GAME", "VERB", "NOUN", "OBJECT", "NAME", "0", "-1", "199",
                                 "200", "299", "300", "399", "1000", "1001", "32767", "-32768", "\x1b"};
  for (const Word& verb : verb_names) words.insert(verb.str());
  for (const Line& synonyms : g.verb_synonyms) add_words(words, synonyms.view());
  for (const std::string_view p : {"TO", "INTO", "WITH", "FROM", "AT", "IN", "ON", "OFF", "UNDER", "BEHIND"}) {
    words.insert(std::string(p));
  }
  for (int n = location::first_noun; n <= g.last_noun; ++n) {
    words.insert(g.noun(n).name.str());
    words.insert(g.noun(n).adjective.str());
    // Names and adjectives are entered as they stand, but the synonyms share one line separated by
    // spaces and have to be split.
    add_words(words, g.noun(n).synonyms.view());
  }
  for (int c = location::first_creature; c <= g.last_creature; ++c) {
    words.insert(g.creature(c).name.str());
    words.insert(g.creature(c).adjective.str());
    add_words(words, g.creature(c).synonyms.view());
  }
  for (int r = location::first_room; r <= g.last_room; ++r) add_words(words, g.room(r).magic_words.view());
  // Questions are counted from 1, so the loop includes question_count and leaves entry 0 alone.
  for (int q = 1; q <= question_count; ++q) add_words(words, g.answers[q].view());
  write_dictionary(file, words);
}

// Entries with a space, such as "has not", stay whole so that a mutation can swap one complete
// value for another. The CR LF entry is written out as \x0D\x0A.
void saved_game_dictionary(const fs::path& file) {
  write_dictionary(file, {"\r\n", "HARBOUR.DAT", "TRUE", "FALSE", "verbose", "brief", "has", "has not", "open",
                          "closed", "on", "off", "locked", "unlocked", "can_shoot", "cant_shoot", "none", "-",
                          "0", "1", "1000", "32767", "-32768", "199", "200", "300"});
}

// The marker comes from the fuzzing code's own constant, so the dictionary follows if it changes.
void loader_dictionary(const fs::path& file) {
  write_dictionary(file, {std::string(fuzzing::part_marker), "\r\n", "TRUE", "FALSE", "NONE", "-1", "0",
                          "199", "299", "399", "400", "32767", "-32768", "1000", "2000"});
}

void pack_dictionary(const fs::path& file) {
  // Pieces such as "= [" and "= {" are left open on purpose: put into a source they start a value
  // that the following bytes must complete.
  std::set<std::string> words = {"[game]", "[verbs]", "[numbers]", "[[question]]", "[[message]]", "[[room]]",
                                 "[[noun]]", "[[creature]]", "[[command]]", "[command_index]", "key", "name",
                                 "number", "text", "answer", "exits", "tokens", "redirect", "addressee",
                                 "index", "verb", "noun", "object", "raw", "synonyms", "location", "'''",
                                 "= \"", "= [", "= {", "= true", "= false", "carried", "worn", "nowhere",
                                 "ANYBODY", "EVERYBODY", "ANY", "first", "last", "gender", "male", "female"};
  // Tokens, flags and exits come from the packer's own tables, so additions there enter the
  // dictionary at the next run.
  for (int t = 0; t < token_count; ++t) words.insert(std::string(authoring::token_name(t)));
  for (auto [flag, member] : authoring::noun_flags()) words.insert(std::string(flag));
  for (std::string_view exit : authoring::exit_names) words.insert(std::string(exit));
  write_dictionary(file, words);
}

}  // namespace

// A wrong argument count ends with status 2 before anything is written. Otherwise a corpus
// directory and its dictionary get the same stem, as in turns and turns.dict; substitution has a
// corpus but no dictionary.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quel_fuzz_seeds DIR\n", stderr);
    return 2;
  }
  const fs::path out = argv[1];
  // The two literals are joined at compile time, so the build must define QUEL_SOURCE_DIR as a
  // string literal.
  const fs::path lantern = QUEL_SOURCE_DIR "/games/lantern.toml";
  loader_seeds(out / "loader", lantern.string());
  turn_seeds(out / "turns");
  saved_game_seeds(out / "saved_game");
  substitution_seeds(out / "substitution");
  pack_seeds(out / "pack", QUEL_FUZZ_WORLDS, lantern);
  turn_dictionary(out / "turns.dict");
  saved_game_dictionary(out / "saved_game.dict");
  loader_dictionary(out / "loader.dict");
  pack_dictionary(out / "pack.dict");
  return 0;
}
