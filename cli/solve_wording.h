// kolmun-solve's own German texts: its help and what it says of arguments, pulls and codes.
// Windows-1252 like every other text of the system; the program converts them on output, and
// converts what the user typed before it goes into one of them.
#pragma once

#include "code_page.h"
#include "pillar_state.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kolmun::cli {

// More pulls than learn takes. Five well-chosen pulls tell every usual table apart, the planned
// pulls need twelve at most, and a whole game with a misread pillar and the answer followed takes
// twenty; ten such games in one chain stay far below it. A learning's work grows faster than its
// pulls (800 take a fifth of a second, 3,200 four seconds), so a list beyond any game's length is
// refused at once instead of keeping the user waiting for minutes.
inline constexpr std::size_t MAX_LEARN_PULLS = 200;

inline constexpr std::string_view USAGE =
    "Aufruf: kolmun-solve [--code CODE] [--steps] ZUSTAND...\n"
    "        kolmun-solve --all [--code CODE]\n"
    "        kolmun-solve learn [--steps] ZUSTAND [HEBEL ZUSTAND]...\n"
    "        kolmun-solve --help\n"
    "\n"
    "Gibt für jeden ZUSTAND der Säulen die kürzeste Hebelfolge aus (Hebel 1-9 von\n"
    "links nach rechts), die ihn in den Schlüsselzustand bringt, eine Zeile je\n"
    "ZUSTAND.\n"
    "\n"
    "ZUSTAND ist eine Zahl von 0 bis 511 oder fünf Wörter für die Säulen Mitte,\n"
    "Nordwest, Nordost, Südost und Südwest: die Mitte g oder b (grün/braun), jede\n"
    "äußere Säule ihre Farbe g oder b und dahinter ihre Stellung o oder u\n"
    "(oben/unten).\n"
    "Beispiel: kolmun-solve b gu gu gu bu\n"
    "\n"
    "  --all        alle 512 Zustände: die Zahl, ein Tabulator, die Antwort\n"
    "  --code CODE  mit diesem Hebel-Wirkungs-Code aus 18 Zeichen rechnen; ohne ihn\n"
    "               mit dem Code in Kolmun.cfg im aktuellen Verzeichnis, sonst mit\n"
    "               der Werkseinstellung\n"
    "  --steps      nach jeder Antwort eine Zeile je Zug: der Hebel, ein Tabulator\n"
    "               und der Zustand danach (seine Zahl und seine fünf Wörter)\n"
    "  --help       diesen Text zeigen\n"
    "\n"
    "learn ermittelt, was unbekannte Hebel tun, für Hebel-Tabellen der üblichen\n"
    "Form (die die Hebel-Einstellungen annehmen). Geben Sie den ZUSTAND an, den Sie\n"
    "sehen, dann für jeden Zug den HEBEL (1-9) und den ZUSTAND danach, höchstens\n"
    "200 Züge. Ausgegeben wird, wie viele Tabellen passen (candidates N), und der\n"
    "Hebel, den Sie als nächsten ziehen (next H): der, mit dem der Zugang am\n"
    "schnellsten aufgeht. Ist eine Tabelle übrig, folgen ihr Hebel-Wirkungs-Code\n"
    "(code C) und die Antwort für den letzten ZUSTAND (answer ...); geben alle\n"
    "übrigen Tabellen vom letzten ZUSTAND denselben Weg, folgt diese Antwort ohne\n"
    "Code (der Zugang geht auf, auch wenn die Hebel noch nicht alle bekannt sind).\n"
    "Beispiel: kolmun-solve learn 0 6 20\n"
    "\n"
    "Rückgabewert: 0 bei Erfolg, 2 bei einem abgelehnten Code oder falschen\n"
    "Angaben, 3, wenn keine Hebel-Tabelle der üblichen Form zu den Zügen von learn\n"
    "passt.\n"_cp1252;
static_assert(MAX_LEARN_PULLS == 200, "the help names the most pulls that learn takes");

// What follows every refusal of the arguments.
inline constexpr std::string_view HELP_HINT = "Mehr dazu: kolmun-solve --help";

std::string unknownOption(std::string_view arg);
std::string codeMissing();
// A STATE that is neither a number from 0 to 511 nor five pillar words.
std::string malformedState(std::string_view arg);
std::string malformedLever(std::string_view arg);
std::string stateMissingAfter(int lever);
std::string startMissing();
std::string tooManyPulls(std::size_t pulls);
std::string learnTakesNoTable();
std::string stepsWithoutStates();
std::string allTakesNoState();
std::string noStateGiven();

// learn: the pull (from 1) left the pillars as they were, which no usual lever does.
std::string pullChangedNothing(int pull, int lever, PillarState state);
// learn: after the pull (from 1) no usual table fits the pulls any more.
std::string noTableFits(int pull, int lever, PillarState before, PillarState after);

// A code from --code that the code check refuses: the core's message, on one line.
std::string codeRefused(std::string_view refusal);
// The code of the settings file (named by file) fails the code check; the code of the file or one
// from --code (file empty) breaks a rule of the lever settings. Either is used as it is.
std::string settingsFileCodeRefused(std::string_view file, std::string_view refusal);
std::string tableRefused(std::string_view file, std::string_view ruleMessage);

} // namespace kolmun::cli
