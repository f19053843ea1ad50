// libFuzzer target: one session through an evening of whatever a player does, in any order and as
// often as he likes: set the pillars, Berechnung, follow the answer with or without ticking its
// rows off, say that a row looks different, learn the levers (Beginnen, pull, read right or
// wrong, Beobachtet once or twice, insist, Zurück, Neu ab hier, Korrigieren, Code übernehmen),
// reopen the panel, change the lever settings, take a linked code, Reset, come back from a kept
// record after a restart, pull a lever of his own, and go on to the next game. The front's pillars
// are the session's. After each step:
// - an answer shown leads from the pillars shown to the key state under the table that answers,
//   and its rows ticked off are the ones the player ticked;
// - a pull is recorded only for a reading that differs from the state before it and from the
//   picture that looked different, unless the player insisted on it; a kept record resumes;
// - a player whose readings of this game are all right is never told that no table fits, nor
//   has a right reading refused, and his next step is the next pull's reading until the levers
//   are known; the panel always has a step, and whenever no table fits, one that keeps the
//   readings before the misfit (a correction or Zurück).
// KOLMUN_FUZZ_TRACE=1 prints a line per step when a case is replayed.
#include "code_page.h"
#include "game.h"
#include "lever_code.h"
#include "lever_learning.h"
#include "lever_settings.h"
#include "session.h"
#include "table_set.h"
#include "usual_tables.h"
#include "wording.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kolmun {
namespace {

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "evening_fuzzer: %s\n", what);
    std::abort();
  }
}

// The game at the access and the front's pillars, with what the player has told the session of
// this game: whether every reading the learning holds of it is right.
struct Table {
  LeverTable hidden;
  PillarState game = 0;
  PillarState shown = 0;
  // The levers pulled in the game since the learning last took a reading.
  std::vector<int> pulledSinceReading;
  int pulls = 0;
  // Every reading that the learning holds comes from this game and is right.
  bool readRight = false;

  void pull(int lever) {
    game = applyLever(game, lever, hidden);
    pulledSinceReading.push_back(lever);
    ++pulls;
  }
};

// The answer on screen: what it was asked for, its rows, how many the player has followed in the
// game and which he ticked off, and whether the pillars he followed it from were the game's.
struct ShownAnswer {
  PillarState start = 0;
  AnswerView view;
  int followed = 0;                    // rows whose lever he pulled in the game
  std::array<bool, MAX_PULLS> ticks{}; // rows ticked off
  int pullsBefore = 0;                 // the game's pulls when it was asked for
  bool fromGame = false;
  int matched = 0; // rows followed that looked as their pictures, before any that did not
};

// What a player does. A step's byte picks one of these; the last ones were added later, so that
// the seeds kept read as before.
enum class Action {
  SetPillars,
  ReadRight,
  Misread,
  Calculate,
  Tick,
  LooksDifferent,
  Begin,
  PullAwaited,
  Observe,
  ObserveAgain,
  Undo,
  Restart,
  TakeOffer,
  TakeCode,
  Reopen,
  Settings,
  Resume,
  OwnLever,
  NextGame,
  // Two steps as a player strings them together: pull the lever named and read right; follow the
  // answer row by row and, at the first row that the game does not show, say so and read right.
  PullAndReadRight,
  FollowAnswer,
  // The player insists on the reading refused last, as the panel offers.
  Insist,
  // A code taken from a shared link, and »Reset«.
  TakeLinkedCode,
  Reset,
  // Following the answer as before, without ticking the rows off.
  FollowUnticked,
  // The pillars set as the game shows them, one attribute after another, as a player taps them
  // at the next access.
  SetPillarsStepwise,
};
constexpr int ACTION_COUNT = static_cast<int>(Action::SetPillarsStepwise) + 1;
// The bits of a pillar state.
constexpr int PILLAR_BITS = 9;
constexpr const char* ACTION_NAMES[] = {"SetPillars",     "ReadRight",
                                        "Misread",        "Calculate",
                                        "Tick",           "LooksDifferent",
                                        "Begin",          "PullAwaited",
                                        "Observe",        "ObserveAgain",
                                        "Undo",           "Restart",
                                        "TakeOffer",      "TakeCode",
                                        "Reopen",         "Settings",
                                        "Resume",         "OwnLever",
                                        "NextGame",       "PullAndReadRight",
                                        "FollowAnswer",   "Insist",
                                        "TakeLinkedCode", "Reset",
                                        "FollowUnticked", "SetPillarsStepwise"};
