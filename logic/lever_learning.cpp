// The tables of the usual shape, telling them apart by watched pulls, and the next pull to ask for.
#include "lever_learning.h"

#include "lever_code.h"
#include "lever_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kolmun {

namespace {

struct ListChoice {
  int lever;
  PillarListKind kind;
};

// The lists that settle levers 1 to 5. The fixed lists hold one item or follow a coupling, and
// recolour 5 is left out because the complement rule sets it from recolour 4 (choosing it as well
// only repeats tables).
constexpr std::array<ListChoice, 3> COUPLED_LISTS{{
    {2, PillarListKind::Movement},
    {3, PillarListKind::Movement},
    {4, PillarListKind::Recolour},
}};

// The lists of levers 6 to 9, which no coupling joins to the others.
constexpr std::array<ListChoice, 4> PAIR_LISTS{{
    {6, PillarListKind::Movement},
    {7, PillarListKind::Movement},
    {8, PillarListKind::Movement},
    {9, PillarListKind::Movement},
}};

// What a user working through the dialog can make of the lists: every item of the first list,
// each followed by every choice in the rest, the couplings of a choice acting on the lists after
// it.
template <typename Made>
void chooseFrom(std::span<const ListChoice> lists, LeverSettingsState& state, Made made) {
  if (lists.empty()) {
    made(state.table);
    return;
  }
  const auto [lever, kind] = lists.front();
  std::string& text = *listText(state, lever, kind);
  for (const PillarListItem& item : pillarListItems(lever, kind)) {
    text = item.text;
    applySelection(state, lever, kind);
    chooseFrom(lists.subspan(1), state, made);
  }
}

bool codeIsAccepted(const LeverTable& table) {
  LeverTable scratch;
  return checkLeverCode(encodeLeverCode(table), scratch) == LeverCodeCheck::Accepted;
}

// Calls accepted(table) for each table that choices in the lists make of the start table and that
// the dialog's OK and the code check accept.
template <typename Accepted>
void acceptedChoices(const LeverTable& start, std::span<const ListChoice> lists,
                     Accepted accepted) {
  LeverTable edited = start;
  LeverSettingsState state(edited);
  populateLists(state);
  chooseFrom(lists, state, [&](const LeverTable& table) {
    if (validateLeverSettings(table) == LeverSettingsRule::Satisfied && codeIsAccepted(table)) {
      accepted(table);
    }
  });
}

// The usual tables and, for each lever, its effects among them: a pull's outcome depends only on
// the pulled lever's two masks, and each lever has few such pairs (no more than its movement list
// has items times its recolour list), so the learning weighs effects rather than 1,728 tables.
struct UsualTables {
  UsualTables();

  std::array<LeverTable, USUAL_TABLE_COUNT> tables{};
  // effectOf[table][lever]: which of the lever's effects the table has
  std::array<std::array<std::uint16_t, LEVER_COUNT + 1>, USUAL_TABLE_COUNT> effectOf{};
  std::array<int, LEVER_COUNT + 1> effectCount{};
  // for each lever and effect, a table that has it
  std::array<std::array<std::int16_t, STATE_COUNT>, LEVER_COUNT + 1> tableWithEffect{};
};

const UsualTables& usual() {
  static const UsualTables built;
  return built;
}

UsualTables::UsualTables() {
  requireEveryUsualTable(deriveUsualLeverTables(tables));
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    // The masks' sum, the lever's pair value in the code, tells the effects apart.
    std::array<std::int16_t, STATE_COUNT> effectOfPairValue{};
    effectOfPairValue.fill(-1);
    for (std::size_t table = 0; table < tables.size(); ++table) {
      const auto pairValue =
          static_cast<std::size_t>(tables[table].move[lever] + tables[table].recolour[lever]);
      if (effectOfPairValue[pairValue] < 0) {
        effectOfPairValue[pairValue] = static_cast<std::int16_t>(effectCount[lever]);
        tableWithEffect[lever][static_cast<std::size_t>(effectCount[lever]++)] =
            static_cast<std::int16_t>(table);
      }
      effectOf[table][lever] = static_cast<std::uint16_t>(effectOfPairValue[pairValue]);
    }
  }
}

