// The one object that decides, for a whole run of any front: the code in use and its answers, the
// lever settings being edited, the learning of unknown levers, and what each of them shows.
#pragma once

#include "lever_learning.h"
#include "lever_settings.h"
#include "solver.h"
#include "views.h"

#include <optional>
#include <string>
#include <string_view>

namespace kolmun {

// How a front takes a typed code: the Windows program as it was typed, the page and the command
// line forgiving blanks and capitals.
enum class CodeInput { AsTyped, Forgiving };

// The front adapts this object: it turns the player's input into its calls and its views into
// pixels, text or JSON, and keeps the code in use where it keeps things (the settings file, the
// browser's storage) whenever a view gives a code to keep.
class Session {
public:
  // Takes the code as it is, unchecked, as the settings file is taken.
  explicit Session(std::string_view code = DEFAULT_LEVER_CODE);
  Session(const Session& other);
  Session& operator=(const Session& other);

  // ---- The code in use -------------------------------------------------------------------
  const std::string& code() const { return code_; }
  void useCode(std::string_view code);

  // ---- Answers ---------------------------------------------------------------------------
  // The answer for a start with its walkthrough: under the levers that the learning found, once
  // it found them, else under the code in use.
  AnswerView answer(PillarState start);
  // After the pulls of the last answer's rows up to this one (from 1), the pillars look other
  // than the row's picture: the pulls before it count as seen, the learning goes on from them
  // (with the pulls it recorded, if a learning ran) and awaits what the pillars show now.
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
  LearningView beginLearning(PillarState start);
  LearningView observe(PillarState after);
  // The outcome of a pull of a lever that the player chose himself.
  LearningView observe(int lever, PillarState after);
  LearningView undo();
  LearningView takeOffer(int offer);
  // "Neu ab hier": the pulls are forgotten, and the player sets the pillars before "Beginnen".
  LearningView restartLearning();
  // A session kept by the front across a restart; nothing changes for a text that is not one.
  std::optional<LearningView> resumeLearning(std::string_view record);
  // The levers found become the code in use.
  LearningView takeLearnedCode();
  LearningView learningView() const { return learningView(std::nullopt); }

private:
  // The lever-settings dialog's own table and texts.
  struct SettingsEditor {
    SettingsEditor() = default;
    SettingsEditor(const SettingsEditor& other);
    SettingsEditor& operator=(const SettingsEditor& other);

    LeverTable table;
    LeverSettingsState state{table};
  };

  // The answer whose rows "looks different" refers to: its start and its pulls.
  struct ShownAnswer {
    PillarState start = 0;
    Walkthrough walk;
  };

  LearningView learningView(std::optional<PillarState> show) const;
  // The table the learning found, or nullptr.
  const LeverTable* learnedTable() const;
  // The answers under the table that answers now.
  const Solver& answeringSolver();

  std::string code_;
  Solver solver_;
  SettingsEditor settings_;
  std::optional<LeverLearning> learning_;
  // "Neu ab hier" was chosen: no session until "Beginnen" starts one from the pillars then.
  bool awaitingStart_ = false;
  ReadingOutcome lastReading_ = ReadingOutcome::Recorded;
  // The reading refused last: given again, it is taken as the player insists on it.
  std::optional<PillarState> refusedReading_;
  bool learnedCodeTaken_ = false;
  std::optional<Solver> learnedSolver_;
  std::optional<ShownAnswer> shownAnswer_;
};

} // namespace kolmun
