// Test oracle: fifteen nested odometer loops over the press array, pruned only by the best length.
#include "reference_enumeration.h"

#include <array>

namespace kolmun::testing {

namespace {

constexpr std::int32_t NOTHING_FOUND = MAX_PULLS + 1;

class Enumeration {
public:
  Enumeration(PillarState start, const LeverTable& table) : start_(start), table_(table) {
    press_.fill(1); // position 0 is never pulled and keeps its 1
  }

  EnumerationRun run() {
    EnumerationRun run;
    if (start_ == KEY_STATE) {
      run.result.outcome = SearchOutcome::AlreadyKeyState;
      return run;
    }
    loopOverPosition(MAX_PULLS);
    run.valuesVisited = valuesVisited_;
    run.applyLeverCalls = applyLeverCalls_;
    if (best_ == NOTHING_FOUND) {
      run.result.outcome = SearchOutcome::NoSequence;
      return run;
    }
    run.result.outcome = SearchOutcome::Found;
    run.result.sequence.length = best_;
    for (std::int32_t pos = 1; pos <= best_; ++pos) {
      run.result.sequence.levers[static_cast<std::size_t>(pos - 1)] = bestCopy_[at(pos)];
    }
    return run;
  }

private:
  static std::size_t at(std::int32_t position) { return static_cast<std::size_t>(position); }

  // The loop of one position; the loop of position d encloses that of d - 1, position 1 being the
  // innermost. Its test runs before every value, the first included, and reads best afresh.
  void loopOverPosition(std::int32_t d) {
    if (d == 0) {
      tryPressArray();
      return;
    }
    for (press_[at(d)] = 1; press_[at(d)] <= LEVER_COUNT && best_ > d; ++press_[at(d)]) {
      loopOverPosition(d - 1);
    }
  }

  void tryPressArray() {
    ++valuesVisited_;
    PillarState s = start_;
    for (std::int32_t pos = 1; pos < best_; ++pos) {
      s = applyLever(s, press_[at(pos)], table_);
      ++applyLeverCalls_;
      if (s == KEY_STATE) {
        best_ = pos;
        bestCopy_ = press_;
      }
    }
  }

  PillarState start_;
  const LeverTable& table_;
  std::array<std::int32_t, MAX_PULLS + 1> press_{};
  std::array<std::int32_t, MAX_PULLS + 1> bestCopy_{};
  std::int32_t best_ = NOTHING_FOUND;
  std::int64_t valuesVisited_ = 0;
  std::int64_t applyLeverCalls_ = 0;
};

} // namespace

EnumerationRun enumerateShortestSequence(PillarState start, const LeverTable& table) {
  return Enumeration(start, table).run();
}

} // namespace kolmun::testing
