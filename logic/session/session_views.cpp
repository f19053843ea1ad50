// What the session shows: each area's view, built from what the session holds.
#include "session.h"

#include "lever_code.h"
#include "pull_planner.h"
#include "wording.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kolmun {

namespace {

constexpr std::array<PillarListKind, 2> LIST_KINDS{PillarListKind::Movement,
                                                   PillarListKind::Recolour};

// The fourteen lists in the order that every settings view keeps: movement 1 to 9, then recolour
// 1 to 5.
template <typename Visit> void forEachList(Visit visit) {
  for (const PillarListKind kind : LIST_KINDS) {
    for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
      if (!pillarListItems(lever, kind).empty()) {
        visit(lever, kind);
      }
    }
  }
}

StateView stateView(PillarState state) {
  StateView view{
      .state = state, .choices = unpackPillarState(state), .words = describeState(state)};
  for (int pillar = 1; pillar <= PILLAR_COUNT; ++pillar) {
    view.pillars[static_cast<std::size_t>(pillar - 1)] = {
        .number = pillar, .green = isGreen(state, pillar), .up = isUp(state, pillar)};
  }
  return view;
}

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
  if (!text.empty()) {
    text += ' ';
  }
  text += sentence;
}

std::vector<std::string> texts(std::span<const std::string_view> words) {
  return {words.begin(), words.end()};
}

bool sameAnswer(const Walkthrough& a, const Walkthrough& b) {
  return a.result.outcome == b.result.outcome &&
         a.result.sequence.length == b.result.sequence.length &&
         a.result.sequence.levers == b.result.sequence.levers;
}

} // namespace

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
                   .afterWord = std::string(AFTER_WORD),
                   .computeWord = std::string(COMPUTE_WORD),
                   .beginWord = std::string(BEGIN_WORD),
                   .observeWord = std::string(OBSERVE_WORD),
                   .undoWord = std::string(UNDO_WORD),
                   .restartWord = std::string(RESTART_WORD),
                   .takeCodeWord = std::string(TAKE_CODE_WORD),
                   .insistWord = std::string(INSIST_WORD)};
  for (int pillar = 1; pillar <= PILLAR_COUNT; ++pillar) {
    const PillarPlace place = PILLAR_PLACES[static_cast<std::size_t>(pillar)];
    view.pillars.push_back({.number = pillar,
                            .name = std::string(PILLAR_NAMES[static_cast<std::size_t>(pillar)]),
                            .colour = choiceBit(pillar, PillarAttribute::Colour),
                            .position = choiceBit(pillar, PillarAttribute::Position),
                            .row = place.row,
                            .column = place.column});
  }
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

SettingsView Session::settingsView() const {
  SettingsView view{.code = settings_.state.codeText,
                    .status = leverSettingsStatus(settings_.table),
                    .broken =
                        validateLeverSettings(settings_.table) != LeverSettingsRule::Satisfied};
  forEachList([&](int lever, PillarListKind kind) {
    view.texts.push_back(*listText(settings_.state, lever, kind));
  });
  return view;
}

const Session::ShownAnswer& Session::showAnswer() {
  const std::optional<Walkthrough> certain = certainAnswer();
  const Walkthrough walk = certain ? *certain : answeringSolver().walkthrough(pillars_);
  // The ticks belong to the rows they were given for: another answer starts without them.
  if (!shownAnswer_ || shownAnswer_->start != pillars_ || !sameAnswer(shownAnswer_->walk, walk)) {
    ticks_.fill(false);
  }
  shownAnswer_ = ShownAnswer{pillars_, walk};
  return *shownAnswer_;
}

AnswerView Session::answerView(const ShownAnswer& shown) const {
  const Walkthrough& walk = shown.walk;
  AnswerView view{.text = formatSearchResult(walk.result)};
  if (walk.result.outcome == SearchOutcome::Found) {
    PillarState before = shown.start;
    for (int pull = 0; pull < walk.result.sequence.length; ++pull) {
      const auto index = static_cast<std::size_t>(pull);
      view.steps.push_back(
          pullView(pull + 1, {before, walk.result.sequence.levers[index], walk.states[index]}));
      view.steps.back().done = ticks_[index];
      if (!ticks_[index] && view.next == 0) {
        view.next = pull + 1;
      }
      before = walk.states[index];
    }
  }
  // While levers are being learnt, an answer says which code it comes from unless that is the
  // code in use and the levers found alike.
  const LeverTable* learned = learnedTable();
  const bool certain = certainAnswer().has_value();
  if (learned != nullptr && *learned != solver_.table()) {
    view.note = answeredWithLearnedCode(encodeLeverCode(*learned));
  } else if (learning_ && learned == nullptr && !certain) {
    view.note = answeredWithCode(code_);
  }
  // Levers found or a way certain on a guess or on an earlier game's pulls, taken over or not:
  // the rows' pictures tell whether it holds.
  if (const std::string_view caveat = learningCaveat(pillars_, certain);
      !caveat.empty() && !view.steps.empty()) {
    addSentence(view.note, caveat);
  }
  if (walk.result.outcome == SearchOutcome::AlreadyKeyState) {
    addSentence(view.note, KEY_STATE_CHECK);
  }
  return view;
}

// One instruction at a time: while the learning waits for a pull, its instruction is the one to
// follow unless the player asked for an answer after its last step; and while no table fits the
// readings, no code is known to answer.
AnswerHidden Session::answerHidden() const {
  const bool learning = learning_ && !panel_.awaitingStart;
  if (learning && learning_->misfitPull() > 0) {
    return AnswerHidden::NoTableFits;
  }
  if (answerAsked_) {
    return AnswerHidden::No;
  }
  return learning && learning_->awaited().lever != 0 ? AnswerHidden::AwaitsReading
                                                     : AnswerHidden::NotAsked;
}

