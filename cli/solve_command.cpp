// kolmun-solve's work without the process around it: arguments, lever table, answers, output.
#include "solve_command.h"

#include "code_page.h"
#include "lever_code.h"
#include "search.h"
#include "settings_file.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace kolmun::cli {

namespace {

constexpr std::size_t WORDS_PER_STATE = 5;

// Windows-1252 like every other text of the system; converted on output.
constexpr std::string_view USAGE =
    "Usage: kolmun-solve [--code CODE] STATE...\n"
    "       kolmun-solve --all [--code CODE]\n"
    "       kolmun-solve --help\n"
    "\n"
    "Prints the shortest lever sequence (levers 1-9, left to right) that turns each\n"
    "pillar STATE into the key state, one line per STATE.\n"
    "\n"
    "STATE is a number from 0 to 511, or five words for the pillars Mitte, Nordwest,\n"
    "Nordost, Südost and Südwest: the centre g or b (grün/braun), each outer pillar\n"
    "its colour g or b followed by its position o or u (oben/unten).\n"
    "Example: kolmun-solve b gu gu gu bu\n"
    "\n"
    "  --all        print all 512 states: the number, a tab, the answer\n"
    "  --code CODE  use this 18-character lever-effect code; without it the code in\n"
    "               Kolmun.cfg of the current directory, or the factory code\n"
    "  --help       show this text\n"
    "\n"
    "Exit status: 0 on success, 2 for a refused code or malformed arguments.\n"_cp1252;

// Bit values of one outer pillar word, or nothing. Pillar k's position bit sits directly above
// its colour bit.
std::optional<PillarState> outerPillarBits(std::string_view word, int colourBit) {
  if (word.size() != 2 || (word[0] != 'g' && word[0] != 'b') ||
      (word[1] != 'o' && word[1] != 'u')) {
    return std::nullopt;
  }
  const PillarState colour = word[0] == 'g' ? 1 << colourBit : 0;
  const PillarState position = word[1] == 'o' ? 1 << (colourBit + 1) : 0;
  return colour | position;
}

bool isOption(std::string_view arg) {
  return arg.starts_with("-");
}

std::string malformedState(std::string_view arg) {
  return "malformed STATE '" + std::string(arg) +
         "': expected a number from 0 to 511 or five words such as 'b gu gu gu bu'";
}

// Takes one STATE from the front of the positional arguments; gives how many it used.
std::size_t takeState(std::span<const std::string_view> rest, SolveRequest& request,
                      std::string& error) {
  if (const auto number = parseStateNumber(rest[0])) {
    request.states.push_back(*number);
    return 1;
  }
  if (rest.size() >= WORDS_PER_STATE) {
    if (const auto state = parseStateWords(rest.first<WORDS_PER_STATE>())) {
      request.states.push_back(*state);
      return WORDS_PER_STATE;
    }
  }
  std::string words;
  for (const auto word : rest.first(std::min(rest.size(), WORDS_PER_STATE))) {
    words += words.empty() ? "" : " ";
    words += word;
  }
  error = malformedState(rest[0] == "g" || rest[0] == "b" ? words : std::string(rest[0]));
  return 0;
}

ParsedArguments failure(std::string message) {
  return {std::nullopt, std::move(message)};
}

} // namespace

std::optional<PillarState> parseStateNumber(std::string_view text) {
  PillarState value = 0;
  const auto* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end || text[0] == '-' || value > KEY_STATE) {
    return std::nullopt;
  }
  return value;
}

std::optional<PillarState> parseStateWords(std::span<const std::string_view, 5> words) {
  if (words[0] != "g" && words[0] != "b") {
    return std::nullopt;
  }
  PillarState state = words[0] == "g" ? 1 : 0;
  for (int pillar = 2; pillar <= 5; ++pillar) {
    const auto bits = outerPillarBits(words[static_cast<std::size_t>(pillar - 1)], 2 * pillar - 3);
    if (!bits) {
      return std::nullopt;
    }
    state |= *bits;
  }
  return state;
}

ParsedArguments parseArguments(std::span<const std::string_view> args) {
  SolveRequest request;
  std::vector<std::string_view> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help") {
      request.help = true;
    } else if (arg == "--all") {
      request.all = true;
    } else if (arg == "--code") {
      if (i + 1 == args.size()) {
        return failure("--code needs a lever-effect code");
      }
      request.code = std::string(args[++i]);
    } else if (arg.starts_with("--code=")) {
      request.code = std::string(arg.substr(7));
    } else if (isOption(arg)) {
      return failure("unknown option '" + std::string(arg) + "'");
    } else {
      positional.push_back(arg);
    }
  }
  if (request.help) {
    return {std::move(request), {}};
  }
  if (request.all && !positional.empty()) {
    return failure("--all takes no STATE");
  }
  if (!request.all && positional.empty()) {
    return failure("no STATE given");
  }
  std::span<const std::string_view> rest(positional);
  while (!rest.empty()) {
    std::string error;
    const std::size_t used = takeState(rest, request, error);
    if (used == 0) {
      return failure(std::move(error));
    }
    rest = rest.subspan(used);
  }
  return {std::move(request), {}};
}

int runSolve(std::span<const std::string_view> args, const std::filesystem::path& settingsFile,
             std::ostream& out, std::ostream& err) {
  const ParsedArguments parsed = parseArguments(args);
  if (!parsed.request) {
    err << "kolmun-solve: " << parsed.error << "\nTry 'kolmun-solve --help'.\n";
    return EXIT_USAGE;
  }
  const SolveRequest& request = *parsed.request;
  if (request.help) {
    out << windows1252ToUtf8(USAGE);
    return 0;
  }

  std::string code(DEFAULT_LEVER_CODE);
  if (request.code) {
    LeverTable scratch;
    const LeverCodeCheck check = checkLeverCode(*request.code, scratch);
    if (check != LeverCodeCheck::Accepted) {
      err << "kolmun-solve: " << windows1252ToUtf8(leverCodeCheckMessage(check)) << '\n';
      return EXIT_USAGE;
    }
    code = *request.code;
  } else if (!loadSettings(settingsFile.string().c_str(), code)) {
    code = DEFAULT_LEVER_CODE;
  }
  LeverTable table;
  decodeLeverCode(code, table);
  const ShortestSequences answers(table);

  if (request.all) {
    for (PillarState state = 0; state < STATE_COUNT; ++state) {
      out << state << '\t' << windows1252ToUtf8(formatSearchResult(answers.find(state))) << '\n';
    }
  } else {
    for (const PillarState state : request.states) {
      out << windows1252ToUtf8(formatSearchResult(answers.find(state))) << '\n';
    }
  }
  return 0;
}

} // namespace kolmun::cli
