// kolmun-solve's own German texts: its help and what it says of arguments, pulls and codes.
#include "solve_wording.h"

#include "wording.h"

namespace kolmun::cli {

namespace {

// What the user typed, as a text of the system.
std::string typed(std::string_view arg) {
  // Every text here is Windows-1252 and say turns the whole message into UTF-8, so the argument
  // has to be converted first; raw UTF-8 bytes would be converted twice and come out garbled.
  return "'" + utf8ToWindows1252(arg) + "'";
}

// A message of the core on one line of the standard error: its line breaks and the empty line
// between its paragraphs become blanks, its words stay as they are.
std::string oneLine(std::string_view message) {
  std::string line = flowingText(message);
  // Each pair shrinks to one blank, so "A\n\nB" becomes "A B"; the search goes on at that blank
  // and ends because every round shortens the text.
  for (std::size_t at = line.find("\n\n"); at != std::string::npos; at = line.find("\n\n", at)) {
    line.replace(at, 2, " ");
  }
  return line;
}

// The leading blank lets it follow a finished sentence directly.
constexpr std::string_view MISREAD_QUESTION = " Wurde eine Säule falsch abgelesen?"_cp1252;

} // namespace

std::string unknownOption(std::string_view arg) {
  return "unbekannte Option " + typed(arg);
}

// Only for --code as the last argument: "--code --steps" takes "--steps" as the code, and
// "--code=" passes an empty one on to the code check.
std::string codeMissing() {
  return "--code braucht einen Hebel-Wirkungs-Code";
}

// takeState passes up to five words joined by blanks when the first is g or b, so the quotes then
// hold the whole group, as in 'b gu gx gu bu'; otherwise they hold one argument, such as '512'.
std::string malformedState(std::string_view arg) {
  return "ZUSTAND " + typed(arg) +
         std::string(
             " ist weder eine Zahl von 0 bis 511 noch fünf Wörter wie 'b gu gu gu bu'"_cp1252);
}

std::string malformedLever(std::string_view arg) {
  return "HEBEL " + typed(arg) + " ist keine Zahl von 1 bis 9";
}

std::string stateMissingAfter(int lever) {
  return "nach dem Zug an Hebel " + std::to_string(lever) + " fehlt der ZUSTAND";
}

std::string startMissing() {
  return "learn braucht den ZUSTAND, den Sie vor dem ersten Zug sehen";
}

// The smallest count that gets here is 201, since takePulls accepts 200.
std::string tooManyPulls(std::size_t pulls) {
  return std::string("learn nimmt höchstens "_cp1252) +
         germanNumber(static_cast<int>(MAX_LEARN_PULLS)) +
         std::string(" Züge, hier sind es "_cp1252) + germanNumber(static_cast<int>(pulls)) +
         std::string(". Die Hebel einer Tabelle der üblichen Form stehen nach weit weniger Zügen "
                     "fest."_cp1252);
}

std::string learnTakesNoTable() {
  return "learn ermittelt die Hebel-Tabelle selbst und nimmt weder --all noch --code";
}

// conflictingOptions looks at learn first, so learn with both --all and --steps gets
// learnTakesNoTable instead.
std::string stepsWithoutStates() {
  return std::string("--steps gehört zu ZUSTAND-Angaben, nicht zu --all"_cp1252);
}

std::string allTakesNoState() {
  return "--all nimmt keinen ZUSTAND";
}

std::string noStateGiven() {
  return "kein ZUSTAND angegeben";
}

// One state is enough, as it is the same before and after the pull: "learn 0 6 0" names pull 1,
// lever 6 and state 0.
std::string pullChangedNothing(int pull, int lever, PillarState state) {
  return "Zug " + std::to_string(pull) + " (Hebel " + std::to_string(lever) +
         std::string(") lässt die Säulen, wie sie waren ("_cp1252) + std::to_string(state) +
         std::string("), das tut kein Hebel der üblichen Form."_cp1252) +
         std::string(MISREAD_QUESTION);
}

// The pull counts from 1 while the lists count from 0: for pull 2 runLearn passes levers[1],
// states[1] and states[2].
std::string noTableFits(int pull, int lever, PillarState before, PillarState after) {
  return "Nach Zug " + std::to_string(pull) + " (Hebel " + std::to_string(lever) + ", von " +
         std::to_string(before) + " nach " + std::to_string(after) +
         std::string(") passt keine Hebel-Tabelle der üblichen Form mehr."_cp1252) +
         std::string(MISREAD_QUESTION);
}

// Has no "Warnung:" in front, unlike the two texts below, because runSolve stops after it.
std::string codeRefused(std::string_view refusal) {
  return oneLine(refusal);
}

std::string settingsFileCodeRefused(std::string_view file, std::string_view refusal) {
  return "Warnung: Der Code in " + utf8ToWindows1252(file) +
         std::string(" besteht die Code-Prüfung nicht, gerechnet wird trotzdem mit ihm: "_cp1252) +
         oneLine(refusal);
}

// useSettingsFile comes here only when the code check had no refusal, so a code gets at most one
// of the two warnings.
std::string tableRefused(std::string_view file, std::string_view ruleMessage) {
  const std::string whose =
      file.empty() ? std::string("dieses Codes") : "des Codes in " + utf8ToWindows1252(file);
  return std::string("Warnung: Die Hebel-Einstellungen würden die Tabelle "_cp1252) + whose +
         std::string(" ablehnen, gerechnet wird trotzdem mit ihr: "_cp1252) + oneLine(ruleMessage);
}

} // namespace kolmun::cli