static_assert(std::size(ACTION_NAMES) == ACTION_COUNT);

// The fuzzer's bytes in order, so that a seed reads as the steps it makes: a byte for each step,
// then its arguments.
class Input {
public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  // A number from 0 to count - 1, from one byte, or two for a count over 256; 0 once the bytes
  // run out.
  int below(int count) {
    int value = next();
    if (count > 256) {
      value = value << 8 | next();
    }
    return value % count;
  }

private:
  int next() { return at_ < size_ ? data_[at_++] : 0; }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

class Evening {
public:
  explicit Evening(Input& input) : input_(input) { newGame(); }

  void step() {
    const Action action = static_cast<Action>(input_.below(ACTION_COUNT));
    const bool tracing = std::getenv("KOLMUN_FUZZ_TRACE") != nullptr;
    if (tracing) {
      std::fprintf(stderr, "%-16s", ACTION_NAMES[static_cast<std::size_t>(action)]);
    }
    act(action);
    look();
    if (tracing) {
      std::fprintf(stderr, " game %3d shown %3d read right %d | %s\n", table_.game, table_.shown,
                   table_.readRight && learningOfThisGame_,
                   windows1252ToUtf8(view_.instruction).c_str());
    }
  }

private:
  void act(Action action) {
    switch (action) {
    case Action::SetPillars:
      setPillars(input_.below(STATE_COUNT));
      break;
    case Action::ReadRight:
      setPillars(table_.game);
      break;
    case Action::Misread:
      setPillars(table_.game ^ (1 << input_.below(PILLAR_BITS)));
      break;
    case Action::Calculate:
      session_.compute();
      answer_.reset(); // followed anew from the first row not ticked off
      break;
    case Action::Tick:
      tick();
      break;
    case Action::LooksDifferent:
      looksDifferent(input_.below(17));
      break;
    case Action::Begin:
      begin();
      break;
    case Action::PullAwaited:
      if (view_.pullFirst) {
        table_.pull(view_.awaitedLever);
      }
      break;
    case Action::Observe:
      observe();
      break;
    case Action::ObserveAgain: // a second click on »Beobachtet«, the pillars as they are
      observe();
      observe();
      break;
    case Action::Insist:
      insist();
      break;
    case Action::TakeLinkedCode:
      session_.takeCode(encodeLeverCode(
          usualLeverTables()[static_cast<std::size_t>(input_.below(USUAL_TABLE_COUNT))]));
      break;
    case Action::Reset:
      session_.reset();
      break;
    case Action::Undo:
      undo();
      break;
    case Action::Restart:
      if (view_.restart) {
        session_.restartLearning();
        table_.readRight = false;
        learningOfThisGame_ = false;
      }
      break;
    case Action::TakeOffer:
      takeOffer(input_.below(8));
      break;
    case Action::TakeCode:
      if (view_.take) {
        session_.takeLearnedCode();
      }
      break;
    case Action::Reopen:
      session_.screen(); // the panel closed and opened again
      break;
    case Action::Settings:
      changeSettings();
      break;
    case Action::Resume:
      resume();
      break;
    case Action::OwnLever:
      table_.pull(1 + input_.below(LEVER_COUNT));
      break;
    case Action::NextGame:
      newGame();
      break;
    case Action::PullAndReadRight:
      act(Action::PullAwaited);
      setPillars(table_.game);
      observe();
      break;
    case Action::FollowAnswer:
      followAnswer(true);
      break;
    case Action::FollowUnticked:
      followAnswer(false);
      break;
    case Action::SetPillarsStepwise:
      for (int bit = 0; bit < PILLAR_BITS; ++bit) {
        if (((table_.shown ^ table_.game) >> bit & 1) != 0) {
          setPillars(table_.shown ^ (1 << bit));
          look();
        }
      }
      break;
    }
  }

