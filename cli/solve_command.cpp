// kolmun-solve's work without the process around it: arguments, lever table, answers, output.
#include "solve_command.h"

#include "code_page.h"
#include "session.h"
#include "settings_file.h"
#include "solve_wording.h"
#include "wording.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace kolmun::cli {

namespace {

// Turns the command-line arguments into a request, and the request into answers on two streams.
// parseArguments separates options from positional arguments and passes the latter to takeState,
// directly or through takePulls for learn. runSolve then prints the usage, hands over to runLearn,
// or gives a Session one lever table and asks it for the answer to each state. Parsing is complete
// before a Session exists, so malformed arguments leave out untouched. The parsers print nothing
// themselves: their messages come back as text, and runSolve writes them to err.
constexpr std::size_t WORDS_PER_STATE = 5;

// Mask with the single bit that choiceBit assigns to this attribute of the pillar; reading and
// formatting words both go through it, so they agree on the layout.
PillarState bitOf(int pillar, PillarAttribute attribute) {
  return PillarState{1} << choiceBit(pillar, attribute);
}

// Bit values of one outer pillar word, or nothing.
std::optional<PillarState> outerPillarBits(std::string_view word, int pillar) {
  // The length is tested first, which makes the two index accesses valid for an empty or
  // one-letter word.
  if (word.size() != 2 || (word[0] != 'g' && word[0] != 'b') ||
      (word[1] != 'o' && word[1] != 'u')) {
    return std::nullopt;
  }
  // Only g and o set bits: "gu" gives the colour bit alone, and "bu" gives 0, which is a valid
  // result and differs from nothing.
  const PillarState colour = word[0] == 'g' ? bitOf(pillar, PillarAttribute::Colour) : 0;
  const PillarState position = word[1] == 'o' ? bitOf(pillar, PillarAttribute::Position) : 0;
  return colour | position;
}

// A negative number also counts as an option, so "-5" is reported as an unknown option and not as
// a malformed STATE.
bool isOption(std::string_view arg) {
  return arg.starts_with("-");
}

// Takes one STATE from the front of the positional arguments; gives how many it used.
std::size_t takeState(std::span<const std::string_view> rest, SolveRequest& request,
                      std::string& error) {
  // Needs a non-empty rest. The number form is tried first and uses one argument; the word form
  // uses five. A return of 0 means that error is set and request is unchanged.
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
  // Joins at most five arguments for the message, fewer when the line ends early.
  std::string words;
  for (const auto word : rest.first(std::min(rest.size(), WORDS_PER_STATE))) {
    words += words.empty() ? "" : " ";
    words += word;
  }
  // A leading "g" or "b" shows that words were meant, so "b gu gu" is quoted whole; for "512 b"
  // only "512" is quoted.
  error = malformedState(rest[0] == "g" || rest[0] == "b" ? words : std::string(rest[0]));
  return 0;
}

// One line on the standard error, from a text of the system.
void say(std::ostream& err, std::string_view message) {
  err << "kolmun-solve: " << windows1252ToUtf8(message) << '\n';
}

ParsedArguments failure(std::string message) {
  return {std::nullopt, std::move(message)};
}

// Exactly one digit is accepted, so "0", "10" and "07" are all refused.
std::optional<int> parseLever(std::string_view text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '9') {
    return std::nullopt;
  }
  return text[0] - '0';
}

// STATE [LEVER STATE]... into request.states and request.levers; gives the error or nothing. The
// whole list is read before its length is judged, so that the refusal can say how long it was.
std::optional<std::string> takePulls(std::span<const std::string_view> rest,
                                     SolveRequest& request) {
  if (rest.empty()) {
    return startMissing();
  }
  for (;;) {
    std::string error;
    const std::size_t used = takeState(rest, request, error);
    if (used == 0) {
      return error;
    }
    rest = rest.subspan(used);
    if (rest.empty()) {
      break;
    }
    const auto lever = parseLever(rest[0]);
    if (!lever) {
      return malformedLever(rest[0]);
    }
    request.levers.push_back(*lever);
    rest = rest.subspan(1);
    if (rest.empty()) {
      return stateMissingAfter(*lever);
    }
  }
  if (request.levers.size() > MAX_LEARN_PULLS) {
    return tooManyPulls(request.levers.size());
  }
  return std::nullopt;
}

