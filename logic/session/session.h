// The one object that decides, for a whole run of any front: the code in use and its answers, the
// lever settings being edited, the learning of unknown levers, and what each of them shows.
#pragma once

#include "lever_learning.h"
#include "lever_settings.h"
#include "solver.h"
#include "views.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kolmun {

// How a front takes a typed code: the Windows program as it was typed, the page and the command
// line forgiving blanks and capitals.
enum class CodeInput { AsTyped, Forgiving };

// The front adapts this object: it turns the player's input into its calls and its views into
// pixels, text or JSON. The session holds the whole screen: the pillars as set, whether an answer
// was asked for (it then follows every change of the pillars and of the code), the ticks of the
// answer's rows, the lever settings being edited, and the learning with its last reading. A front
// keeps only what lasts beyond a run: a code that a view gives to keep (the settings file, the
// browser's storage) and the learning's record.
//
// Games follow one another on one session. A game is what the player does at one access: it
// begins with "Beginnen", and with an answer followed from pillars other than where the learning
// left them, or from levers it found for certain or took over. What an earlier game read counts as
// long as this game's readings fit a table with it; once they do not, this game's readings alone
// go on, so that only a contradiction among them is called a misreading.
class Session {
public:
  // Takes the code as it is, unchecked, as the settings file is taken.
  explicit Session(std::string_view code = DEFAULT_LEVER_CODE);
  Session(const Session& other);
  Session& operator=(const Session& other);

  // ---- The code in use -------------------------------------------------------------------
  const std::string& code() const { return code_; }
  // The code kept from an earlier run: in use, nothing to keep.
  void useCode(std::string_view code);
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

  // ---- Answers ---------------------------------------------------------------------------
  // "Berechnung" from that start, which becomes the pillars as set: the answer with its
  // walkthrough, under the levers that the learning found, once it found them, else under the
  // code in use.
  AnswerView answer(PillarState start);
  // After the pulls of the answer's rows up to this one (from 1), the pillars look other than the
  // row's picture: the pulls before it count as seen, the learning goes on from them (with the
  // pulls it recorded, if a learning of this game ran) and awaits what the pillars show now.
  LearningView looksDifferent(int row);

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
  LearningView beginLearning(PillarState start);
  LearningView beginLearning() { return beginLearning(pillars_); }
  LearningView observe(PillarState after);
  LearningView observe() { return observe(pillars_); }
  // The outcome of a pull of a lever that the player chose himself.
  LearningView observe(int lever, PillarState after);
  // The reading refused last is recorded as given: the player insists that the pillars show it.
  // Nothing happens once the pillars are set otherwise.
  LearningView insist();
  LearningView undo();
  LearningView takeOffer(int offer);
  // "Neu ab hier": the pulls are forgotten, and the player sets the pillars before "Beginnen".
  LearningView restartLearning();
  // A learning kept by the front across a restart; nothing changes for a text that is not one.
  std::optional<LearningView> resumeLearning(std::string_view record);
  // The levers found become the code in use.
  LearningView takeLearnedCode();
  LearningView learningView() { return learningView(std::nullopt); }

private:
  // The lever-settings dialog's own table and texts.
  struct SettingsEditor {
    SettingsEditor() = default;
    SettingsEditor(const SettingsEditor& other);
    SettingsEditor& operator=(const SettingsEditor& other);

    LeverTable table;
    LeverSettingsState state{table};
  };

  // The answer on screen, which the ticks and "looks different" refer to: its start and pulls.
  struct ShownAnswer {
    PillarState start = 0;
    Walkthrough walk;
  };

  // What the learning's panel says beside the learning itself, which every step sets anew.
  struct Panel {
    // "Neu ab hier" was chosen: no learning until "Beginnen" starts one from the pillars then.
    bool awaitingStart = false;
    ReadingOutcome lastReading = ReadingOutcome::Recorded;
    // The reading refused last, which insist() records.
    std::optional<PillarState> refusedReading{};
    bool learnedCodeTaken = false;
  };

  // A step of the learning: the panel says what the step gives, and an answer asked for before
  // gives way to the learning's instruction until the levers are found or it is asked again.
  void learningStep(Panel panel);
  void learningStep();
  // A new game begins at the learning's last reading.
  void beginGame();
  // This game's readings contradict what an earlier game read: they alone go on.
  void dropEarlierGames();
  // The guess that the levers rest on held: every row's picture was met, or the key state.
  void confirmGuessIfMet();
  LearningView recorded(ReadingOutcome outcome, PillarState after);

  // Views, built in session_views.cpp.
  // The panel alone, as the learning's calls give it: with the guess caveat, for a front that
  // shows the panel apart from the answer's rows.
  LearningView learningView(std::optional<PillarState> show);
  // The panel with the guess caveat left to the answer's note where that shows it.
  LearningView panelView(std::optional<PillarState> show, bool caveatElsewhere);
  AnswerView answerView(const ShownAnswer& shown) const;
  AnswerHidden answerHidden() const;
  // The answer for the pillars as set, made the one on screen.
  const ShownAnswer& showAnswer();
  std::string_view learningCaveat(PillarState state, bool certain) const;
  bool caveatBesideAnswer();

  // The table the learning found, or nullptr.
  const LeverTable* learnedTable() const;
  // The answers under the table that answers now.
  const Solver& answeringSolver();
  // The way from the pillars as set that every table the learning leaves gives, while it leaves
  // more than one: that answer opens the access before the levers are known.
  std::optional<Walkthrough> certainAnswer() const;
  // The answer is shown as soon as it holds: levers found, or a way certain, and no pull awaited.
  bool answerCertain() const;

  std::string code_;
  Solver solver_;
  SettingsEditor settings_;
  PillarState pillars_ = RESET_STATE;
  bool answerAsked_ = false;
  std::optional<ShownAnswer> shownAnswer_;
  std::array<bool, MAX_PULLS> ticks_{};
  std::optional<LeverLearning> learning_;
  // Where in the learning's readings this game's begin, and those of the answer followed last
  // within it; 0: all of them are this game's, no answer followed. A new learning starts with
  // none, and a pull taken back takes them back with it.
  struct ReadingMarks {
    int gameStart = 0;
    int answerStart = 0;

    void keepWithin(int positions) {
      gameStart = std::min(gameStart, positions - 1);
      answerStart = std::min(answerStart, positions - 1);
    }
  };
  ReadingMarks marks_;
  Panel panel_;
  std::optional<Solver> learnedSolver_;
  std::string keep_;
};

} // namespace kolmun
