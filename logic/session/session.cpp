// The session: every decision of what the fronts show, made once; the game's rules are the game's.
// The views are built in session_views.cpp.
#include "session.h"

#include "lever_code.h"
#include "lever_code_check.h"
#include "wording.h"

#include <algorithm>

namespace kolmun {

// Only the texts are copied, as the state must keep working on this editor's table and not on the
// one it was copied from.
Session::SettingsEditor::SettingsEditor(const SettingsEditor& other) : table(other.table) {
  state.moveText = other.state.moveText;
  state.recolourText = other.state.recolourText;
  state.codeText = other.state.codeText;
}

// Copies the table's content and the texts; the state's tie to its own table stays.
Session::SettingsEditor& Session::SettingsEditor::operator=(const SettingsEditor& other) {
  table = other.table;
  state.moveText = other.state.moveText;
  state.recolourText = other.state.recolourText;
  state.codeText = other.state.codeText;
  return *this;
}

Session::Session(std::string_view code) : code_(code), solver_(code) {}

// Leaves keep_ alone. The callers whose code should outlast the run set it themselves.
void Session::useCode(std::string_view code) {
  code_ = code;
  solver_.useCode(code_);
}

// Holds a kept code to the same two checks as a linked one. On refusal nothing has changed yet, so
// code_ in the message is the code that stays in use.
std::string Session::useKeptCode(std::string_view kept) {
  const LeverCodeCheck check = checkLeverCode(kept);
  const std::string_view broken =
      check != LeverCodeCheck::Accepted
          ? leverCodeCheckMessage(check)
          : leverSettingsRuleMessage(validateLeverSettings(decodedLeverCode(kept)));
  if (!broken.empty()) {
    return keptCodeRefusal(broken, code_);
  }
  useCode(kept);
  return {};
}

ScreenView Session::takeCode(std::string_view code) {
  useCode(code);
  keep_ = code_;
  return screen();
}

// A game whose pillars were set elsewhere still exists but is not given here, so callers must not
// take nullptr to mean that there is no game.
const Game* Session::gameHere() const {
  return game_ && game_->standsAt(pillars_) ? &*game_ : nullptr;
}

// ---- The whole screen ----------------------------------------------------------------------

ScreenView Session::setPillars(PillarState pillars) {
  // A number that is no state leaves the pillars alone; the screen comes back either way.
  if (isState(pillars)) {
    pillars_ = pillars;
    tellGameIfTheAnswerHeld();
  }
  return screen();
}

// Each »Berechnung« asks anew: its walkthrough starts unticked, also from the pillars and under the
// levers of the answer before it, as when a new game begins where the last one stood.
ScreenView Session::compute() {
  // The game is told before the old answer is dropped, because the test and the ticks both belong
  // to that answer.
  if (game_ && shownAnswer_ && shownAnswer_->fromGame) {
    game_->answerAskedAnew(static_cast<int>(std::count(ticks_.begin(), ticks_.end(), true)));
  }
  answerAsked_ = true;
  shownAnswer_.reset();
  return screen();
}

// The game, if there is one, is not ended by this; only the pillars and the answer go back.
ScreenView Session::reset() {
  pillars_ = RESET_STATE;
  answerAsked_ = false;
  shownAnswer_.reset();
  return screen();
}

ScreenView Session::tick(int row, bool done) {
  if (shownAnswer_ && row >= 1 && row <= shownAnswer_->walk.result.sequence.length) {
    // Rows count from 1, ticks from 0.
    ticks_[static_cast<std::size_t>(row - 1)] = done;
    tellGameIfTheAnswerHeld();
  }
  return screen();
}

void Session::tellGameIfTheAnswerHeld() {
  if (!game_) {
    return;
  }
  // Ticks on an answer under the code in use say nothing about the game's levers, so they are not
  // passed on.
  if (shownAnswer_ && shownAnswer_->fromGame) {
    const int rows = shownAnswer_->walk.result.sequence.length;
    // Only the entries for the answer's own rows are counted: with rows 1 and 3 of 4 ticked, the
    // game hears 2 of 4.
    game_->rowsTicked(static_cast<int>(std::count(ticks_.begin(), ticks_.begin() + rows, true)),
                      rows);
  }
  if (pillars_ == KEY_STATE) {
    game_->keyStateShown();
  }
}

ScreenView Session::looksDifferent(int row) {
  if (!shownAnswer_ || row < 1 || row > shownAnswer_->walk.result.sequence.length) {
    return screen();
  }
  const ShownAnswer shown = *shownAnswer_;
  const auto rows = static_cast<std::size_t>(shown.walk.result.sequence.length);
  // If the answer does not start where the game can go on, the next game is made from the old one,
  // or from nothing. It is complete before it replaces game_, so the pointer holds during the
  // call.
  if (!game_ || !game_->continuesAt(shown.start)) {
    game_ = Game::after(game_ ? &*game_ : nullptr, shown.start);
  }
  // The arrays have a fixed size, so they are cut to the answer's length; entries beyond it are no
  // pulls.
  game_->followUntilDifferent(std::span(shown.walk.result.sequence.levers).first(rows),
                              std::span(shown.walk.states).first(rows), row);
  // The pillars take the row's picture, which the player then changes to what is really there.
  pillars_ = shown.walk.states[static_cast<std::size_t>(row - 1)];
  return gameStepped();
}

// ---- Codes typed and linked ----------------------------------------------------------------

CodeCheckView Session::checkCode(std::string_view typed, CodeInput input) const {
  CodeCheckView view{.code = input == CodeInput::Forgiving ? normaliseLeverCode(typed)
                                                           : std::string(typed)};
  const LeverCodeCheck check = checkLeverCode(view.code);
  view.refusal = leverCodeCheckMessage(check);
  if (check == LeverCodeCheck::Accepted) {
    // A broken lever rule only warns here, whereas checkLink refuses for it.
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
  // Decoded before the lists are filled, which read the levers through the state.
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
  // Besides being in use, the code is set aside for the front to keep.
  keep_ = code_;
  return {.code = code_};
}

// ---- Learning unknown levers ---------------------------------------------------------------

ScreenView Session::gameStepped() {
  // The game alone decides whether an answer shows now; an earlier request does not outlast its
  // step.
  answerAsked_ = game_ && game_->answersUnasked();
  return screen();
}

ScreenView Session::beginLearning(PillarState start) {
  // Checked before anything changes, so a running game survives a wrong start.
  if (!isState(start)) {
    return screen();
  }
  pillars_ = start;
  game_.emplace(start);
  return gameStepped();
}

ScreenView Session::observe(PillarState after) {
  // Lever 0 stands for whichever pull the game awaits.
  return observe(0, after);
}

// A reading that needs a pull awaited (lever 0) is taken only by a game that awaits one; the
// pillars show what was given either way.
ScreenView Session::observe(int lever, PillarState after) {
  if (!game_) {
    return screen();
  }
  // Set before the game judges the reading, so that after a refusal insist can pass on the same
  // pillars.
  if (isState(after)) {
    pillars_ = after;
  }
  // A refused reading is no step of the game, so whether an answer is shown stays as it was.
  if (game_->observe(lever, after) != ReadingOutcome::Recorded) {
    return screen();
  }
  // Told while the pillars still show the reading; the correction below may replace them, and a
  // key state reached would go unnoticed.
  tellGameIfTheAnswerHeld();
  // The next undone pull's reading is corrected from what was read after it, as after "Zurück".
  if (const AwaitedPull next = game_->awaited(); next.correction) {
    pillars_ = next.recorded;
  }
  return gameStepped();
}

ScreenView Session::insist() {
  // Without a game, or if the game does not record the pillars as set, nothing else happens.
  if (!game_ || game_->insist(pillars_) != ReadingOutcome::Recorded) {
    return screen();
  }
  tellGameIfTheAnswerHeld();
  if (const AwaitedPull next = game_->awaited(); next.correction) {
    pillars_ = next.recorded;
  }
  return gameStepped();
}

ScreenView Session::undo() {
  if (!game_) {
    return screen();
  }
  game_->undo();
  pillars_ = game_->awaited().recorded;
  return gameStepped();
}

ScreenView Session::takeOffer(int offer) {
  if (!game_) {
    return screen();
  }
  game_->takeOffer(offer);
  // After the correction the pillars follow the state that the game now works out as the present
  // one.
  pillars_ = game_->learning().current();
  return gameStepped();
}

ScreenView Session::restartLearning() {
  game_ = Game::restarted();
  return gameStepped();
}

std::optional<ScreenView> Session::resumeLearning(std::string_view record) {
  // The running game is replaced only once the text has proved to be a record.
  std::optional<Game> resumed = Game::fromRecord(record);
  if (!resumed) {
    return std::nullopt;
  }
  game_ = std::move(resumed);
  pillars_ = game_->awaited().recorded;
  return gameStepped();
}

ScreenView Session::takeLearnedCode() {
  const LeverTable* learned = game_ ? game_->identifiedTable() : nullptr;
  if (learned == nullptr) {
    return screen();
  }
  // The code is made from the game's table before the game is told that it was taken.
  useCode(encodeLeverCode(*learned));
  game_->takeCode();
  keep_ = code_;
  return gameStepped();
}

} // namespace kolmun
