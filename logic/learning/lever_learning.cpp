// The learning's state machine: readings recorded, undone, corrected, and what it awaits next.
#include "lever_learning.h"

#include "pull_planner.h"

#include <algorithm>

namespace kolmun {

LeverLearning::LeverLearning(PillarState start) {
  positions_.push_back({.entered = start, .candidates = TableSet::all()});
}

PillarState LeverLearning::reading(int position) const {
  const Position& p = at(position);
  return p.corrected.value_or(p.entered);
}

ReadingPlace LeverLearning::place(int position) const {
  int pullsBefore = 0;
  for (int p = 1; p <= position; ++p) {
    pullsBefore += at(p).lever != 0 ? 1 : 0;
  }
  if (at(position).lever != 0) {
    return {ReadingPlace::AfterPull, pullsBefore};
  }
  return position == 0 ? ReadingPlace{} : ReadingPlace{ReadingPlace::BeforePull, pullsBefore + 1};
}

Pull LeverLearning::pull(int index) const {
  int seen = -1;
  for (int position = 1; position < positionCount(); ++position) {
    if (at(position).lever != 0 && ++seen == index) {
      return {reading(position - 1), at(position).lever, reading(position)};
    }
  }
  return {};
}

void LeverLearning::append(PillarState entered, int lever) {
  const PillarState before = current();
  const TableSet fitting =
      lever == 0 ? candidates() : tablesAgreeingWith(candidates(), before, lever, entered);
  positions_.push_back({.entered = entered, .lever = lever, .candidates = fitting});
  pulls_ += lever != 0 ? 1 : 0;
}

ReadingOutcome LeverLearning::observe(int lever, PillarState after, bool insisted) {
  if (!isLever(lever)) {
    return ReadingOutcome::NoSuchLever;
  }
  if (!isState(after)) {
    return ReadingOutcome::NoSuchState;
  }
  // The same state once more is a second tap, or a pull not made yet; unless the state stands as
  // a correction: then the reading tells that the correction was wrong, and the pull is recorded
  // so that no table fits and the reading really wrong is offered again.
  if (after == current() && !positions_.back().corrected && !insisted) {
    return ReadingOutcome::StateUnchanged;
  }
  if (undone_.empty() && expected_ && after == expected_->picture && !insisted) {
    return ReadingOutcome::SameAsPicture;
  }
  append(after, lever);
  if (!undone_.empty()) {
    undone_.pop_back();
  } else {
    expected_.reset();
  }
  return ReadingOutcome::Recorded;
}

void LeverLearning::undo() {
  if (positions_.back().lever == 0) {
    return;
  }
  undone_.push_back({reading(positionCount() - 2), positions_.back().lever, current()});
  positions_.pop_back();
  --pulls_;
}

void LeverLearning::continueFrom(PillarState state) {
  if (!isState(state)) {
    return;
  }
  undone_.clear();
  expected_.reset();
  if (state != current()) {
    append(state, 0);
  }
}

void LeverLearning::expectOtherThan(int lever, PillarState picture) {
  if (isLever(lever) && isState(picture)) {
    expected_ = Expected{lever, picture};
  }
}

AwaitedPull LeverLearning::awaited() const {
  if (!undone_.empty()) {
    return {.lever = undone_.back().lever, .correction = true, .recorded = undone_.back().after};
  }
  if (expected_) {
    return {.lever = expected_->lever, .differs = true, .recorded = expected_->picture};
  }
  return {.lever = plan().lever, .recorded = current()};
}

const LeverLearning::Plan& LeverLearning::plan() const {
  const TableSet left = candidates();
  if (!plan_ || plan_->state != current() || plan_->candidates != left) {
    Plan planned{.state = current(), .candidates = left};
    if (left.size() > 1) {
      planned.way = certainWay(current(), left);
      planned.lever = planned.way ? 0 : planPull(current(), left).lever;
    }
    plan_ = planned;
  }
  return *plan_;
}

int LeverLearning::misfitPull() const {
  int pullNumber = 0;
  for (int position = 1; position < positionCount(); ++position) {
    if (at(position).lever == 0) {
      continue;
    }
    ++pullNumber;
    if (at(position).candidates.empty()) {
      return pullNumber;
    }
  }
  return 0;
}

const LeverTable* LeverLearning::identifiedTable() const {
  const TableSet left = candidates();
  if (left.size() != 1) {
    return nullptr;
  }
  const LeverTable* identified = nullptr;
  left.forEach(
      [&](int index) { identified = &usualLeverTables()[static_cast<std::size_t>(index)]; });
  return identified;
}

void LeverLearning::narrowFrom(int position) {
  for (int p = std::max(position, 1); p < positionCount(); ++p) {
    Position& here = at(p);
    here.candidates = here.lever == 0 ? candidatesBefore(p)
                                      : tablesAgreeingWith(candidatesBefore(p), reading(p - 1),
                                                           here.lever, reading(p));
  }
}

namespace {

// The candidates left by every pull, read from the given readings, with the one at `changed`
// replaced; starts from those before the first pull that the change touches.
TableSet fittingWith(std::span<const PillarState> readings, std::span<const int> levers,
                     int changed, PillarState replacement, TableSet left) {
  const auto readingAt = [&](int position) {
    return position == changed ? replacement : readings[static_cast<std::size_t>(position)];
  };
  const int first = std::max(changed, 1);
  for (int p = first; p < static_cast<int>(levers.size()) && !left.empty(); ++p) {
    const int lever = levers[static_cast<std::size_t>(p)];
    if (lever != 0) {
      left = tablesAgreeingWith(left, readingAt(p - 1), lever, readingAt(p));
    }
  }
  return left;
}

} // namespace

void LeverLearning::collectMisreadings(std::span<const PillarState> readings, bool dropsCorrections,
                                       std::vector<Misreading>& found) const {
  const auto count = static_cast<std::size_t>(positionCount());
  std::vector<int> levers(count);
  for (std::size_t p = 0; p < count; ++p) {
    levers[p] = positions_[p].lever;
  }
  // The candidates after each position, from these readings, up to the first that none fits: a
  // reading after that one belongs to no pull up to it, so cannot mend it. As long as the readings
  // are the learning's own, so are the candidates, already narrowed.
  std::vector<TableSet> after(count);
  TableSet left = TableSet::all();
  std::size_t misfit = count;
  bool asNarrowed = true;
  for (std::size_t p = 0; p < count; ++p) {
    asNarrowed = asNarrowed && readings[p] == reading(static_cast<int>(p));
    if (asNarrowed) {
      left = positions_[p].candidates;
    } else if (levers[p] != 0) {
      left = tablesAgreeingWith(left, readings[p - 1], levers[p], readings[p]);
    }
    after[p] = left;
    if (left.empty() && misfit == count) {
      misfit = p;
    }
  }
  if (misfit == count) {
    if (dropsCorrections) {
      found.push_back({.position = -1, .bit = -1, .corrected = 0, .dropsCorrections = true});
    }
    return;
  }
  for (std::size_t position = 0; position <= misfit; ++position) {
    const auto p = static_cast<int>(position);
    const TableSet before = position == 0 ? TableSet::all() : after[position - 1];
    for (int bit = 0; bit < STATE_BITS; ++bit) {
      const PillarState corrected = readings[position] ^ (1 << bit);
      if (!fittingWith(readings, levers, p, corrected, before).empty()) {
        found.push_back({.position = p,
                         .bit = bit,
                         .corrected = corrected,
                         .dropsCorrections = dropsCorrections});
      }
    }
  }
}

std::vector<Misreading> LeverLearning::misreadings() const {
  std::vector<Misreading> found;
  if (misfitPull() == 0) {
    return found;
  }
  const bool corrected = std::any_of(positions_.begin(), positions_.end(),
                                     [](const Position& p) { return p.corrected.has_value(); });
  std::vector<PillarState> readings(positions_.size());
  // First from the readings as entered, which hold at most the one the player really misread;
  // else from the readings as they stand, for a player who misread more than once.
  if (corrected) {
    std::transform(positions_.begin(), positions_.end(), readings.begin(),
                   [](const Position& p) { return p.entered; });
    collectMisreadings(readings, true, found);
    if (!found.empty()) {
      return found;
    }
  }
  for (int p = 0; p < positionCount(); ++p) {
    readings[static_cast<std::size_t>(p)] = reading(p);
  }
  collectMisreadings(readings, false, found);
  return found;
}

std::vector<ReadingChange> LeverLearning::changesOf(const Misreading& offer) const {
  std::vector<ReadingChange> changes;
  for (int p = 0; p < positionCount(); ++p) {
    PillarState wanted = offer.dropsCorrections ? entered(p) : reading(p);
    if (p == offer.position) {
      wanted = offer.corrected;
    }
    const PillarState differing = wanted ^ reading(p);
    for (int bit = 0; bit < STATE_BITS; ++bit) {
      if ((differing >> bit & 1) != 0) {
        changes.push_back({.position = p,
                           .bit = bit,
                           .set = (wanted >> bit & 1) != 0,
                           .entered = ((wanted ^ entered(p)) >> bit & 1) == 0});
      }
    }
  }
  return changes;
}

void LeverLearning::take(const Misreading& offer, bool guessed) {
  if (offer.position >= positionCount()) {
    return;
  }
  int first = offer.position < 0 ? positionCount() : offer.position;
  if (offer.dropsCorrections) {
    for (int p = 0; p < positionCount(); ++p) {
      if (at(p).corrected) {
        at(p).corrected.reset();
        at(p).guessed = false;
        first = std::min(first, p);
      }
    }
  }
  if (offer.position >= 0) {
    Position& changed = at(offer.position);
    changed.corrected = offer.corrected;
    changed.guessed = guessed;
    if (offer.corrected == changed.entered) {
      changed.corrected.reset();
      changed.guessed = false;
    }
  }
  narrowFrom(first);
}

ReadingOutcome LeverLearning::correctState(int position, PillarState corrected) {
  if (position < 0 || position >= positionCount()) {
    return ReadingOutcome::NoSuchPosition;
  }
  if (!isState(corrected)) {
    return ReadingOutcome::NoSuchState;
  }
  const bool pullInto = at(position).lever != 0;
  const bool pullOut = position + 1 < positionCount() && at(position + 1).lever != 0;
  if ((pullInto && corrected == reading(position - 1)) ||
      (pullOut && corrected == reading(position + 1))) {
    return ReadingOutcome::StateUnchanged;
  }
  take({.position = position, .bit = 0, .corrected = corrected}, false);
  return ReadingOutcome::Recorded;
}

bool LeverLearning::guessed() const {
  return std::any_of(positions_.begin(), positions_.end(),
                     [](const Position& p) { return p.corrected && p.guessed; });
}

void LeverLearning::confirmGuess() {
  for (Position& p : positions_) {
    p.guessed = false;
  }
}

LeverLearning LeverLearning::since(int position) const {
  LeverLearning later = *this;
  if (position > 0 && position < positionCount()) {
    const auto first = later.positions_.begin() + position;
    later.pulls_ -= static_cast<int>(std::count_if(later.positions_.begin() + 1, first + 1,
                                                   [](const Position& p) { return p.lever != 0; }));
    later.positions_.erase(later.positions_.begin(), first);
    later.positions_.front().lever = 0;
    later.positions_.front().candidates = TableSet::all();
    later.narrowFrom(1);
  }
  return later;
}

} // namespace kolmun
