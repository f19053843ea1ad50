// Plays every usual table from a fixed sample of starts through the session, as a player at the
// game does: he pulls the lever the learning asks for and sets what the pillars show, takes the
// first correction offered, follows the answer once it shows and says when a row looks different.
// Once with every reading right and once with one reading misread (which reading and which pillar
// turn with the table), printing how many pulls opened the access: mean, median, 95th percentile
// and worst, and how many games did not open.
//
//   kolmun_session_play [starts]
#include "lever_code.h"
#include "on_threads.h"
#include "play_figures.h"
#include "session.h"
#include "usual_tables.h"
#include "wording.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

namespace kolmun {
namespace {

// More steps than any game needs; a game that gets here goes round in circles.
constexpr int STEP_LIMIT = 200;

struct GamePlayer {
  const LeverTable& hidden;
  PillarState game = 0;
  int misreadAt = -1; // which reading, from 0 (the start), or -1 for none
  int misreadBit = 0;
  PillarState shown = 0;
  int readings = 0;
  int pulls = 0;

  PillarState read() {
    const bool wrong = readings++ == misreadAt;
    shown = wrong ? game ^ (1 << misreadBit) : game;
    return shown;
  }
  void pull(int lever) {
    game = applyLever(game, lever, hidden);
    ++pulls;
  }
};

// Follows the answer from the pillars as shown. The row that looked different, 0 when every row
// matched; an answer that says the pillars are in the key state has them read again first.
int followAnswer(Session& session, GamePlayer& player) {
  session.setPillars(player.shown);
  AnswerView answer = session.compute().answer;
  if (answer.steps.empty() && player.game != KEY_STATE &&
      answer.note.find(KEY_STATE_CHECK) != std::string::npos) {
    session.setPillars(player.read());
    answer = session.compute().answer;
  }
  for (const PullView& row : answer.steps) {
    player.pull(row.lever);
    if (player.game != row.after.state) {
      return row.number;
    }
  }
  return 0;
}

// The learning's next step for the player; false when it asks for nothing he can do.
bool takeStep(Session& session, GamePlayer& player, LearningView& view) {
  switch (view.nextStep) {
  case LearningStep::Observe: {
    if (view.pullFirst && !view.refused) {
      player.pull(view.awaitedLever);
    }
    const PillarState given = player.shown;
    const PillarState reading = player.read();
    view = (view.refused && view.insist && reading == given ? session.insist()
                                                            : session.observe(reading))
               .learning;
    return true;
  }
  case LearningStep::Offer: {
    const ScreenView taken = session.takeOffer(0);
    view = taken.learning;
    player.shown = taken.pillars.state;
    return true;
  }
  case LearningStep::Undo:
    view = session.undo().learning;
    return true;
  case LearningStep::Restart:
    view = session.restartLearning().learning;
    return true;
  case LearningStep::Begin:
    view = session.beginLearning(player.read()).learning;
    return true;
  case LearningStep::Take:
  case LearningStep::None:
    return false;
  }
  return false;
}

// The pulls that opened the access, or -1 when the game did not open.
int playGame(const LeverTable& hidden, PillarState start, int misreadAt, int misreadBit) {
  Session session;
  GamePlayer player{
      .hidden = hidden, .game = start, .misreadAt = misreadAt, .misreadBit = misreadBit};
  LearningView view = session.beginLearning(player.read()).learning;
  for (int steps = 0; steps < STEP_LIMIT; ++steps) {
    if (view.answer.empty() || view.nextStep == LearningStep::Observe) {
      if (!takeStep(session, player, view)) {
        return -1;
      }
      continue;
    }
    const int differing = followAnswer(session, player);
    if (differing == 0) {
      return player.game == KEY_STATE ? player.pulls : -1;
    }
    const ScreenView differs = session.looksDifferent(differing);
    view = differs.learning;
    player.shown = differs.pillars.state;
  }
  return -1;
}

struct Played {
  std::vector<int> pulls;
  int notOpened = 0;
};

// Each start's games on a thread of their own: a game through the session takes milliseconds,
// most of them the planner's first pull from the start.
Played playAll(const std::vector<PillarState>& starts, bool misreading) {
  const auto tables = usualLeverTables();
  std::vector<Played> byStart(starts.size());
  const int threads = static_cast<int>(std::thread::hardware_concurrency());
  onThreads(threads, static_cast<int>(starts.size()), [&](int i) {
    const auto s = static_cast<std::size_t>(i);
    for (std::size_t t = 0; t < tables.size(); ++t) {
      const int table = static_cast<int>(t);
      const int pulls = playGame(tables[t], starts[s], misreading ? table % 4 : -1,
                                 (table / 4 + starts[s]) % PILLAR_COUNT);
      if (pulls < 0) {
        ++byStart[s].notOpened;
      } else {
        byStart[s].pulls.push_back(pulls);
      }
    }
  });
  Played played;
  for (const Played& start : byStart) {
    played.pulls.insert(played.pulls.end(), start.pulls.begin(), start.pulls.end());
    played.notOpened += start.notOpened;
  }
  return played;
}

int run(int argc, char** argv) {
  const int startCount = argc > 1 ? std::atoi(argv[1]) : 64;
  const std::vector<PillarState> starts = bench::sampleOfStarts(startCount);
  std::printf("%d usual tables, %zu starts, through the session; with one misreading, the "
              "reading (of the first four) and the pillar turn with the table\n\n",
              USUAL_TABLE_COUNT, starts.size());
  bench::printHeader();
  const Played right = playAll(starts, false);
  bench::printRow("every reading right", bench::figuresOf(right.pulls));
  const Played misread = playAll(starts, true);
  bench::printRow("one reading misread", bench::figuresOf(misread.pulls));
  std::printf("\nnot opened: %d with every reading right, %d with one misread (of %zu each)\n",
              right.notOpened, misread.notOpened,
              starts.size() * static_cast<std::size_t>(USUAL_TABLE_COUNT));
  return 0;
}

} // namespace
} // namespace kolmun

int main(int argc, char** argv) {
  return kolmun::run(argc, argv);
}
