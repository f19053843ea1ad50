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
inline constexpr int EXIT_NO_TABLE_FITS = 3; // learn: no lever table of the usual shape fits

struct SolveRequest {
  bool help = false;
  bool all = false;
  bool steps = false; // after each answer, a line per pull with the state it leaves
  bool learn = false;
  std::optional<std::string> code; // from --code; otherwise the settings file or the factory code
  // The states to solve; for learn the start, then the state seen after each pull.
  std::vector<PillarState> states;
  std::vector<int> levers; // learn: the lever of each pull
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

// The five words that parseStateWords reads ("b gu gu gu bu").
std::string formatStateWords(PillarState state);

// The arguments after the program name.
ParsedArguments parseArguments(std::span<const std::string_view> args);

// Runs the whole command and gives the exit status. Nothing goes to out unless the arguments
// and the code are good (for learn: unless some table fits). Reads settingsFile when no --code is
// given and the command is not learn, and never writes it.
int runSolve(std::span<const std::string_view> args, const std::filesystem::path& settingsFile,
             std::ostream& out, std::ostream& err);

} // namespace kolmun::cli
