// How the game's commands are chosen and their programs run: the passes,
// NOT and OR, the ending tokens, redirection, illegal tokens and the trace.

#include "commands/command_world.h"

namespace quel::testing {
namespace {

using T = Token;

// Doubles as the index of GET's command list in verb_first_command and verb_last_command. The
// trace tests below spell it out as 33, and get_verb + 1 as 34, so their expected text depends on
// this value.
constexpr int get_verb = static_cast<int>(Verb::GET);

// Tests that never call sentence() rely on the sentence the fixture starts with: GET COIN GUARD,
// with noun number 201 and object number 300, as the trace tests show. They also rely on the
// player standing in the hall and carrying the coin.
class Execution : public CommandWorld {};

// The third check needs both halves: the player is in the hall, so NOT ROOM_IS cellar holds, and
// ROOM_IS hall holds only if the NOT has been used up by then. A NOT that stayed in force would
// turn the second condition false.
TEST_F(Execution, NotInvertsTheOneTokenAfterIt) {
  EXPECT_TRUE(passes({tk(T::NOT), tk(T::FLAG_SET), 6}));
  g.flags[9] = true;
  EXPECT_FALSE(passes({tk(T::NOT), tk(T::FLAG_SET), 9}));
  EXPECT_TRUE(passes({tk(T::NOT), tk(T::ROOM_IS), cellar, tk(T::ROOM_IS), hall}));

  // Before an action it ends the command after that action.
  EXPECT_FALSE(passes({tk(T::NOT), tk(T::SET_FLAG), 20, tk(T::SET_FLAG), 21}));
  // The inverted action is still performed. Its success counts as a failure, which stops the
  // program before flag 21.
  EXPECT_TRUE(g.flags[20]);
  EXPECT_FALSE(g.flags[21]);
}

// Sets each chain against a plain boolean expression for all 16 combinations of four flags. The
// expressions record how OR groups: it joins the condition just before it to the run of conditions
// after it, up to the next OR or the first action.
TEST_F(Execution, AnOrChainIsDecidedAtTheFirstAction) {
  struct Chain {
    std::vector<std::int16_t> tokens;
    bool (*expected)(bool, bool, bool, bool);
  };
  const std::int16_t set = tk(T::FLAG_SET);
  const std::int16_t or_ = tk(T::OR);
  const std::vector<Chain> chains = {
      // c1 c2 OR c3 c4 A: A when c1 holds and either c2 or both c3 and c4.
      {{set, 11, set, 12, or_, set, 13, set, 14},
       [](bool c1, bool c2, bool c3, bool c4) { return c1 && (c2 || (c3 && c4)); }},
      // c1 OR c2 OR c3 c4 A
      {{set, 11, or_, set, 12, or_, set, 13, set, 14},
       [](bool c1, bool c2, bool c3, bool c4) { return c1 || c2 || (c3 && c4); }},
  };
  // With bits = 5, c1 and c3 hold and c2 and c4 do not. The first chain then gives 1 && (0 || (1
  // && 0)), which is false, while the second is true through c1 alone.
  for (const Chain& chain : chains) {
    for (int bits = 0; bits < 16; ++bits) {
      const bool c[4] = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
      // Condition c1 reads flag 11 and c4 reads flag 14, matching the operands in the chains
      // above.
      for (int i = 0; i < 4; ++i) g.flags[static_cast<std::size_t>(11 + i)] = c[i];
      EXPECT_EQ(passes(chain.tokens), chain.expected(c[0], c[1], c[2], c[3]))
          << "chain of " << chain.tokens.size() << " slots, conditions " << c[0] << c[1] << c[2] << c[3];
    }
  }
}

// Flag 6 is clear, so the first command stops between its two assignments. A final 7 shows that
// the first was not undone and the second not reached.
TEST_F(Execution, ActionsBeforeAFailingConditionKeepTheirEffect) {
  add(get_verb, "GET", "COIN", "ANY",
      {tk(T::SET_VARIABLE), 1, 7, tk(T::FLAG_SET), 6, tk(T::SET_VARIABLE), 1, 9});
  add(get_verb, "GET", "ANY", "ANY", {tk(T::SET_FLAG), 30});
  execute();
  EXPECT_EQ(g.variables[1], 7);
  EXPECT_TRUE(g.flags[30]) << "the scan goes on with the next command";
}

// Each command adds its own power of ten, so the sum tells which ones ran: 101 is the COIN command
// plus the GUARD command. LAMP would add 10, and the lower-case "get" would add 1000 if words were
// compared without regard to case.
TEST_F(Execution, OnlyCommandsWhoseWordsMatchAreExecuted) {
  add(get_verb, "GET", "COIN", "ANY", {tk(T::ADD_TO_VARIABLE), 1, 1});
  add(get_verb, "GET", "LAMP", "ANY", {tk(T::ADD_TO_VARIABLE), 1, 10});
  add(get_verb, "GET", "ANY", "GUARD", {tk(T::ADD_TO_VARIABLE), 1, 100});
  add(get_verb, "get", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 1, 1000});
  add_target(get_verb, "GET", "COIN", "GUARD");
  execute();
  EXPECT_EQ(g.variables[1], 101);
}

// The sum of 12 is 1 from the ANY pass, then 1 + 10 from the normal pass, which falls back to list
// 0 because XYZZY has no verb number. The XYZZY command takes no part in the ANY pass, or the sum
// would be 22.
TEST_F(Execution, AWordOutsideTheVerbTableUsesTheCommandsOfAny) {
  add(0, "ANY", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 1, 1});
  add(0, "XYZZY", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 1, 10});
  sentence("XYZZY", "COIN", "", coin, 0);
  run_custom_command_passes(game);
  EXPECT_EQ(g.variables[1], 12) << "the ANY command runs in the ANY pass and again in the normal pass";
}

