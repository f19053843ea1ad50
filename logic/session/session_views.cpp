// What the session shows: each area's view, built from what the session holds.
#include "session.h"

#include "lever_code.h"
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
  StateView view{.state = state, .words = describeState(state)};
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

// The same pulls to the same pictures: under other levers the same pulls are another answer.
bool sameAnswer(const Walkthrough& a, const Walkthrough& b) {
  return a.result.outcome == b.result.outcome &&
         a.result.sequence.length == b.result.sequence.length &&
         a.result.sequence.levers == b.result.sequence.levers && a.states == b.states;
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
  const Game* game = gameHere();
  const std::optional<Walkthrough> fromGame =
      game != nullptr ? game->answerFrom(pillars_) : std::nullopt;
  const Walkthrough walk = fromGame ? *fromGame : solver_.walkthrough(pillars_);
  // The ticks belong to the rows they were given for: another answer starts without them.
  if (!shownAnswer_ || shownAnswer_->start != pillars_ || !sameAnswer(shownAnswer_->walk, walk)) {
    ticks_.fill(false);
  }
  shownAnswer_ = ShownAnswer{pillars_, walk, fromGame.has_value()};
  return *shownAnswer_;
}

namespace {

std::string_view caveatSentence(Caveat caveat) {
  switch (caveat) {
  case Caveat::Guess:
    return GUESS_CAVEAT;
  case Caveat::EarlierGames:
    return EARLIER_GAMES_CAVEAT;
  case Caveat::None:
    break;
  }
  return {};
}

} // namespace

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
      if (!ticks_[index] && view.nextRow == 0) {
        view.nextRow = pull + 1;
      }
      before = walk.states[index];
    }
  }
  // While a game stands at the pillars, an answer says which code it comes from unless that is
  // the code in use and the levers found alike; and what it rests on beyond this game's readings
  // (a guess, an earlier game's pulls, taken over or not): the rows' pictures tell whether it
  // holds.
  if (const Game* game = gameHere()) {
    const LeverTable* learned = game->identifiedTable();
    if (shown.fromGame && learned != nullptr && *learned != solver_.table()) {
      view.note = answeredWithLearnedCode(encodeLeverCode(*learned), game->codeOffered());
    } else if (!shown.fromGame) {
      view.note = answeredWithCode(code_);
    }
    if (const std::string_view caveat = caveatSentence(game->caveatAt(shown.start));
        shown.fromGame && !caveat.empty() && !view.steps.empty()) {
      addSentence(view.note, caveat);
    }
  }
  if (walk.result.outcome == SearchOutcome::AlreadyKeyState) {
    addSentence(view.note, KEY_STATE_CHECK);
  }
  return view;
}

// One instruction at a time: while the game waits for a pull, its instruction is the one to
// follow unless the player asked for an answer after its last step; and while no table fits the
// readings, no code is known to answer.
AnswerHidden Session::answerHidden() const {
  const Game* game = gameHere();
  const bool learning = game != nullptr && game->ending() != GameEnd::Restarted;
  if (learning && game->learning().misfitPull() > 0) {
    return AnswerHidden::NoTableFits;
  }
  if (answerAsked_) {
    return AnswerHidden::No;
  }
  return learning && game->awaited().lever != 0 ? AnswerHidden::AwaitsReading
                                                : AnswerHidden::NotAsked;
}

// The caveat stands once on screen: in the answer's note while the game's answer with rows shows.
bool Session::caveatBesideAnswer() {
  const Game* game = gameHere();
  if (answerHidden() != AnswerHidden::No || game == nullptr ||
      game->caveatAt(pillars_) == Caveat::None) {
    return false;
  }
  const std::optional<Walkthrough> answer = game->answerFrom(pillars_);
  return answer && answer->result.sequence.length > 0;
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
          .learning = learningView(caveatBesideAnswer()),
          .keep = std::exchange(keep_, {})};
}