  void newGame() {
    const auto index = static_cast<std::size_t>(input_.below(USUAL_TABLE_COUNT));
    table_ = {.hidden = usualLeverTables()[index], .game = input_.below(STATE_COUNT)};
    table_.shown = session_.screen().pillars.state;
    if (answer_) {
      answer_->fromGame = false; // the answer on screen was for the game before
    }
    learningOfThisGame_ = false;
  }

  void setPillars(PillarState pillars) {
    table_.shown = pillars;
    session_.setPillars(pillars);
  }

  // The table that answers now: the levers found, else the code in use, unless the learning
  // answers with a way that every table it leaves shares (no note names the code then): any of
  // those tables.
  LeverTable answeringTable(const ScreenView& screen) const {
    if (!screen.learning.code.empty()) {
      return decodedLeverCode(screen.learning.code);
    }
    const std::optional<Game> game = Game::fromRecord(screen.learning.record);
    if (screen.learning.active && game &&
        screen.answer.note.find(answeredWithCode(session_.code())) == std::string::npos) {
      int some = -1;
      game->candidates().forEach([&](int table) { some = table; });
      require(some >= 0, "a way answered for no table left");
      return usualLeverTables()[static_cast<std::size_t>(some)];
    }
    return decodedLeverCode(session_.code());
  }

  // The whole screen after a step. The front's pillars are the session's; an answer on screen
  // leads from them to the key state under the table that answers, and a new one is followed
  // from its first row.
  void look() {
    const ScreenView screen = session_.screen();
    table_.shown = screen.pillars.state;
    see(screen.learning);
    // The panel and the answer's note say one thing: a way certain is never beside an answer
    // under the code in use.
    require(!screen.answered || !screen.learning.instruction.starts_with("Der Weg steht") ||
                screen.answer.note.find(answeredWithCode(session_.code())) == std::string::npos,
            "the panel's certain way and the answer under the code in use contradict each other");
    if (!screen.answered) {
      answer_.reset();
      return;
    }
    const LeverTable table = answeringTable(screen);
    PillarState state = screen.pillars.state;
    for (const PullView& row : screen.answer.steps) {
      state = applyLever(state, row.lever, table);
      require(row.after.state == state, "an answer's row does not follow from the one before");
    }
    require(screen.answer.steps.empty() || state == KEY_STATE,
            "an answer ends short of the key state");
    if (!answer_ || answer_->start != screen.pillars.state ||
        !sameRows(answer_->view, screen.answer)) {
      // An answer shown again keeps the rows ticked off before; the player follows it on from
      // there, so it tells nothing of where the game's pillars stand.
      const auto ticked = std::find_if(screen.answer.steps.begin(), screen.answer.steps.end(),
                                       [](const PullView& row) { return !row.done; }) -
                          screen.answer.steps.begin();
      answer_ = ShownAnswer{.start = screen.pillars.state,
                            .view = screen.answer,
                            .followed = static_cast<int>(ticked),
                            .pullsBefore = table_.pulls,
                            .fromGame = ticked == 0 && screen.pillars.state == table_.game};
      for (const PullView& row : screen.answer.steps) {
        answer_->ticks[static_cast<std::size_t>(row.number - 1)] = row.done;
      }
    }
    for (const PullView& row : screen.answer.steps) {
      require(row.done == answer_->ticks[static_cast<std::size_t>(row.number - 1)],
              "the walkthrough shows other rows ticked off than the player ticked");
    }
  }

  static bool sameRows(const AnswerView& one, const AnswerView& other) {
    return std::equal(one.steps.begin(), one.steps.end(), other.steps.begin(), other.steps.end(),
                      [](const PullView& a, const PullView& b) {
                        return a.lever == b.lever && a.after.state == b.after.state;
                      });
  }

