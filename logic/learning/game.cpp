// A game's life: its beginnings, the player's acts in it, its endings, and what it hands the next.
#include "game.h"

#include "pull_planner.h"

#include <algorithm>

namespace kolmun {

namespace {

// Between a game's own record and its earlier games' pulls; no learning's record holds it.
constexpr std::string_view EARLIER_GAMES_MARK = " & ";

// The left set comes in by value, so narrowing it leaves the caller's set as it was.
TableSet both(TableSet left, const TableSet& right) {
  left &= right;
  return left;
}

} // namespace

Game::Game(PillarState start) : learning_(start) {}

Game::Game(LeverLearning learning, std::optional<LeverLearning> earlier)
    : learning_(std::move(learning)), earlier_(std::move(earlier)) {}

Game Game::after(const Game* before, PillarState start) {
  return Game(LeverLearning(start), before != nullptr ? before->evidence() : std::nullopt);
}

// State 0 only fills the learning. The flag decides: observe(), ending() and record() test it
// before they look at any reading.
Game Game::restarted() {
  Game game(0);
  game.restarted_ = true;
  return game;
}

// Evidence accumulates from game to game: the earlier pulls are copied first and this game's
// chains added, so a third game receives the pulls of the first and the second. A misfit hands on
// nothing, not even the earlier pulls.
std::optional<LeverLearning> Game::evidence() const {
  if (restarted_ || learning_.misfitPull() > 0) {
    return std::nullopt;
  }
  if (!earlier_) {
    return learning_;
  }
  LeverLearning pulls = *earlier_;
  pulls.addChainsOf(learning_);
  return pulls;
}

// ---- The player's acts -------------------------------------------------------------------------

ReadingOutcome Game::observe(int lever, PillarState after, bool insisted) {
  if (restarted_) {
    return ReadingOutcome::NoSuchLever;
  }
  // For lever 0 the awaited pull may be the planner's choice and not one the learning itself waits
  // for; awaited() settles which.
  const ReadingOutcome outcome =
      learning_.observe(lever != 0 ? lever : awaited().lever, after, insisted);
  // Only these two refusals can be insisted on. With any other outcome the reading kept for
  // insist() is cleared.
  const bool refused =
      outcome == ReadingOutcome::StateUnchanged || outcome == ReadingOutcome::SameAsPicture;
  lastReading_ = outcome;
  refusedReading_ = refused ? std::optional(after) : std::nullopt;
  // A reading that was not recorded leaves the tables alone, so the flags of an ended game stay
  // set too.
  if (outcome == ReadingOutcome::Recorded) {
    readingsChanged();
  }
  return outcome;
}

ReadingOutcome Game::insist(PillarState after) {
  // An empty optional equals no state, so this one test covers both "none refused" and "another
  // state refused".
  if (refusedReading_ != after) {
    return ReadingOutcome::NoSuchState;
  }
  return observe(0, after, true);
}

void Game::undo() {
  if (restarted_ || !learning_.canUndo()) {
    return;
  }
  learning_.undo();
  // Taking back the pull into the answer's first reading leaves the reading before it as that.
  answerStart_ = std::min(answerStart_, learning_.readingCount() - 1);
  lastReading_ = ReadingOutcome::Recorded;
  refusedReading_.reset();
  readingsChanged();
}

void Game::takeOffer(int offer) {
  // The offers are held locally because take() changes the learning they were worked out from.
  const std::vector<Misreading> offers = learning_.misreadings();
  if (offer >= 0 && static_cast<std::size_t>(offer) < offers.size()) {
    // The second argument says whether there was a choice. A correction picked among several
    // counts as a guess, which keeps ending() from reporting LeversFound and makes caveatAt() give
    // Guess.
    learning_.take(offers[static_cast<std::size_t>(offer)], offers.size() > 1);
    lastReading_ = ReadingOutcome::Recorded;
    refusedReading_.reset();
    readingsChanged();
  }
}

void Game::followUntilDifferent(std::span<const int> levers, std::span<const PillarState> pictures,
                                int row) {
  // Row counts from 1 and must lie within the levers, and each lever needs its picture, since both
  // spans are read at the same index below.
  if (row < 1 || static_cast<std::size_t>(row) > levers.size() || levers.size() > pictures.size()) {
    return;
  }
  learning_.continueFrom(learning_.current());
  answerStart_ = learning_.readingCount() - 1;
  // For row 3 the pulls at index 0 and 1 are recorded as pictured, and index 2 is the one expected
  // to differ. For row 1 nothing is recorded here.
  for (std::size_t pull = 0; pull + 1 < static_cast<std::size_t>(row); ++pull) {
    learning_.observe(levers[pull], pictures[pull]);
  }
  const auto differing = static_cast<std::size_t>(row - 1);
  learning_.expectOtherThan(levers[differing], pictures[differing]);
  lastReading_ = ReadingOutcome::Recorded;
  refusedReading_.reset();
  readingsChanged();
}

void Game::takeCode() {
  if (identifiedTable() != nullptr) {
    codeTaken_ = true;
  }
}

void Game::rowsTicked(int ticked, int rows) {
  // Without the test for no rows, 0 ticked of 0 rows would count as an answer followed to its end.
  if (restarted_ || rows == 0 || ticked < rows) {
    return;
  }
  learning_.confirmGuess();
  // Unlike followed_, this outlasts later readings. It falls only when the earlier games' pulls
  // are dropped, because it vouches for levers found with their help.
  confirmed_ = confirmed_ || identifiedTable() != nullptr;
  followed_ = true;
}

void Game::keyStateShown() {
  if (!restarted_) {
    learning_.confirmGuess();
  }
}

void Game::answerAskedAnew(int ticked) {
  left_ = left_ || (!restarted_ && ticked > 0);
}

// Every act that changes the readings must end here. The earlier pulls are checked before the
// answer's readings are cut off, and dropping them is final: a later undo does not bring them
// back.
void Game::readingsChanged() {
  codeTaken_ = false;
  followed_ = false;
  left_ = false;
  if (earlier_ && both(learning_.candidates(), earlier_->candidates()).empty()) {
    earlier_.reset();
    confirmed_ = false;
  }
  keepTheAnswersReadingsAlone();
}

void Game::keepTheAnswersReadingsAlone() {
  if (learning_.misfitPull() == 0 || answerStart_ <= 0 ||
      answerStart_ >= learning_.readingCount() || !learning_.misreadings().empty()) {
    return;
  }
  // The cut is tried on a separate learning and replaces the real one only if it has no misfit.
  // The answer's first reading is then reading 0, so answerStart_ goes back to 0, which also stops
  // a second cut.
  LeverLearning answered = learning_.since(answerStart_);
  if (answered.misfitPull() == 0) {
    learning_ = std::move(answered);
    answerStart_ = 0;
  }
}

// ---- Where it stands ---------------------------------------------------------------------------

GameEnd Game::ending() const {
  // The order decides where several endings apply: the player's acts come before what the readings
  // tell, and a key state read comes before levers found.
  if (restarted_) {
    return GameEnd::Restarted;
  }
  if (codeTaken_) {
    return GameEnd::CodeTaken;
  }
  if (followed_) {
    return GameEnd::WayFollowed;
  }
  if (left_) {
    return GameEnd::Left;
  }
  if (awaited().lever != 0) {
    return GameEnd::None;
  }
  if (learning_.current() == KEY_STATE && learning_.misfitPull() == 0) {
    return GameEnd::KeyStateReached;
  }
  // This counts the tables of the game's own readings. Levers singled out only with earlier games'
  // pulls do not end the game.
  if (learning_.candidateCount() == 1 && !learning_.guessed()) {
    return GameEnd::LeversFound;
  }
  return GameEnd::None;
}

bool Game::continuesAt(PillarState start) const {
  return ending() == GameEnd::None && start == learning_.current();
}

bool Game::standsAt(PillarState pillars) const {
  return restarted_ || awaited().lever != 0 || learning_.misfitPull() > 0 ||
         identifiedTable() != nullptr || pillars == learning_.current();
}

AwaitedPull Game::awaited() const {
  // A pull the learning waits for goes first; the planner is asked only when there is none.
  AwaitedPull awaited = learning_.awaited();
  if (awaited.lever == 0 && !restarted_) {
    awaited.lever = plan().lever;
  }
  return awaited;
}

std::vector<PossibleOutcome> Game::possibleOutcomes() const {
  std::vector<PossibleOutcome> outcomes;
  const AwaitedPull pull = awaited();
  if (pull.lever == 0 || learning_.misfitPull() > 0) {
    return outcomes;
  }
  const LeverEffects& effects = leverEffects();
  const auto lever = static_cast<std::size_t>(pull.lever);
  const PillarState from = learning_.current();
  // Over this game's own tables: an earlier game's pulls may leave out the levers of this one.
  learning_.candidates().forEach([&](int table) {
    const PillarState after =
        outcomeOfEffect(from, pull.lever, effects.effectOf[static_cast<std::size_t>(table)][lever]);
    if (pull.differs && after == pull.recorded) {
      return; // the picture that the pillars do not show
    }
    auto known = std::find_if(outcomes.begin(), outcomes.end(),
                              [&](const PossibleOutcome& o) { return o.after == after; });
    // push_back may move the elements, so the iterator is set again before the count goes up. A
    // new outcome starts at 0 and gets its first table from the same increment as the others.
    if (known == outcomes.end()) {
      outcomes.push_back({after, 0});
      known = outcomes.end() - 1;
    }
    ++known->tables;
  });
  // Few outcomes: an insertion sort, by tables then state.
  for (std::size_t next = 1; next < outcomes.size(); ++next) {
    // States 7, 9 and 2 with 3, 5 and 5 tables end up as 2, 9, 7: the larger counts first, and the
    // lower state first among equals.
    const PossibleOutcome moving = outcomes[next];
    std::size_t place = next;
    for (; place > 0 && (outcomes[place - 1].tables < moving.tables ||
                         (outcomes[place - 1].tables == moving.tables &&
                          outcomes[place - 1].after > moving.after));
         --place) {
      outcomes[place] = outcomes[place - 1];
    }
    outcomes[place] = moving;
  }
  return outcomes;
}

TableSet Game::candidates() const {
  const TableSet own = learning_.candidates();
  return earlier_ ? both(own, earlier_->candidates()) : own;
}

const LeverTable* Game::identifiedTable() const {
  const TableSet left = candidates();
  if (restarted_ || left.size() != 1) {
    return nullptr;
  }
  const LeverTable* identified = nullptr;
  left.forEach(
      [&](int index) { identified = &usualLeverTables()[static_cast<std::size_t>(index)]; });
  return identified;
}

bool Game::restsOnEarlierGames() const {
  return earlier_.has_value() && learning_.candidateCount() > 1;
}

bool Game::codeOffered() const {
  return identifiedTable() != nullptr && !codeTaken_ && (!restsOnEarlierGames() || confirmed_);
}

const Game::Plan& Game::plan() const {
  const TableSet left = candidates();
  const PillarState state = learning_.current();
  // The state and the tables are the key of the cache, so no act has to clear it. certainWay()
  // returns a reference into the plan, which holds only until the next rebuild.
  if (!plan_ || plan_->state != state || plan_->candidates != left) {
    Plan planned{.state = state, .candidates = left};
    // With one table left, or none, the plan has neither way nor lever, so the planner awaits no
    // pull.
    if (left.size() > 1) {
      // The namespace is spelled out because the member certainWay() hides the free function.
      // Where a way exists, the lever stays 0 and the planner's search is skipped.
      planned.way = kolmun::certainWay(state, left);
      planned.lever =
          planned.way ? 0 : planPull(state, left, {.pullsMade = learning_.pullCount()}).lever;
    }
    plan_ = planned;
  }
  return *plan_;
}

const Solver& Game::solverOf(const LeverTable& table) const {
  if (!solver_ || solver_->table() != table) {
    solver_.emplace(table);
  }
  return *solver_;
}

std::optional<Walkthrough> Game::answerFrom(PillarState state) const {
  if (restarted_ || !isState(state)) {
    return std::nullopt;
  }
  // With the levers known, any state can be answered, not just the one where the readings ended.
  if (const LeverTable* table = identifiedTable()) {
    return solverOf(*table).walkthrough(state);
  }
  if (state == learning_.current()) {
    return certainWay();
  }
  // While a reading is awaited, the pillars set may be anywhere: a way that every table still
  // possible shares from there holds as well as the game's tables do.
  if (awaited().lever == 0) {
    return std::nullopt;
  }
  return kolmun::certainWay(state, candidates());
}

bool Game::answersUnasked() const {
  return !restarted_ && awaited().lever == 0 && learning_.misfitPull() == 0 &&
         (identifiedTable() != nullptr || certainWay().has_value());
}

Caveat Game::caveatAt(PillarState state) const {
  // A guess is tested first because even a single table left may rest on it.
  if (learning_.guessed()) {
    return Caveat::Guess;
  }
  if (identifiedTable() != nullptr) {
    return restsOnEarlierGames() ? Caveat::EarlierGames : Caveat::None;
  }
  // A way from pillars set elsewhere than this game's last reading holds for this game's tables,
  // which are an earlier game's if the pillars are the next game's.
  if (state != learning_.current() ||
      (earlier_ && !kolmun::certainWay(state, learning_.candidates()))) {
    return Caveat::EarlierGames;
  }
  return Caveat::None;
}

std::string Game::record() const {
  if (restarted_ || codeTaken_) {
    return {};
  }
  // Only pulls are written. The flags for the player's acts and answerStart_ are not, so a game
  // read back has them at their defaults.
  std::string text = learning_.record();
  if (earlier_) {
    text += EARLIER_GAMES_MARK;
    text += earlier_->record();
  }
  return text;
}

std::optional<Game> Game::fromRecord(std::string_view record) {
  const std::size_t mark = record.find(EARLIER_GAMES_MARK);
  // Without a mark, find() gives npos and substr() takes the whole text, so one call reads both
  // forms.
  std::optional<LeverLearning> own = LeverLearning::fromRecord(record.substr(0, mark));
  if (!own) {
    return std::nullopt;
  }
  if (mark == std::string_view::npos) {
    return Game(std::move(*own), std::nullopt);
  }
  std::optional<LeverLearning> earlier =
      LeverLearning::fromRecord(record.substr(mark + EARLIER_GAMES_MARK.size()));
  if (!earlier) {
    return std::nullopt;
  }
  Game game(std::move(*own), std::move(earlier));
  // Earlier pulls that contradict the game's own are dropped here. record() then comes out without
  // its second half, differs from the text given, and the text is refused.
  game.readingsChanged();
  if (game.record() != record) {
    return std::nullopt;
  }
  return game;
}

} // namespace kolmun
