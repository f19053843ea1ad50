// Tests of kolmun-solve's argument parsing, text conversion and error handling.
#include "lever_code.h"
#include "settings_file.h"
#include "solve_command.h"
#include "solve_wording.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <vector>

namespace kolmun::cli {
namespace {

// A state has nine bits, hence 0 to 511. A leading zero doesn't switch to octal: "042" is 42, not
// 34. Signs, blanks and trailing characters are refused rather than skipped, and the 20-digit
// number, too large for 64 bits, must give nothing instead of a wrapped value.
TEST(ParseStateNumber, AcceptsDecimal0To511Only) {
  const struct {
    std::string_view text;
    std::optional<PillarState> state;
  } cases[] = {
      {"0", 0},
      {"511", 511},
      {"042", 42},
      {"512", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {"", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"4x", std::nullopt},
      {"0x1f", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    // The quotes make an empty text or a blank at either end visible in the failure message.
    EXPECT_EQ(parseStateNumber(c.text), c.state) << "'" << c.text << "'";
  }
}

// Lets a test write five words as a braced list. The array is a parameter, so it lives as long as
// the span over it is used.
std::optional<PillarState> words(std::array<std::string_view, 5> text) {
  return parseStateWords(std::span<const std::string_view, 5>(text));
}

// The first word has just a colour, in bit 0. Each further word has a colour and then a position,
// with green in the odd bit and up in the even bit above it. "g gu go gu gu" is therefore 1 + 2 +
// (8 + 16) + 32 + 128 = 187.
TEST(ParseStateWords, PillarsInOrderMitteNordwestNordostSuedostSuedwest) {
  const struct {
    std::array<std::string_view, 5> words;
    PillarState state;
  } cases[] = {
      {{"b", "gu", "gu", "gu", "bu"}, 42},  {{"g", "gu", "go", "gu", "gu"}, 187},
      {{"b", "bo", "bu", "bu", "bo"}, 260}, {{"b", "gu", "gu", "gu", "gu"}, 170},
      {{"g", "go", "go", "go", "go"}, 511}, {{"b", "bu", "bu", "bu", "bu"}, 0},
      {{"g", "bu", "bu", "bu", "bu"}, 1},   {{"b", "bu", "bu", "bu", "go"}, 384},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(words(c.words), c.state) << c.state;
  }
  // Each entry breaks one thing: a capital, a position given to the centre, swapped letters, a
  // missing position, a word that is too long, and a capital in a later word.
  for (const auto& bad : std::vector<std::array<std::string_view, 5>>{
           {"G", "gu", "gu", "gu", "bu"},
           {"gu", "gu", "gu", "gu", "bu"},
           {"b", "ug", "gu", "gu", "bu"},
           {"b", "gu", "gu", "gu", "b"},
           {"b", "gu", "guu", "gu", "bu"},
           {"b", "gu", "gu", "Gu", "bu"},
       }) {
    EXPECT_EQ(words(bad), std::nullopt) << bad[0] << " " << bad[1] << " " << bad[2];
  }
}

TEST(FormatStateWords, IsReadBackAsTheSameStateForEveryState) {
  // The fixed example ties the words to the bits. The round trip below would also succeed if
  // formatting and parsing shared the same wrong order.
  EXPECT_EQ(formatStateWords(378), "b gu go go bo");
  for (PillarState state = 0; state < STATE_COUNT; ++state) {
    std::istringstream text(formatStateWords(state));
    std::array<std::string, 5> read;
    for (auto& word : read) {
      text >> word;
    }
    EXPECT_EQ(words({read[0], read[1], read[2], read[3], read[4]}), state) << text.str();
    // Reading the fifth word reaches the end of the stream only if nothing follows it, so this
    // also rules out a trailing blank.
    EXPECT_TRUE(text.eof()) << text.str();
  }
}

// Takes braced lists. The views point to string literals, which outlive the vector, so the result
// can be examined after the call.
ParsedArguments parse(std::vector<std::string_view> args) {
  return parseArguments(args);
}

// The five words between two numbers must be gathered into one state, 42, without swallowing the 0
// that follows, and the option's value must not be taken for a state.
TEST(ParseArguments, StatesAndOptionsInAnyOrder) {
  const auto parsed =
      parse({"5", "--code", "9h9e98cw1c0k7k8w1w", "b", "gu", "gu", "gu", "bu", "0"});
  // An ASSERT, because the lines below dereference the request, which must not happen when it is
  // missing.
  ASSERT_TRUE(parsed.request) << parsed.error;
  EXPECT_EQ(parsed.request->code, "9h9e98cw1c0k7k8w1w");
  EXPECT_EQ(parsed.request->states, (std::vector<PillarState>{5, 42, 0}));
  EXPECT_FALSE(parsed.request->all);

  // The joined form with "=" works like the separate one. "abc" is no usable code, yet parsing
  // accepts it: the code is checked later, in runSolve.
  const auto all = parse({"--code=abc", "--all"});
  ASSERT_TRUE(all.request) << all.error;
  EXPECT_TRUE(all.request->all);
  EXPECT_EQ(all.request->code, "abc");
  EXPECT_TRUE(all.request->states.empty());

  const auto help = parse({"--help"});
  ASSERT_TRUE(help.request);
  EXPECT_TRUE(help.request->help);
}

// There is one more state than there are levers: states[0] is the start and states[i + 1] is what
// was seen after levers[i]. The five words give 4 + 16 = 20, and an option may stand between two
// pulls.
TEST(ParseArguments, LearnTakesAStartThenALeverAndAStatePerPull) {
  const auto parsed =
      parse({"learn", "0", "6", "b", "bo", "bo", "bu", "bu", "--steps", "9", "511"});
  ASSERT_TRUE(parsed.request) << parsed.error;
  EXPECT_TRUE(parsed.request->learn);
  EXPECT_TRUE(parsed.request->steps);
  EXPECT_EQ(parsed.request->states, (std::vector<PillarState>{0, 20, 511}));
  EXPECT_EQ(parsed.request->levers, (std::vector<int>{6, 9}));
}

TEST(ParseArguments, RefusesWithAMessage) {
  // Besides unknown options and incomplete states, the list holds combinations that exclude each
  // other, such as --all with a state or learn with --code, a pull without its state, levers 0 and
  // 10 just outside the range 1 to 9, and learn anywhere but first.
  const std::vector<std::vector<std::string_view>> cases{
      {},
      {"--bogus", "5"},
      {"-5"},
      {"5", "--code"},
      {"--all", "5"},
      {"512"},
      {"b", "gu", "gu", "gu"},
      {"b", "gu", "gu", "gu", "xx"},
      {"5", "Mitte"},
      {"--all", "--steps"},
      {"learn"},
      {"learn", "0", "6"},
      {"learn", "0", "0", "20"},
      {"learn", "0", "10", "20"},
      {"learn", "0", "6", "b", "bu"},
      {"learn", "--code", "9h9e98cw1c0k7k8w1w", "0"},
      {"learn", "--all"},
      {"0", "learn"},
  };
  for (const auto& args : cases) {
    const auto parsed = parse(args);
    EXPECT_FALSE(parsed.request) << args.size() << " arguments";
    EXPECT_FALSE(parsed.error.empty());
  }
}

// runSolve with the settings file of a directory that has none.
struct RunResult {
  int status;
  std::string out;
  std::string err;
};

// With no settings file to open, the answers come from the factory table, and its absence isn't
// worth a warning: the tests below expect an empty err.
RunResult run(std::vector<std::string_view> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runSolve(args, "no-such-dir/Kolmun.cfg", out, err);
  return {status, out.str(), err.str()};
}

// Pulls of lever 1, which every usual table has alike, from 0: "0 1 341 1 0 ...".
std::vector<std::string_view> leverOnePulls(std::size_t pulls) {
  std::vector<std::string_view> args{"learn", "0"};
  for (std::size_t pull = 1; pull <= pulls; ++pull) {
    // Lever 1 leads from 0 to 341 and back again, so odd pulls end in 341 and even ones in 0.
    // State 341 is 1 + 4 + 16 + 64 + 256: the centre green and the other four pillars up.
    args.insert(args.end(), {"1", pull % 2 != 0 ? "341" : "0"});
  }
  return args;
}

TEST(RunSolve, RefusedInputPrintsNothingOnStdoutAndExits2) {
  // The three codes fail in different ways: the first has 17 characters, the second has 18 with
  // one that isn't allowed, and the third has the right length and characters but is still no
  // valid code. The last entry is one pull over the limit.
  const struct {
    std::vector<std::string_view> args;
    std::string_view message;
  } cases[] = {
      {{"--code", "9h9e98cw1c0k7k8w1", "5"}, "Der Hebel-Wirkungs-Code muß 18 Zeichen umfassen"},
      {{"--code", "9h9e98cw1c0k7k8w1_", "5"},
       "Der Hebel-Wirkungs-Code darf nur Zeichen von 1-9 und von a-z umfassen."},
      {{"--all", "--code", "zz9e98cw1c0k7k8w1w"}, "Dieser Hebel-Wirkungs-Code ist ungültig."},
      {{"5", "--frobnicate"}, "unbekannte Option '--frobnicate'"},
      {{"5", "b", "gu"}, "ZUSTAND 'b gu' ist weder eine Zahl von 0 bis 511 noch fünf Wörter"},
      {{"b", "gu", "gu", "gu", "xu"}, "ZUSTAND 'b gu gu gu xu' ist weder"},
      {{"Südwest"}, "ZUSTAND 'Südwest' ist weder"},
      {{"learn", "0", "6"}, "nach dem Zug an Hebel 6 fehlt der ZUSTAND"},
      {{"learn", "0", "x", "20"}, "HEBEL 'x' ist keine Zahl von 1 bis 9"},
      {leverOnePulls(MAX_LEARN_PULLS + 1), "learn nimmt höchstens 200 Züge, hier sind es 201."},
  };
  for (const auto& c : cases) {
    const RunResult result = run(c.args);
    EXPECT_EQ(result.status, EXIT_USAGE) << c.message;
    EXPECT_EQ(result.out, "") << c.message;
    // One line that says what is wrong, never broken inside a sentence; for the arguments a
    // second line that points to the help.
    const std::string said = "kolmun-solve: " + std::string(c.message);
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // message begins and lets it go on.
    EXPECT_EQ(result.err.rfind(said, 0), 0U) << result.err;
    // Without a line break, find returns npos, and adding 1 wraps to 0. The rest is then the whole
    // message and the next check fails, so the first line has to end with a break.
    const std::string rest = result.err.substr(result.err.find('\n') + 1);
    EXPECT_TRUE(rest.empty() || rest == "Mehr dazu: kolmun-solve --help\n") << result.err;
  }
}

TEST(RunSolve, LearnTakesAsManyPullsAsAGameCanHave) {
  // Exactly the limit is accepted. The count stays at the 1728 of a start without pulls, because
  // lever 1 tells none of the usual tables apart.
  const RunResult result = run(leverOnePulls(MAX_LEARN_PULLS));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.rfind("candidates 1728\n", 0), 0U) << result.out;
}

TEST(RunSolve, ACodeIsTakenWithBlanksAndCapitalsAndWarnsOfABrokenRule) {
  // This is the factory code in groups of four with blanks around it, so state 42 must get the
  // same answer as without --code.
  const RunResult grouped = run({"--code", " 9H9E 98CW 1C0K 7K8W 1W ", "42"});
  EXPECT_EQ(grouped.status, 0);
  EXPECT_EQ(grouped.out, "2 4 1 \n");
  EXPECT_EQ(grouped.err, "");

  // Levers 2 and 3 both move 2,4,5 and recolour 3: the code check passes it, the lever settings
  // would not.
  const RunResult broken = run({"--code", "9h9898ck1c0k7k8w1w", "42"});
  // A broken rule leads to a warning on stderr but not to a failure: the answer is still computed
  // and the status stays 0.
  EXPECT_EQ(broken.status, 0);
  EXPECT_NE(broken.out, "");
  EXPECT_EQ(broken.err, "kolmun-solve: Warnung: Die Hebel-Einstellungen würden die Tabelle dieses "
                        "Codes ablehnen, gerechnet wird trotzdem mit ihr: Die Hebeleinstellungen "
                        "sind ungültig. Achten Sie darauf, daß unter 'Umfärbung' insgesamt alle 5 "
                        "Säulen zugeordnet sind.\n");
}

TEST(RunSolve, HelpExplainsTheUseInGerman) {
  const RunResult result = run({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.rfind("Aufruf: kolmun-solve [--code CODE] [--steps] ZUSTAND...\n", 0), 0U);
  EXPECT_NE(result.out.find("kolmun-solve learn [--steps] ZUSTAND [HEBEL ZUSTAND]...\n"),
            std::string::npos);
  EXPECT_NE(result.out.find("Südwest"), std::string::npos) << "UTF-8 like the answers";
  EXPECT_EQ(result.err, "");
}

TEST(RunSolve, AnswersInUtf8OneLinePerState) {
  // The states are answered in the order given. 511 is the key state and needs no pull, so it gets
  // a sentence in place of a lever sequence.
  const RunResult result = run({"511", "b", "gu", "gu", "gu", "bu", "170"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "Dies ist bereits der Schlüsselzustand...\n2 4 1 \n1 \n");
  EXPECT_EQ(result.err, "");
}

TEST(RunSolve, StepsShowTheStateAfterEachPull) {
  // Each step line has the lever, a tab, the state as a number and then as words. The last step of
  // a solution shows 511, while a start at 511 has no step lines at all.
  const RunResult result = run({"--steps", "b", "gu", "gu", "gu", "bu", "511"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "2 4 1 \n"
                        "2\t378 b gu go go bo\n"
                        "4\t170 b gu gu gu gu\n"
                        "1\t511 g go go go go\n"
                        "Dies ist bereits der Schlüsselzustand...\n");
}

// Pulls watched under the factory table from 0, each the one that tells the tables apart soonest
// (learn asks for the one that opens the access soonest; the pulls are recorded as given), then
// the pulls of the answer, which end in the key state.
constexpr std::array<std::string_view, 11> FACTORY_PULLS{"0",   "6", "20",  "4", "324", "5",
                                                         "372", "7", "100", "8", "292"};
// Goes on from 292, the last state in FACTORY_PULLS. The levers, every other entry, are 4 7 2 3 2
// 1, the very answer that learn gives after those five pulls.
constexpr std::array<std::string_view, 12> ANSWER_PULLS{"4", "244", "7", "484", "2", "182",
                                                        "3", "506", "2", "170", "1", "511"};

std::vector<std::string_view> learnArgs(std::size_t pulls, std::vector<std::string_view> after) {
  std::vector<std::string_view> args{"learn"};
  // Copies the start and then two entries for each pull: one pull gives "0 6 20", and five give 1
  // + 10 = 11 entries, the whole array. More than five would run past its end.
  args.insert(args.end(), FACTORY_PULLS.begin(), FACTORY_PULLS.begin() + 1 + 2 * pulls);
  args.insert(args.end(), after.begin(), after.end());
  return args;
}

TEST(RunSolve, LearnAsksForPullsUntilOneTableIsLeft) {
  // One pull of lever 6 cuts 1728 tables to 288, and five pulls leave one. Then the code appears,
  // and the answer counts from the last state seen, so once the answer's own pulls are added, the
  // state is 511 and nothing is left to pull.
  const struct {
    std::vector<std::string_view> args;
    std::string_view out;
  } cases[] = {
      {learnArgs(0, {}), "candidates 1728\nnext 1\n"},
      {learnArgs(1, {}), "candidates 288\nnext 5\n"},
      {learnArgs(5, {}), "candidates 1\ncode 9h9e98cw1c0k7k8w1w\nanswer 4 7 2 3 2 1 \n"},
      {learnArgs(5, {"--steps"}),
       "candidates 1\ncode 9h9e98cw1c0k7k8w1w\nanswer 4 7 2 3 2 1 \n"
       "4\t244 b bo bo go gu\n7\t484 b bo bu go go\n2\t182 b go bo gu gu\n"
       "3\t506 b gu go go go\n2\t170 b gu gu gu gu\n1\t511 g go go go go\n"},
      {learnArgs(5, {ANSWER_PULLS.begin(), ANSWER_PULLS.end()}),
       "candidates 1\ncode 9h9e98cw1c0k7k8w1w\nanswer Dies ist bereits der Schlüsselzustand...\n"},
  };
  for (const auto& c : cases) {
    const RunResult result = run(c.args);
    EXPECT_EQ(result.status, 0) << c.args.size() << " arguments";
    EXPECT_EQ(result.out, c.out) << c.args.size() << " arguments";
    EXPECT_EQ(result.err, "");
  }
}

// Pulls under the factory table as learn asks for them from 0: after four, every table left takes
// the same way, so learn gives its answer, with its pictures, and no code.
TEST(RunSolve, LearnGivesTheAnswerOnceTheWayIsCertainThoughNoCodeIs) {
  EXPECT_EQ(run({"learn", "0"}).out, "candidates 1728\nnext 1\n");
  // Lever 1 removes no table, so the drop from 1728 to 432 is due to lever 2 alone.
  EXPECT_EQ(run({"learn", "0", "1", "341", "2", "7"}).out, "candidates 432\nnext 3\n");
  const RunResult certain =
      run({"learn", "0", "1", "341", "2", "7", "3", "323", "5", "371", "--steps"});
  EXPECT_EQ(certain.status, 0);
  EXPECT_EQ(certain.err, "");
  // Cuts the output after the answer line by looking for the first line break behind "answer".
  // Without such a line the whole output is compared and the test fails.
  EXPECT_EQ(certain.out.substr(0, certain.out.find('\n', certain.out.find("answer"))),
            "candidates 72\nanswer 4 5 3 ");
  // With 72 tables still possible, printing any one code would claim more than is known, though
  // all of them share the way 4 5 3.
  EXPECT_EQ(certain.out.find("code"), std::string::npos);
  EXPECT_NE(certain.out.find("\t511 g go go go go\n"), std::string::npos);
}

TEST(RunSolve, LearnNamesThePullAfterWhichNoTableFits) {
  // From 0, lever 1 gives 341 in every usual table, so 340, with the centre still brown, fits
  // none. The second case goes on after its misfit, and the message must name pull 2, where the
  // tables ran out, not the last pull. Pulls are counted from 1.
  const struct {
    std::vector<std::string_view> args;
    std::string_view message;
  } cases[] = {
      {{"learn", "0", "1", "340"},
       "Nach Zug 1 (Hebel 1, von 0 nach 340) passt keine Hebel-Tabelle der üblichen Form mehr. "
       "Wurde eine Säule falsch abgelesen?\n"},
      {learnArgs(1, {"4", "325", "5", "0"}), "Nach Zug 2 (Hebel 4, von 20 nach 325) passt keine"},
      {learnArgs(5, {"1", "0"}), "Nach Zug 6 (Hebel 1, von 292 nach 0) passt keine"},
      // The state read twice: no lever leaves the pillars as they were.
      {{"learn", "0", "6", "20", "4", "20"},
       "Zug 2 (Hebel 4) lässt die Säulen, wie sie waren (20), das tut kein Hebel der üblichen "
       "Form. Wurde eine Säule falsch abgelesen?\n"},
  };
  for (const auto& c : cases) {
    const RunResult result = run(c.args);
    EXPECT_EQ(result.status, EXIT_NO_TABLE_FITS) << c.message;
    EXPECT_EQ(result.out, "") << c.message;
    EXPECT_EQ(result.err.rfind("kolmun-solve: " + std::string(c.message), 0), 0U) << result.err;
  }
}

// The Windows program loads the file's code as it is; so does kolmun-solve, but it says first
// what the code check or the lever settings would say of it.
TEST(RunSolve, UsesTheSettingsFilesCodeAsItIsAndSaysWhatIsWrongWithIt) {
  const auto folder = std::filesystem::temp_directory_path() / "kolmun-solve-test";
  // saveSettings creates its temporary file beside the target, so the folder must exist before the
  // first save.
  std::filesystem::create_directories(folder);
  const auto file = folder / "Kolmun.cfg";
  const struct {
    std::string_view code;
    // State 170 needs lever 1 alone and is answered under all three codes. State 0 shows the
    // difference: the factory answer uses levers 2 to 5 as well, and with either of the other
    // codes no sequence within 15 pulls is found.
    std::string_view answers; // for 170 and 0
    std::string_view err;
  } cases[] = {
      {"9h9e98cw1c0k7k8w1w", "1 \n5 3 5 4 2 3 1 \n", ""},
      // Only levers 1 to 3 survive this code's decoding, so most states have no answer.
      {"9h9e98", "1 \nKeine Hebelfolge mit höchstens 15 Zügen möglich.\n",
       "kolmun-solve: Warnung: Der Code in Kolmun.cfg besteht die Code-Prüfung nicht, gerechnet "
       "wird trotzdem mit ihm: Der Hebel-Wirkungs-Code muß 18 Zeichen umfassen\n"},
      // Levers 2 and 3 alike, as above.
      {"9h9898ck1c0k7k8w1w", "1 \nKeine Hebelfolge mit höchstens 15 Zügen möglich.\n",
       "kolmun-solve: Warnung: Die Hebel-Einstellungen würden die Tabelle des Codes in Kolmun.cfg "
       "ablehnen, gerechnet wird trotzdem mit ihr: Die Hebeleinstellungen sind ungültig. Achten "
       "Sie darauf, daß unter 'Umfärbung' insgesamt alle 5 Säulen zugeordnet sind.\n"},
  };
  for (const auto& c : cases) {
    // Each case replaces the file of the one before, so runSolve reads the code just saved.
    ASSERT_TRUE(saveSettings(file.string().c_str(), c.code));
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> args{"170", "0"};
    const int status = runSolve(args, file, out, err);
    EXPECT_EQ(status, 0) << c.code;
    EXPECT_EQ(out.str(), c.answers) << c.code;
    EXPECT_EQ(err.str(), c.err) << c.code;
  }
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace kolmun::cli