  // The player pulls the next row's lever in the game, and ticks the row off or not.
  void tick(bool tickOff = true) {
    if (!answer_ || answer_->followed >= static_cast<int>(answer_->view.steps.size())) {
      return;
    }
    const PullView& row = answer_->view.steps[static_cast<std::size_t>(answer_->followed++)];
    table_.pull(row.lever);
    if (tickOff) {
      session_.tick(row.number, true);
      answer_->ticks[static_cast<std::size_t>(row.number - 1)] = true;
    }
    if (answer_->matched + 1 == answer_->followed && table_.game == row.after.state) {
      ++answer_->matched;
    }
  }

  void followAnswer(bool tickOff) {
    while (answer_ && answer_->followed < static_cast<int>(answer_->view.steps.size())) {
      tick(tickOff);
      if (answer_->matched < answer_->followed) {
        looksDifferent(answer_->followed);
        setPillars(table_.game);
      }
    }
  }

  // Truthful when the player followed the answer from the game's pillars, every row before this
  // one looked as its picture, and this one, just followed, does not.
  void looksDifferent(int row) {
    if (!answer_ || row < 1 || row > static_cast<int>(answer_->view.steps.size())) {
      return;
    }
    const PillarState picture = answer_->view.steps[static_cast<std::size_t>(row - 1)].after.state;
    // Only the rows' levers were pulled since the answer was asked for.
    const bool followedOnly = table_.pulls - answer_->pullsBefore == answer_->followed;
    const bool truthful = answer_->fromGame && followedOnly && answer_->followed == row &&
                          answer_->matched == row - 1 && table_.game != picture;
    // This game's learning goes on from what this game has shown; an earlier game's never counts.
    table_.readRight = truthful && (table_.readRight || !learningOfThisGame_);
    learningOfThisGame_ = true;
    undone_ = 0;
    picture_ = picture;
    answer_.reset();
    table_.pulledSinceReading.clear();
    session_.looksDifferent(row);
  }

  void begin() {
    undone_ = 0;
    table_.readRight = table_.shown == table_.game;
    learningOfThisGame_ = true;
    picture_.reset();
    table_.pulledSinceReading.clear();
    session_.beginLearning(table_.shown);
  }

  void observe() {
    view_ = session_.screen().learning; // as the panel stands after the click before
    if (!view_.observe) {
      return; // no »Beobachtet« on screen
    }
    const LearningView before = view_;
    const bool right = rightReading(before);
    const LearningView after = session_.observe(table_.shown).learning;
    if (!after.refused) {
      requireRecordedDiffers(before, after);
      undone_ = undone_ > 0 ? undone_ - 1 : 0;
      table_.readRight = table_.readRight && right;
      // The learning holds a reading of this game now, whichever game it began in.
      learningOfThisGame_ = true;
      table_.pulledSinceReading.clear();
      picture_.reset();
    } else {
      require(!(table_.readRight && learningOfThisGame_ && right), "a right reading is refused");
    }
  }

  // »Zurück« takes the last pull back; its reading is read again from the pillars as they stand,
  // which is right only while nothing was pulled since and no other pull awaits its reading.
  void undo() {
    if (!view_.undo) {
      return;
    }
    if (undone_ > 0 || !table_.pulledSinceReading.empty() || picture_) {
      table_.readRight = false;
    }
    ++undone_;
    session_.undo();
  }

  // Insisting is a step of its own: the refused reading is recorded as given, and since it was
  // refused, it was not right.
  void insist() {
    if (view_.refused && view_.insist) {
      table_.readRight = false;
      learningOfThisGame_ = true;
      table_.pulledSinceReading.clear();
      picture_.reset();
      session_.insist();
    }
  }

  // The reading the panel waits for, read right: after the lever it names, pulled, or for a
  // correction or a pull that looked different, the pillars as they stand.
  bool rightReading(const LearningView& view) const {
    const std::vector<int> awaited =
        view.pullFirst ? std::vector<int>{view.awaitedLever} : std::vector<int>{};
    return table_.shown == table_.game && table_.pulledSinceReading == awaited;
  }

  // Whether the learning's latest reading stands as a correction, as its record says: the game's
  // own readings come first, before "|", one word each, and a correction of reading R reads
  // " #R="; the earlier games' pulls, if any, follow " & ".
  static bool latestReadingCorrected(const LearningView& view) {
    const std::string_view whole = view.record;
    const std::string_view record = whole.substr(0, whole.find(" & "));
    const std::string_view readings = record.substr(0, record.find('|'));
    const auto count = std::count(readings.begin(), readings.end(), ' ') + 1;
    return record.find(" #" + std::to_string(count - 1) + "=") != std::string_view::npos;
  }

