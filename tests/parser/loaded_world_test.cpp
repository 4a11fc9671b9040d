// The parser on a world that has been through the game files and the loader.

#include <gtest/gtest.h>

#include "formats/loader.h"
#include "parser_world.h"
#include "writer/game_writer.h"

namespace quel {
namespace {

using testing::ParserWorld;

// The world is written out as game file bytes and read back into a separate ParserWorld, so the
// parser sees only what survived both steps.
TEST(LoadedWorld, SynonymsAndAdjectivesFromTheGameFilesReachTheParser) {
  authoring::World world;
  world.room(2, "Hall").exits[0] = 3;
  world.room(3, "Cellar").magic_words = " XYZZY ";
  world.state.room(3).magic_verb = "MAGIC_WORD";
  world.state.start_room = 2;
  Noun& lamp = world.noun(200, "LAMP", "a brass lamp", 2);
  lamp.adjective = "BRASS";
  lamp.has_synonyms = true;
  lamp.synonyms = " LAMP LANTERN ";
  world.noun(201, "BOX", "a box", 1).adjective = "WOODEN";
  Creature& guard = world.creature(300, "GUARD", "a guard", 2);
  guard.has_synonyms = true;
  guard.synonyms = " GUARD MAN ";
  world.state.verb_synonyms[33] = " GRAB ";
  // Comes after everything has been placed and before the bytes are made.
  world.count_contents();
  const auto files = authoring::game_file_bytes(world);

  // The constructor fills the verb synonyms with "none", so GRAB can only be understood if it came
  // in through read_world.
  ParserWorld p;
  read_world(p.g, [&](std::string_view extension) -> std::optional<std::string> {
    const auto found = files.find(std::string(extension));
    if (found == files.end()) return std::nullopt;
    return found->second;
  });
  // The synonym was stored by position. If GET moved in the verb list, GRAB would belong to
  // another verb, and the test stops here instead of failing further down.
  ASSERT_EQ(verb_names[33], "GET");

  // MAN leads to guard 300, GRAB to GET and LANTERN to LAMP. The second sentence has no verb and
  // borrows GET.
  const auto sentences = p.play_line("MAN, GRAB BRASS LANTERN AND WOODEN BOX");
  EXPECT_EQ(p.g.name_number, 300);
  EXPECT_EQ(p.g.name_word, "Man");
  ASSERT_EQ(sentences.size(), 2u);
  EXPECT_EQ(sentences[0].verb, "GET");
  EXPECT_EQ(sentences[0].typed_verb, "grab");
  EXPECT_EQ(sentences[0].noun_word, "LAMP");
  EXPECT_EQ(sentences[0].noun_adjective, "BRASS");
  EXPECT_EQ(sentences[0].noun_number, 200);
  EXPECT_EQ(sentences[1].verb, "GET");
  EXPECT_EQ(sentences[1].noun_number, 201);

  // XYZZY is a magic word of room 3, so the player has to stand there.
  p.g.current_room = 3;
  EXPECT_EQ(p.analyse("XYZZY").verb, "MAGIC_WORD");
}

}  // namespace
}  // namespace quel
