// The session: every decision of what the fronts show, made once.
#include "session.h"

#include "lever_code.h"
#include "lever_code_check.h"
#include "wording.h"

#include <array>

namespace kolmun {

namespace {

// This order, movement before recolour, fixes the order of the lists that lastingView defines and
// of the texts that settingsView fills in. A front can pair the two by index only while both go
// through forEachList.
constexpr std::array<PillarListKind, 2> LIST_KINDS{PillarListKind::Movement,
                                                   PillarListKind::Recolour};

// The fourteen lists in the order that every settings view keeps: movement 1 to 9, then recolour
// 1 to 5.
template <typename Visit> void forEachList(Visit visit) {
  // A lever without items for a kind is skipped, so of the eighteen pairs of kind and lever only
  // those that have a list reach the visitor.
  for (const PillarListKind kind : LIST_KINDS) {
    for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
      if (!pillarListItems(lever, kind).empty()) {
        visit(lever, kind);
      }
    }
  }
}

// The number, the radio indices and the words all come from the same state, so they cannot
// disagree. State 511 has every bit set and gives index 0 for all nine choices; state 0 gives
// index 1 for all.
StateView stateView(PillarState state) {
  return {.state = state, .choices = unpackPillarState(state), .words = describeState(state)};
}

// The number is the row's place counted from 1, not the lever. Whether the key state is reached
// depends on the state after the pull alone, so a row that starts in the key state and leaves it
// is not marked.
PullView pullView(int number, const Pull& pull) {
  return {.number = number,
          .caption = pullCaption(number),
          .lever = pull.lever,
          .leverCaption = leverCaption(pull.lever),
          .change = describeChange(pull.before, pull.after),
          .after = stateView(pull.after),
          .reachesKeyState = pull.after == KEY_STATE};
}

// Adds a sentence to a text of sentences, with a blank between them.
void addSentence(std::string& text, std::string_view sentence) {
  // The blank goes in only once there is text, so the first sentence gets none in front: "A." and
  // then "B." give "A. B.".
  if (!text.empty()) {
    text += ' ';
  }
  text += sentence;
}

// The range constructor builds each string explicitly from its view, which a plain conversion
// would not do. The result owns its texts.
std::vector<std::string> texts(std::span<const std::string_view> words) {
  return {words.begin(), words.end()};
}

} // namespace

// Takes no session, so nothing in it depends on the code in use, the learning or the settings
// being edited.
LastingView lastingView() {
  LastingView view{.defaultCode = std::string(DEFAULT_LEVER_CODE),
                   .reset = stateView(RESET_STATE),
                   .leverCount = LEVER_COUNT,
                   .colourWords = texts(COLOUR_WORDS),
                   .positionWords = texts(POSITION_WORDS),
                   .helpCaption = std::string(HELP_CAPTION),
                   .helpText = std::string(HELP_TEXT),
                   .inputErrorCaption = std::string(INPUT_ERROR_CAPTION),
                   .pictureHint = std::string(PICTURE_HINT),
                   .discardPulls = std::string(DISCARD_PULLS_QUESTION),
                   .keyStateMark = std::string(KEY_STATE_MARK),
                   .doneWord = std::string(DONE_WORD),
                   .correctWord = std::string(CORRECT_WORD),
                   .looksDifferentWord = std::string(LOOKS_DIFFERENT_WORD),
                   .afterWord = std::string(AFTER_WORD)};
  // The pillar tables are indexed by the pillar's own number, from 1, so entry 0 is passed over.
  for (int pillar = 1; pillar <= PILLAR_COUNT; ++pillar) {
    const PillarPlace place = PILLAR_PLACES[static_cast<std::size_t>(pillar)];
    view.pillars.push_back({.number = pillar,
                            .name = std::string(PILLAR_NAMES[static_cast<std::size_t>(pillar)]),
                            .colour = choiceBit(pillar, PillarAttribute::Colour),
                            .position = choiceBit(pillar, PillarAttribute::Position),
                            .row = place.row,
                            .column = place.column});
  }
  // The lists are appended in the order of the visits, the same order in which settingsView
  // appends the chosen texts.
  forEachList([&](int lever, PillarListKind kind) {
    ListDefinitionView list{.lever = lever,
                            .kind = kind == PillarListKind::Movement ? 0 : 1,
                            .fixed = isFixedList(lever, kind)};
    for (const PillarListItem& item : pillarListItems(lever, kind)) {
      list.items.emplace_back(item.text);
    }
    view.lists.push_back(std::move(list));
  });
  return view;
}