// What the other arguments allow; gives the error or nothing.
std::optional<std::string> conflictingOptions(const SolveRequest& request) {
  if (request.learn && (request.all || request.code)) {
    return learnTakesNoTable();
  }
  if (request.all && request.steps) {
    return stepsWithoutStates();
  }
  return std::nullopt;
}

// The answer line and, with --steps, a line per pull: the lever, a tab, the state it leaves.
void printAnswer(std::ostream& out, std::string_view prefix, const AnswerView& answer, bool steps) {
  // The answer text is Windows-1252 and must be converted for the UTF-8 output; the state words
  // below are plain ASCII and need no conversion.
  out << prefix << windows1252ToUtf8(answer.text) << '\n';
  if (!steps) {
    return;
  }
  for (const PullView& pull : answer.steps) {
    out << pull.lever << '\t' << pull.after.state << ' ' << formatStateWords(pull.after.state)
        << '\n';
  }
}

// "Berechnung" for the state.
AnswerView answerFor(Session& session, PillarState state) {
  session.setPillars(state);
  return session.compute().answer;
}

int runLearn(const SolveRequest& request, std::ostream& out, std::ostream& err) {
  Session session;
  LearningView view = session.beginLearning(request.states.front()).learning;
  for (std::size_t pull = 0; pull < request.levers.size(); ++pull) {
    // Every lever of every usual table moves some pillar, so no pull leaves the state as it was.
    view = session.observe(request.levers[pull], request.states[pull + 1]).learning;
    if (view.refused) {
      say(err, pullChangedNothing(static_cast<int>(pull) + 1, request.levers[pull],
                                  request.states[pull + 1]));
      return EXIT_NO_TABLE_FITS;
    }
  }
  if (view.misfit != 0) {
    const auto pull = static_cast<std::size_t>(view.misfit - 1);
    say(err, noTableFits(view.misfit, request.levers[pull], request.states[pull],
                         request.states[pull + 1]));
    return EXIT_NO_TABLE_FITS;
  }
  out << "candidates " << view.candidates << '\n';
  if (view.awaitedLever != 0) {
    out << "next " << view.awaitedLever << '\n';
    return 0;
  }
  // No pull asked for: the table is known, or every table left shares the way, whose answer
  // the session gives under no code of its own.
  if (!view.code.empty()) {
    out << "code " << view.code << '\n';
    session.takeLearnedCode();
  }
  printAnswer(out, "answer ", answerFor(session, request.states.back()), request.steps);
  return 0;
}

} // namespace

std::optional<PillarState> parseStateNumber(std::string_view text) {
  PillarState value = 0;
  const auto* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed, so "12x" fails on stop, and a number too large for the type
  // fails on error. The range check then refuses 512, while leading zeros pass: "007" is 7. The
  // empty test stands before text[0] to keep that access valid.
  if (text.empty() || error != std::errc{} || stop != end || text[0] == '-' || value > KEY_STATE) {
    return std::nullopt;
  }
  return value;
}

// The centre pillar has a colour but no position, so it gives one letter, and each outer pillar
// gives two. State 0 becomes "b bu bu bu bu".
std::string formatStateWords(PillarState state) {
  std::string words = (state & bitOf(1, PillarAttribute::Colour)) != 0 ? "g" : "b";
  for (int pillar = 2; pillar <= PILLAR_COUNT; ++pillar) {
    words += (state & bitOf(pillar, PillarAttribute::Colour)) != 0 ? " g" : " b";
    words += (state & bitOf(pillar, PillarAttribute::Position)) != 0 ? 'o' : 'u';
  }
  return words;
}

