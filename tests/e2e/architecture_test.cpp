// Which Kolmun.exe the run tests: file and running process of the architecture the run expects.
#include "kolmun_fixture.h"

namespace kolmun::e2e {
namespace {

using ArchitectureTest = KolmunTest;

// Every test checks this in its fixture; here it is said once, with the WoW64 flag besides, so
// that a run of the wrong program fails with a test of this name.
TEST_F(ArchitectureTest, ProgramFileAndRunningProcessAreOfTheArchitectureTheRunExpects) {
  const std::optional<WORD> expected = expectedMachine();
  ASSERT_TRUE(expected.has_value());
  const std::optional<WORD> fileMachine = programFileMachine(kolmunExePath());
  ASSERT_TRUE(fileMachine.has_value()) << kolmunExePath();
  EXPECT_EQ(machineName(*fileMachine), machineName(*expected)) << kolmunExePath();

  HWND main = start();
  ASSERT_NE(main, nullptr);
  const std::optional<WORD> processMachine = process().machine();
  ASSERT_TRUE(processMachine.has_value()) << "Windows does not say what the process runs as";
  EXPECT_EQ(machineName(*processMachine), machineName(*expected));
  // This driver is a 64-bit program: beside it, a 32-bit Kolmun runs under WoW64, a 64-bit one not.
  EXPECT_EQ(process().isWow64(), std::optional<bool>(*expected == IMAGE_FILE_MACHINE_I386));

  postClick(main, IDC_QUIT);
  expectCleanExit();
}

} // namespace
} // namespace kolmun::e2e