// The state is left to its default initialiser, which ties it to this editor's own table. A
// memberwise copy would leave it working on the other editor's table, so only the three texts are
// carried over.
Session::SettingsEditor::SettingsEditor(const SettingsEditor& other) : table(other.table) {
  state.moveText = other.state.moveText;
  state.recolourText = other.state.recolourText;
  state.codeText = other.state.codeText;
}

// The state stays tied to this editor's table and just takes over the texts. A text added to the
// state has to be copied here and in the copy constructor.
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

// The code and its solver change together, so answers and the code named in notes agree. The
// learning and the answer last shown are left as they are.
void Session::useCode(std::string_view code) {
  code_ = code;
  solver_.useCode(code_);
}

// Gives the solver for the levers found, else the one for the code in use. The learned solver is
// kept between calls, so asking again under the same levers does not build it anew.
const Solver& Session::answeringSolver() {
  const LeverTable* learned = learnedTable();
  if (learned == nullptr) {
    return solver_;
  }
  // The tables are compared by content because undoing or adding pulls can lead to other levers;
  // the kept solver would then answer for the old ones.
  if (!learnedSolver_ || learnedSolver_->table() != *learned) {
    learnedSolver_.emplace(*learned);
  }
  return *learnedSolver_;
}

AnswerView Session::answer(PillarState start) {
  const Walkthrough walk = answeringSolver().walkthrough(start);
  // Kept whatever the outcome, and in place of the answer before it, because looksDifferent looks
  // its rows up here.
  shownAnswer_ = ShownAnswer{start, walk};
  AnswerView view{.text = formatSearchResult(walk.result)};
  if (walk.result.outcome == SearchOutcome::Found) {
    PillarState before = start;
    // states[i] is the state after pull i, so row 1 goes from the start to states[0] and row 2
    // from states[0] to states[1].
    for (int pull = 0; pull < walk.result.sequence.length; ++pull) {
      const auto index = static_cast<std::size_t>(pull);
      view.steps.push_back(
          pullView(pull + 1, {before, walk.result.sequence.levers[index], walk.states[index]}));
      before = walk.states[index];
    }
  }
  // While levers are being learnt, an answer says which code it comes from unless that is the
  // code in use and the levers found alike.
  const LeverTable* learned = learnedTable();
  // Tables are compared here, not code texts. If the levers found equal those in use there is no
  // note; if they differ, the note names the learned code; while none are found yet, it names the
  // code in use.
  if (learned != nullptr && *learned != solver_.table()) {
    view.note = answeredWithLearnedCode(encodeLeverCode(*learned));
  } else if (learning_ && learned == nullptr) {
    view.note = answeredWithCode(code_);
  }
  // Levers found on a guess, taken over or not: the rows' pictures tell whether it holds.
  if (learned != nullptr && learning_->guessed() && !view.steps.empty()) {
    // Without rows there is no picture to compare, so the caveat is left out.
    addSentence(view.note, GUESS_CAVEAT);
  }
  if (walk.result.outcome == SearchOutcome::AlreadyKeyState) {
    addSentence(view.note, KEY_STATE_CHECK);
  }
  return view;
}

