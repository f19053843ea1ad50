// The learning's state machine: readings recorded, undone, corrected, and what it awaits next.
#include "lever_learning.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kolmun {

// Keeps the readings as one flat sequence in which each entry holds the lever that led to it and
// the tables still fitting everything up to it. New readings go on the end through append, which
// narrows from the last entry alone; changes further back go through take or since, which run
// narrowFrom over what follows. Undone pulls move to a stack that awaited shows and observe
// empties again, one per recorded pull. Once the last set of tables is empty, misreadings tries
// other states for the readings, changesOf describes an offer and take applies it.
LeverLearning::LeverLearning(PillarState start) {
  readings_.push_back({.entered = start, .candidates = TableSet::all()});
}

PillarState LeverLearning::reading(int index) const {
  const Reading& p = at(index);
  return p.corrected.value_or(p.entered);
}

// With levers 0, 4, 0, 6 the readings 0 to 3 are Start, after pull 1, before pull 2 and after pull
// 2. A chain start at the very end gets the number of a pull not made yet.
ReadingPlace LeverLearning::place(int index) const {
  int pullsBefore = 0;
  for (int p = 1; p <= index; ++p) {
    pullsBefore += at(p).lever != 0 ? 1 : 0;
  }
  if (at(index).lever != 0) {
    return {ReadingPlace::AfterPull, pullsBefore};
  }
  return index == 0 ? ReadingPlace{} : ReadingPlace{ReadingPlace::BeforePull, pullsBefore + 1};
}

Pull LeverLearning::pull(int index) const {
  int seen = -1;
  for (int r = 1; r < readingCount(); ++r) {
    // The count goes up only at readings with a lever, because && stops at a chain start. It
    // begins at -1 so that index 0 meets the first pull; an index that no pull has falls through
    // to a Pull with lever 0.
    if (at(r).lever != 0 && ++seen == index) {
      return {reading(r - 1), at(r).lever, reading(r)};
    }
  }
  return {};
}

void LeverLearning::append(PillarState entered, int lever) {
  // Taken before the push, since current() is the new reading afterwards. A chain start tells
  // nothing about the levers, so it takes over the candidates unchanged.
  const PillarState before = current();
  const TableSet fitting =
      lever == 0 ? candidates() : tablesAgreeingWith(candidates(), before, lever, entered);
  readings_.push_back({.entered = entered, .lever = lever, .candidates = fitting});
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
  if (after == current() && !readings_.back().corrected && !insisted) {
    return ReadingOutcome::StateUnchanged;
  }
  // Undone pulls come before the expected one, as in awaited(), so the picture is compared only
  // once none is left. The lever given plays no part in the comparison.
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
  if (readings_.back().lever == 0) {
    return;
  }
  // Built before the pop, from the states as they stand: the entered value and the guessed mark of
  // a corrected reading do not come back. Undoing 6>62 and then 4>366, made in that order, takes 4
  // first and leaves 6 at the back, so the earlier pull is awaited first. The entry before keeps
  // its own candidates, so nothing is narrowed again.
  undone_.push_back({reading(readingCount() - 2), readings_.back().lever, current()});
  readings_.pop_back();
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
  return {.recorded = current()};
}

