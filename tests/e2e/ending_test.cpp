// Every way of ending the program ends it cleanly and writes nothing.
#include "kolmun_fixture.h"

namespace kolmun::e2e {
namespace {

// One way to end the program. The function is a plain pointer, so the lambdas in the table must
// not capture anything; waiting for the exit is left to expectCleanExit.
struct WayToEnd {
  const char* name;
  void (*end)(HWND main);
};

// GoogleTest finds this by its name and shows the way's name in messages instead of the struct's
// raw bytes.
void PrintTo(const WayToEnd& way, std::ostream* out) {
  *out << way.name;
}

const WayToEnd WAYS_TO_END[] = {
    {"QuitButton", [](HWND main) { postClick(main, IDC_QUIT); }},
    {"EscapeKey", [](HWND main) { pressKey(main, VK_ESCAPE); }},
    {"AltF4", [](HWND main) { pressAltKey(main, VK_F4); }},
    {"CloseBox", [](HWND main) { postClose(main); }},
    {"SystemMenuClose", [](HWND main) { postSysCommand(main, SC_CLOSE); }},
};

class EndingTest : public KolmunTest, public ::testing::WithParamInterface<WayToEnd> {};

TEST_P(EndingTest, EndsWithExitCodeZeroAndLeavesTheSettingsFileAlone) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(click(main, IDC_COMPUTE)); // some work first, so that there is something to save
  GetParam().end(main);
  expectCleanExit();
  // The snapshot holds bytes and write time, and launch dated the file back, so even a rewrite
  // with identical content would show.
  EXPECT_EQ(snapshotFile(settingsPath()), initialSettings());
}

TEST_P(EndingTest, AfterAStartWithoutFileOnlyTheFactoryCodeIsWritten) {
  HWND main = startWithoutFile();
  ASSERT_NE(main, nullptr);
  // initialSettings() is empty after a start without a file, so the test takes its own snapshot
  // before ending the program.
  const std::optional<FileSnapshot> written = snapshotFile(settingsPath());
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->bytes, settingsFile(FACTORY_CODE));
  GetParam().end(main);
  expectCleanExit();
  EXPECT_EQ(snapshotFile(settingsPath()), written);
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingTest, ::testing::ValuesIn(WAYS_TO_END),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace kolmun::e2e