// What an answer from the learning for the state rests on beyond this game's readings as given:
// a correction chosen among several, or, for a way certain before the levers are known, pulls of
// an earlier game, whose levers may have been others: those before this game began, or all of
// them when the pillars are set elsewhere than the learning left them, as for the next game.
// Empty when neither.
std::string_view Session::learningCaveat(PillarState state, bool certain) const {
  if (!learning_ || (learnedTable() == nullptr && !certain)) {
    return {};
  }
  if (learning_->guessed()) {
    return GUESS_CAVEAT;
  }
  if (learnedTable() == nullptr &&
      (state != learning_->current() ||
       (marks_.gameStart > 0 &&
        !certainWay(state, learning_->since(marks_.gameStart).candidates())))) {
    return EARLIER_GAMES_CAVEAT;
  }
  return {};
}

// The caveat stands once on screen: in the answer's note while an answer with rows shows.
bool Session::caveatBesideAnswer() {
  if (answerHidden() != AnswerHidden::No) {
    return false;
  }
  const std::optional<Walkthrough> certain = certainAnswer();
  if (learningCaveat(pillars_, certain.has_value()).empty()) {
    return false;
  }
  return (certain ? certain->result : answeringSolver().find(pillars_)).sequence.length > 0;
}

// Each area is built in its place (the order of the fields is the order of the calls): moving the
// views into a screen made first would be done field by field.
ScreenView Session::screen() {
  const AnswerHidden hidden = answerHidden();
  const bool answered = hidden == AnswerHidden::No;
  return {.pillars = stateView(pillars_),
          .answered = answered,
          .hidden = hidden,
          .answer = answered ? answerView(showAnswer()) : AnswerView{},
          .learning = panelView(std::nullopt, caveatBesideAnswer()),
          .keep = std::exchange(keep_, {})};
}

LearningView Session::learningView(std::optional<PillarState> show) {
  return panelView(show, false);
}

LearningView Session::panelView(std::optional<PillarState> show, bool caveatElsewhere) {
  LearningView view;
  if (panel_.awaitingStart) {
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
  view.count = candidatesText(view.candidates, awaited.lever != 0);
  view.awaitedLever = awaited.lever;
  view.pullFirst = awaited.lever != 0 && !awaited.correction && !awaited.differs;
  view.misfit = learning.misfitPull();
  for (const Misreading& offer : offers) {
    std::string sentence;
    for (const ReadingChange& change : learning.changesOf(offer)) {
      addSentence(sentence, readingChangeSentence(learning.place(change.position), change));
    }
    view.offers.push_back(std::move(sentence));
  }
  view.refused = panel_.lastReading != ReadingOutcome::Recorded;
  // Insisting names the reading on screen: once the pillars are set otherwise, there is none.
  view.insist = panel_.refusedReading == pillars_;
  if (panel_.learnedCodeTaken) {
    view.instruction = LEARNED_CODE_TAKEN;
    if (learning.guessed() && !caveatElsewhere) {
      addSentence(view.instruction, GUESS_CAVEAT);
    }
  } else if (view.refused) {
    view.instruction = readingRefusal(panel_.lastReading, awaited);
  } else {
    view.instruction = learningInstruction(
        {.misfitPull = view.misfit,
         .misreadingsOffered = !offers.empty(),
         .candidates = view.candidates,
         .awaitedLever = awaited.lever,
         .correction = awaited.correction,
         .differs = awaited.differs,
         .guessed = learning.guessed(),
         .wayCertain = learning.wayCertain(),
         .earlierGames = learning.wayCertain() &&
                         learningCaveat(learning.current(), true) == EARLIER_GAMES_CAVEAT,
         .caveatElsewhere = caveatElsewhere});
  }
  if (show) {
    view.show = stateView(*show);
  }
  if (const LeverTable* learned = learning.identifiedTable()) {
    view.code = encodeLeverCode(*learned);
    // The answers under the levers found, kept while they stay the same.
    view.answer = formatSearchResult(answeringSolver().find(learning.current()));
  } else if (const std::optional<Walkthrough>& way = learning.sharedWay()) {
    view.answer = formatSearchResult(way->result);
  }
  // Once no table fits, a new reading mends nothing: the pull after which none fits comes first.
  view.observe = awaited.lever != 0 && view.misfit == 0;
  view.undo = learning.canUndo();
  view.restart = view.misfit > 0;
  if (view.restart) {
    view.restartHint = RESTART_HINT;
  }
  view.take = !view.code.empty() && view.code != code_;
  view.confirmBegin = learning.pullCount() > 0;
  if (panel_.learnedCodeTaken) {
    view.next = LearningStep::None; // done: nothing in the panel is the next step
  } else if (view.observe) {
    view.next = LearningStep::Observe;
  } else if (learning.wayCertain()) {
    view.next = LearningStep::None; // the answer's rows are next, not taking a pull back
  } else if (view.take) {
    view.next = LearningStep::Take;
  } else if (!view.offers.empty()) {
    view.next = LearningStep::Offer;
  } else if (view.undo) {
    view.next = LearningStep::Undo;
  } else if (view.restart) {
    view.next = LearningStep::Restart;
  }
  if (!panel_.learnedCodeTaken) {
    view.record = learning.record();
  }
  return view;
}

} // namespace kolmun
