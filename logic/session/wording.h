// The German sentences and words that the fronts show besides the results, check messages and
// rule messages (those stand beside what they belong to). Windows-1252 like every text of the
// system; the command line and the web page convert them to UTF-8.
#pragma once

#include "game.h"
#include "joined_text.h"
#include "lever_learning.h"
#include "lever_settings.h"
#include "pillar_state.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kolmun {

// The hint of the menu entry "Hilfe", five lines.
inline constexpr std::string_view HELP_TEXT =
    "Um den Farbstatus der Säulen zu erfahren ist es evtl. notwendig,\n"
    "diese ohne Farbveränderung an die Oberfläche zu bringen. Dazu sollte\n"
    "man Hebel 1 betätigen, bei welchem die äußeren Säulen alle bewegt werden,\n"
    "sich aber nur die Farbe der Mitte verändert. Danach sollte man in der\n"
    "Lage sein, die entsprechenden Säulenfarben einzutragen."_cp1252;

// The captions of the message boxes that refuse input and that show the help text.
inline constexpr std::string_view INPUT_ERROR_CAPTION = "Eingabefehler";
inline constexpr std::string_view HELP_CAPTION = "Hilfe";

// The mark of a walkthrough's last pull, the tick of a pull made, and the button that takes an
// offered correction.
inline constexpr std::string_view KEY_STATE_MARK = "Schlüsselzustand"_cp1252;
inline constexpr std::string_view DONE_WORD = "erledigt";
inline constexpr std::string_view CORRECT_WORD = "Korrigieren";
// What introduces the pillars as a pull leaves them: "danach: Mitte Grün, ...".
inline constexpr std::string_view AFTER_WORD = "danach";
// The button of a walkthrough's row whose picture the pillars do not show after its pull.
inline constexpr std::string_view LOOKS_DIFFERENT_WORD = "Sieht anders aus";

// The captions of the buttons that sentences name: every front shows them as they are here.
inline constexpr std::string_view COMPUTE_WORD = "Berechnung";
inline constexpr std::string_view BEGIN_WORD = "Beginnen";
inline constexpr std::string_view OBSERVE_WORD = "Beobachtet";
inline constexpr std::string_view UNDO_WORD = "Zurück"_cp1252;
inline constexpr std::string_view RESTART_WORD = "Neu ab hier";
inline constexpr std::string_view TAKE_CODE_WORD = "Code übernehmen"_cp1252;
// Records a reading that was refused, as the player gave it: he insists that the pillars show it.
inline constexpr std::string_view INSIST_WORD = "Trotzdem eintragen";

namespace wording_detail {
inline constexpr std::string_view OPEN = "»"_cp1252;
inline constexpr std::string_view CLOSE = "«"_cp1252;
inline constexpr std::string_view CLOSE_STOP = "«."_cp1252;
inline constexpr std::string_view RESTART_HINT_MIDDLE =
    "« vergisst die beobachteten Züge. Stellen Sie danach oben ein, was die Säulen jetzt "
    "zeigen, und wählen Sie »"_cp1252;
inline constexpr std::string_view KEY_STATE_CHECK_START =
    "Bleibt der Zugang zu, wurde wohl eine Säule falsch abgelesen: Prüfen Sie den Säulenstatus "
    "oben und wählen Sie noch einmal »"_cp1252;
inline constexpr std::string_view LEARNED_CODE_TAKEN_START = "Der Code ist übernommen: »"_cp1252;
inline constexpr std::string_view LEARNED_CODE_TAKEN_END = "« rechnet jetzt mit ihm."_cp1252;
inline constexpr std::string_view WAY_STANDS = "Der Weg steht";
inline constexpr std::string_view WAY_REST =
    " fest: Die Antwort öffnet den Zugang, welche Hebel es auch sind. Die Hebel und ihr Code sind "
    "aber noch nicht ermittelt."_cp1252;
inline constexpr std::string_view EARLIER_GAMES_CAVEAT_START =
    "Das beruht auch auf einem früheren Spiel; sieht ein Schritt anders aus, wählen Sie dort »"_cp1252;
inline constexpr std::string_view GUESS_CAVEAT_START =
    "Das beruht auf der gewählten Korrektur. Ob sie stimmt, zeigen die Bilder der Schritte; sieht "
    "ein Schritt anders aus, wählen Sie dort »"_cp1252;
inline constexpr std::string_view INTRODUCTION_START =
    "Stellen Sie oben den Säulenstatus ein, den Sie sehen, und wählen Sie »"_cp1252;
inline constexpr std::string_view INTRODUCTION_MIDDLE =
    "«. Kolmun nennt dann Zug für Zug den Hebel, den Sie ziehen sollen; stellen Sie danach oben "
    "ein, was die Säulen zeigen, und wählen Sie »"_cp1252;
} // namespace wording_detail