LearningView Session::learningView(bool caveatBesideAnswer) const {
  LearningView view;
  const Game* game = gameHere();
  if (game == nullptr) {
    view.nextStep = LearningStep::Begin;
    return view;
  }
  view.active = true;
  const GameEnd ending = game->ending();
  if (ending == GameEnd::Restarted) {
    view.instruction = learningInstruction({.awaitingStart = true});
    view.nextStep = LearningStep::Begin;
    return view;
  }
  const LeverLearning& learning = game->learning();
  for (int index = 0; index < learning.pullCount(); ++index) {
    view.pulls.push_back(pullView(index + 1, learning.pull(index)));
  }
  const AwaitedPull awaited = game->awaited();
  const std::vector<Misreading> offers = learning.misreadings();
  const Caveat caveat = game->caveatAt(pillars_);
  view.candidates = game->candidates().size();
  view.awaitedLever = awaited.lever;
  view.pullFirst = awaited.lever != 0 && !awaited.correction && !awaited.differs;
  view.misfit = learning.misfitPull();
  std::vector<PillarState> pictures;
  for (const PossibleOutcome& outcome : game->possibleOutcomes()) {
    view.outcomes.push_back({.change = describeChange(learning.current(), outcome.after),
                             .after = stateView(outcome.after),
                             .tables = outcome.tables});
    pictures.push_back(outcome.after);
  }
  view.outcomesHint = outcomesHint(pictures);
  view.count = candidatesText(view.candidates, awaited.lever != 0, !pictures.empty());
  for (const Misreading& offer : offers) {
    std::string sentence;
    for (const ReadingChange& change : learning.changesOf(offer)) {
      addSentence(sentence, readingChangeSentence(learning.place(change.reading), change));
    }
    view.offers.push_back(std::move(sentence));
  }
  view.refused = game->lastReading() != ReadingOutcome::Recorded;
  // Insisting names the reading on screen: once the pillars are set otherwise, there is none.
  view.insist = game->refusedReading() == pillars_;
  if (ending == GameEnd::CodeTaken) {
    view.instruction = LEARNED_CODE_TAKEN;
    if (caveat == Caveat::Guess && !caveatBesideAnswer) {
      addSentence(view.instruction, GUESS_CAVEAT);
    }
  } else if (view.refused) {
    view.instruction = readingRefusal(game->lastReading(), awaited);
  } else {
    view.instruction = learningInstruction({.misfitPull = view.misfit,
                                            .misreadingsOffered = !offers.empty(),
                                            .candidates = view.candidates,
                                            .awaitedLever = awaited.lever,
                                            .correction = awaited.correction,
                                            .differs = awaited.differs,
                                            .caveat = caveat,
                                            .wayCertain = game->certainWay().has_value(),
                                            .caveatElsewhere = caveatBesideAnswer,
                                            .pictures = !pictures.empty()});
  }
  const LeverTable* learned = game->identifiedTable();
  if (learned != nullptr) {
    view.code = encodeLeverCode(*learned);
  }
  // The answer for the last reading, once no pull is awaited: the levers found, or a way certain.
  if (const std::optional<Walkthrough> answer = game->answerFrom(learning.current());
      answer && awaited.lever == 0 && view.misfit == 0) {
    view.answer = formatSearchResult(answer->result);
  }
  // Once no table fits, a new reading mends nothing: the pull after which none fits comes first.
  view.observe = awaited.lever != 0 && view.misfit == 0;
  view.undo = learning.canUndo();
  view.restart = view.misfit > 0;
  if (view.restart) {
    view.restartHint = RESTART_HINT;
  }
  view.take = game->codeOffered() && view.code != code_;
  view.confirmBegin = learning.pullCount() > 0;
  if (ending == GameEnd::CodeTaken) {
    view.nextStep = LearningStep::None; // done: nothing in the panel is the next step
  } else if (view.observe) {
    view.nextStep = LearningStep::Observe;
  } else if (game->certainWay()) {
    view.nextStep = LearningStep::None; // the answer's rows are next, not taking a pull back
  } else if (view.take) {
    view.nextStep = LearningStep::Take;
  } else if (!view.offers.empty()) {
    view.nextStep = LearningStep::Offer;
  } else if (view.undo) {
    view.nextStep = LearningStep::Undo;
  } else if (view.restart) {
    view.nextStep = LearningStep::Restart;
  }
  view.record = game->record();
  return view;
}

} // namespace kolmun