// Turns a complaint about a row into readings. For row 3, pulls 1 and 2 are recorded with the
// states their rows showed, and pull 3 is noted only as not having led to its picture.
LearningView Session::looksDifferent(int row) {
  // Without an answer, or with a row outside it, nothing changes and the present view comes back.
  if (!shownAnswer_ || row < 1 || row > shownAnswer_->walk.result.sequence.length) {
    return learningView();
  }
  // A copy, because shownAnswer_ is cleared below while the levers and states are still read, the
  // last time in the return.
  const ShownAnswer shown = *shownAnswer_;
  refusedReading_.reset();
  const auto& levers = shown.walk.result.sequence.levers;
  const auto& states = shown.walk.states;
  // A running learning keeps its recorded pulls and moves on to the answer's start; otherwise a
  // new one begins there.
  if (learning_) {
    learning_->continueFrom(shown.start);
  } else {
    learning_.emplace(shown.start);
  }
  // Left set, this would make learningView ask for a start and hide the learning just continued.
  awaitingStart_ = false;
  for (std::size_t pull = 0; pull + 1 < static_cast<std::size_t>(row); ++pull) {
    learning_->observe(levers[pull], states[pull]);
  }
  const auto differing = static_cast<std::size_t>(row - 1);
  learning_->expectOtherThan(levers[differing], states[differing]);
  lastReading_ = ReadingOutcome::Recorded;
  learnedCodeTaken_ = false;
  // The rows have been used up: a second call for the same answer stops at the check above instead
  // of recording its pulls twice.
  shownAnswer_.reset();
  // The pillars are shown as in the row's picture, from where the player corrects them.
  return learningView(states[differing]);
}

// Checks without putting the code in use. A malformed code is refused, while a well-formed one
// that breaks a lever rule gets only a warning.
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
  // A link is held to more than a typed code: a broken lever rule refuses it too. The code is
  // decoded only after it was accepted, and an empty text means that both checks passed.
  const std::string_view broken =
      check != LeverCodeCheck::Accepted
          ? leverCodeCheckMessage(check)
          : leverSettingsRuleMessage(validateLeverSettings(decodedLeverCode(view.code)));
  if (!broken.empty()) {
    view.refusal = linkRefusal(broken, view.code, code_);
  } else if (view.code != code_) {
    // A link with the code already in use gets neither refusal nor question, as there is nothing
    // to decide.
    view.question = sharedCodeQuestion(view.code, code_);
  }
  return view;
}

SettingsView Session::openSettings() {
  return showSettingsOf(code_);
}

// The table must be decoded before the lists are filled, since populateLists gets only the state
// and reads the levers through it. Earlier edits that were not confirmed are overwritten.
SettingsView Session::showSettingsOf(std::string_view code) {
  settings_.state.codeText = code;
  decodeLeverCode(code, settings_.table);
  populateLists(settings_.state);
  return settingsView();
}

SettingsView Session::chooseSetting(int lever, PillarListKind kind, std::string_view item) {
  // A lever and kind without a list give no text, and the settings stay as they were. The item is
  // stored first because applySelection is not handed it and works from the state.
  if (std::string* chosen = listText(settings_.state, lever, kind)) {
    *chosen = item;
    applySelection(settings_.state, lever, kind);
  }
  return settingsView();
}

SettingsView Session::settingsView() const {
  SettingsView view{.code = settings_.state.codeText,
                    .status = leverSettingsStatus(settings_.table),
                    .broken =
                        validateLeverSettings(settings_.table) != LeverSettingsRule::Satisfied};
  forEachList([&](int lever, PillarListKind kind) {
    // Relies on listText finding a text for every list that has items, which are the ones visited.
    view.texts.push_back(*listText(settings_.state, lever, kind));
  });
  return view;
}

// On refusal both the edits and the code in use stay, so the player can go on editing.
SettingsConfirmation Session::confirmSettings() {
  const LeverSettingsRule rule = validateLeverSettings(settings_.table);
  if (rule != LeverSettingsRule::Satisfied) {
    return {.refusal = std::string(leverSettingsRuleMessage(rule))};
  }
  useCode(settings_.state.codeText);
  return {.code = code_};
}

