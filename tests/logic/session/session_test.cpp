// The session's decisions, as every front meets them: which code answers and what the answer
// says, codes typed and linked, the lever settings being edited, and the panel that learns the
// levers: its sentences, buttons, next step, the pillars it wants shown, and what it keeps.
#include "code_page.h"
#include "decoded_table.h"
#include "game_side.h"
#include "lever_code.h"
#include "lever_code_check.h"
#include "pull_planner.h"
#include "session.h"
#include "solver.h"
#include "wording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kolmun {
namespace {

using testing::answerAt;
using testing::firstDifferingRow;
using testing::learnByFollowing;
using testing::tableOf;

const std::string FACTORY(DEFAULT_LEVER_CODE);
using testing::GAME_CODE;
using testing::GAME_START;
using testing::NORDWEST_UP;

std::string utf8(std::string_view windows1252) {
  return windows1252ToUtf8(windows1252);
}

TEST(SessionAnswer, NamesTheCodeThatAnswersWhileLeversAreLearnt) {
  Session session;
  EXPECT_EQ(answerAt(session, 42).text, "2 4 1 ");
  EXPECT_EQ(answerAt(session, 42).note, "");

  session.beginLearning(GAME_START);
  EXPECT_EQ(utf8(answerAt(session, 42).note), utf8(answeredWithCode(FACTORY)));

  // Once the levers are known, they answer, and the note names their code.
  PillarState game = GAME_START;
  const LearningView found =
      learnByFollowing(session, session.screen().learning, game, tableOf(GAME_CODE));
  ASSERT_EQ(found.code, GAME_CODE);
  const AnswerView learned = answerAt(session, 42);
  EXPECT_EQ(learned.text, formatSearchResult(Solver(GAME_CODE).find(42)));
  EXPECT_EQ(utf8(learned.note), utf8(answeredWithLearnedCode(GAME_CODE, true)));

  const ScreenView takenScreen = session.takeLearnedCode();
  const LearningView& taken = takenScreen.learning;
  EXPECT_EQ(takenScreen.keep, GAME_CODE);
  EXPECT_FALSE(taken.take);
  EXPECT_EQ(taken.record, "");
  EXPECT_EQ(taken.nextStep, LearningStep::None); // not "Zurück", which Enter would take
  EXPECT_EQ(session.code(), GAME_CODE);
  EXPECT_EQ(answerAt(session, 42).note, "");
}

TEST(SessionAnswer, WalksThroughThePullsToTheKeyState) {
  Session session;
  const AnswerView answer = answerAt(session, 42);
  ASSERT_EQ(answer.steps.size(), 3U);
  EXPECT_EQ(answer.steps[0].number, 1);
  EXPECT_EQ(answer.steps[0].leverCaption, "Hebel 2");
  EXPECT_EQ(answer.steps[0].after.words, describeState(answer.steps[0].after.state));
  EXPECT_FALSE(answer.steps[0].after.pillars[1].up) << "Nordwest";
  EXPECT_FALSE(answer.steps[1].reachesKeyState);
  EXPECT_TRUE(answer.steps[2].reachesKeyState);
  EXPECT_EQ(answer.steps[2].after.state, KEY_STATE);

  // The key state itself: no pulls, and what to do if the access stays closed all the same.
  const AnswerView key = answerAt(session, KEY_STATE);
  EXPECT_TRUE(key.steps.empty());
  EXPECT_EQ(key.note, KEY_STATE_CHECK);
}

TEST(SessionCodes, TypedCodesAreTakenAsTypedOrForgivenAndWarnOfABrokenRule) {
  const Session session;
  const CodeCheckView asTyped = session.checkCode("9H9E98CW1C0K7K8W1W", CodeInput::AsTyped);
  EXPECT_EQ(asTyped.refusal, leverCodeCheckMessage(LeverCodeCheck::BadCharacter));
  const CodeCheckView forgiven = session.checkCode(" 9H9E 98CW 1C0K 7K8W 1W", CodeInput::Forgiving);
  EXPECT_EQ(forgiven.code, FACTORY);
  EXPECT_EQ(forgiven.refusal, "");
  EXPECT_EQ(forgiven.ruleWarning, "");
  // Levers 6 and 7 alike: accepted by the code check, refused by the lever settings' OK.
  const CodeCheckView alike = session.checkCode("9h9e98cw1c0k0k8w1w", CodeInput::AsTyped);
  EXPECT_EQ(alike.refusal, "");
  EXPECT_EQ(alike.ruleWarning, leverSettingsRuleMessage(LeverSettingsRule::EachPillarMovedTwice));
}

// A code kept where anyone may write is used only if the lever settings would take it; else the
// code in use stays, and the sentence says why without repeating what was kept.
TEST(SessionCodes, AKeptCodeIsUsedOnlyIfTheLeverSettingsWouldTakeIt) {
  Session session;
  EXPECT_EQ(session.useKeptCode(GAME_CODE), "");
  EXPECT_EQ(session.code(), GAME_CODE);
  for (const std::string& kept :
       {std::string("9h9e98cw1c0k7k8w1"), std::string(1 << 20, 'x'),
        std::string("9h9e98cw1c0k0k8w1w"), std::string("\x01\xff\x80 9h9e98cw1c0k7k8w1w")}) {
    Session fresh;
    const std::string note = utf8(fresh.useKeptCode(kept));
    EXPECT_TRUE(note.starts_with("Der gespeicherte Hebel-Wirkungs-Code ist nicht zu gebrauchen. "))
        << note;
    EXPECT_TRUE(
        note.ends_with("Es gilt der Code " + FACTORY + ", bis ein anderer übernommen wird."))
        << note;
    EXPECT_LT(note.size(), 300U);
    EXPECT_EQ(fresh.code(), FACTORY);
  }
}

TEST(SessionCodes, ALinkedCodeIsRefusedAskedAboutOrAlreadyInUse) {
  const Session session;
  const struct {
    std::string linked;
    std::string refusal; // its start
    bool asked;
  } cases[] = {
      {"9h9e98", "Der Hebel-Wirkungs-Code muß", false},
      {"", "Der Hebel-Wirkungs-Code muß", false},
      {"9h9e98cw1c0k0k8w1w", "Die Hebeleinstellungen sind ungültig.", false},
      {"9H9E 98CW 1C0K 7K8W 1W", "", false}, // the code in use, written otherwise
      {GAME_CODE, "", true},
  };
  for (const auto& c : cases) {
    const LinkView link = session.checkLink(c.linked);
    EXPECT_EQ(utf8(link.refusal).substr(0, c.refusal.size()), c.refusal) << c.linked;
    EXPECT_EQ(!link.question.empty(), c.asked) << c.linked;
    if (!link.refusal.empty()) {
      EXPECT_NE(link.refusal.find("Es gilt weiter der Code " + FACTORY), std::string::npos);
    }
  }
  EXPECT_NE(session.checkLink("").refusal.find("Der Link brachte keinen Hebel-Wirkungs-Code."),
            std::string::npos);
}

TEST(SessionSettings, ChoicesChangeTheCodeInUseOnlyOnceConfirmed) {
  Session session;
  const SettingsView opened = session.openSettings();
  EXPECT_EQ(opened.code, FACTORY);
  EXPECT_EQ(opened.texts.size(), 14U);
  EXPECT_EQ(opened.texts[0], "2,3,4,5");

  // Lever 6 moving Nordwest and Südost as lever 9 does breaks a rule; OK refuses it.
  const SettingsView alike = session.chooseSetting(6, PillarListKind::Movement, "2,4");
  EXPECT_TRUE(alike.broken);
  EXPECT_NE(alike.code, FACTORY);
  EXPECT_EQ(session.confirmSettings().refusal,
            leverSettingsRuleMessage(LeverSettingsRule::EachPillarMovedTwice));
  EXPECT_EQ(session.code(), FACTORY);

  // Recolour 4 set to Südost (pillar 4) hands Südwest to lever 5: a valid table.
  session.chooseSetting(6, PillarListKind::Movement, "2,3");
  const SettingsView swapped = session.chooseSetting(4, PillarListKind::Recolour, "4");
  EXPECT_FALSE(swapped.broken);
  EXPECT_EQ(swapped.texts[13], "5");
  const SettingsConfirmation confirmed = session.confirmSettings();
  EXPECT_EQ(confirmed.refusal, "");
  EXPECT_EQ(confirmed.code, "9h9e98a8400k7k8w1w");
  EXPECT_EQ(session.code(), confirmed.code);
  EXPECT_EQ(answerAt(session, 34).text, "5 3 5 3 1 ");
}

TEST(SessionSettings, AnEnteredCodeShowsAsEnteredThoughTheListsCannotShowAllOfIt) {
  Session session;
  const SettingsView entered = session.showSettingsOf("9h9e98cw1c0l7k8w1w"); // lever 6 recolours
  EXPECT_EQ(entered.code, "9h9e98cw1c0l7k8w1w");
  EXPECT_EQ(session.confirmSettings().code, "9h9e98cw1c0l7k8w1w");
  // The next choice rebuilds the code from the lists, without that recolour.
  session.openSettings();
  EXPECT_EQ(session.chooseSetting(6, PillarListKind::Movement, "2,3").code, FACTORY);
}

TEST(SessionLearning, BeginsObservesAndSaysWhatIsNext) {
  Session session;
  EXPECT_FALSE(session.screen().learning.active);
  EXPECT_EQ(session.screen().learning.nextStep, LearningStep::Begin);
  const LearningView begun = session.beginLearning(GAME_START).learning;
  EXPECT_TRUE(begun.active);
  const int first = planPull(GAME_START, TableSet::all()).lever;
  EXPECT_EQ(begun.awaitedLever, first);
  EXPECT_EQ(begun.instruction, "Ziehen Sie jetzt Hebel " + std::to_string(first) + ".");
  EXPECT_EQ(begun.nextStep, LearningStep::Observe);
  EXPECT_TRUE(begun.pullFirst);
  EXPECT_FALSE(begun.undo);
  EXPECT_FALSE(begun.confirmBegin);
  EXPECT_EQ(begun.record, "37|");

  // The player pulls lever 6 all the same: the reading is recorded for the lever he names.
  const LearningView seen = session.observe(6, 289).learning;
  EXPECT_EQ(seen.pulls.size(), 1U);
  EXPECT_EQ(seen.pulls[0].lever, 6);
  EXPECT_TRUE(seen.undo);
  EXPECT_TRUE(seen.confirmBegin);
  EXPECT_EQ(seen.candidates, 288);
}

// A second and a third tap are refused with what to do and record nothing: no pull happened.
// Insisting on the reading is a step of its own, which records it, and the readings that cannot
// both be right are offered.
TEST(SessionLearning, ARefusedReadingIsRecordedOnlyWhenThePlayerInsists) {
  Session session;
  session.beginLearning(GAME_START);
  for (int tap = 2; tap <= 3; ++tap) {
    SCOPED_TRACE(tap);
    const LearningView tapped = session.observe(GAME_START).learning;
    EXPECT_TRUE(tapped.refused);
    EXPECT_TRUE(tapped.insist);
    EXPECT_EQ(utf8(tapped.instruction),
              utf8(readingRefusal(ReadingOutcome::StateUnchanged,
                                  {.lever = planPull(GAME_START, TableSet::all()).lever})));
    EXPECT_TRUE(tapped.pulls.empty());
  }
  // Set otherwise and back: the pillars on screen are what is insisted on.
  EXPECT_FALSE(session.setPillars(GAME_START ^ 1).learning.insist);
  EXPECT_TRUE(session.insist().learning.pulls.empty());
  EXPECT_TRUE(session.setPillars(GAME_START).learning.insist);
  const LearningView insisted = session.insist().learning;
  EXPECT_FALSE(insisted.refused);
  EXPECT_FALSE(insisted.insist);
  EXPECT_EQ(insisted.pulls.size(), 1U);
  EXPECT_EQ(insisted.misfit, 1);
  EXPECT_EQ(session.insist().learning.pulls.size(), 1U) << "nothing refused is left to insist on";
}

// After "Sieht anders aus", the row's picture given again and again is refused each time, until
// the player insists that the pillars do show it.
TEST(SessionLearning, ThePictureGivenAgainIsRecordedOnlyWhenThePlayerInsists) {
  Session session;
  const AnswerView answer = answerAt(session, GAME_START);
  ASSERT_FALSE(answer.steps.empty());
  const PillarState picture = answer.steps.front().after.state;
  session.looksDifferent(1);
  for (int tap = 1; tap <= 3; ++tap) {
    SCOPED_TRACE(tap);
    const LearningView tapped = session.observe(picture).learning;
    EXPECT_TRUE(tapped.refused);
    EXPECT_TRUE(tapped.insist);
    EXPECT_TRUE(tapped.pulls.empty());
  }
  const LearningView insisted = session.insist().learning;
  ASSERT_EQ(insisted.pulls.size(), 1U);
  EXPECT_EQ(insisted.pulls.front().after.state, picture);
}

TEST(SessionLearning, AMisfitOffersCorrectionsAndHidesBeobachtet) {
  Session session;
  session.beginLearning(GAME_START);
  session.observe(6, 289);
  const LearningView misfit = session.observe(4, 373 & ~NORDWEST_UP).learning;
  EXPECT_EQ(misfit.misfit, 2);
  EXPECT_EQ(misfit.offers,
            (std::vector<std::string>{"Nach Zug 2 stand Nordwest wohl oben.",
                                      std::string("Nach Zug 2 stand Südwest wohl unten."_cp1252)}));
  EXPECT_FALSE(misfit.observe);
  EXPECT_EQ(misfit.nextStep, LearningStep::Offer);
  EXPECT_TRUE(misfit.restart);
  EXPECT_EQ(misfit.restartHint, RESTART_HINT);

  // Zurück: the pillars show what was read after the pull, to be corrected; the lever is pulled.
  const ScreenView backScreen = session.undo();
  const LearningView& back = backScreen.learning;
  EXPECT_EQ(backScreen.pillars.state, 373 & ~NORDWEST_UP);
  EXPECT_FALSE(back.pullFirst);
  EXPECT_EQ(back.nextStep, LearningStep::Observe);
  session.observe(373 & ~NORDWEST_UP);

  // Korrigieren: the pillars show the corrected state, and the next step is the next pull.
  const ScreenView mendedScreen = session.takeOffer(0);
  const LearningView& mended = mendedScreen.learning;
  EXPECT_EQ(mendedScreen.pillars.state, 373);
  EXPECT_EQ(mended.instruction.substr(0, 23), "Ziehen Sie jetzt Hebel ");
  EXPECT_EQ(mended.nextStep, LearningStep::Observe);
}

TEST(SessionLearning, NeuAbHierWaitsForThePillarsToBeSet) {
  Session session;
  session.beginLearning(GAME_START);
  session.observe(6, 289);
  const LearningView waiting = session.restartLearning().learning;
  EXPECT_TRUE(waiting.active);
  EXPECT_TRUE(waiting.pulls.empty());
  EXPECT_EQ(waiting.nextStep, LearningStep::Begin);
  EXPECT_FALSE(waiting.confirmBegin);
  EXPECT_EQ(waiting.record, "");
  EXPECT_EQ(session.beginLearning(289).learning.instruction.substr(0, 23),
            "Ziehen Sie jetzt Hebel ");
}

// While a pull is awaited, the panel shows each state it can give, the likeliest first, with the
// change in words and where to look; choosing one gives it as the reading.
TEST(SessionLearning, ShowsThePicturesOfWhatThePullCanGiveAndTakesOneAsTheReading) {
  Session session;
  const LearningView begun = session.beginLearning(GAME_START).learning;
  ASSERT_GT(begun.outcomes.size(), 1U);
  int tables = 0;
  for (const OutcomeView& outcome : begun.outcomes) {
    tables += outcome.tables;
    EXPECT_EQ(outcome.change, describeChange(GAME_START, outcome.after.state));
  }
  EXPECT_EQ(tables, USUAL_TABLE_COUNT);
  EXPECT_EQ(utf8(begun.count),
            "Noch 1.728 Hebel-Tabellen möglich. Wählen Sie nach dem Zug das Bild, das die Säulen "
            "zeigen.");
  EXPECT_TRUE(utf8(begun.outcomesHint).starts_with("Achten Sie auf ")) << utf8(begun.outcomesHint);
  const PillarState truth = applyLever(GAME_START, begun.awaitedLever, tableOf(GAME_CODE));
  const ScreenView chosen = session.observe(truth);
  EXPECT_EQ(chosen.pillars.state, truth);
  ASSERT_EQ(chosen.learning.pulls.size(), 1U);
  EXPECT_EQ(chosen.learning.pulls.front().after.state, truth);
}

// Two pulls undone come back from the record awaiting their correction first made, first.
TEST(SessionLearning, ComesBackFromItsRecordAsItWas) {
  Session session;
  session.beginLearning(GAME_START);
  session.observe(6, 289);
  session.observe(4, 373);
  session.undo();
  const LearningView undone = session.undo().learning;
  EXPECT_EQ(undone.record, "37| 6>289 4>373");

  Session reloaded;
  const std::optional<ScreenView> resumed = reloaded.resumeLearning(undone.record);
  ASSERT_TRUE(resumed.has_value());
  EXPECT_EQ(resumed->learning.awaitedLever, 6);
  EXPECT_EQ(resumed->pillars.state, 289);
  // The first correction given, the pillars show what was read after the next pull, to correct.
  const ScreenView corrected = reloaded.observe(289);
  EXPECT_EQ(corrected.learning.awaitedLever, 4);
  EXPECT_EQ(corrected.pillars.state, 373);

  // A text that is no record changes nothing.
  EXPECT_FALSE(reloaded.resumeLearning("37 6>289|x").has_value());
  EXPECT_EQ(reloaded.screen().learning.record, "37 6>289| 4>373");
}

// The report of a wrong pick: game table 9h989e9w3o281w787k from 200, lever 6, then lever 4 with
// Nordwest read down, and the offer about Nordost taken. The levers found rest on that guess and
// say so; the answer's rows show where it fails; and the truth comes back among the offers.
TEST(SessionLearning, AWrongPickIsAGuessAndTheAnswerBringsTheTruthBack) {
  Session session;
  auto [game, state, misfit] = testing::misreadAfterTheSecondPull(session);
  ASSERT_GT(misfit.offers.size(), 1U);
  const auto wrong =
      std::find(misfit.offers.begin(), misfit.offers.end(), "Nach Zug 2 stand Nordost wohl unten.");
  ASSERT_NE(wrong, misfit.offers.end());
  LearningView view = session.takeOffer(static_cast<int>(wrong - misfit.offers.begin())).learning;
  // The panel's pillars show the corrected state; the game is where it is.
  // The player tells the tables apart: the pulls that aim at the key state would find the pick
  // wrong at once (a pull after which no table fits), not by an answer's rows.
  view = learnByFollowing(session, view, state, game, true);
  ASSERT_FALSE(view.code.empty());
  EXPECT_NE(view.code, "9h989e9w3o281w787k");
  EXPECT_EQ(utf8(view.instruction).substr(0, 28), "Die Hebel sind wohl ermittel");
  {
    // Taken over, the code still rests on the guess, and its answers say so; on the whole
    // screen once, beside the answer whose pictures test it.
    Session taking = session;
    const ScreenView screen = taking.takeLearnedCode();
    EXPECT_NE(screen.answer.note.find(GUESS_CAVEAT), std::string::npos);
    EXPECT_EQ(screen.learning.instruction.find(GUESS_CAVEAT), std::string::npos);
    EXPECT_NE(answerAt(taking, state).note.find(GUESS_CAVEAT), std::string::npos);
  }

  const AnswerView answer = answerAt(session, state);
  PillarState followed = state;
  const int differing = firstDifferingRow(answer, followed, game);
  ASSERT_NE(differing, 0) << "the wrong table's answer opened the access all the same";
  const ScreenView differsScreen = session.looksDifferent(differing);
  const LearningView& differs = differsScreen.learning;
  EXPECT_EQ(differsScreen.pillars.state,
            answer.steps[static_cast<std::size_t>(differing - 1)].after.state);
  EXPECT_EQ(differs.nextStep, LearningStep::Observe);
  EXPECT_FALSE(differs.pullFirst);
  const LearningView offered = session.observe(followed).learning;
  ASSERT_GT(offered.misfit, 0);
  const std::string truth = "Nach Zug 2 stand Nordwest wohl oben. Nach Zug 2 stand Nordost doch "
                            "oben, wie eingegeben.";
  EXPECT_NE(std::find(offered.offers.begin(), offered.offers.end(), truth), offered.offers.end())
      << offered.offers.front();
}

// Without any learning: the player pressed "Berechnung" under a code his game does not have.
TEST(SessionLearning, LooksDifferentLeadsFromAnAnswerToTheGamesTable) {
  const LeverTable game = tableOf(GAME_CODE);
  Session session;
  PillarState state = 42;
  const int row = firstDifferingRow(answerAt(session, state), state, game);
  ASSERT_NE(row, 0);
  const ScreenView differsScreen = session.looksDifferent(row);
  const LearningView& differs = differsScreen.learning;
  EXPECT_EQ(differs.pulls.size(), static_cast<std::size_t>(row - 1));
  EXPECT_EQ(differs.undo, row > 1) << "Zurück with no pull of the answer to take back";
  EXPECT_TRUE(session.observe(differsScreen.pillars.state).learning.refused); // the picture
  const LearningView found =
      learnByFollowing(session, session.observe(state).learning, state, game);
  EXPECT_EQ(found.code, GAME_CODE);
  EXPECT_EQ(found.instruction, "Die Hebel sind ermittelt.");
  EXPECT_TRUE(found.take);
  EXPECT_EQ(found.nextStep, LearningStep::Take);
}

// Pulled as the panel asks, the player is given the answer as soon as every table left shares its
// way: its rows open the access, though the code is not known and so not offered. A row that looks
// otherwise still leads back to the learning.
TEST(SessionLearning, TheAnswerComesOnceItsWayIsCertainBeforeTheCode) {
  const LeverTable game = tableOf(GAME_CODE);
  Session session;
  PillarState state = GAME_START;
  LearningView view = session.beginLearning(state).learning;
  for (int pulls = 0; view.nextStep == LearningStep::Observe && pulls < 12; ++pulls) {
    state = applyLever(state, view.awaitedLever, game);
    view = session.observe(state).learning;
  }
  ASSERT_GT(view.candidates, 1) << "the way is certain before the table is known";
  EXPECT_EQ(view.instruction, WAY_CERTAIN);
  EXPECT_EQ(view.awaitedLever, 0);
  EXPECT_FALSE(view.take);
  EXPECT_EQ(view.nextStep, LearningStep::None);
  EXPECT_EQ(view.count.find(OBSERVE_WORD), std::string::npos) << "no pull to read after";
  const ScreenView screen = session.screen();
  ASSERT_TRUE(screen.answered) << "shown as if asked";
  ASSERT_FALSE(screen.answer.steps.empty());
  EXPECT_EQ(screen.answer.text, view.answer);
  EXPECT_EQ(screen.answer.note, "") << "no code answers it";

  Session misread = session;
  PillarState pillars = state;
  EXPECT_EQ(firstDifferingRow(screen.answer, pillars, game), 0);
  EXPECT_EQ(pillars, KEY_STATE);
  EXPECT_TRUE(misread.looksDifferent(1).learning.observe) << "the reading after row 1 is awaited";
}

// Pulls as the panel asks for them, every reading right but the one given.
LearningView followThePanel(Session& session, LearningView view, PillarState& state,
                            const LeverTable& game) {
  for (int pulls = 0; view.nextStep == LearningStep::Observe && pulls < 12; ++pulls) {
    if (view.pullFirst) {
      state = applyLever(state, view.awaitedLever, game);
    }
    view = session.observe(state).learning;
  }
  return view;
}

// A way certain only on a correction chosen among several, or on the pulls of an earlier game, is
// called probable, and the answer's note says what it rests on (once on screen).
TEST(SessionLearning, ACertainWaySaysWhenItRestsOnAGuessOrOnAnEarlierGame) {
  {
    const LeverTable game = tableOf("9h5w8k2e200k1w7k8w");
    Session session;
    PillarState state = 2;
    LearningView view = session.beginLearning(state).learning;
    state = applyLever(state, view.awaitedLever, game);
    view = session.observe(state).learning;
    state = applyLever(state, view.awaitedLever, game);
    view = session.observe(state ^ 2).learning; // Nordwest's colour misread
    ASSERT_EQ(view.nextStep, LearningStep::Offer);
    followThePanel(session, session.takeOffer(0).learning, state, game);
    const ScreenView screen = session.screen();
    ASSERT_TRUE(screen.answered);
    EXPECT_TRUE(screen.learning.code.empty());
    EXPECT_EQ(windows1252ToUtf8(screen.learning.instruction),
              "Der Weg steht wohl fest: Die Antwort öffnet den Zugang, welche Hebel es auch sind. "
              "Die Hebel und ihr Code sind aber noch nicht ermittelt.");
    EXPECT_EQ(screen.answer.note, GUESS_CAVEAT);
  }
  const LeverTable first = tableOf(GAME_CODE);
  Session session;
  PillarState state = GAME_START;
  followThePanel(session, session.beginLearning(state).learning, state, first);
  const PillarState lastReading = state;
  ASSERT_EQ(firstDifferingRow(session.screen().answer, state, first), 0);
  // The next game, at pillars of its own: the first game has nothing to say of them; the code in
  // use answers, and the panel waits for "Beginnen". (From the last reading, the first game's
  // answer is asked again.)
  for (PillarState pillars = 0; pillars < KEY_STATE; ++pillars) {
    if (pillars == lastReading) {
      continue;
    }
    Session next = session;
    next.setPillars(pillars);
    const ScreenView screen = next.compute();
    EXPECT_FALSE(screen.learning.active) << pillars;
    EXPECT_EQ(screen.answer.note, "") << pillars;
    EXPECT_EQ(screen.answer.text, formatSearchResult(Solver(next.code()).find(pillars)));
  }
  // When the code's answer looks different there, the next game counts the first game's pulls:
  // a way that needs them is probable, and its answer says so.
  int probable = 0;
  for (PillarState pillars = 1; pillars < KEY_STATE && probable < 3; pillars += 11) {
    Session next = session;
    next.setPillars(pillars);
    PillarState game = pillars;
    const int row = firstDifferingRow(next.compute().answer, game, first);
    if (row == 0) {
      continue;
    }
    next.looksDifferent(row);
    LearningView view = followThePanel(next, next.observe(game).learning, game, first);
    const ScreenView screen = next.screen();
    if (!utf8(view.instruction).starts_with("Der Weg steht wohl fest")) {
      continue;
    }
    ++probable;
    EXPECT_EQ(screen.answer.note, EARLIER_GAMES_CAVEAT) << pillars;
  }
  EXPECT_GT(probable, 0);
}

} // namespace
} // namespace kolmun
