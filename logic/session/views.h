// What a front shows, as plain records that the session hands out whole, each with one declaration
// of its fields: the web bridge writes its JSON from them and the page's readers are checked
// against them, so that the two sides of that boundary cannot disagree.
#pragma once

#include "lever_settings.h"
#include "pillar_state.h"
#include "view_members.h"

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace kolmun {

// One field of a view: its name across the boundary and where the record keeps it.
template <typename View, typename Member> struct Field {
  using Type = Member;
  std::string_view name;
  Member View::*member;
};

template <typename View, typename Member>
constexpr Field<View, Member> field(std::string_view name, Member View::*member) {
  return {name, member};
}

// ViewFields<View>::fields is the tuple of a view's fields, in the order they are written, and
// ViewFields<View>::name the view's name across the boundary.
template <typename View> struct ViewFields;

// Whether the view's fields are its members one by one, of the same types in the same order. A
// field list that misses a member or names one too many does not compile at all.
template <typename View> constexpr bool fieldsMatchMembers() {
  using Fields = std::remove_cvref_t<decltype(ViewFields<View>::fields)>;
  constexpr std::size_t count = std::tuple_size_v<Fields>;
  using Members = decltype(view_detail::membersOf<count>(std::declval<View&>()));
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return (std::is_same_v<std::tuple_element_t<I, Members>,
                           typename std::tuple_element_t<I, Fields>::Type&> &&
            ...);
  }
  (std::make_index_sequence<count>{});
}

// Calls visit(name, value) for each field of the view.
template <typename View, typename Visit> void forEachField(const View& view, Visit&& visit) {
  static_assert(fieldsMatchMembers<View>(),
                "every member of a view is one of its fields, in order");
  std::apply([&](const auto&... fields) { (visit(fields.name, view.*fields.member), ...); },
             ViewFields<View>::fields);
}

// One pillar as a front draws it: green or brown, up or down (the centre is always up).
struct PillarLook {
  int number = 0;
  bool green = false;
  bool up = false;
};
template <> struct ViewFields<PillarLook> {
  static constexpr std::string_view name = "PillarLook";
  static constexpr std::tuple fields{
      field("number", &PillarLook::number),
      field("green", &PillarLook::green),
      field("up", &PillarLook::up),
  };
};

// A pillar state as a front draws it: the number, each pillar's look by number (1 to 5), and the
// state in words, for whoever cannot see the drawing.
struct StateView {
  PillarState state = 0;
  std::array<PillarLook, PILLAR_COUNT> pillars{};
  std::string words{};
};
template <> struct ViewFields<StateView> {
  static constexpr std::string_view name = "StateView";
  static constexpr std::tuple fields{
      field("state", &StateView::state),
      field("pillars", &StateView::pillars),
      field("words", &StateView::words),
  };
};

// One pull of an answer's walkthrough or of a learning: its number from 1, the lever,
// what it changes in words, the pillars after it; the last pull of an answer reaches the key
// state.
struct PullView {
  int number = 0;
  std::string caption{}; // "Zug 3"
  int lever = 0;
  std::string leverCaption{}; // "Hebel 6"
  std::string change{};       // "Nordost hebt sich, Südost wird grün"
  StateView after{};
  bool reachesKeyState = false;
  bool done = false; // a walkthrough's row that the player ticked off
};
template <> struct ViewFields<PullView> {
  static constexpr std::string_view name = "PullView";
  static constexpr std::tuple fields{
      field("number", &PullView::number),
      field("caption", &PullView::caption),
      field("lever", &PullView::lever),
      field("leverCaption", &PullView::leverCaption),
      field("change", &PullView::change),
      field("after", &PullView::after),
      field("reachesKeyState", &PullView::reachesKeyState),
      field("done", &PullView::done),
  };
};

