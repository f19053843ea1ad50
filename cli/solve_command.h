// kolmun-solve's work without the process around it: arguments, lever table, answers, output.
#pragma once

#include "pillar_state.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolmun::cli {

inline constexpr int EXIT_USAGE = 2;

struct SolveRequest {
  bool help = false;
  bool all = false;
  std::optional<std::string> code; // from --code; otherwise the settings file or the factory code
  std::vector<PillarState> states;
};

// Either a request or the message that explains what is wrong with the arguments.
struct ParsedArguments {
  std::optional<SolveRequest> request;
  std::string error;
};

// A decimal state 0..511, or nothing.
std::optional<PillarState> parseStateNumber(std::string_view text);

// The five pillar words, centre first ("b", "gu", "gu", "gu", "bu"), or nothing.
std::optional<PillarState> parseStateWords(std::span<const std::string_view, 5> words);

// The arguments after the program name.
ParsedArguments parseArguments(std::span<const std::string_view> args);

// Runs the whole command and gives the exit status. Nothing goes to out unless the arguments
// and the code are good. Reads settingsFile when no --code is given, and never writes it.
int runSolve(std::span<const std::string_view> args, const std::filesystem::path& settingsFile,
             std::ostream& out, std::ostream& err);

} // namespace kolmun::cli
