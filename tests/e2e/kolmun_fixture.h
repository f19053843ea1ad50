// Test fixture of the end-to-end tests: a Kolmun.exe started in a fresh directory of its own.
#pragma once

#include "kolmun_program.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kolmun::e2e {

// Kolmun must show its German texts whatever the ANSI code page; a run that asks for another code
// page (KOLMUN_E2E_ANSI_CODE_PAGE) is skipped where Wine can't switch to it (locale not installed).
inline void skipUnlessRequestedCodePage() {
  char requested[16] = {};
  if (GetEnvironmentVariableA("KOLMUN_E2E_ANSI_CODE_PAGE", requested, sizeof requested) == 0) {
    return;
  }
  if (std::to_string(GetACP()) != requested) {
    GTEST_SKIP() << "ANSI code page " << requested << " not available here (it is " << GetACP()
                 << ")";
  }
}

// A run tests the program it means to: the program file is of the architecture that the run
// expects (KOLMUN_E2E_ARCH), so that a run of the player's 32-bit file cannot pass on the 64-bit
// one.
inline void assertProgramFileOfTheExpectedArchitecture() {
  const std::optional<WORD> expected = expectedMachine();
  ASSERT_TRUE(expected.has_value()) << "KOLMUN_E2E_ARCH names no known architecture (i686, x86_64)";
  const std::optional<WORD> machine = programFileMachine(kolmunExePath());
  ASSERT_TRUE(machine.has_value()) << kolmunExePath() << " is no Windows program file";
  ASSERT_EQ(machineName(*machine), machineName(*expected))
      << kolmunExePath() << " is not of the architecture the run expects";
}

class KolmunTest : public ::testing::Test {
protected:
  void SetUp() override {
    assertProgramFileOfTheExpectedArchitecture();
    if (!HasFatalFailure()) {
      skipUnlessRequestedCodePage();
    }
  }

  std::filesystem::path settingsPath() const { return m_directory.path() / L"Kolmun.cfg"; }

  // Puts the settings file in place (dated back) and starts the program without waiting.
  void launch(const std::optional<Bytes>& settings) {
    if (settings) {
      writeFileBytes(settingsPath(), *settings);
      backdateFile(settingsPath());
      m_initialSettings = snapshotFile(settingsPath());
    }
    m_process.emplace(m_directory.path());
    EXPECT_TRUE(m_process->started()) << "could not start " << kolmunExePath();
    // The process that Windows made of the file is of that architecture too (a 32-bit one runs
    // under WoW64).
    const std::optional<WORD> machine = m_process->machine();
    EXPECT_EQ(machine ? machineName(*machine) : "unknown", machineName(*expectedMachine()))
        << "the running Kolmun.exe is not of the architecture the run expects";
  }

  // Starts the program with a readable settings file and gives its main window.
  HWND start(const Bytes& settings = settingsFile(FACTORY_CODE)) {
    launch(settings);
    HWND main = m_process->waitForWindow(MAIN_CAPTION);
    EXPECT_NE(main, nullptr) << "the main window \"Kolmun\" did not appear";
    return main;
  }

  // Starts without a settings file, closes the start-up message and gives the main window.
  HWND startWithoutFile() {
    launch(std::nullopt);
    HWND box = m_process->waitForOwnedDialog(nullptr);
    EXPECT_NE(box, nullptr) << "no message about the missing settings file";
    if (box != nullptr) {
      postClick(box, IDOK);
    }
    HWND main = m_process->waitForWindow(MAIN_CAPTION);
    EXPECT_NE(main, nullptr) << "the main window \"Kolmun\" did not appear";
    return main;
  }

  KolmunProcess& process() { return *m_process; }
  // The settings file as it was before the program started: bytes and time stamp.
  const std::optional<FileSnapshot>& initialSettings() const { return m_initialSettings; }

  // The program ends by itself in time, with exit code 0.
  void expectCleanExit() {
    const std::optional<DWORD> code = m_process->waitForExit();
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0u);
  }

private:
  ScratchDirectory m_directory; // declared first: outlives the process working in it
  std::optional<FileSnapshot> m_initialSettings;
  std::optional<KolmunProcess> m_process;
};

} // namespace kolmun::e2e