PillarState outcomeOfEffect(PillarState state, int lever, int effect) {
  const UsualTables& u = usual();
  const auto table =
      u.tableWithEffect[static_cast<std::size_t>(lever)][static_cast<std::size_t>(effect)];
  return applyLever(state, lever, u.tables[static_cast<std::size_t>(table)]);
}

// How many candidates have each effect of each lever.
using EffectCounts = std::array<std::array<int, STATE_COUNT>, LEVER_COUNT + 1>;

// Gives the number of candidates.
int countEffects(const TableSet& candidates, EffectCounts& counts) {
  const UsualTables& u = usual();
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    std::fill_n(counts[lever].begin(), u.effectCount[lever], 0);
  }
  int candidateCount = 0;
  candidates.forEach([&](int table) {
    const auto& effects = u.effectOf[static_cast<std::size_t>(table)];
    for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
      ++counts[lever][effects[lever]];
    }
    ++candidateCount;
  });
  return candidateCount;
}

// How one lever's outcomes split a set of candidates; compared member by member, smaller is
// better.
struct Split {
  int largestGroup = 0;
  int sumOfSquares = 0;

  friend auto operator<=>(const Split&, const Split&) = default;
};

// Effects with the same outcome from this state form one group: with its gate closed, a
// recolouring lever looks like one that only moves the same pillars.
Split splitBy(PillarState state, int lever, const std::array<int, STATE_COUNT>& withEffect) {
  const auto effects =
      static_cast<std::size_t>(usual().effectCount[static_cast<std::size_t>(lever)]);
  std::array<std::size_t, STATE_COUNT> outcome; // of each effect that some candidate has
  std::array<int, STATE_COUNT> groupSize;       // by outcome, only the outcomes seen here
  for (std::size_t e = 0; e < effects; ++e) {
    if (withEffect[e] > 0) {
      outcome[e] = static_cast<std::size_t>(outcomeOfEffect(state, lever, static_cast<int>(e)));
      groupSize[outcome[e]] = 0;
    }
  }
  for (std::size_t e = 0; e < effects; ++e) {
    if (withEffect[e] > 0) {
      groupSize[outcome[e]] += withEffect[e];
    }
  }
  Split split;
  for (std::size_t e = 0; e < effects; ++e) {
    if (withEffect[e] > 0) {
      int& size = groupSize[outcome[e]];
      split.largestGroup = std::max(split.largestGroup, size);
      split.sumOfSquares += size * size;
      size = 0; // counted once
    }
  }
  return split;
}

bool isLever(int lever) {
  return lever >= 1 && lever <= LEVER_COUNT;
}

bool isState(PillarState state) {
  return state >= 0 && state < STATE_COUNT;
}

constexpr int STATE_BITS = std::bit_width(static_cast<unsigned>(KEY_STATE));

} // namespace

int deriveUsualLeverTables(std::span<LeverTable, USUAL_TABLE_COUNT> tables) {
  LeverTable factory;
  decodeLeverCode(DEFAULT_LEVER_CODE, factory);
  // No coupling joins levers 6 to 9 to the others, so their movements are chosen once, on the
  // factory table, and joined to every accepted choice for levers 1 to 5 (choosing them again for
  // each would make the same movements 24 times over). Room for all 6^4 combinations.
  std::array<std::array<std::int32_t, 4>, 1296> pairMoves{};
  std::size_t pairMovesFound = 0;
  acceptedChoices(factory, PAIR_LISTS, [&](const LeverTable& table) {
    if (pairMovesFound < pairMoves.size()) {
      std::copy_n(table.move.begin() + 6, 4, pairMoves[pairMovesFound++].begin());
    }
  });

  int found = 0;
  acceptedChoices(factory, COUPLED_LISTS, [&](const LeverTable& firstFive) {
    for (std::size_t pair = 0; pair < pairMovesFound; ++pair) {
      LeverTable joined = firstFive;
      std::copy(pairMoves[pair].begin(), pairMoves[pair].end(), joined.move.begin() + 6);
      if (validateLeverSettings(joined) != LeverSettingsRule::Satisfied ||
          !codeIsAccepted(joined)) {
        continue;
      }
      if (found < USUAL_TABLE_COUNT) {
        tables[static_cast<std::size_t>(found)] = joined;
      }
      ++found;
    }
  });
  return found;
}