const LeverTable* Session::learnedTable() const {
  return learning_ ? learning_->identifiedTable() : nullptr;
}

// Replaces a learning that is running, together with its pulls.
LearningView Session::beginLearning(PillarState start) {
  refusedReading_.reset();
  learning_.emplace(start);
  awaitingStart_ = false;
  lastReading_ = ReadingOutcome::Recorded;
  learnedCodeTaken_ = false;
  return learningView();
}

LearningView Session::observe(PillarState after) {
  return learning_ ? observe(learning_->awaited().lever, after) : learningView();
}

LearningView Session::observe(int lever, PillarState after) {
  if (learning_) {
    // The last argument is true when the same state was refused just before. If 37 is refused and
    // 37 comes again, it counts as insisted on; 40 would be judged afresh.
    lastReading_ = learning_->observe(lever, after, refusedReading_ == after);
    // Only these two refusals can be insisted on. Any other outcome forgets the refused state.
    const bool refused = lastReading_ == ReadingOutcome::StateUnchanged ||
                         lastReading_ == ReadingOutcome::SameAsPicture;
    refusedReading_ = refused ? std::optional(after) : std::nullopt;
    // A refused reading adds no pull, so the code still counts as taken; a recorded one may change
    // which levers fit.
    learnedCodeTaken_ = learnedCodeTaken_ && lastReading_ != ReadingOutcome::Recorded;
    // The next undone pull's reading is corrected from what was read after it, as after "Zurück".
    const AwaitedPull next = learning_->awaited();
    if (lastReading_ == ReadingOutcome::Recorded && next.correction) {
      return learningView(next.recorded);
    }
  }
  return learningView();
}

LearningView Session::undo() {
  refusedReading_.reset();
  if (!learning_) {
    return learningView();
  }
  learning_->undo();
  lastReading_ = ReadingOutcome::Recorded;
  learnedCodeTaken_ = false;
  // Shows what was read for the undone pull, ready to be corrected.
  return learningView(learning_->awaited().recorded);
}

LearningView Session::takeOffer(int offer) {
  if (!learning_) {
    return learningView();
  }
  // The offers are worked out again, so the index, from 0, fits the view's offers only while the
  // learning has not changed since. An index outside them takes nothing.
  const std::vector<Misreading> offers = learning_->misreadings();
  if (offer >= 0 && static_cast<std::size_t>(offer) < offers.size()) {
    learning_->take(offers[static_cast<std::size_t>(offer)], offers.size() > 1);
  }
  refusedReading_.reset();
  lastReading_ = ReadingOutcome::Recorded;
  learnedCodeTaken_ = false;
  return learningView(learning_->current());
}

LearningView Session::restartLearning() {
  refusedReading_.reset();
  learning_.reset();
  awaitingStart_ = true;
  lastReading_ = ReadingOutcome::Recorded;
  learnedCodeTaken_ = false;
  return learningView();
}

std::optional<LearningView> Session::resumeLearning(std::string_view record) {
  // Read into a local first, so a text that is no record leaves the running learning alone.
  std::optional<LeverLearning> resumed = LeverLearning::fromRecord(record);
  if (!resumed) {
    return std::nullopt;
  }
  learning_ = std::move(resumed);
  awaitingStart_ = false;
  lastReading_ = ReadingOutcome::Recorded;
  learnedCodeTaken_ = false;
  return learningView(learning_->awaited().recorded);
}

LearningView Session::takeLearnedCode() {
  const LeverTable* learned = learnedTable();
  if (learned == nullptr) {
    return learningView();
  }
  // Comes before the view is built: the view compares the learned code with the code in use to
  // decide whether taking it is still on offer.
  useCode(encodeLeverCode(*learned));
  learnedCodeTaken_ = true;
  LearningView view = learningView();
  view.keep = code_;
  return view;
}