// The answer for a start: the result field's text and the walkthrough, one row per pull (none
// unless a sequence was found); note says which lever table answers when it is not the code in
// use alone that decides.
struct AnswerView {
  std::string text{};
  std::vector<PullView> steps{};
  std::string note{};
  int nextRow = 0; // the first row not ticked off, from 1; 0 when every row is or there is none
};
template <> struct ViewFields<AnswerView> {
  static constexpr std::string_view name = "AnswerView";
  static constexpr std::tuple fields{
      field("text", &AnswerView::text),
      field("steps", &AnswerView::steps),
      field("note", &AnswerView::note),
      field("nextRow", &AnswerView::nextRow),
  };
};

// A typed code, and the message that refuses it (empty when it is accepted); a code that is taken
// although the lever settings would refuse its table carries that rule's message as a warning.
struct CodeCheckView {
  std::string code{};
  std::string refusal{};
  std::string ruleWarning{};
};
template <> struct ViewFields<CodeCheckView> {
  static constexpr std::string_view name = "CodeCheckView";
  static constexpr std::tuple fields{
      field("code", &CodeCheckView::code),
      field("refusal", &CodeCheckView::refusal),
      field("ruleWarning", &CodeCheckView::ruleWarning),
  };
};

// A code that a link brings: refused with the reason, or the question whether to take it; neither
// when it is the code in use already.
struct LinkView {
  std::string code{};
  std::string refusal{};
  std::string question{};
};
template <> struct ViewFields<LinkView> {
  static constexpr std::string_view name = "LinkView";
  static constexpr std::tuple fields{
      field("code", &LinkView::code),
      field("refusal", &LinkView::refusal),
      field("question", &LinkView::question),
  };
};

// The lever settings being edited: the fourteen lists' texts (in the order of the lists that the
// page data gives), the code field, and the status line with whether a rule is broken.
struct SettingsView {
  std::vector<std::string> texts{};
  std::string code{};
  std::string status{};
  bool broken = false;
};
template <> struct ViewFields<SettingsView> {
  static constexpr std::string_view name = "SettingsView";
  static constexpr std::tuple fields{
      field("texts", &SettingsView::texts),
      field("code", &SettingsView::code),
      field("status", &SettingsView::status),
      field("broken", &SettingsView::broken),
  };
};

// The lever settings confirmed: refused with the first broken rule's message, or taken, and then
// code is the code now in use; the next screen hands it out to keep.
struct SettingsConfirmation {
  std::string refusal{};
  std::string code{};
};
template <> struct ViewFields<SettingsConfirmation> {
  static constexpr std::string_view name = "SettingsConfirmation";
  static constexpr std::tuple fields{
      field("refusal", &SettingsConfirmation::refusal),
      field("code", &SettingsConfirmation::code),
  };
};

// One picture of what the pull awaited can show: the pillars after it, what it changes in words,
// and how many of the tables still possible give it. Choosing it gives it as the reading.
struct OutcomeView {
  std::string change{}; // "Nordost hebt sich, Südost wird grün"
  StateView after{};
  int tables = 0;
};
template <> struct ViewFields<OutcomeView> {
  static constexpr std::string_view name = "OutcomeView";
  static constexpr std::tuple fields{
      field("change", &OutcomeView::change),
      field("after", &OutcomeView::after),
      field("tables", &OutcomeView::tables),
  };
};

// Where the player's next step lies in the panel that learns the levers: the control that takes
// the focus and that Enter stands for.
enum class LearningStep { None, Begin, Observe, Take, Offer, Undo, Restart };