// The addressee chooses which passes are made and which commands they use.
TEST_F(Execution, TheAddresseeChoosesThePasses) {
  // One row for each kind of addressee. Variables 1 to 5 count how often each group of commands
  // ran, so a pass made twice shows up as clearly as a pass left out.
  struct Case {
    int name_number;
    int anybody_runs;  // commands of index 106 executed
    bool normal_by_name;
  };
  // Name number 0 means that nobody is addressed. The normal pass then uses the verb's list; in
  // the other rows it uses the list of the name.
  for (const Case& c : {Case{0, 0, false}, Case{guard, 1, true}, Case{anybody_index, 1, true},
                        Case{everybody_index, 1, true}}) {
    clear_commands();
    g.variables.fill(0);
    add(0, "ANY", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 1, 1});
    add(0, "GET", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 5, 1});  // never in the ANY pass
    add(get_verb, "GET", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 2, 1});
    // The count comes before NAMED_IS, so variable 3 counts every run, while flag 40 is set only
    // if the name seen during the pass is the guard.
    add(anybody_index, "GET", "ANY", "ANY",
        {tk(T::ADD_TO_VARIABLE), 3, 1, tk(T::NAMED_IS), guard, tk(T::SET_FLAG), 40});
    add(everybody_index, "GET", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 4, 1});
    // Shares variable 4 with the EVERYBODY command. Whichever of the two lists the normal pass
    // takes, the count must be 1, and running both would make it 2.
    add(guard, "GET", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 4, 1});
    g.flags[40] = false;
    g.name_number = static_cast<std::int16_t>(c.name_number);
    sentence("GET", "COIN", "GUARD", coin, guard);
    run_custom_command_passes(game);
    EXPECT_EQ(g.variables[1], 1) << c.name_number;
    EXPECT_EQ(g.variables[5], 0) << c.name_number;
    EXPECT_EQ(g.variables[2], c.normal_by_name ? 0 : 1) << c.name_number;
    EXPECT_EQ(g.variables[3], c.anybody_runs) << c.name_number;
    // Addressing ANYBODY leaves variable 4 at 0, because neither the guard's list nor EVERYBODY's
    // is used. Variable 3 stays at 1 in that row, so the ANYBODY list is not run a second time as
    // the list of the name.
    EXPECT_EQ(g.variables[4], c.normal_by_name && c.name_number != anybody_index ? 1 : 0) << c.name_number;
    // The passes may work with another name while they run, but the caller must find the addressee
    // unchanged afterwards.
    EXPECT_EQ(g.name_number, c.name_number);
    // In the ANYBODY pass the creature actually addressed is the name.
    EXPECT_EQ(g.flags[40], c.name_number == guard) << c.name_number;
  }
}

