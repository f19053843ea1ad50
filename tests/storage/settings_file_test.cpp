// Tests of the settings file: the string format byte for byte, loading and the atomic save.
#include "lever_code.h"
#include "scratch_directory.h"
#include "settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kolmun {
namespace {

namespace fs = std::filesystem;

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
  write(path("Kolmun.cfg.tmp"), Bytes(50, 0x66)); // left behind by a crash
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

  // The temporary file can't be created where a directory of that name stands.
  fs::create_directory(path("Kolmun.cfg.tmp"));
  EXPECT_FALSE(saveSettings(path().c_str(), "abc"));
  EXPECT_EQ(read(path()), old);
  EXPECT_TRUE(fs::is_directory(path("Kolmun.cfg.tmp")));
  fs::remove(path("Kolmun.cfg.tmp"));

  // The rename can't replace a directory; the temporary file goes again.
  fs::create_directory(path("target"));
  EXPECT_FALSE(saveSettings(path("target").c_str(), "abc"));
  EXPECT_TRUE(fs::is_directory(path("target")));
  EXPECT_FALSE(fs::exists(path("target.tmp")));

#ifdef __linux__
  // Bytes that don't reach the disk must not replace the old file: a full disk fails the write,
  // and a device that keeps nothing fails the sync.
  for (const char* device : {"/dev/full", "/dev/null"}) {
    fs::create_symlink(device, path("Kolmun.cfg.tmp"));
    EXPECT_FALSE(saveSettings(path().c_str(), std::string(10000, 'x'))) << device;
    EXPECT_EQ(read(path()), old) << device;
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("Kolmun.cfg.tmp")))) << device;
  }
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
