// Test fixture for the storage tests: a fresh directory per test, removed afterwards.
#pragma once

#include "settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kolmun {

using Bytes = std::vector<std::uint8_t>;

// Converting to std::uint8_t keeps the byte value even where char is signed: '\xe4' becomes 0xE4.
inline Bytes bytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

class ScratchDirectoryTest : public testing::Test {
protected:
  void SetUp() override {
    // Random number and clock tick together keep test processes that run at the same time apart.
    std::random_device seed;
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    directory_ = std::filesystem::temp_directory_path() /
                 ("kolmun-settings-" + std::to_string(seed()) + "-" + std::to_string(tick));
    // False if the name exists already, so a test can't start in a used directory.
    ASSERT_TRUE(std::filesystem::create_directory(directory_));
  }

  void TearDown() override {
    namespace fs = std::filesystem;
    // Taking an error code keeps these calls from throwing during cleanup.
    std::error_code ignored;
    // A test may have made the directory read-only; its entries can't be removed until writing is
    // allowed again.
    fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(directory_, ignored);
  }

  // Returns a temporary: path().c_str() is valid only within the full expression that calls it.
  std::string path(std::string_view name = SETTINGS_FILE_NAME) const {
    return (directory_ / name).string();
  }

  static void write(const std::filesystem::path& file, const Bytes& bytes) {
    // Truncates an existing file; the destructor closes it, so the bytes are written on return.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // Through a descriptor of its own, so nothing another open stream of the file still buffers.
  static Bytes read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The directory holds exactly these file names.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order; callers compare with sorted lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path directory_;
};

} // namespace kolmun