void requireEveryUsualTable(int derived) {
  if (derived == USUAL_TABLE_COUNT) {
    return;
  }
  // No printf: the Windows program leaves the printf family out for size.
  static_assert(USUAL_TABLE_COUNT == 1728, "the message below names the count");
  std::array<char, 16> count{};
  std::to_chars(count.data(), count.data() + count.size() - 1, derived);
  std::fputs("kolmun: the lever-settings rules gave ", stderr);
  std::fputs(count.data(), stderr);
  std::fputs(" tables of the usual shape; the learning is built for 1728\n", stderr);
  std::abort();
}

std::span<const LeverTable, USUAL_TABLE_COUNT> usualLeverTables() {
  return usual().tables;
}

TableSet TableSet::all() {
  static_assert(USUAL_TABLE_COUNT % WORD_BITS == 0, "every word full");
  TableSet set;
  set.words_.fill(~std::uint64_t{0});
  return set;
}

int TableSet::size() const {
  int members = 0;
  for (const std::uint64_t w : words_) {
    members += std::popcount(w);
  }
  return members;
}

TableSet tablesAgreeingWith(const TableSet& candidates, PillarState before, int lever,
                            PillarState after) {
  TableSet agreeing;
  if (!isLever(lever) || !isState(before) || !isState(after)) {
    return agreeing;
  }
  const UsualTables& u = usual();
  const auto pulled = static_cast<std::size_t>(lever);
  std::array<bool, STATE_COUNT> effectAgrees{};
  for (int effect = 0; effect < u.effectCount[pulled]; ++effect) {
    effectAgrees[static_cast<std::size_t>(effect)] =
        outcomeOfEffect(before, lever, effect) == after;
  }
  candidates.forEach([&](int table) {
    if (effectAgrees[u.effectOf[static_cast<std::size_t>(table)][pulled]]) {
      agreeing.insert(table);
    }
  });
  return agreeing;
}

int suggestLever(PillarState state, const TableSet& candidates) {
  EffectCounts counts;
  if (!isState(state) || countEffects(candidates, counts) < 2) {
    return 0;
  }
  int best = 1;
  Split bestSplit = splitBy(state, 1, counts[1]);
  for (int lever = 2; lever <= LEVER_COUNT; ++lever) {
    const Split split = splitBy(state, lever, counts[static_cast<std::size_t>(lever)]);
    if (split < bestSplit) { // strictly better, so a tie keeps the lower lever
      best = lever;
      bestSplit = split;
    }
  }
  return best;
}

ReadingOutcome LeverLearning::observe(int lever, PillarState after) {
  if (!isLever(lever)) {
    return ReadingOutcome::NoSuchLever;
  }
  if (!isState(after)) {
    return ReadingOutcome::NoSuchState;
  }
  if (after == current()) {
    return ReadingOutcome::StateUnchanged;
  }
  steps_.push_back(
      {{current(), lever, after}, tablesAgreeingWith(candidates(), current(), lever, after)});
  if (!undone_.empty()) {
    undone_.pop_back();
  }
  return ReadingOutcome::Recorded;
}

void LeverLearning::undo() {
  if (!steps_.empty()) {
    undone_.push_back(steps_.back().pull);
    steps_.pop_back();
  }
}

AwaitedPull LeverLearning::awaited() const {
  if (!undone_.empty()) {
    return {.lever = undone_.back().lever, .correction = true, .recorded = undone_.back().after};
  }
  return {
      .lever = suggestLever(current(), candidates()), .correction = false, .recorded = current()};
}

TableSet LeverLearning::candidates() const {
  return candidatesBefore(pullCount());
}