// Places each ending token in each of the three passes in turn and checks how far it reaches: the
// rest of the program, the rest of the list, the later passes, or the whole turn.
TEST_F(Execution, EndingTokensInEachPass) {
  // The order matters: the values 0, 1 and 2 select the flags 31, 41 and 51 through 31 + 10 * pass
  // below.
  enum Pass { any_pass, anybody_pass, normal_pass };
  for (Token ending : {T::END_COMMAND, T::END_COMMANDS, T::END_TURN, T::KILL_PLAYER}) {
    for (Pass pass : {any_pass, anybody_pass, normal_pass}) {
      clear_commands();
      g.flags.fill(false);
      g.player_dead = false;
      // Builds the first command of a pass: set flag, then the ending token if this is the pass
      // under test, then set flag + 5. In the other two passes the ending is left out, so their
      // programs run to the end.
      auto first = [&](Pass p, std::int16_t flag) {
        std::vector<std::int16_t> tokens = {tk(T::SET_FLAG), flag};
        if (p == pass) tokens.push_back(tk(ending));
        tokens.insert(tokens.end(), {tk(T::SET_FLAG), static_cast<std::int16_t>(flag + 5)});
        return tokens;
      };
      add(0, "ANY", "ANY", "ANY", first(any_pass, 31));
      add(0, "ANY", "ANY", "ANY", {tk(T::SET_FLAG), 32});
      add(anybody_index, "GET", "ANY", "ANY", first(anybody_pass, 41));
      add(anybody_index, "GET", "ANY", "ANY", {tk(T::SET_FLAG), 42});
      add(guard, "GET", "ANY", "ANY", first(normal_pass, 51));
      add(guard, "GET", "ANY", "ANY", {tk(T::SET_FLAG), 52});
      g.name_number = guard;
      sentence("GET", "COIN", "GUARD", coin, guard);
      run_custom_command_passes(game);

      const std::string what = "ending " + std::to_string(static_cast<int>(ending)) + " in pass " +
                               std::to_string(pass);
      const bool ends_turn = ending == T::END_TURN || ending == T::KILL_PLAYER;
      // For the ANYBODY pass this is 41: flag 46 lies behind the ending token in the same program,
      // and flag 42 belongs to the next command of the same list.
      const int flag = 31 + 10 * pass;
      EXPECT_FALSE(g.flags[static_cast<std::size_t>(flag + 5)]) << what << ": the program ends";
      // END_COMMAND gives up one program and lets the scan reach the next command. The other three
      // endings also skip the rest of the list.
      EXPECT_EQ(g.flags[static_cast<std::size_t>(flag + 1)], ending == T::END_COMMAND) << what;
      // A pending sentence is one the built-in verbs still have to handle. END_COMMANDS leaves it
      // pending, since it ends a list and not the turn.
      EXPECT_EQ(g.sentence_pending, !ends_turn) << what;
      EXPECT_TRUE(g.flags[41]) << what << ": the ANYBODY pass is always made";
      // A turn ended in the ANY or ANYBODY pass cancels the normal pass. When the ending stands in
      // the normal pass itself, flag 51 has already been set before the token is reached.
      EXPECT_EQ(g.flags[51], !(ends_turn && pass != normal_pass)) << what;
      EXPECT_EQ(g.player_dead, ending == T::KILL_PLAYER) << what;
      EXPECT_EQ(g.name_number, guard) << what;
    }
  }
}

// An illegal token costs one slot and one message, and the program resumes at the following slot.
// The number reported is the whole value of the slot, so -1 is printed as -1 and not cut to 8
// bits.
TEST_F(Execution, IllegalTokensAreReportedAndExecutionGoesOn) {
  struct Case {
    std::vector<std::int16_t> tokens;
    const char* message;
    // Whether SET_FLAG 21, placed after the faulty slot, is still performed.
    bool goes_on;
  };
  // In the last row the slot holds 256 + 154 = 410, whose low 8 bits are 154 again, so it acts as
  // SET_FLAG without a message. A single OR between conditions is legal; it is reported at the
  // start of a program or straight after another OR.
  const std::vector<Case> cases = {
      {{tk(T::OR), tk(T::SET_FLAG), 21}, "ERROR: Illegal Token # 91 in CMD # 2\n", true},
      {{172, tk(T::SET_FLAG), 21}, "ERROR: Illegal Token # 172 in CMD # 2\n", true},
      {{-1, tk(T::SET_FLAG), 21}, "ERROR: Illegal Token # -1 in CMD # 2\n", true},
      {{tk(T::ROOM_IS), hall, tk(T::OR), tk(T::OR), tk(T::SET_FLAG), 21},
       "ERROR: Illegal Token # 91 in CMD # 2\n", true},
      // A second NOT is illegal; the first one still inverts what go was.
      {{tk(T::NOT), tk(T::NOT), tk(T::SET_FLAG), 21}, "ERROR: Illegal Token # 90 in CMD # 2\n", false},
      // Only the low 8 bits name the token.
      {{256 + tk(T::SET_FLAG), 21}, "", true},
  };
  for (const Case& c : cases) {
    clear_commands();
    g.flags[21] = false;
    // Never matches the sentence, but takes number 1. The messages must therefore say CMD # 2, the
    // command's place among all commands and not among those that matched.
    add(get_verb, "GET", "LAMP", "ANY", {});
    add(get_verb, "GET", "ANY", "ANY", c.tokens);
    execute();
    EXPECT_EQ(take_output(), c.message);
    EXPECT_EQ(g.flags[21], c.goes_on) << c.message;
  }
}

