// The tables of the usual shape, telling them apart by watched pulls, and the next pull to ask for.
#include "lever_learning.h"

#include "lever_code.h"
#include "lever_code_check.h"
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
  return checkLeverCode(encodeLeverCode(table)) == LeverCodeCheck::Accepted;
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
  return {.lever = suggestLever(current(), candidates()), .recorded = current()};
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
  // are the session's own, so are the candidates, already narrowed.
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

std::string LeverLearning::record() const {
  std::string text = std::to_string(positions_.front().entered);
  const auto append = [&text](const Pull& pull) {
    text += ' ' + std::to_string(pull.lever) + '>' + std::to_string(pull.after);
  };
  for (int p = 1; p < positionCount(); ++p) {
    if (at(p).lever == 0) {
      text += " @" + std::to_string(at(p).entered);
    } else {
      append({0, at(p).lever, at(p).entered});
    }
  }
  text += '|';
  std::for_each(undone_.rbegin(), undone_.rend(), append);
  for (int p = 0; p < positionCount(); ++p) {
    if (at(p).corrected) {
      text += " #" + std::to_string(p) + '=' + std::to_string(*at(p).corrected);
      text += at(p).guessed ? "?" : "";
    }
  }
  if (expected_) {
    text += " ~" + std::to_string(expected_->lever) + '>' + std::to_string(expected_->picture);
  }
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

bool takeText(std::string_view& text, std::string_view wanted) {
  if (!text.starts_with(wanted)) {
    return false;
  }
  text.remove_prefix(wanted.size());
  return true;
}

// "lever>state" at the front of the text, taken off it.
std::optional<Pull> takePull(std::string_view& text) {
  const auto lever = takeNumber(text);
  const bool arrow = takeText(text, ">");
  const auto after = takeNumber(text);
  if (!lever || !arrow || !after || !isLever(*lever) || !isState(*after)) {
    return std::nullopt;
  }
  return Pull{0, *lever, *after};
}

} // namespace

std::optional<LeverLearning> LeverLearning::fromRecord(std::string_view record) {
  const std::string_view whole = record;
  const auto start = takeNumber(record);
  if (!start || !isState(*start)) {
    return std::nullopt;
  }
  LeverLearning session(*start);
  // The entered readings first, then the corrections, then the candidates from them all.
  while (takeText(record, " ")) {
    if (takeText(record, "@")) {
      const auto state = takeNumber(record);
      if (!state || !isState(*state)) {
        return std::nullopt;
      }
      session.positions_.push_back({.entered = *state});
    } else if (const auto pull = takePull(record)) {
      session.positions_.push_back({.entered = pull->after, .lever = pull->lever});
      ++session.pulls_;
    } else {
      return std::nullopt;
    }
  }
  if (!takeText(record, "|")) {
    return std::nullopt;
  }
  std::vector<Pull> undone; // in the order they were made
  while (record.starts_with(" ") && record.size() > 1 && record[1] >= '0' && record[1] <= '9') {
    takeText(record, " ");
    const auto pull = takePull(record);
    if (!pull) {
      return std::nullopt;
    }
    undone.push_back(*pull);
  }
  while (takeText(record, " #")) {
    const auto position = takeNumber(record);
    const bool equals = takeText(record, "=");
    const auto state = takeNumber(record);
    if (!position || !equals || !state || !isState(*state) ||
        *position >= session.positionCount() || *state == session.entered(*position)) {
      return std::nullopt;
    }
    Position& corrected = session.at(*position);
    corrected.corrected = *state;
    corrected.guessed = takeText(record, "?");
  }
  if (takeText(record, " ~")) {
    const auto pull = takePull(record);
    if (!pull) {
      return std::nullopt;
    }
    session.expected_ = Expected{pull->lever, pull->after};
  }
  if (!record.empty()) {
    return std::nullopt;
  }
  // No pull leaves the pillars as they were, as the player's readings stood when he gave them,
  // and no chain starts where the pillars already stood.
  for (int p = 1; p < session.positionCount(); ++p) {
    if (session.reading(p) == session.reading(p - 1)) {
      return std::nullopt;
    }
  }
  PillarState before = session.current();
  for (const Pull& pull : undone) {
    if (pull.after == before) {
      return std::nullopt;
    }
    session.undone_.insert(session.undone_.begin(), {before, pull.lever, pull.after});
    before = pull.after;
  }
  session.narrowFrom(1);
  // Only the text that the session writes back stands for it: no leading zeros, no correction
  // that repeats the reading entered, no chain that starts where the pillars already stood.
  if (session.record() != whole) {
    return std::nullopt;
  }
  return session;
}

} // namespace kolmun