// The panel that learns the levers, whole. Without a game at the pillars only `active` (false)
// and `nextStep` (Begin) say anything.
struct LearningView {
  bool active = false;
  std::vector<PullView> pulls{}; // the pulls seen, as the panel lists them
  int candidates = 0;            // lever tables that fit every pull
  std::string count{};           // the same in words
  std::string instruction{};     // what to do now
  bool refused = false;          // the last reading was not recorded; the instruction says why
  bool insist = false;           // ... and it can be recorded as given (INSIST_WORD)
  int awaitedLever = 0;          // the lever whose outcome the panel waits for; 0 for none
  bool pullFirst = false;        // ... and it is still to be pulled (not a reading to mend)
  int misfit = 0;                // the pull after which no table fits; 0 while some does
  // What the pull awaited can show, the likeliest first, each a reading in one choice; and where
  // to look to tell them apart, with what to do if none is what the pillars show.
  std::vector<OutcomeView> outcomes{};
  std::string outcomesHint{};
  std::vector<std::string> offers{}; // pillars probably read wrong, one correction each
  std::string restartHint{};         // said beside "Neu ab hier" when it is offered
  // The buttons shown besides "Beginnen", and the one that the next step is.
  bool observe = false;
  bool undo = false;
  bool restart = false;
  bool take = false;
  LearningStep nextStep = LearningStep::None;
  bool confirmBegin = false; // "Beginnen" asks first: it would discard pulls seen
  // Once the levers are known: their code; once the levers are known or the way is certain, and
  // no pull is awaited, the answer for the last state seen.
  std::string code{};
  std::string answer{};
  // The game as text for a front that keeps it across a restart; empty: nothing to keep.
  std::string record{};
};
template <> struct ViewFields<LearningView> {
  static constexpr std::string_view name = "LearningView";
  static constexpr std::tuple fields{
      field("active", &LearningView::active),
      field("pulls", &LearningView::pulls),
      field("candidates", &LearningView::candidates),
      field("count", &LearningView::count),
      field("instruction", &LearningView::instruction),
      field("refused", &LearningView::refused),
      field("insist", &LearningView::insist),
      field("awaitedLever", &LearningView::awaitedLever),
      field("pullFirst", &LearningView::pullFirst),
      field("misfit", &LearningView::misfit),
      field("outcomes", &LearningView::outcomes),
      field("outcomesHint", &LearningView::outcomesHint),
      field("offers", &LearningView::offers),
      field("restartHint", &LearningView::restartHint),
      field("observe", &LearningView::observe),
      field("undo", &LearningView::undo),
      field("restart", &LearningView::restart),
      field("take", &LearningView::take),
      field("nextStep", &LearningView::nextStep),
      field("confirmBegin", &LearningView::confirmBegin),
      field("code", &LearningView::code),
      field("answer", &LearningView::answer),
      field("record", &LearningView::record),
  };
};

// Why the answer area shows no answer although one was asked for.
enum class AnswerHidden {
  No,
  NotAsked,      // nothing asked since the reset or the learning's last step
  NoTableFits,   // the learning's readings fit no table, so no code is known to answer
  AwaitsReading, // the learning awaits a pull's outcome: its instruction is the one to follow
};

// The whole screen of a front, as the session holds it: the pillars as set, the answer area (the
// answer follows every change of the pillars and of the code once asked for), the panel that
// learns the levers, and what to keep.
struct ScreenView {
  StateView pillars{};
  bool answered = false; // else the result field shows the front's credit line
  AnswerHidden hidden = AnswerHidden::NotAsked;
  AnswerView answer{}; // empty unless answered
  LearningView learning{};
  // A code that just became the code in use, for the front to keep; empty when none did.
  std::string keep{};
};
template <> struct ViewFields<ScreenView> {
  static constexpr std::string_view name = "ScreenView";
  static constexpr std::tuple fields{
      field("pillars", &ScreenView::pillars),   field("answered", &ScreenView::answered),
      field("hidden", &ScreenView::hidden),     field("answer", &ScreenView::answer),
      field("learning", &ScreenView::learning), field("keep", &ScreenView::keep),
  };
};