// Fills the program completely, so there is no empty slot to mark its end and the slot count alone
// has to stop it.
TEST_F(Execution, AProgramEndsWithItsThirtiethSlot) {
  std::vector<std::int16_t> tokens;
  // Fourteen toggles of two slots each fill slots 1 to 28 and reach flags 60 to 73.
  for (int i = 0; i < 14; ++i) {
    tokens.insert(tokens.end(), {tk(T::TOGGLE_FLAG), static_cast<std::int16_t>(60 + i)});
  }
  tokens.insert(tokens.end(), {tk(T::SET_FLAG), 22});  // slots 29 and 30
  add(get_verb, "GET", "ANY", "ANY", tokens);
  execute();
  EXPECT_TRUE(g.flags[73]);
  EXPECT_TRUE(g.flags[22]);

  // A token in slot 30 whose operand would lie past the end is not performed.
  clear_commands();
  // Indexes count from 0, so these are slots 29 and 30. CARRYING_SOMETHING takes no operand and
  // holds here, which lets the program arrive at the SET_FLAG in the last slot.
  tokens[28] = tk(T::CARRYING_SOMETHING);
  tokens[29] = tk(T::SET_FLAG);
  add(get_verb, "GET", "ANY", "ANY", tokens);
  execute();
  // The first run switched flag 73 on. Finding it off again proves that the second run got as far
  // as slot 28.
  EXPECT_FALSE(g.flags[73]) << "toggled back";
  // Flag 0 would be set if the missing operand were read as 0, and that would switch on the trace.
  // The empty output below shows that the cut-off token is not reported as illegal either.
  EXPECT_FALSE(g.flags[0]);
  EXPECT_EQ(take_output(), "");
}

// Commands are numbered from 1 and both ends of the range are included: 2 to 3 adds 10 + 100. The
// bounds are overwritten after the commands are added, because the helper sets them as it adds.
TEST_F(Execution, TheIndexRangeBoundsTheScan) {
  add(get_verb, "GET", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 1, 1});
  add(get_verb, "GET", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 1, 10});
  add(get_verb, "GET", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 1, 100});
  const auto v = static_cast<std::size_t>(get_verb);
  g.verb_first_command[v] = 2;
  g.verb_last_command[v] = 3;
  execute();
  EXPECT_EQ(g.variables[1], 110);

  // A range reaching past the commands of the game stops at the last one.
  g.variables[1] = 0;
  g.verb_first_command[v] = 3;
  g.verb_last_command[v] = 399;
  execute();
  EXPECT_EQ(g.variables[1], 100);

  g.variables[1] = 0;
  // An end below the start makes the range empty, so the scan runs nothing.
  g.verb_last_command[v] = -1;
  execute();
  EXPECT_EQ(g.variables[1], 0);
}