// "Hebel 6".
std::string leverCaption(int lever);

// The two buttons of a choice by radio index: 0 "Grün"/"Oben", 1 "Braun"/"Unten".
inline constexpr std::array<std::string_view, 2> COLOUR_WORDS{"Grün"_cp1252, "Braun"_cp1252};
inline constexpr std::array<std::string_view, 2> POSITION_WORDS{"Oben"_cp1252, "Unten"_cp1252};

// A message for a screen of any width: the line breaks inside a paragraph become blanks, the
// empty line between paragraphs stays. (Message boxes of the Windows program keep theirs.)
std::string flowingText(std::string_view text);

// What the pillars show, pillar by pillar: "Mitte Braun, Nordwest Grün Oben, ...".
std::string describeState(PillarState state);

// What a pull changes, pillar by pillar: "Nordost hebt sich, Südost wird grün".
std::string describeChange(PillarState before, PillarState after);

// "1.728": a count (not negative) as German text writes it.
std::string germanNumber(int number);

// What the panel that learns the levers asks of the player now, by the first that applies: set
// the pillars to start anew, take back a pull after which no table fits (misfitPull from 1; with
// offered corrections or without), correct what was read after an undone pull, give what the
// pillars show after a pull that looked other than an answer's picture, the way to the key state is
// certain though more than one table is left, the levers are known (one candidate), or the next
// lever to pull. A way or levers that rest on a guessed correction or an earlier game's pulls
// (caveat) are probable ("wohl"), and the caveat says why, once on screen.
struct LearningSituation {
  int misfitPull = 0;
  bool misreadingsOffered = false;
  int candidates = 0;
  int awaitedLever = 0;
  bool correction = false;
  bool differs = false;
  Caveat caveat = Caveat::None;
  bool wayCertain = false;
  bool awaitingStart = false;
  bool caveatElsewhere = false; // the caveat stands beside the answer on screen
  bool pictures = false;        // the outcomes of the pull awaited are shown to choose from
};
std::string learningInstruction(const LearningSituation& situation);

// Why a reading was not recorded: the pillars as before the pull, though every lever moves some;
// or, after a pull that looked other than an answer's picture, that picture itself.
std::string readingRefusal(ReadingOutcome outcome, const AwaitedPull& awaited);

// What "Hebel ermitteln" says before anything is begun: how the learning goes.
inline constexpr std::string_view LEARNING_INTRODUCTION =
    joined<wording_detail::INTRODUCTION_START, BEGIN_WORD, wording_detail::INTRODUCTION_MIDDLE,
           OBSERVE_WORD, wording_detail::CLOSE_STOP>;

// Said beside "Neu ab hier": it forgets the pulls, and the pillars are set anew before it goes on.
inline constexpr std::string_view RESTART_HINT =
    joined<wording_detail::OPEN, RESTART_WORD, wording_detail::RESTART_HINT_MIDDLE, BEGIN_WORD,
           wording_detail::CLOSE_STOP>;