// Counts pulls, not readings: with levers 0, 4, 0, 6 and no table left at reading 3, the answer is
// 2. Skipping chain starts loses nothing, as each has the candidates of the reading before it.
int LeverLearning::misfitPull() const {
  int pullNumber = 0;
  for (int index = 1; index < readingCount(); ++index) {
    if (at(index).lever == 0) {
      continue;
    }
    ++pullNumber;
    if (at(index).candidates.empty()) {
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

void LeverLearning::narrowFrom(int index) {
  // Runs forward because each set is made from the one before. Starting at a changed reading
  // covers both the pull into it and the pull out of it. Reading 0 keeps its full set, and an
  // index past the end does nothing.
  for (int p = std::max(index, 1); p < readingCount(); ++p) {
    Reading& here = at(p);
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
  // The replacement counts twice, as the outcome of one pull and as the state before the next:
  // with changed at 3, both the pull from 2 to 3 and the one from 3 to 4 see it.
  const auto readingAt = [&](int index) {
    return index == changed ? replacement : readings[static_cast<std::size_t>(index)];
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
  const auto count = static_cast<std::size_t>(readingCount());
  std::vector<int> levers(count);
  for (std::size_t p = 0; p < count; ++p) {
    levers[p] = readings_[p].lever;
  }
  // The candidates after each reading, from these readings, up to the first that none fits: a
  // reading after that one belongs to no pull up to it, so cannot mend it. As long as the readings
  // are the learning's own, so are the candidates, already narrowed.
  std::vector<TableSet> after(count);
  TableSet left = TableSet::all();
  std::size_t misfit = count;
  bool asNarrowed = true;
  for (std::size_t p = 0; p < count; ++p) {
    // Stays false after the first difference: the stored candidates further on rest on the reading
    // that differs, even where later readings agree again.
    asNarrowed = asNarrowed && readings[p] == reading(static_cast<int>(p));
    if (asNarrowed) {
      left = readings_[p].candidates;
    } else if (levers[p] != 0) {
      left = tablesAgreeingWith(left, readings[p - 1], levers[p], readings[p]);
    }
    after[p] = left;
    if (left.empty() && misfit == count) {
      misfit = p;
    }
  }
  if (misfit == count) {
    // Reading -1 matches no index, so changesOf and take then only drop the corrections and change
    // no further reading.
    if (dropsCorrections) {
      found.push_back({.reading = -1, .bit = -1, .corrected = 0, .dropsCorrections = true});
    }
    return;
  }
  const std::size_t before = found.size();
  for (std::size_t index = 0; index <= misfit; ++index) {
    const auto p = static_cast<int>(index);
    // The tables left before this reading, so the trial repeats only the pulls from here on. The
    // misfit reading is tried too, since it may itself be the wrong one.
    const TableSet fitting = index == 0 ? TableSet::all() : after[index - 1];
    for (int bit = 0; bit < STATE_BITS; ++bit) {
      // Flips one bit: 42 with bit 2 flipped is 46, with bit 1 flipped 40.
      const PillarState corrected = readings[index] ^ (1 << bit);
      if (!fittingWith(readings, levers, p, corrected, fitting).empty()) {
        found.push_back({.reading = p,
                         .bit = bit,
                         .corrected = corrected,
                         .dropsCorrections = dropsCorrections});
      }
    }
  }
  // No single pillar mends them: a reading may have been another state that its pull can give,
  // several pillars otherwise, as a picture chosen by mistake shows them.
  if (found.size() == before) {
    collectOtherOutcomes(readings, levers, after, misfit, dropsCorrections, found);
  }
}

void LeverLearning::collectOtherOutcomes(std::span<const PillarState> readings,
                                         std::span<const int> levers,
                                         std::span<const TableSet> after, std::size_t misfit,
                                         bool dropsCorrections,
                                         std::vector<Misreading>& found) const {
  const LeverEffects& effects = leverEffects();
  for (std::size_t index = 1; index <= misfit; ++index) {
    const int lever = levers[index];
    if (lever == 0) {
      continue;
    }
    const TableSet fitting = after[index - 1];
    // Only a reading that the pull could give, as a picture chosen shows one; a state that no
    // table gives is no other picture.
    if (tablesAgreeingWith(fitting, readings[index - 1], lever, readings[index]).empty()) {
      continue;
    }
    std::array<bool, STATE_COUNT> tried{};
    // Marked beforehand so that the reading is not offered as its own replacement. Several tables
    // can give the same outcome; the exchange below lets each state through once, and that one
    // trial covers all the fitting tables.
    tried[static_cast<std::size_t>(readings[index])] = true;
    fitting.forEach([&](int table) {
      const PillarState outcome = outcomeOfEffect(
          readings[index - 1], lever,
          effects.effectOf[static_cast<std::size_t>(table)][static_cast<std::size_t>(lever)]);
      if (std::exchange(tried[static_cast<std::size_t>(outcome)], true)) {
        return;
      }
      if (!fittingWith(readings, levers, static_cast<int>(index), outcome, fitting).empty()) {
        found.push_back({.reading = static_cast<int>(index),
                         .bit = NO_BIT,
                         .corrected = outcome,
                         .dropsCorrections = dropsCorrections});
      }
    });
  }
}

std::vector<Misreading> LeverLearning::misreadings() const {
  std::vector<Misreading> found;
  if (misfitPull() == 0) {
    return found;
  }
  const bool corrected = std::any_of(readings_.begin(), readings_.end(),
                                     [](const Reading& p) { return p.corrected.has_value(); });
  std::vector<PillarState> readings(readings_.size());
  // First from the readings as entered, which hold at most the one the player really misread;
  // else from the readings as they stand, for a player who misread more than once.
  if (corrected) {
    std::transform(readings_.begin(), readings_.end(), readings.begin(),
                   [](const Reading& p) { return p.entered; });
    collectMisreadings(readings, true, found);
    // Returning here keeps the two kinds of offer apart: a list either drops the corrections
    // throughout or keeps them throughout.
    if (!found.empty()) {
      return found;
    }
  }
  for (int p = 0; p < readingCount(); ++p) {
    readings[static_cast<std::size_t>(p)] = reading(p);
  }
  collectMisreadings(readings, false, found);
  return found;
}

std::vector<ReadingChange> LeverLearning::changesOf(const Misreading& offer) const {
  std::vector<ReadingChange> changes;
  for (int p = 0; p < readingCount(); ++p) {
    PillarState wanted = offer.dropsCorrections ? entered(p) : reading(p);
    if (p == offer.reading) {
      wanted = offer.corrected;
    }
    // Compared by state and not by the offer's bit, so offers with NO_BIT and dropped corrections
    // are covered too. A reading entered as 40 and corrected to 42, when dropped, differs by 2:
    // bit 1 is cleared and marked as entered.
    const PillarState differing = wanted ^ reading(p);
    for (int bit = 0; bit < STATE_BITS; ++bit) {
      if ((differing >> bit & 1) != 0) {
        changes.push_back({.reading = p,
                           .bit = bit,
                           .set = (wanted >> bit & 1) != 0,
                           .entered = ((wanted ^ entered(p)) >> bit & 1) == 0});
      }
    }
  }
  return changes;
}

void LeverLearning::take(const Misreading& offer, bool guessed) {
  if (offer.reading >= readingCount()) {
    return;
  }
  // For reading -1 this begins past the end, so nothing is narrowed unless a dropped correction
  // lowers it. With an offer for reading 5 and a dropped correction at 2, narrowing starts at 2.
  int first = offer.reading < 0 ? readingCount() : offer.reading;
  // Goes before the new correction is set, which this loop would otherwise erase.
  if (offer.dropsCorrections) {
    for (int p = 0; p < readingCount(); ++p) {
      if (at(p).corrected) {
        at(p).corrected.reset();
        at(p).guessed = false;
        first = std::min(first, p);
      }
    }
  }
  if (offer.reading >= 0) {
    Reading& changed = at(offer.reading);
    changed.corrected = offer.corrected;
    changed.guessed = guessed;
    // A correction back to the entered state is kept as no correction at all; fromRecord refuses a
    // text that has one equal to the reading entered.
    if (offer.corrected == changed.entered) {
      changed.corrected.reset();
      changed.guessed = false;
    }
  }
  narrowFrom(first);
}

ReadingOutcome LeverLearning::correctState(int index, PillarState corrected) {
  if (index < 0 || index >= readingCount()) {
    return ReadingOutcome::NoSuchReading;
  }
  if (!isState(corrected)) {
    return ReadingOutcome::NoSuchState;
  }
  // A pull has to change the state, so the neighbour on the other side of a pull is ruled out:
  // between 42 and 366, both joined by pulls, neither of these is accepted. Across a chain start
  // there is no such check.
  const bool pullInto = at(index).lever != 0;
  const bool pullOut = index + 1 < readingCount() && at(index + 1).lever != 0;
  if ((pullInto && corrected == reading(index - 1)) ||
      (pullOut && corrected == reading(index + 1))) {
    return ReadingOutcome::StateUnchanged;
  }
  // The bit is only a filler, as take does not read it.
  take({.reading = index, .bit = 0, .corrected = corrected}, false);
  return ReadingOutcome::Recorded;
}

bool LeverLearning::guessed() const {
  return std::any_of(readings_.begin(), readings_.end(),
                     [](const Reading& p) { return p.corrected && p.guessed; });
}

void LeverLearning::confirmGuess() {
  for (Reading& p : readings_) {
    p.guessed = false;
  }
}

LeverLearning LeverLearning::since(int index) const {
  LeverLearning later = *this;
  if (index > 0 && index < readingCount()) {
    const auto first = later.readings_.begin() + index;
    // Counted before the erase, and including the pull into the new first reading, whose lever
    // becomes 0 below. With levers 0, 4, 6, 5 and index 2, two pulls go and one stays.
    later.pulls_ -= static_cast<int>(std::count_if(later.readings_.begin() + 1, first + 1,
                                                   [](const Reading& p) { return p.lever != 0; }));
    later.readings_.erase(later.readings_.begin(), first);
    later.readings_.front().lever = 0;
    // Has to be the full set before narrowFrom(1), which builds every later set on it.
    later.readings_.front().candidates = TableSet::all();
    later.narrowFrom(1);
  }
  return later;
}

void LeverLearning::addChainsOf(const LeverLearning& other) {
  for (int r = 0; r < other.readingCount(); ++r) {
    const int lever = r == 0 ? 0 : other.at(r).lever;
    // A chain start equal to the current state is left out, and the pulls after it simply go on
    // from there. Corrected states are added as entered ones; the other learning's undone and
    // expected pulls are not taken over.
    if (lever != 0 || other.reading(r) != current()) {
      append(other.reading(r), lever);
    }
  }
}

} // namespace kolmun