int LeverLearning::misfitPull() const {
  const auto firstEmpty = std::find_if(
      steps_.begin(), steps_.end(), [](const Step& step) { return step.candidates.size() == 0; });
  return firstEmpty == steps_.end() ? 0 : static_cast<int>(firstEmpty - steps_.begin()) + 1;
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

std::vector<Misreading> LeverLearning::misreadings() const {
  std::vector<Misreading> found;
  const int misfit = misfitPull();
  // A state after the misfit pull belongs to none of the pulls up to it, so cannot mend it.
  for (int position = 0; misfit != 0 && position <= misfit; ++position) {
    for (int bit = 0; bit < STATE_BITS; ++bit) {
      const PillarState corrected = recorded(position) ^ (1 << bit);
      if (someTableFitsWith(position, corrected)) {
        found.push_back({.position = position, .bit = bit, .corrected = corrected});
      }
    }
  }
  return found;
}

ReadingOutcome LeverLearning::correctState(int position, PillarState corrected) {
  if (position < 0 || position > pullCount()) {
    return ReadingOutcome::NoSuchPosition;
  }
  if (!isState(corrected)) {
    return ReadingOutcome::NoSuchState;
  }
  if ((position > 0 && corrected == recorded(position - 1)) ||
      (position < pullCount() && corrected == recorded(position + 1))) {
    return ReadingOutcome::StateUnchanged;
  }
  if (position == 0) {
    start_ = corrected;
  } else {
    steps_[static_cast<std::size_t>(position - 1)].pull.after = corrected;
  }
  if (position < pullCount()) {
    steps_[static_cast<std::size_t>(position)].pull.before = corrected;
  }
  for (int index = std::max(position - 1, 0); index < pullCount(); ++index) {
    Step& step = steps_[static_cast<std::size_t>(index)];
    step.candidates = tablesAgreeingWith(candidatesBefore(index), step.pull.before, step.pull.lever,
                                         step.pull.after);
  }
  return ReadingOutcome::Recorded;
}

std::string LeverLearning::record() const {
  std::string text = std::to_string(start_);
  const auto append = [&text](const Pull& pull) {
    text += ' ' + std::to_string(pull.lever) + '>' + std::to_string(pull.after);
  };
  for (const Step& step : steps_) {
    append(step.pull);
  }
  text += '|';
  std::for_each(undone_.rbegin(), undone_.rend(), append);
  return text;
}

namespace {

// A whole number 0..999 at the front of the text, taken off it.
std::optional<int> takeNumber(std::string_view& text) {
  int value = 0;
  std::size_t digits = 0;
  for (; digits < text.size() && digits < 3 && text[digits] >= '0' && text[digits] <= '9';
       ++digits) {
    value = 10 * value + (text[digits] - '0');
  }
  if (digits == 0) {
    return std::nullopt;
  }
  text.remove_prefix(digits);
  return value;
}

bool takeCharacter(std::string_view& text, char wanted) {
  if (text.empty() || text.front() != wanted) {
    return false;
  }
  text.remove_prefix(1);
  return true;
}

// " lever>after" pulls until the text or the part before the separator ends; false on anything
// else or on a pull that the session does not record.
bool replayPulls(std::string_view& text, LeverLearning& session, int& replayed) {
  while (takeCharacter(text, ' ')) {
    const auto lever = takeNumber(text);
    const bool arrow = takeCharacter(text, '>');
    const auto after = takeNumber(text);
    if (!lever || !arrow || !after || session.observe(*lever, *after) != ReadingOutcome::Recorded) {
      return false;
    }
    ++replayed;
  }
  return true;
}

} // namespace

std::optional<LeverLearning> LeverLearning::fromRecord(std::string_view record) {
  const auto start = takeNumber(record);
  if (!start || !isState(*start)) {
    return std::nullopt;
  }
  LeverLearning session(*start);
  int recorded = 0;
  int undone = 0;
  if (!replayPulls(record, session, recorded) || !takeCharacter(record, '|') ||
      !replayPulls(record, session, undone) || !record.empty()) {
    return std::nullopt;
  }
  for (; undone > 0; --undone) {
    session.undo();
  }
  return session;
}

TableSet LeverLearning::candidatesBefore(int pullIndex) const {
  return pullIndex == 0 ? TableSet::all()
                        : steps_[static_cast<std::size_t>(pullIndex - 1)].candidates;
}

// Only the pulls from the one that the state ends need narrowing again: those before it keep
// their candidates.
bool LeverLearning::someTableFitsWith(int position, PillarState corrected) const {
  const int first = std::max(position - 1, 0);
  TableSet left = candidatesBefore(first);
  for (int index = first; index < pullCount() && left.size() > 0; ++index) {
    Pull changed = pull(index);
    if (index == position - 1) {
      changed.after = corrected;
    }
    if (index == position) {
      changed.before = corrected;
    }
    left = tablesAgreeingWith(left, changed.before, changed.lever, changed.after);
  }
  return left.size() > 0;
}

} // namespace kolmun
