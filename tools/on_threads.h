// Work spread over threads for the programs that search every start or play every table: each
// thread takes the next index until none is left.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace kolmun {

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

} // namespace kolmun
