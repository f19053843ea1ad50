// Tests of the settings file: the string format byte for byte, loading and the atomic save.
#include "lever_code.h"
#include "scratch_directory.h"
#include "settings_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kolmun {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// Runs the work in a process of its own, as a second program would.
pid_t startChild(const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    _exit(work() ? 0 : 1);
  }
  return child;
}

bool childSucceeded(pid_t child) {
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}
#endif

Bytes prefixOf(const std::string& encoded, std::size_t count) {
  return Bytes(encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(count));
}

TEST(SettingsString, FactoryCodeIsNineteenBytes) {
  const Bytes expected{0x12, 0x39, 0x68, 0x39, 0x65, 0x39, 0x38, 0x63, 0x77, 0x31,
                       0x63, 0x30, 0x6b, 0x37, 0x6b, 0x38, 0x77, 0x31, 0x77};
  EXPECT_EQ(bytesOf(encodeSettingsString(DEFAULT_LEVER_CODE)), expected);
}

TEST(SettingsString, LengthFormsAndRoundTrip) {
  const struct {
    std::size_t length;
    Bytes prefix;
  } cases[] = {
      {0, {0x00}},
      {6, {0x06}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {300, {0xFF, 0x2C, 0x01}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    std::string text(c.length, 'a');
    if (!text.empty()) {
      text.back() = '\xe4'; // single-byte text, high bytes included
    }
    const std::string encoded = encodeSettingsString(text);
    ASSERT_EQ(encoded.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(prefixOf(encoded, c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(encoded.substr(c.prefix.size()), text) << c.length;
    const Bytes bytes = bytesOf(encoded);
    EXPECT_EQ(decodeSettingsString(bytes), text) << c.length;
  }
}

TEST(SettingsString, DecodesTheStringAtTheStartOnly) {
  EXPECT_EQ(decodeSettingsString(Bytes{0x06, 'a', 'b', 'c', 'd', 'e', 'f'}), "abcdef");
  EXPECT_EQ(decodeSettingsString(Bytes{0x03, 'a', 'b', 'c', '\r', '\n'}), "abc");
  EXPECT_EQ(decodeSettingsString(Bytes{0x00}), "");
  // A longer length form than needed still reads.
  EXPECT_EQ(decodeSettingsString(Bytes{0xFF, 0x03, 0x00, 'a', 'b', 'c'}), "abc");
  EXPECT_EQ(decodeSettingsString(Bytes{0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 'z'}), "z");
}

TEST(SettingsString, RefusesBytesThatHoldNoWholeString) {
  const Bytes cases[] = {
      {},
      {0x05, 'a', 'b'},
      {0x01},
      {0xFF},
      {0xFF, 0x2C},
      {0xFF, 0x2C, 0x01, 'a'},
      {0xFF, 0xFF, 0xFF, 0x01, 0x00},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
  };
  for (const auto& bytes : cases) {
    EXPECT_FALSE(decodeSettingsString(bytes).has_value()) << bytes.size() << " bytes";
  }
}

using SettingsFileTest = ScratchDirectoryTest;

TEST_F(SettingsFileTest, LoadsTheStringAndIgnoresWhatFollows) {
  const struct {
    Bytes file;
    std::string code;
  } cases[] = {
      {{0x06, 'a', 'b', 'c', 'd', 'e', 'f'}, "abcdef"},
      {{0x03, 'x', 'y', 'z', '\r', '\n'}, "xyz"},
      {{0x00}, ""},
      {bytesOf(encodeSettingsString(std::string(300, 'q'))), std::string(300, 'q')},
      // The long form, and more than one read's worth of characters.
      {bytesOf(encodeSettingsString(std::string(0xFFFE, 'r'))), std::string(0xFFFE, 'r')},
  };
  for (const auto& c : cases) {
    write(path(), c.file);
    std::string code = "before";
    EXPECT_TRUE(loadSettings(path().c_str(), code));
    EXPECT_EQ(code, c.code);
  }
}

TEST_F(SettingsFileTest, FileWithoutWholeStringLeavesTheCodeUnchanged) {
  const Bytes cases[] = {
      {},
      {0x12, '9', 'h'},
      {0xFF, 0x2C},
      {0xFF, 0x2C, 0x01, 'a'},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, // claims almost 2 GiB
  };
  for (const auto& bytes : cases) {
    write(path(), bytes);
    std::string code = "before";
    EXPECT_FALSE(loadSettings(path().c_str(), code)) << bytes.size() << " bytes";
    EXPECT_EQ(code, "before");
  }
}

TEST_F(SettingsFileTest, MissingFileOrDirectoryIsNotLoaded) {
  std::string code = "before";
  EXPECT_FALSE(loadSettings(path().c_str(), code));
  EXPECT_FALSE(loadSettings(directory_.string().c_str(), code));
  EXPECT_EQ(code, "before");
}

TEST_F(SettingsFileTest, SaveWritesTheStringAndReplacesAnOldFile) {
  write(path(), Bytes(1000, 0x55));
  ASSERT_TRUE(saveSettings(path().c_str(), DEFAULT_LEVER_CODE));
  EXPECT_EQ(read(path()), bytesOf(encodeSettingsString(DEFAULT_LEVER_CODE)));

  ASSERT_TRUE(saveSettings(path().c_str(), "abc"));
  EXPECT_EQ(read(path()), (Bytes{0x03, 'a', 'b', 'c'}));
  EXPECT_EQ(entries(), std::vector<std::string>{SETTINGS_FILE_NAME}) << "no temporary file left";

  std::string code;
  ASSERT_TRUE(loadSettings(path().c_str(), code));
  EXPECT_EQ(code, "abc");
}

TEST_F(SettingsFileTest, FailedSaveReportsItAndKeepsTheOldFile) {
  const Bytes old = bytesOf(encodeSettingsString(DEFAULT_LEVER_CODE));
  write(path(), old);

  EXPECT_FALSE(saveSettings(path("missing/Kolmun.cfg").c_str(), "abc"));

  // The rename can't replace a directory; the temporary file goes again.
  fs::create_directory(path("target"));
  EXPECT_FALSE(saveSettings(path("target").c_str(), "abc"));
  EXPECT_TRUE(fs::is_directory(path("target")));
  EXPECT_EQ(entries(), (std::vector<std::string>{SETTINGS_FILE_NAME, "target"}));
  fs::remove(path("target"));

#ifndef _WIN32
  // Bytes that don't reach the file must not replace the old one: here a write past the size
  // this process may give a file. (A failed sync: see the durable-file tests.)
  const pid_t child = startChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0 &&
           !saveSettings(path().c_str(), std::string(10000, 'x'));
  });
  EXPECT_TRUE(childSucceeded(child)) << "the save did not fail";
  EXPECT_EQ(read(path()), old);
  EXPECT_EQ(entries(), std::vector<std::string>{SETTINGS_FILE_NAME});
#endif
}

TEST_F(SettingsFileTest, SaveIntoReadOnlyDirectoryFails) {
  const Bytes old = bytesOf(encodeSettingsString(DEFAULT_LEVER_CODE));
  write(path(), old);
  fs::permissions(directory_,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  if (std::ofstream probe(path("probe")); probe) {
    GTEST_SKIP() << "this process may write into a read-only directory (root, or Windows)";
  }
  EXPECT_FALSE(saveSettings(path().c_str(), "abc"));
  EXPECT_EQ(read(path()), old);
}

// Two savers of different codes, each saving its own over and over into one file.
class ConcurrentSaveTest : public ScratchDirectoryTest {
protected:
  static constexpr int ROUNDS = 100;

  // Long and of different lengths, so a file mixed from both or cut short shows.
  const std::array<std::string, 2> codes_{std::string(3000, 'a'), std::string(5000, 'b')};

  // True when every save succeeded and every look after one found one of the codes whole.
  bool saveRepeatedly(const std::string& code) const {
    bool allWell = true;
    for (int round = 0; round < ROUNDS; ++round) {
      const bool saved = saveSettings(path().c_str(), code);
      std::string found;
      const bool whole =
          loadSettings(path().c_str(), found) ? isOneOfTheCodes(found) : READER_MAY_BE_TURNED_AWAY;
      allWell = saved && whole && allWell;
    }
    return allWell;
  }

  // Windows turns a reader away while a rename holds the file; what a reader gets must be whole
  // everywhere.
#ifdef _WIN32
  static constexpr bool READER_MAY_BE_TURNED_AWAY = true;
#else
  static constexpr bool READER_MAY_BE_TURNED_AWAY = false;
#endif

  bool isOneOfTheCodes(const std::string& code) const {
    return code == codes_[0] || code == codes_[1];
  }

  void expectOneWholeCodeAndNothingElse() const {
    const Bytes content = read(path());
    EXPECT_TRUE(content == bytesOf(encodeSettingsString(codes_[0])) ||
                content == bytesOf(encodeSettingsString(codes_[1])))
        << content.size() << " bytes";
    EXPECT_EQ(entries(), std::vector<std::string>{SETTINGS_FILE_NAME}) << "no temporary file left";
  }
};

TEST_F(ConcurrentSaveTest, ThreadsOfOneProgram) {
  std::array<bool, 2> saved{};
  {
    std::jthread first([&] { saved[0] = saveRepeatedly(codes_[0]); });
    std::jthread second([&] { saved[1] = saveRepeatedly(codes_[1]); });
  }
  EXPECT_TRUE(saved[0]) << "a save failed or a broken file was seen";
  EXPECT_TRUE(saved[1]) << "a save failed or a broken file was seen";
  expectOneWholeCodeAndNothingElse();
}

TEST_F(ConcurrentSaveTest, TwoPrograms) {
#ifdef _WIN32
  GTEST_SKIP() << "a second program is started by fork";
#else
  const pid_t first = startChild([&] { return saveRepeatedly(codes_[0]); });
  const pid_t second = startChild([&] { return saveRepeatedly(codes_[1]); });
  EXPECT_TRUE(childSucceeded(first)) << "a save failed or a broken file was seen";
  EXPECT_TRUE(childSucceeded(second)) << "a save failed or a broken file was seen";
  expectOneWholeCodeAndNothingElse();
#endif
}

// A link planted where a save with a fixed temporary name would write: followed, it would let
// anyone who may write into the folder overwrite the link's target. It is someone else's file,
// so it also stays.
TEST_F(SettingsFileTest, SaveLeavesALinkBesideTheFileAlone) {
#ifdef _WIN32
  GTEST_SKIP() << "links need extra rights on Windows";
#else
  const Bytes victim{1, 2, 3};
  write(path("victim"), victim);
  fs::create_symlink(path("victim"), path("Kolmun.cfg.tmp"));

  ASSERT_TRUE(saveSettings(path().c_str(), "abc"));
  EXPECT_EQ(read(path("victim")), victim);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path())));
  EXPECT_EQ(read(path()), (Bytes{0x03, 'a', 'b', 'c'}));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path("Kolmun.cfg.tmp"))));
#endif
}

// The overloads without a path use the name in the current directory.
TEST_F(SettingsFileTest, PlainNameResolvesAgainstTheCurrentDirectory) {
  const fs::path previous = fs::current_path();
  fs::current_path(directory_);
  const bool saved = saveSettings("9h9e98cw1c0k7k8w1w");
  std::string code;
  const bool loaded = loadSettings(code);
  fs::current_path(previous);

  EXPECT_TRUE(saved);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(code, DEFAULT_LEVER_CODE);
  EXPECT_EQ(read(path()).size(), 19U);
}

} // namespace
} // namespace kolmun