  // The pull just recorded changes the pillars, and differs from the picture that looked
  // different.
  void requireRecordedDiffers(const LearningView& before, const LearningView& after) const {
    std::size_t changed = 0;
    while (changed < before.pulls.size() && changed < after.pulls.size() &&
           before.pulls[changed].after.state == after.pulls[changed].after.state &&
           before.pulls[changed].lever == after.pulls[changed].lever) {
      ++changed;
    }
    if (changed >= after.pulls.size()) {
      return;
    }
    const PullView& pull = after.pulls[changed];
    // A reading equal to a corrected one before it tells that the correction was wrong: the pull
    // is recorded, so that no table fits and the reading really wrong is offered again.
    require(!pull.change.empty() || latestReadingCorrected(before),
            "a pull is recorded for a reading that leaves the pillars as they were");
    // While pulls taken back await their corrections, the reading is one of those, not of the
    // pull that looked different.
    require(undone_ > 0 || !picture_ || pull.after.state != *picture_,
            "a pull is recorded for the picture that looked different");
  }

  void takeOffer(int offer) {
    if (offer < static_cast<int>(view_.offers.size())) {
      table_.readRight = false; // which reading was wrong, the player only guesses
      picture_.reset();
      session_.takeOffer(offer);
    }
  }

  void changeSettings() {
    session_.openSettings();
    const int lever = 1 + input_.below(LEVER_COUNT);
    const PillarListKind kind =
        input_.below(2) == 1 ? PillarListKind::Movement : PillarListKind::Recolour;
    const auto items = pillarListItems(lever, kind);
    if (!items.empty()) {
      const auto item = static_cast<std::size_t>(input_.below(static_cast<int>(items.size())));
      session_.chooseSetting(lever, kind, items[item].text);
    }
    if (input_.below(2) == 1) {
      session_.confirmSettings();
    }
  }

  // The front restarts and comes back from the record it kept.
  void resume() {
    if (record_.empty()) {
      return;
    }
    Session restarted(session_.code());
    const std::optional<ScreenView> resumed = restarted.resumeLearning(record_);
    require(resumed.has_value(), "a kept record is refused");
    require(resumed->learning.record == record_, "a resumed learning keeps another record");
    session_ = restarted;
    table_.readRight = false;
    learningOfThisGame_ = false;
    picture_.reset();
    answer_.reset();
  }

  void see(const LearningView& view) {
    view_ = view;
    if (!view.record.empty()) {
      record_ = view.record;
    }
    if (view.misfit > 0) {
      require(!view.offers.empty() || view.undo,
              "no table fits, and only »Neu ab hier« is left: the readings before are lost");
    }
    // A way that every table left shares is answered without a code: its rows are the next step.
    if (view.active && view.code.empty() && view.answer.empty()) {
      require(view.nextStep != LearningStep::None, "the panel leaves the player without a step");
    }
    if (table_.readRight && learningOfThisGame_ && view.active) {
      require(view.misfit == 0 && view.offers.empty(),
              "a player who read every pillar right is told that no table fits");
      // His step forward is the next pull's reading, until the levers are known or the way is
      // certain.
      require(!view.code.empty() || !view.answer.empty() || view.nextStep == LearningStep::Observe,
              "a player who read every pillar right is sent elsewhere than to the next pull");
    }
  }

  Input& input_;
  Session session_;
  Table table_;
  LearningView view_;
  std::optional<ShownAnswer> answer_;
  std::optional<PillarState> picture_;
  std::string record_;
  bool learningOfThisGame_ = false;
  int undone_ = 0; // pulls taken back whose readings await their correction
};

} // namespace
} // namespace kolmun

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolmun::Input input(data, size);
  kolmun::Evening evening(input);
  for (int steps = 0; steps < 200 && !input.empty(); ++steps) {
    evening.step();
  }
  return 0;
}