// "Zug 3": a pull of an answer or of a learning, by number.
std::string pullCaption(int number);

// One pillar that was probably read the wrong way: "Nach Zug 2 stand Nordwest wohl oben."
// (reading 0 is the start).
std::string misreadingSentence(int reading, int bit, PillarState corrected);

// What an offered correction changes, one sentence per pillar: "Nach Zug 2 stand Nordwest wohl
// oben." for a reading changed, "Zu Beginn war die Mitte doch braun, wie eingegeben." for one
// brought back as the player entered it.
std::string readingChangeSentence(ReadingPlace place, const ReadingChange& change);

// How many lever tables still fit the pulls seen, and while a pull is awaited, what to do after it:
// choose the picture that the pillars show, where there are pictures, else set them and observe.
std::string candidatesText(int candidates, bool pullAwaited, bool pictures = false);

// Where to look to tell the pictures of a pull's outcomes apart: the pillars in which they differ
// ("Achten Sie auf Nordost und Südost."), and what to do when the pillars show none of them. Empty
// for no picture.
std::string outcomesHint(std::span<const PillarState> pictures);

// The status line of the lever settings while the player edits: the message of the first rule
// the table breaks, as OK would give it, or that OK will take it.
std::string leverSettingsStatus(const LeverTable& table);

// Why a linked code is not taken, and which code stays in use.
std::string linkRefusal(std::string_view refusal, std::string_view linkedCode,
                        std::string_view codeInUse);

// Why a code kept in the browser's storage is not used, and which code is used instead.
std::string keptCodeRefusal(std::string_view refusal, std::string_view codeInUse);

// The question when a link brings a code other than the one in use.
std::string sharedCodeQuestion(std::string_view linkedCode, std::string_view codeInUse);

// Said beside an answer while levers are being learnt: which code answers.
std::string answeredWithCode(std::string_view code);

// Said beside the answer for the key state: the access should be open; if it is not, the pillars
// were read wrong.
inline constexpr std::string_view KEY_STATE_CHECK =
    joined<wording_detail::KEY_STATE_CHECK_START, COMPUTE_WORD, wording_detail::CLOSE_STOP>;

// Said beside an answer from levers found but not yet taken over; offered: their code may be kept.
std::string answeredWithLearnedCode(std::string_view code, bool offered);

// Said once every table still possible gives the same way to the key state: the answer shown
// opens the access, though the pulls have not told the levers apart.
// When the tables still possible rest on a correction chosen among several, or on pulls of an
// earlier game, the instruction says that the way probably holds ("steht wohl fest"), and why.
inline constexpr std::string_view WAY_CERTAIN =
    joined<wording_detail::WAY_STANDS, wording_detail::WAY_REST>;

inline constexpr std::string_view DISCARD_PULLS_QUESTION =
    "Die beobachteten Züge gehen dabei verloren. Neu beginnen?"_cp1252;

inline constexpr std::string_view PICTURE_HINT =
    "Säule antippen wechselt ihre Farbe, Sockel antippen hebt oder senkt sie."_cp1252;

inline constexpr std::string_view LEARNED_CODE_TAKEN =
    joined<wording_detail::LEARNED_CODE_TAKEN_START, COMPUTE_WORD,
           wording_detail::LEARNED_CODE_TAKEN_END>;

// Said of levers found on a correction chosen among several, until an answer's pictures have
// shown whether it holds.
inline constexpr std::string_view GUESS_CAVEAT =
    joined<wording_detail::GUESS_CAVEAT_START, LOOKS_DIFFERENT_WORD, wording_detail::CLOSE_STOP>;
// Said beside a way certain under every table left when those rest on an earlier game's pulls,
// whose levers may have been others.
inline constexpr std::string_view EARLIER_GAMES_CAVEAT =
    joined<wording_detail::EARLIER_GAMES_CAVEAT_START, LOOKS_DIFFERENT_WORD,
           wording_detail::CLOSE_STOP>;

} // namespace kolmun
