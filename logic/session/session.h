// The one object that decides, for a whole run of any front: the code in use and its answers, the
// lever settings being edited, the game at the access, and what each of them shows.
#pragma once

#include "game.h"
#include "lever_settings.h"
#include "solver.h"
#include "views.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kolmun {

// How a front takes a typed code: the Windows program as it was typed, the page and the command
// line forgiving blanks and capitals.
enum class CodeInput { AsTyped, Forgiving };

// The front adapts this object: it turns the player's input into its calls and the screen each
// call gives into pixels, text or JSON. The session holds the whole screen: the pillars as set,
// whether an answer was asked for (it then follows every change of the pillars and of the code),
// the ticks of the answer's rows, the lever settings being edited, and the game. A front keeps
// only what lasts beyond a run: a code that the screen gives to keep (the settings file, the
// browser's storage) and the game's record.
//
// Games follow one another on one session; the game decides where it begins and ends and what it
// hands the next (game.h). The session composes: it shows the game's answer while the game has
// one for the pillars as set, else the answer under the code in use.
class Session {
public:
  // Takes the code as it is, unchecked, as the settings file is taken.
  explicit Session(std::string_view code = DEFAULT_LEVER_CODE);

  // ---- The code in use -------------------------------------------------------------------
  const std::string& code() const { return code_; }
  // The code kept from an earlier run: in use, nothing to keep.
  void useCode(std::string_view code);
  // A code kept by a front whose storage anyone may have written (the browser's): in use if the
  // lever settings would take it, as a linked code is taken; else the code in use stays, and the
  // sentence that says why is given, empty when the code was taken.
  std::string useKeptCode(std::string_view kept);
  // A code the player took (from a link): in use, and handed out to keep.
  ScreenView takeCode(std::string_view code);

  // ---- The whole screen ------------------------------------------------------------------
  // What every area shows now; hands out a code to keep once.
  ScreenView screen();
  // The player set the pillars: an answer asked for follows them.
  ScreenView setPillars(PillarState pillars);
  // "Berechnung": the answer for the pillars as set, from now on following them.
  ScreenView compute();
  // "Reset": the pillars as at start, no answer until asked again.
  ScreenView reset();
  // The player ticked a row (from 1) of the answer's walkthrough off, or took the tick back.
  ScreenView tick(int row, bool done);
  // After the pulls of the answer's rows up to this one (from 1), the pillars look other than the
  // row's picture: the pulls before it count as seen, and the game (this one, or the next if the
  // answer does not go on from where this one stands) awaits what the pillars show now.
  ScreenView looksDifferent(int row);

  // ---- Codes typed and linked ------------------------------------------------------------
  CodeCheckView checkCode(std::string_view typed, CodeInput input) const;
  LinkView checkLink(std::string_view linked) const;

  // ---- The lever settings being edited ---------------------------------------------------
  // Opens them on the code in use.
  SettingsView openSettings();
  // The lists filled from a code again: one entered, the factory code, or the code field's own
  // after an entry was cancelled.
  SettingsView showSettingsOf(std::string_view code);
  // The player chose the item in the list of that lever and kind.
  SettingsView chooseSetting(int lever, PillarListKind kind, std::string_view item);
  SettingsView settingsView() const;
  // Refused with the first broken rule's message, or the edited code becomes the code in use.
  SettingsConfirmation confirmSettings();

  // ---- Learning unknown levers -----------------------------------------------------------
  // The calls that take a state take it as the pillars as set; those without, the pillars as set.
  // "Beginnen": a new game at the pillars.
  ScreenView beginLearning(PillarState start);
  ScreenView beginLearning() { return beginLearning(pillars_); }
  // "Beobachtet": the outcome of the pull awaited.
  ScreenView observe(PillarState after);
  ScreenView observe() { return observe(pillars_); }
  // The outcome of a pull of a lever that the player chose himself.
  ScreenView observe(int lever, PillarState after);
  // The reading refused last is recorded as given: the player insists that the pillars show it.
  // Nothing happens once the pillars are set otherwise.
  ScreenView insist();
  ScreenView undo();
  ScreenView takeOffer(int offer);
  // "Neu ab hier": the pulls are forgotten, and the player sets the pillars before "Beginnen".
  ScreenView restartLearning();
  // A game kept by the front across a restart; nothing for a text that is not one.
  std::optional<ScreenView> resumeLearning(std::string_view record);
  // The levers found become the code in use, handed out to keep.
  ScreenView takeLearnedCode();

private:
  // The lever-settings dialog's own table and texts.
  struct SettingsEditor {
    SettingsEditor() = default;
    SettingsEditor(const SettingsEditor& other);
    SettingsEditor& operator=(const SettingsEditor& other);

    LeverTable table;
    LeverSettingsState state{table};
  };

  // The answer on screen, which the ticks and "looks different" refer to: its start and pulls,
  // and whether the game gave it.
  struct ShownAnswer {
    PillarState start = 0;
    Walkthrough walk;
    bool fromGame = false;
  };

  // After a step of the game: levers found or a way certain answer at once, as if asked, the
  // walkthrough showing whether they hold; otherwise the game's instruction comes first.
  ScreenView gameStepped();
  // Tells the game how many rows of its answer on screen are ticked off, and when the pillars
  // stand in the key state.
  void tellGameIfTheAnswerHeld();

  // The game, while the pillars as set are its own; else nothing: they belong to the next game.
  const Game* gameHere() const;
  // The answer for the pillars as set, made the one on screen.
  const ShownAnswer& showAnswer();

  // Views, built in session_views.cpp.
  LearningView learningView(bool caveatBesideAnswer) const;
  AnswerView answerView(const ShownAnswer& shown) const;
  AnswerHidden answerHidden() const;
  bool caveatBesideAnswer();

  std::string code_;
  Solver solver_;
  SettingsEditor settings_;
  PillarState pillars_ = RESET_STATE;
  bool answerAsked_ = false;
  std::optional<ShownAnswer> shownAnswer_;
  std::array<bool, MAX_PULLS> ticks_{};
  std::optional<Game> game_;
  std::string keep_;
};

} // namespace kolmun
