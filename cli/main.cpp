// kolmun-solve: the lever-puzzle solver on the command line.
#include "settings_file.h"
#include "solve_command.h"

#include <iostream>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // The output is UTF-8; without this a Windows console shows it in its OEM code page.
  SetConsoleOutputCP(CP_UTF8);
#endif
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return kolmun::cli::runSolve(args, kolmun::SETTINGS_FILE_NAME, std::cout, std::cerr);
}
