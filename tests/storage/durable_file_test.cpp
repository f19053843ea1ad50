// Tests of the per-platform steps of a durable save.
#include "durable_file.h"
#include "scratch_directory.h"
#include "settings_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <sys/stat.h>

namespace {
// The storage tests link with --wrap=fsync: every fsync of the storage code comes here first,
// where a test may watch it or make it fail.
std::function<int(int)> fsyncHook;
} // namespace

extern "C" int __real_fsync(int descriptor);
extern "C" int __wrap_fsync(int descriptor) {
  return fsyncHook ? fsyncHook(descriptor) : __real_fsync(descriptor);
}
#endif

namespace kolmun {
namespace {

using DurableFileTest = ScratchDirectoryTest;

// The sync alone would leave the bytes in the C library's buffer; fclose writes them out later,
// so only a look before the close shows whether they reached the file.
TEST_F(DurableFileTest, FlushToDiskPassesBufferedBytesToTheFile) {
  std::FILE* out = std::fopen(path("file").c_str(), "wb");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(std::fwrite("abc", 1, 3, out), 3U);
  const bool flushed = flushToDisk(out);
  const Bytes seen = read(path("file"));
  std::fclose(out);

  EXPECT_TRUE(flushed);
  EXPECT_EQ(seen, bytesOf("abc"));
}

TEST_F(DurableFileTest, CreateNewFileTakesOnlyAFreeName) {
  const NewFile created = createNewFile(path("new").c_str());
  ASSERT_NE(created.file, nullptr);
  EXPECT_EQ(std::fwrite("abc", 1, 3, created.file), 3U);
  EXPECT_EQ(std::fclose(created.file), 0);
  EXPECT_EQ(read(path("new")), bytesOf("abc"));

  const Bytes old{1, 2, 3};
  write(path("file"), old);
  std::filesystem::create_directory(path("directory"));
  std::vector<std::string> takenNames{"file", "directory"};
#ifndef _WIN32
  std::filesystem::create_symlink(path("file"), path("link"));
  std::filesystem::create_symlink(path("absent"), path("dangling link"));
  takenNames.insert(takenNames.end(), {"link", "dangling link"});
#endif
  for (const auto& name : takenNames) {
    const NewFile taken = createNewFile(path(name).c_str());
    EXPECT_EQ(taken.file, nullptr) << name;
    EXPECT_TRUE(taken.nameTaken) << name;
  }
  EXPECT_EQ(read(path("file")), old);
  EXPECT_FALSE(std::filesystem::exists(path("absent"))) << "created through the dangling link";

  const NewFile impossible = createNewFile(path("missing/new").c_str());
  EXPECT_EQ(impossible.file, nullptr);
  EXPECT_FALSE(impossible.nameTaken) << "another name would not help";
}

#ifndef _WIN32
// Syncs of a save as they happen. (On Windows the rename is written through instead.)
class SyncWatchTest : public ScratchDirectoryTest {
protected:
  void TearDown() override {
    fsyncHook = nullptr;
    ScratchDirectoryTest::TearDown();
  }

  bool isTheDirectory(int descriptor) const {
    struct stat directory {};
    struct stat synced {};
    return stat(directory_.c_str(), &directory) == 0 && fstat(descriptor, &synced) == 0 &&
           synced.st_dev == directory.st_dev && synced.st_ino == directory.st_ino;
  }
};

// A rename is on the disk only once the directory is: until then a power cut may bring back the
// old file.
TEST_F(SyncWatchTest, SaveSyncsTheDirectoryOnceTheNewFileIsInIt) {
  write(path(), bytesOf(encodeSettingsString("old")));
  std::vector<Bytes> fileAtDirectorySync;
  fsyncHook = [&](int descriptor) {
    if (isTheDirectory(descriptor)) {
      fileAtDirectorySync.push_back(read(path()));
    }
    return __real_fsync(descriptor);
  };
  EXPECT_TRUE(saveSettings(path().c_str(), "abc"));
  EXPECT_EQ(fileAtDirectorySync, std::vector<Bytes>{bytesOf(encodeSettingsString("abc"))});
}

// A save numbers the names it tries: links planted at its next names are stepped over, and
// neither they nor their target are touched.
TEST_F(SyncWatchTest, SaveStepsOverLinksAtItsTemporaryNames) {
  std::vector<std::string> synced; // temporary files as they are synced
  fsyncHook = [&](int descriptor) {
    for (const auto& name : entries()) {
      if (name.ends_with(".tmp") &&
          std::filesystem::is_regular_file(std::filesystem::symlink_status(path(name)))) {
        synced.push_back(name);
      }
    }
    return __real_fsync(descriptor);
  };
  ASSERT_TRUE(saveSettings(path().c_str(), "old"));
  ASSERT_EQ(synced.size(), 1U);
  const std::size_t dash = synced[0].rfind('-');
  const std::string stem = synced[0].substr(0, dash + 1);
  const unsigned long number = std::stoul(synced[0].substr(dash + 1));
  const auto nameNumber = [&](unsigned long n) { return stem + std::to_string(n) + ".tmp"; };

  const Bytes victim{1, 2, 3};
  write(path("victim"), victim);
  for (unsigned long n = number + 1; n <= number + 3; ++n) {
    std::filesystem::create_symlink(path("victim"), path(nameNumber(n)));
  }
  synced.clear();
  EXPECT_TRUE(saveSettings(path().c_str(), "abc"));
  EXPECT_EQ(synced, std::vector<std::string>{nameNumber(number + 4)});
  EXPECT_EQ(read(path("victim")), victim);
  EXPECT_EQ(read(path()), bytesOf(encodeSettingsString("abc")));
  EXPECT_EQ(entries().size(), 5U) << "the settings file, the victim and the three links";
}

TEST_F(SyncWatchTest, FailedSyncFailsTheSave) {
  const Bytes old = bytesOf(encodeSettingsString("old"));
  const struct {
    bool directory; // which sync fails: the directory's, or the new file's
    Bytes fileAfter;
  } cases[] = {
      {false, old},
      // The rename is done and can't be taken back, but it may not survive a power cut.
      {true, bytesOf(encodeSettingsString("abc"))},
  };
  for (const auto& c : cases) {
    write(path(), old);
    fsyncHook = [&](int descriptor) {
      if (isTheDirectory(descriptor) != c.directory) {
        return __real_fsync(descriptor);
      }
      errno = EIO;
      return -1;
    };
    EXPECT_FALSE(saveSettings(path().c_str(), "abc")) << c.directory;
    EXPECT_EQ(read(path()), c.fileAfter) << c.directory;
    EXPECT_EQ(entries(), std::vector<std::string>{SETTINGS_FILE_NAME}) << c.directory;
  }
}
#endif

} // namespace
} // namespace kolmun