// In a redirection target, VERB, NOUN, OBJECT and NAME stand for words of the current sentence,
// and other words are taken literally. All must be read before any is replaced: with OBJECT NOUN
// in the last two places, writing the noun first would give GUARD GUARD.
TEST_F(Execution, RedirectSwapsTheWordsAndNumbersAsItsTargetSays) {
  struct Case {
    const char* verb;
    const char* noun;
    const char* object;
    const char* new_words;  // verb noun object
    int noun_number;
    int object_number;
  };
  // A number follows its word only where the new word comes from the noun, the object or the name.
  // In the second row the noun becomes GIVE, and a verb brings no number, so the noun keeps coin.
  // The literal DROP LAMP ANY likewise leaves both numbers alone.
  const Case cases[] = {
      {"VERB", "OBJECT", "NOUN", "GIVE GUARD COIN", guard, coin},
      {"NOUN", "VERB", "OBJECT", "COIN GIVE GUARD", coin, guard},
      {"OBJECT", "NOUN", "VERB", "GUARD COIN GIVE", coin, guard},
      {"NAME", "NAME", "NAME", "DOG DOG DOG", dog, dog},
      {"DROP", "LAMP", "ANY", "DROP LAMP ANY", coin, guard},
  };
  for (const Case& c : cases) {
    clear_commands();
    g.variables.fill(0);
    g.name_number = dog;
    g.saved_name_number = dog;
    // The blanks and small letters are deliberate: the sentence must receive DOG, trimmed and in
    // capitals.
    g.name_word = " Dog ";
    sentence("GIVE", "COIN", "GUARD", coin, guard);
    // REDIRECT ends its own program, so the SET_FLAG behind it must have no effect.
    add(dog, "GIVE", "COIN", "GUARD", {tk(T::REDIRECT), tk(T::SET_FLAG), 21});
    add_target(57, c.verb, c.noun, c.object);
    add(dog, "ANY", "ANY", "ANY", {tk(T::SET_VARIABLE), 3, 1});  // not reached: the scan moved
    add(57, "ANY", "ANY", "ANY", {tk(T::STORE_NOUN), 1, tk(T::STORE_OBJECT), 2});
    execute();
    EXPECT_EQ(g.verb + " " + g.noun_word + " " + g.object_word, c.new_words);
    EXPECT_EQ(g.noun_number, c.noun_number) << c.new_words;
    EXPECT_EQ(g.object_number, c.object_number) << c.new_words;
    EXPECT_EQ(g.variables[1], c.noun_number) << "the new commands see the new numbers";
    EXPECT_EQ(g.variables[2], c.object_number);
    EXPECT_EQ(g.variables[3], 0);
    EXPECT_FALSE(g.flags[21]);
    EXPECT_EQ(g.name_number, dog);
    // A redirection alone does not use up the turn; the built-in verbs still get the sentence.
    EXPECT_TRUE(g.sentence_pending);
  }
}

TEST_F(Execution, RedirectMatchesTheNewWordsInTheNewRange) {
  // GIVE COIN TO GUARD becomes GIVE GUARD COIN, handled by a command of
  // another verb's list; the built-in verbs then see the new sentence.
  add(0, "GIVE", "COIN", "GUARD", {tk(T::REDIRECT)});
  add_target(56, "VERB", "OBJECT", "NOUN");
  // Carries the old word order. It would run if matching still used the sentence from before the
  // redirection.
  add(56, "GIVE", "COIN", "GUARD", {tk(T::SET_FLAG), 20});
  // Matching covers the words, while OBJECT_IS and NOUN_IS check that the numbers were swapped
  // along with them.
  add(56, "GIVE", "GUARD", "COIN", {tk(T::OBJECT_IS), coin, tk(T::NOUN_IS), guard, tk(T::SET_FLAG), 21});
  sentence("GIVE", "COIN", "GUARD", coin, guard);
  run_custom_command_passes(game);
  EXPECT_FALSE(g.flags[20]);
  EXPECT_TRUE(g.flags[21]);
  EXPECT_EQ(g.verb + " " + g.noun_word + " " + g.object_word, "GIVE GUARD COIN");
}

// List 58 has a target naming it but no command of its own. The scan does not return to GET's
// list, so the second GET command stays unreached, yet the new words remain in the sentence.
TEST_F(Execution, RedirectToAnEmptyRangeEndsTheCall) {
  add(get_verb, "GET", "ANY", "ANY", {tk(T::REDIRECT)});
  add_target(58, "DROP", "NOUN", "ANY");
  add(get_verb, "ANY", "ANY", "ANY", {tk(T::SET_FLAG), 21});
  execute();
  EXPECT_FALSE(g.flags[21]);
  EXPECT_EQ(g.verb + " " + g.noun_word + " " + g.object_word, "DROP COIN ANY");
}