// A pillar as every front lays it out: its number and name, the bits of its two choices (NO_BIT
// for the centre's position) and its place in the grid.
struct PillarView {
  int number = 0;
  std::string name{};
  int colour = 0;
  int position = NO_BIT;
  int row = 0;
  int column = 0;
};
template <> struct ViewFields<PillarView> {
  static constexpr std::string_view name = "PillarView";
  static constexpr std::tuple fields{
      field("number", &PillarView::number), field("name", &PillarView::name),
      field("colour", &PillarView::colour), field("position", &PillarView::position),
      field("row", &PillarView::row),       field("column", &PillarView::column),
  };
};

// One list of the lever settings: whose, which kind (0 movement, 1 recolour), its items, and
// whether the player may choose in it.
struct ListDefinitionView {
  int lever = 0;
  int kind = 0;
  std::vector<std::string> items{};
  bool fixed = false;
};
template <> struct ViewFields<ListDefinitionView> {
  static constexpr std::string_view name = "ListDefinitionView";
  static constexpr std::tuple fields{
      field("lever", &ListDefinitionView::lever),
      field("kind", &ListDefinitionView::kind),
      field("items", &ListDefinitionView::items),
      field("fixed", &ListDefinitionView::fixed),
  };
};

// What stays the same for a whole run: the layout of pillars and lists, the factory code, the
// pillars after a reset, the words and captions that every front shows alike.
struct LastingView {
  std::string defaultCode{};
  StateView reset{};
  int leverCount = 0;
  std::vector<PillarView> pillars{};
  std::vector<std::string> colourWords{};
  std::vector<std::string> positionWords{};
  std::vector<ListDefinitionView> lists{}; // the order of SettingsView::texts
  std::string helpCaption{};
  std::string helpText{};
  std::string inputErrorCaption{};
  std::string pictureHint{};
  std::string discardPulls{};
  std::string keyStateMark{};
  std::string doneWord{};
  std::string correctWord{};
  std::string looksDifferentWord{};
  std::string afterWord{};
  std::string computeWord{};
  std::string beginWord{};
  std::string observeWord{};
  std::string undoWord{};
  std::string restartWord{};
  std::string takeCodeWord{};
  std::string insistWord{};
};
template <> struct ViewFields<LastingView> {
  static constexpr std::string_view name = "LastingView";
  static constexpr std::tuple fields{
      field("defaultCode", &LastingView::defaultCode),
      field("reset", &LastingView::reset),
      field("leverCount", &LastingView::leverCount),
      field("pillars", &LastingView::pillars),
      field("colourWords", &LastingView::colourWords),
      field("positionWords", &LastingView::positionWords),
      field("lists", &LastingView::lists),
      field("helpCaption", &LastingView::helpCaption),
      field("helpText", &LastingView::helpText),
      field("inputErrorCaption", &LastingView::inputErrorCaption),
      field("pictureHint", &LastingView::pictureHint),
      field("discardPulls", &LastingView::discardPulls),
      field("keyStateMark", &LastingView::keyStateMark),
      field("doneWord", &LastingView::doneWord),
      field("correctWord", &LastingView::correctWord),
      field("looksDifferentWord", &LastingView::looksDifferentWord),
      field("afterWord", &LastingView::afterWord),
      field("computeWord", &LastingView::computeWord),
      field("beginWord", &LastingView::beginWord),
      field("observeWord", &LastingView::observeWord),
      field("undoWord", &LastingView::undoWord),
      field("restartWord", &LastingView::restartWord),
      field("takeCodeWord", &LastingView::takeCodeWord),
      field("insistWord", &LastingView::insistWord),
  };
};

// The lasting view, the same for every front and every run.
LastingView lastingView();

// The names of the steps across the boundary, by LearningStep.
inline constexpr std::string_view LEARNING_STEP_NAMES[] = {"none",  "begin", "observe", "take",
                                                           "offer", "undo",  "restart"};

// The names of the reasons across the boundary, by AnswerHidden.
inline constexpr std::string_view ANSWER_HIDDEN_NAMES[] = {"no", "notAsked", "noTableFits",
                                                           "awaitsReading"};

} // namespace kolmun