LearningView Session::learningView(std::optional<PillarState> show) const {
  LearningView view;
  // Tested first, because after a restart there is no learning and the view would otherwise come
  // out as inactive.
  if (awaitingStart_) {
    view.active = true;
    view.instruction = learningInstruction({.awaitingStart = true});
    view.next = LearningStep::Begin;
    return view;
  }
  if (!learning_) {
    view.next = LearningStep::Begin;
    return view;
  }
  const LeverLearning& learning = *learning_;
  view.active = true;
  for (int index = 0; index < learning.pullCount(); ++index) {
    view.pulls.push_back(pullView(index + 1, learning.pull(index)));
  }
  const AwaitedPull awaited = learning.awaited();
  const std::vector<Misreading> offers = learning.misreadings();
  view.candidates = learning.candidateCount();
  view.count = candidatesText(view.candidates);
  view.awaitedLever = awaited.lever;
  // When correcting, or when the pillars look different, the lever has already been pulled, so the
  // player must not be told to pull it first.
  view.pullFirst = awaited.lever != 0 && !awaited.correction && !awaited.differs;
  view.misfit = learning.misfitPull();
  // One sentence text per offer, in the order of misreadings, since takeOffer picks by that index.
  // An offer with several changes gets one sentence for each.
  for (const Misreading& offer : offers) {
    std::string sentence;
    for (const ReadingChange& change : learning.changesOf(offer)) {
      addSentence(sentence, readingChangeSentence(learning.place(change.position), change));
    }
    view.offers.push_back(std::move(sentence));
  }
  view.refused = lastReading_ != ReadingOutcome::Recorded;
  // The order sets the priority: a code just taken, then a refused reading, then the ordinary
  // instruction.
  if (learnedCodeTaken_) {
    view.instruction = LEARNED_CODE_TAKEN;
    if (learning.guessed()) {
      addSentence(view.instruction, GUESS_CAVEAT);
    }
  } else if (view.refused) {
    view.instruction = readingRefusal(lastReading_, awaited);
  } else {
    view.instruction = learningInstruction({.misfitPull = view.misfit,
                                            .misreadingsOffered = !offers.empty(),
                                            .candidates = view.candidates,
                                            .awaitedLever = awaited.lever,
                                            .correction = awaited.correction,
                                            .differs = awaited.differs,
                                            .guessed = learning.guessed()});
  }
  if (show) {
    view.show = stateView(*show);
  }
  if (const LeverTable* learned = learning.identifiedTable()) {
    view.code = encodeLeverCode(*learned);
    // A solver of its own, because this method is const and cannot fill the kept learned solver.
    view.answer = formatSearchResult(Solver(*learned).find(learning.current()));
  }
  // Once no table fits, a new reading mends nothing: the pull after which none fits comes first.
  view.observe = awaited.lever != 0 && view.misfit == 0;
  view.undo = learning.canUndo();
  view.restart = view.misfit > 0;
  view.restartHint = view.restart ? std::string(RESTART_HINT) : std::string();
  view.take = !view.code.empty() && view.code != code_;
  // Beginning anew would drop the recorded pulls, so it asks first once there are any.
  view.confirmBegin = learning.pullCount() > 0;
  // The first step that applies wins. With a misfit, observing is out, so an offered correction
  // comes before undoing, and undoing before a restart.
  if (learnedCodeTaken_) {
    view.next = LearningStep::None; // done: nothing in the panel is the next step
  } else if (view.observe) {
    view.next = LearningStep::Observe;
  } else if (view.take) {
    view.next = LearningStep::Take;
  } else if (!view.offers.empty()) {
    view.next = LearningStep::Offer;
  } else if (view.undo) {
    view.next = LearningStep::Undo;
  } else if (view.restart) {
    view.next = LearningStep::Restart;
  }
  // Once the code is taken, no record is given out for a later run to resume.
  view.record = learnedCodeTaken_ ? std::string() : learning.record();
  return view;
}

} // namespace kolmun