// The words are put back after the ANY pass and the numbers are not, so the sentence ends as GET
// COIN GUARD with the guard's number for the noun and the coin's for the object.
TEST_F(Execution, RedirectInTheAnyPassChangesOnlyTheNumbersOfTheSentence) {
  add(0, "ANY", "ANY", "ANY", {tk(T::REDIRECT)});
  add_target(get_verb, "VERB", "OBJECT", "NOUN");
  add(get_verb, "ANY", "ANY", "ANY", {tk(T::ADD_TO_VARIABLE), 1, 1});
  run_custom_command_passes(game);
  EXPECT_EQ(g.verb + " " + g.noun_word + " " + g.object_word, "GET COIN GUARD");
  EXPECT_EQ(g.noun_number, guard);
  EXPECT_EQ(g.object_number, coin);
  EXPECT_EQ(g.variables[1], 2) << "once through the redirection, once in the normal pass";
}

// The full text is compared, including the two blanks after the parameters. The LAMP command lies
// inside the range 1 to 2 but gets no "Considering" line, since its words do not match.
TEST_F(Execution, TheTraceShowsEachStepOfACommand) {
  sentence("GET", "COIN", "BOX", coin, box);
  // NOT FLAG_SET 6 already decides the OR, yet FLAG_SET 7 is still read and traced. The closing
  // "Token #0" line is the empty slot behind the program.
  add(get_verb, "GET", "COIN", "ANY",
      {tk(T::CARRIED), coin, tk(T::NOT), tk(T::FLAG_SET), 6, tk(T::OR), tk(T::FLAG_SET), 7,
       tk(T::SET_FLAG), 9});
  add(get_verb, "GET", "LAMP", "ANY", {tk(T::SET_FLAG), 10});
  // Flag 0 switches the trace on.
  g.flags[0] = true;
  execute();
  EXPECT_EQ(take_output(),
            "For  Verb\"GET\"  Noun \"COIN\"  Object \"BOX\"\n"
            "For  Verb# or Name#=33  Noun#=201  Object#=202\n"
            "Verb#= 33  StartIndex= 1 EndIndex= 2\n"
            "\n"
            "Considering CMD #1 GET COIN ANY\n"
            "Token #15 1 parameters 201  \n"
            "NOT Token #57 1 parameters 6  \n"
            "OR\n"
            "Token #57 1 parameters 7  \n"
            "Token #154 1 parameters 9  \n"
            "Token #0 1 parameters 0  \n");
  EXPECT_TRUE(g.flags[9]);
}

// Flag 0 is looked at when a call begins. Setting it in the middle of a program leaves that call
// silent.
TEST_F(Execution, TheTraceBeginsWithTheNextCall) {
  add(get_verb, "GET", "ANY", "ANY", {tk(T::SET_FLAG), 0, tk(T::END_COMMAND)});
  execute();
  EXPECT_EQ(take_output(), "");
  // Empties the range, so the second call prints its three heading lines and nothing about
  // commands.
  g.verb_last_command[static_cast<std::size_t>(get_verb)] = -1;
  execute();
  EXPECT_EQ(take_output(),
            "For  Verb\"GET\"  Noun \"COIN\"  Object \"GUARD\"\n"
            "For  Verb# or Name#=33  Noun#=201  Object#=300\n"
            "Verb#= 33  StartIndex= 1 EndIndex= -1\n");
}

TEST_F(Execution, TheTraceShowsRedirectionsAndLinkedExits) {
  g.flags[0] = true;
  // The trace shows the operands 3 and 5 as given, then the direction as 2, one lower than its
  // operand, and the target room unchanged as 5.
  add(get_verb, "GET", "ANY", "ANY", {tk(T::LINK_EXIT), 3, 5, tk(T::REDIRECT)});
  // The target takes up command number 2 without belonging to the range of ASK, which is why the
  // trace gives both start and end as 3.
  add_target(get_verb + 1, "ASK", "NOUN", "OBJECT");
  add(get_verb + 1, "ASK", "ANY", "ANY", {});
  execute();
  const std::string trace = take_output();
  EXPECT_NE(trace.find("Token #153 2 parameters 3 5  \n"
                       "Direction   = 2\n"
                       "Opposite    = 3\n"
                       "Target Room = 5\n"
                       "Linked Room = 0\n"
                       "Token #127 0 parameters  \n"
                       "Re-Directing to ASK COIN GUARD\n"
                       "Verb# = 34  Start = 3  End = 3\n"
                       "\n"
                       "Considering CMD #3 ASK ANY ANY\n"),
            std::string::npos)
      << trace;
}

}  // namespace
}  // namespace quel::testing
