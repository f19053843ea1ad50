// Makes logic/learning/first_pulls_table.h: a game's first pull from every start, every usual
// table possible, and the second after each of its outcomes, by the exact search for the least
// expected pulls under the bound of MOST_PULLS_PER_GAME pulls. About a minute natively on six
// threads.
//
//   kolmun_make_first_pulls [--check [--planted first|second]] FILE [THREADS]
// writes FILE, or with --check compares the table built into this program (FILE's, when it was
// built from that file) with what the search gives now and names the first pull that differs
// (exit status 1). With --planted, the table built in, one first or one second pull changed,
// stands in for the search's: the check must report it (a self-test of the check, in no time).
#include "first_pulls.h"
#include "on_threads.h"
#include "pull_planner.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace kolmun {
namespace {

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

std::string byteArray(const char* name, const std::vector<int>& bytes) {
  std::string text = "inline constexpr std::array<std::uint8_t, " + std::to_string(bytes.size()) +
                     "> " + name + "{{\n";
  for (std::size_t row = 0; row < bytes.size(); row += 16) {
    text += "   ";
    for (std::size_t byte = row; byte < std::min(row + 16, bytes.size()); ++byte) {
      char item[8];
      std::snprintf(item, sizeof item, " 0x%02x,", bytes[byte]);
      text += item;
    }
    text += "\n";
  }
  return text + "}};\n";
}

// A canonical prefix code for the levers (0 to 9), the commoner the shorter: the lengths of a
// Huffman code, ties going to the lower lever, then the codes in the order of length and lever.
struct PrefixCode {
  std::array<int, 16> countOfLength{}; // how many levers have a code of each length
  std::vector<int> levers;             // in the codes' order
  std::array<int, 10> length{};
  std::array<int, 10> code{};
};

PrefixCode prefixCodeFor(const std::vector<int>& levers) {
  std::array<long, 10> weight{};
  for (const int lever : levers) {
    ++weight[static_cast<std::size_t>(lever)];
  }
  PrefixCode prefix;
  std::vector<std::pair<long, std::vector<int>>> groups; // weight, the levers under it
  for (int lever = 0; lever < 10; ++lever) {
    if (weight[static_cast<std::size_t>(lever)] > 0) {
      groups.push_back({weight[static_cast<std::size_t>(lever)], {lever}});
    }
  }
  while (groups.size() > 1) {
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto joined = groups[0];
    joined.first += groups[1].first;
    joined.second.insert(joined.second.end(), groups[1].second.begin(), groups[1].second.end());
    for (const int lever : joined.second) {
      ++prefix.length[static_cast<std::size_t>(lever)];
    }
    groups.erase(groups.begin(), groups.begin() + 2);
    groups.push_back(joined);
  }
  int code = 0;
  for (int length = 1; length < 16; ++length) {
    for (int lever = 0; lever < 10; ++lever) {
      if (prefix.length[static_cast<std::size_t>(lever)] == length) {
        prefix.code[static_cast<std::size_t>(lever)] = code++;
        prefix.levers.push_back(lever);
        ++prefix.countOfLength[static_cast<std::size_t>(length)];
      }
    }
    code <<= 1;
  }
  return prefix;
}

// The levers in the prefix code, the first bit of each code the highest, from the highest bit of
// the first byte on.
std::vector<int> encoded(const std::vector<int>& levers, const PrefixCode& prefix) {
  std::vector<int> bytes;
  long bit = 0;
  for (const int lever : levers) {
    const int length = prefix.length[static_cast<std::size_t>(lever)];
    for (int i = length - 1; i >= 0; --i, ++bit) {
      if (bit % 8 == 0) {
        bytes.push_back(0);
      }
      bytes.back() |= ((prefix.code[static_cast<std::size_t>(lever)] >> i) & 1) << (7 - bit % 8);
    }
  }
  return bytes;
}

// Each start's first pull, then its second pulls in the order of the first pull's outcomes.
std::vector<int> inTheTablesOrder(const std::vector<int>& firsts,
                                  const std::vector<Second>& seconds,
                                  const std::vector<int>& secondLevers) {
  std::vector<int> levers;
  std::size_t next = 0;
  for (PillarState start = 0; start < KEY_STATE; ++start) {
    levers.push_back(firsts[static_cast<std::size_t>(start)]);
    for (; next < seconds.size() && seconds[next].start == start; ++next) {
      levers.push_back(secondLevers[next]);
    }
  }
  return levers;
}

std::string tableText(const std::vector<int>& levers) {
  const PrefixCode prefix = prefixCodeFor(levers);
  return "// A game's first two pulls, every usual table possible at its start: the levers of the "
         "exact\n// search under the bound, start by start, each start's first pull and then its "
         "second pulls in\n// the order of the first pull's outcomes, in a canonical prefix code: "
         "how many levers have a\n// code of each length, the levers in the codes' order, the "
         "codes from the highest bit on. Made by\n// `kolmun_make_first_pulls "
         "logic/learning/first_pulls_table.h`; not to be edited by hand.\n#pragma once\n\n"
         "#include <array>\n#include <cstdint>\n\nnamespace kolmun {\n\n// clang-format off\n" +
         byteArray("PULL_CODE_LENGTHS",
                   {prefix.countOfLength.begin(), prefix.countOfLength.end()}) +
         byteArray("PULL_CODE_LEVERS", prefix.levers) +
         byteArray("PULLS", encoded(levers, prefix)) +
         "// clang-format on\n\n} // namespace kolmun\n";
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

// The table built into this program, with one first pull (the start's outcomes stay those of the
// pull built in) or one second pull changed to the next lever.
int checkPlanted(const char* file, std::string_view planted) {
  std::vector<int> firsts;
  for (PillarState start = 0; start < KEY_STATE; ++start) {
    firsts.push_back(exactFirstPull(start));
  }
  const std::vector<Second> seconds = secondPullsAfter(firsts);
  std::vector<int> secondLevers;
  for (const Second& second : seconds) {
    secondLevers.push_back(exactSecondPull(
        second.after, tablesAgreeingWith(TableSet::all(), second.start,
                                         exactFirstPull(second.start), second.after)));
  }
  int& changed = planted == "first" ? firsts[KEY_STATE / 2] : secondLevers[seconds.size() / 2];
  changed = changed % LEVER_COUNT + 1;
  return check(file, firsts, seconds, secondLevers);
}

int run(int argc, char** argv) {
  const bool checking = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  const bool planting = checking && argc > 3 && std::strcmp(argv[2], "--planted") == 0;
  const int first = planting ? 4 : checking ? 2 : 1;
  if (argc <= first ||
      (planting && std::strcmp(argv[3], "first") != 0 && std::strcmp(argv[3], "second") != 0)) {
    std::fprintf(stderr, "usage: kolmun_make_first_pulls [--check [--planted first|second]] FILE "
                         "[THREADS]\n");
    return 2;
  }
  const char* file = argv[first];
  if (planting) {
    return checkPlanted(file, argv[3]);
  }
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
  std::fputs(tableText(inTheTablesOrder(firsts, seconds, secondLevers)).c_str(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}

} // namespace
} // namespace kolmun

int main(int argc, char** argv) {
  return kolmun::run(argc, argv);
}
