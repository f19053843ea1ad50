// Tests of the per-platform steps of a durable save.
#include "durable_file.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdio>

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

} // namespace
} // namespace kolmun
