// The session: every decision of what the fronts show, made once. The views are built in
// session_views.cpp.
#include "session.h"

#include "lever_code.h"
#include "lever_code_check.h"
#include "pull_planner.h"
#include "wording.h"

#include <algorithm>

namespace kolmun {

Session::SettingsEditor::SettingsEditor(const SettingsEditor& other) : table(other.table) {
  state.moveText = other.state.moveText;
  state.recolourText = other.state.recolourText;
  state.codeText = other.state.codeText;
}

Session::SettingsEditor& Session::SettingsEditor::operator=(const SettingsEditor& other) {
  table = other.table;
  state.moveText = other.state.moveText;
  state.recolourText = other.state.recolourText;
  state.codeText = other.state.codeText;
  return *this;
}

Session::Session(std::string_view code) : code_(code), solver_(code) {}

Session::Session(const Session& other) = default;
Session& Session::operator=(const Session& other) = default;

void Session::useCode(std::string_view code) {
  code_ = code;
  solver_.useCode(code_);
}

ScreenView Session::takeCode(std::string_view code) {
  useCode(code);
  keep_ = code_;
  return screen();
}

const Solver& Session::answeringSolver() {
  const LeverTable* learned = learnedTable();
  if (learned == nullptr) {
    return solver_;
  }
  if (!learnedSolver_ || learnedSolver_->table() != *learned) {
    learnedSolver_.emplace(*learned);
  }
  return *learnedSolver_;
}

const LeverTable* Session::learnedTable() const {
  return learning_ ? learning_->identifiedTable() : nullptr;
}

std::optional<Walkthrough> Session::certainAnswer() const {
  if (!learning_ || panel_.awaitingStart || learning_->candidateCount() < 2) {
    return std::nullopt;
  }
  return pillars_ == learning_->current() ? learning_->sharedWay()
                                          : certainWay(pillars_, learning_->candidates());
}

bool Session::answerCertain() const {
  return learning_ && (learnedTable() != nullptr || learning_->wayCertain()) &&
         learning_->awaited().lever == 0;
}

// ---- The whole screen ----------------------------------------------------------------------

ScreenView Session::setPillars(PillarState pillars) {
  if (isState(pillars)) {
    pillars_ = pillars;
    confirmGuessIfMet();
  }
  return screen();
}

// Each »Berechnung« asks anew: its walkthrough starts unticked, also from the pillars and under the
// levers of the answer before it, as when a new game begins where the last one stood.
ScreenView Session::compute() {
  answerAsked_ = true;
  shownAnswer_.reset();
  return screen();
}

ScreenView Session::reset() {
  pillars_ = RESET_STATE;
  answerAsked_ = false;
  shownAnswer_.reset();
  return screen();
}

ScreenView Session::tick(int row, bool done) {
  if (shownAnswer_ && row >= 1 && row <= shownAnswer_->walk.result.sequence.length) {
    ticks_[static_cast<std::size_t>(row - 1)] = done;
    confirmGuessIfMet();
  }
  return screen();
}

void Session::confirmGuessIfMet() {
  if (!learning_ || !learning_->guessed()) {
    return;
  }
  const bool keyState = pillars_ == KEY_STATE || learning_->current() == KEY_STATE;
  bool everyRowMet = false;
  if (shownAnswer_ && learnedTable() != nullptr) {
    const auto rows = static_cast<std::size_t>(shownAnswer_->walk.result.sequence.length);
    everyRowMet = rows > 0 && std::all_of(ticks_.begin(), ticks_.begin() + rows,
                                          [](bool ticked) { return ticked; });
  }
  if (keyState || everyRowMet) {
    learning_->confirmGuess();
  }
}

// ---- Answers -------------------------------------------------------------------------------

AnswerView Session::answer(PillarState start) {
  if (isState(start)) {
    pillars_ = start;
  }
  answerAsked_ = true;
  return answerView(showAnswer());
}

LearningView Session::looksDifferent(int row) {
  if (!shownAnswer_ || row < 1 || row > shownAnswer_->walk.result.sequence.length) {
    return learningView();
  }
  const ShownAnswer shown = *shownAnswer_;
  const auto& levers = shown.walk.result.sequence.levers;
  const auto& states = shown.walk.states;
  if (!learning_) {
    learning_.emplace(shown.start);
    marks_ = {};
  } else {
    // The same game goes on where its learning left the pillars, while the learning is unfinished
    // or its levers rest on a guess that the answer's pictures test. Levers found for certain, or
    // taken over, or a way certain under every table left, belong to a game that is over: an
    // answer from them that looks different is the next game's, even from the same pillars.
    const bool open =
        (learnedTable() == nullptr && !learning_->wayCertain()) || learning_->guessed();
    const bool sameGame = !panel_.learnedCodeTaken && open && shown.start == learning_->current();
    learning_->continueFrom(shown.start);
    if (!sameGame) {
      beginGame();
    }
  }
  marks_.answerStart = learning_->positionCount() - 1;
  for (std::size_t pull = 0; pull + 1 < static_cast<std::size_t>(row); ++pull) {
    learning_->observe(levers[pull], states[pull]);
  }
  const auto differing = static_cast<std::size_t>(row - 1);
  learning_->expectOtherThan(levers[differing], states[differing]);
  dropEarlierGames();
  learningStep();
  pillars_ = states[differing];
  return learningView(states[differing]);
}

void Session::beginGame() {
  marks_.gameStart = learning_->positionCount() - 1;
}

void Session::dropEarlierGames() {
  if (learning_->misfitPull() == 0) {
    return;
  }
  if (marks_.gameStart > 0) {
    learning_ = learning_->since(marks_.gameStart);
    marks_.answerStart = std::max(0, marks_.answerStart - marks_.gameStart);
    marks_.gameStart = 0;
    return;
  }
  // Readings that no single correction mends would leave the player only "Neu ab hier", which
  // forgets the pulls of the answer just followed too. When those fit a table on their own, the
  // readings before them are the ones at fault (a guess that did not hold, or a game that ended
  // where the next began): the learning goes on from where the answer began.
  if (marks_.answerStart > 0 && marks_.answerStart < learning_->positionCount() &&
      learning_->misreadings().empty()) {
    LeverLearning answered = learning_->since(marks_.answerStart);
    if (answered.misfitPull() == 0) {
      learning_ = std::move(answered);
      marks_.answerStart = 0;
    }
  }
}

// ---- Codes typed and linked ----------------------------------------------------------------

CodeCheckView Session::checkCode(std::string_view typed, CodeInput input) const {
  CodeCheckView view{.code = input == CodeInput::Forgiving ? normaliseLeverCode(typed)
                                                           : std::string(typed)};
  const LeverCodeCheck check = checkLeverCode(view.code);
  view.refusal = leverCodeCheckMessage(check);
  if (check == LeverCodeCheck::Accepted) {
    view.ruleWarning = leverSettingsRuleMessage(validateLeverSettings(decodedLeverCode(view.code)));
  }
  return view;
}

LinkView Session::checkLink(std::string_view linked) const {
  LinkView view{.code = normaliseLeverCode(linked)};
  const LeverCodeCheck check = checkLeverCode(view.code);
  const std::string_view broken =
      check != LeverCodeCheck::Accepted
          ? leverCodeCheckMessage(check)
          : leverSettingsRuleMessage(validateLeverSettings(decodedLeverCode(view.code)));
  if (!broken.empty()) {
    view.refusal = linkRefusal(broken, view.code, code_);
  } else if (view.code != code_) {
    view.question = sharedCodeQuestion(view.code, code_);
  }
  return view;
}

// ---- The lever settings being edited -------------------------------------------------------

SettingsView Session::openSettings() {
  return showSettingsOf(code_);
}

SettingsView Session::showSettingsOf(std::string_view code) {
  settings_.state.codeText = code;
  decodeLeverCode(code, settings_.table);
  populateLists(settings_.state);
  return settingsView();
}

SettingsView Session::chooseSetting(int lever, PillarListKind kind, std::string_view item) {
  if (std::string* chosen = listText(settings_.state, lever, kind)) {
    *chosen = item;
    applySelection(settings_.state, lever, kind);
  }
  return settingsView();
}

SettingsConfirmation Session::confirmSettings() {
  const LeverSettingsRule rule = validateLeverSettings(settings_.table);
  if (rule != LeverSettingsRule::Satisfied) {
    return {.refusal = std::string(leverSettingsRuleMessage(rule))};
  }
  useCode(settings_.state.codeText);
  keep_ = code_;
  return {.code = code_};
}

// ---- Learning unknown levers ---------------------------------------------------------------

void Session::learningStep(Panel panel) {
  panel_ = std::move(panel);
  // Levers found, or a way that every table left shares, answer at once, as if asked: the
  // walkthrough shows whether they hold. Not while the learning still awaits a pull's outcome: its
  // instruction comes first.
  answerAsked_ = answerCertain();
}

void Session::learningStep() {
  learningStep(Panel{});
}

LearningView Session::beginLearning(PillarState start) {
  if (isState(start)) {
    pillars_ = start;
  }
  learning_.emplace(start);
  marks_ = {};
  learningStep();
  return learningView();
}

LearningView Session::observe(PillarState after) {
  return learning_ ? observe(learning_->awaited().lever, after) : learningView();
}

LearningView Session::observe(int lever, PillarState after) {
  if (!learning_) {
    return learningView();
  }
  if (isState(after)) {
    pillars_ = after;
  }
  return recorded(learning_->observe(lever, after), after);
}

LearningView Session::insist() {
  if (!learning_ || panel_.refusedReading != pillars_) {
    return learningView();
  }
  const PillarState after = *panel_.refusedReading;
  pillars_ = after;
  return recorded(learning_->observe(learning_->awaited().lever, after, true), after);
}

// What a reading given to the learning leaves on screen. A refused one waits for the player to
// give another or to insist on it; one recorded after the levers were taken over starts the panel
// anew, one refused leaves it saying so.
LearningView Session::recorded(ReadingOutcome outcome, PillarState after) {
  const bool refused =
      outcome == ReadingOutcome::StateUnchanged || outcome == ReadingOutcome::SameAsPicture;
  if (outcome == ReadingOutcome::Recorded) {
    dropEarlierGames();
    confirmGuessIfMet();
  }
  learningStep(
      {.lastReading = outcome,
       .refusedReading = refused ? std::optional(after) : std::nullopt,
       .learnedCodeTaken = panel_.learnedCodeTaken && outcome != ReadingOutcome::Recorded});
  if (outcome != ReadingOutcome::Recorded) {
    return learningView();
  }
  // The next undone pull's reading is corrected from what was read after it, as after "Zurück".
  const AwaitedPull next = learning_->awaited();
  if (next.correction) {
    pillars_ = next.recorded;
    return learningView(next.recorded);
  }
  return learningView();
}

LearningView Session::undo() {
  if (!learning_) {
    return learningView();
  }
  learning_->undo();
  // Taking back the pull into this game's first reading leaves the reading before it as that.
  marks_.keepWithin(learning_->positionCount());
  learningStep();
  pillars_ = learning_->awaited().recorded;
  return learningView(pillars_);
}

LearningView Session::takeOffer(int offer) {
  if (!learning_) {
    return learningView();
  }
  const std::vector<Misreading> offers = learning_->misreadings();
  if (offer >= 0 && static_cast<std::size_t>(offer) < offers.size()) {
    learning_->take(offers[static_cast<std::size_t>(offer)], offers.size() > 1);
  }
  learningStep();
  pillars_ = learning_->current();
  return learningView(pillars_);
}

LearningView Session::restartLearning() {
  learning_.reset();
  marks_ = {};
  learningStep({.awaitingStart = true});
  return learningView();
}

std::optional<LearningView> Session::resumeLearning(std::string_view record) {
  std::optional<LeverLearning> resumed = LeverLearning::fromRecord(record);
  if (!resumed) {
    return std::nullopt;
  }
  learning_ = std::move(resumed);
  marks_ = {};
  learningStep();
  pillars_ = learning_->awaited().recorded;
  return learningView(pillars_);
}

LearningView Session::takeLearnedCode() {
  const LeverTable* learned = learnedTable();
  if (learned == nullptr) {
    return learningView();
  }
  useCode(encodeLeverCode(*learned));
  learningStep({.learnedCodeTaken = true});
  keep_ = code_;
  LearningView view = learningView();
  view.keep = code_;
  return view;
}

} // namespace kolmun
