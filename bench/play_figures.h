// What the play-out benchmarks share: the fixed sample of starts and the figures of a set of games.
#pragma once

#include "pillar_state.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kolmun::bench {

// The same starts on every run: a fixed linear congruential sequence over the states other than
// the key state, without repeats.
inline std::vector<PillarState> sampleOfStarts(int count) {
  std::vector<PillarState> starts;
  std::uint32_t seed = 20261231;
  while (static_cast<int>(starts.size()) < count && starts.size() < KEY_STATE) {
    seed = seed * 1664525u + 1013904223u;
    const auto start = static_cast<PillarState>((seed >> 8) % KEY_STATE);
    if (std::find(starts.begin(), starts.end(), start) == starts.end()) {
      starts.push_back(start);
    }
  }
  return starts;
}

struct Figures {
  double mean = 0;
  int median = 0;
  int percentile95 = 0;
  int worst = 0;
};

inline Figures figuresOf(std::vector<int> pulls) {
  std::sort(pulls.begin(), pulls.end());
  Figures f;
  double sum = 0;
  for (const int p : pulls) {
    sum += p;
  }
  f.mean = sum / static_cast<double>(pulls.size());
  f.median = pulls[pulls.size() / 2];
  f.percentile95 = pulls[pulls.size() * 95 / 100];
  f.worst = pulls.back();
  return f;
}

inline void printHeader() {
  std::printf("| %-58s | %6s | %3s | %3s | %3s |\n", "way of playing", "mean", "med", "p95", "max");
  std::printf("|------------------------------------------------------------|--------|-----|-----|"
              "-----|\n");
}

inline void printRow(const char* way, const Figures& f) {
  std::printf("| %-58s | %6.3f | %3d | %3d | %3d |\n", way, f.mean, f.median, f.percentile95,
              f.worst);
}

} // namespace kolmun::bench