std::optional<PillarState> parseStateWords(std::span<const std::string_view, 5> words) {
  if (words[0] != "g" && words[0] != "b") {
    return std::nullopt;
  }
  // Pillars count from 1 and words from 0, so pillar 2 is read from words[1]. One bad outer word
  // rejects the whole state.
  PillarState state = words[0] == "g" ? bitOf(1, PillarAttribute::Colour) : 0;
  for (int pillar = 2; pillar <= PILLAR_COUNT; ++pillar) {
    const auto bits = outerPillarBits(words[static_cast<std::size_t>(pillar - 1)], pillar);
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
    } else if (arg == "--steps") {
      request.steps = true;
    } else if (arg == "--code") {
      if (i + 1 == args.size()) {
        return failure(codeMissing());
      }
      request.code = std::string(args[++i]);
    } else if (arg.starts_with("--code=")) {
      request.code = std::string(arg.substr(7));
    } else if (isOption(arg)) {
      return failure(unknownOption(arg));
    } else {
      positional.push_back(arg);
    }
  }
  if (request.help) {
    return {std::move(request), {}};
  }
  request.learn = !positional.empty() && positional.front() == "learn";
  if (auto conflict = conflictingOptions(request)) {
    return failure(std::move(*conflict));
  }
  if (request.learn) {
    if (auto error = takePulls(std::span(positional).subspan(1), request)) {
      return failure(std::move(*error));
    }
    return {std::move(request), {}};
  }
  if (request.all && !positional.empty()) {
    return failure(allTakesNoState());
  }
  if (!request.all && positional.empty()) {
    return failure(noStateGiven());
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

namespace {

// The code of the settings file is used as it is, as the Windows program loads it; what the code
// check or the lever settings would say of it goes to the standard error first.
void useSettingsFile(Session& session, const std::filesystem::path& settingsFile,
                     std::ostream& err) {
  std::string kept;
  if (!loadSettings(settingsFile.string().c_str(), kept)) {
    return;
  }
  const CodeCheckView checked = session.checkCode(kept, CodeInput::AsTyped);
  const std::string file = settingsFile.filename().string();
  if (!checked.refusal.empty()) {
    say(err, settingsFileCodeRefused(file, checked.refusal));
  } else if (!checked.ruleWarning.empty()) {
    say(err, tableRefused(file, checked.ruleWarning));
  }
  session.useCode(kept);
}

} // namespace

int runSolve(std::span<const std::string_view> args, const std::filesystem::path& settingsFile,
             std::ostream& out, std::ostream& err) {
  const ParsedArguments parsed = parseArguments(args);
  if (!parsed.request) {
    say(err, parsed.error);
    err << HELP_HINT << '\n';
    return EXIT_USAGE;
  }
  const SolveRequest& request = *parsed.request;
  if (request.help) {
    out << windows1252ToUtf8(USAGE);
    return 0;
  }
  if (request.learn) {
    return runLearn(request, out, err);
  }

  Session session;
  if (request.code) {
    // A code from the command line is taken as the page takes a typed one: blanks and capitals
    // forgiven, then checked. A table that the lever settings' OK would refuse still answers,
    // but the user is told which rule it breaks.
    const CodeCheckView checked = session.checkCode(*request.code, CodeInput::Forgiving);
    if (!checked.refusal.empty()) {
      say(err, codeRefused(checked.refusal));
      return EXIT_USAGE;
    }
    if (!checked.ruleWarning.empty()) {
      say(err, tableRefused("", checked.ruleWarning));
    }
    session.useCode(checked.code);
  } else {
    useSettingsFile(session, settingsFile, err);
  }
  if (request.all) {
    for (PillarState state = 0; state < STATE_COUNT; ++state) {
      printAnswer(out, std::to_string(state) + '\t', answerFor(session, state), false);
    }
  } else {
    for (const PillarState state : request.states) {
      printAnswer(out, "", answerFor(session, state), request.steps);
    }
  }
  return 0;
}

} // namespace kolmun::cli
