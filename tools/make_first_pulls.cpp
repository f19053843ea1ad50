// Makes logic/learning/first_pulls_table.h: a game's first pull from every start, every usual
// table possible, and the second after each of its outcomes, by the exact search for the least
// expected pulls under the bound of MOST_PULLS_PER_GAME pulls. About a minute natively on six
// threads.
//
//   kolmun_make_first_pulls [--check] FILE [THREADS]
// writes FILE, or with --check compares the table built into this program (FILE's, when it was
// built from that file) with what the search gives now and names the first pull that differs
// (exit status 1).
#include "first_pulls.h"
#include "pull_planner.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace kolmun {
namespace {

// Calls work(i) for i = 0..count-1 on the threads, each i once.
template <typename Work> void onThreads(int threads, int count, Work work) {
  std::atomic<int> next{0};
  std::vector<std::thread> running(static_cast<std::size_t>(std::max(1, threads)));
  for (std::thread& thread : running) {
    thread = std::thread([&] {
      for (int i = next++; i < count; i = next++) {
        work(i);
      }
    });
  }
  for (std::thread& thread : running) {
    thread.join();
  }
}

std::vector<int> searchFirstPulls(int threads) {
  std::vector<int> levers(STATE_COUNT, 0);
  onThreads(threads, KEY_STATE, [&](int start) {
    levers[static_cast<std::size_t>(start)] =
        optimalPull(start, TableSet::all(), MOST_PULLS_PER_GAME).lever;
  });
  return levers;
}

// A second pull: the state after the first pull from its start, and the tables that lead there.
struct Second {
  PillarState start = 0;
  PillarState after = 0;
};

// In the table's order, after the first pulls given.
std::vector<Second> secondPullsAfter(const std::vector<int>& firsts) {
  std::vector<Second> seconds;
  for (PillarState start = 0; start < KEY_STATE; ++start) {
    std::array<PillarState, MOST_LEVER_EFFECTS> outcomes{};
    const int count = pullOutcomes(start, firsts[static_cast<std::size_t>(start)], outcomes);
    for (int i = 0; i < count; ++i) {
      seconds.push_back({start, outcomes[static_cast<std::size_t>(i)]});
    }
  }
  return seconds;
}

std::vector<int> searchSecondPulls(const std::vector<int>& firsts,
                                   const std::vector<Second>& seconds, int threads) {
  std::vector<int> levers(seconds.size(), 0);
  onThreads(threads, static_cast<int>(seconds.size()), [&](int i) {
    const Second& second = seconds[static_cast<std::size_t>(i)];
    const TableSet tables =
        tablesAgreeingWith(TableSet::all(), second.start,
                           firsts[static_cast<std::size_t>(second.start)], second.after);
    levers[static_cast<std::size_t>(i)] =
        optimalPull(second.after, tables, MOST_PULLS_PER_GAME - 1).lever;
  });
  return levers;
}

std::string packed(const char* name, const std::vector<int>& levers) {
  const std::size_t bytes = (levers.size() + 1) / 2;
  std::string text =
      "inline constexpr std::array<std::uint8_t, " + std::to_string(bytes) + "> " + name + "{{\n";
  for (std::size_t row = 0; row < bytes; row += 16) {
    text += "   ";
    for (std::size_t byte = row; byte < std::min(row + 16, bytes); ++byte) {
      const int low = levers[2 * byte];
      const int high = 2 * byte + 1 < levers.size() ? levers[2 * byte + 1] : 0;
      char item[8];
      std::snprintf(item, sizeof item, " 0x%02x,", low | high << 4);
      text += item;
    }
    text += "\n";
  }
  return text + "}};\n";
}

std::string tableText(const std::vector<int>& firsts, const std::vector<int>& seconds) {
  return "// A game's first two pulls, every usual table possible at its start: the levers of the "
         "exact\n// search under the bound, two a byte (the first in the low four bits). The "
         "first pull by start;\n// the second by start and then by the first pull's outcome, in "
         "the order of pullOutcomes.\n// Made by `kolmun_make_first_pulls "
         "logic/learning/first_pulls_table.h`; not to be edited by\n// hand.\n#pragma once\n\n"
         "#include <array>\n#include <cstdint>\n\nnamespace kolmun {\n\n" +
         packed("FIRST_PULLS", firsts) + "\n" + packed("SECOND_PULLS", seconds) +
         "\n} // namespace kolmun\n";
}

// Names the first pull of the program's table that the search does not give.
int check(const char* file, const std::vector<int>& firsts, const std::vector<Second>& seconds,
          const std::vector<int>& secondLevers) {
  for (PillarState start = 0; start < KEY_STATE; ++start) {
    if (exactFirstPull(start) != firsts[static_cast<std::size_t>(start)]) {
      std::printf("%s: the first pull from %d is lever %d, the exact search's is %d\n", file, start,
                  exactFirstPull(start), firsts[static_cast<std::size_t>(start)]);
      return 1;
    }
  }
  for (std::size_t i = 0; i < seconds.size(); ++i) {
    const Second& second = seconds[i];
    const int lever = exactSecondPull(
        second.after, tablesAgreeingWith(TableSet::all(), second.start,
                                         exactFirstPull(second.start), second.after));
    if (lever != secondLevers[i]) {
      std::printf("%s: the second pull from %d after %d is lever %d, the exact search's is %d\n",
                  file, second.start, second.after, lever, secondLevers[i]);
      return 1;
    }
  }
  std::printf("%s: all %d first pulls and %zu second pulls are the exact search's\n", file,
              KEY_STATE, seconds.size());
  return 0;
}

int run(int argc, char** argv) {
  const bool checking = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  const int first = checking ? 2 : 1;
  if (argc <= first) {
    std::fprintf(stderr, "usage: kolmun_make_first_pulls [--check] FILE [THREADS]\n");
    return 2;
  }
  const char* file = argv[first];
  const int threads = argc > first + 1 ? std::max(1, std::atoi(argv[first + 1])) : 6;
  preparePlanner(); // before the threads, which then only read the planner's tables
  const std::vector<int> firsts = searchFirstPulls(threads);
  // The second pulls follow the first pulls just found, not those built in.
  const std::vector<Second> seconds = secondPullsAfter(firsts);
  const std::vector<int> secondLevers = searchSecondPulls(firsts, seconds, threads);
  if (checking) {
    return check(file, firsts, seconds, secondLevers);
  }
  std::FILE* out = std::fopen(file, "w");
  if (out == nullptr) {
    std::perror(file);
    return 1;
  }
  std::fputs(tableText(firsts, secondLevers).c_str(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}

} // namespace
} // namespace kolmun

int main(int argc, char** argv) {
  return kolmun::run(argc, argv);
}
