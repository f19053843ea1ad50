// The web page's way into the core: plain numbers and UTF-8 texts across, no rule of its own.
#include "code_page.h"
#include "lever_code.h"
#include "lever_learning.h"
#include "lever_settings.h"
#include "pillar_state.h"
#include "search.h"

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

using namespace kolmun;

namespace {

// A text handed to the page stays valid until the next call that returns a text.
const char* toPage(std::string_view windows1252) {
  static std::string text;
  text = windows1252ToUtf8(windows1252);
  return text.c_str();
}

std::string fromPage(const char* utf8) {
  return utf8ToWindows1252(utf8 != nullptr ? utf8 : "");
}

PillarListKind listKind(int kind) {
  return kind == 0 ? PillarListKind::Movement : PillarListKind::Recolour;
}

// The table of the current code and its answers, as the main window keeps them.
struct Solver {
  LeverTable table;
  ShortestSequences answers{LeverTable{}};
};

Solver& solver() {
  static Solver instance;
  return instance;
}

// The lever-settings dialog's own table and texts.
struct SettingsDialog {
  LeverTable table;
  LeverSettingsState state{table};
};

SettingsDialog& settings() {
  static SettingsDialog instance;
  return instance;
}

// The nine fields in the page's order: the pillars as numbered, colour before position.
constexpr std::int32_t PillarSelection::*const PAGE_FIELDS[] = {
    &PillarSelection::centreColour,      &PillarSelection::northWestColour,
    &PillarSelection::northWestPosition, &PillarSelection::northEastColour,
    &PillarSelection::northEastPosition, &PillarSelection::southEastColour,
    &PillarSelection::southEastPosition, &PillarSelection::southWestColour,
    &PillarSelection::southWestPosition,
};
constexpr int FIELD_COUNT = static_cast<int>(std::size(PAGE_FIELDS));

// The lever table being learnt from the pulls the player watches.
LeverLearning& learning() {
  static LeverLearning session;
  return session;
}

SearchResult answerFor(int start) {
  return solver().answers.find(start);
}

} // namespace

extern "C" {

// The state shown by nine radio indices (0 = "Grün"/"Oben", 1 = "Braun"/"Unten") in the page's
// order: Mitte colour, then Nordwest, Nordost, Südost, Südwest, each colour and position.
EMSCRIPTEN_KEEPALIVE int kolmun_pack_state(int centre, int nwColour, int nwPosition, int neColour,
                                           int nePosition, int seColour, int sePosition,
                                           int swColour, int swPosition) {
  const int indices[] = {centre,   nwColour,   nwPosition, neColour,  nePosition,
                         seColour, sePosition, swColour,   swPosition};
  PillarSelection selection;
  for (int field = 0; field < FIELD_COUNT; ++field) {
    selection.*PAGE_FIELDS[field] = indices[field];
  }
  return packPillarState(selection);
}

// The radio index of one field (page order, as above) that shows the state.
EMSCRIPTEN_KEEPALIVE int kolmun_selection_index(int state, int field) {
  if (field < 0 || field >= FIELD_COUNT) {
    return -1;
  }
  return unpackPillarState(state).*PAGE_FIELDS[field];
}

// The factory code, for a first visit.
EMSCRIPTEN_KEEPALIVE const char* kolmun_default_code() {
  return toPage(DEFAULT_LEVER_CODE);
}

// Makes a code the one that answers are computed with; the text is taken as it is, unchecked.
EMSCRIPTEN_KEEPALIVE void kolmun_use_code(const char* code) {
  Solver& current = solver();
  decodeLeverCode(fromPage(code), current.table);
  current.answers = ShortestSequences(current.table);
}

// The result field's text for a start under the current code.
EMSCRIPTEN_KEEPALIVE const char* kolmun_result_text(int start) {
  return toPage(formatSearchResult(answerFor(start)));
}

// The number of pulls of the answer; 0 when there is none to make.
EMSCRIPTEN_KEEPALIVE int kolmun_answer_length(int start) {
  const SearchResult result = answerFor(start);
  return result.outcome == SearchOutcome::Found ? result.sequence.length : 0;
}

EMSCRIPTEN_KEEPALIVE int kolmun_answer_lever(int start, int pull) {
  const SearchResult result = answerFor(start);
  return pull >= 0 && pull < result.sequence.length
             ? result.sequence.levers[static_cast<std::size_t>(pull)]
             : 0;
}

// The state after that pull of the answer.
EMSCRIPTEN_KEEPALIVE int kolmun_answer_state(int start, int pull) {
  const SearchResult result = answerFor(start);
  if (pull < 0 || pull >= result.sequence.length) {
    return -1;
  }
  return statesAfterPulls(start, result.sequence, solver().table)[static_cast<std::size_t>(pull)];
}

// 0 for an accepted code, else the refusal (1 wrong length, 2 bad character, 3 invalid table).
EMSCRIPTEN_KEEPALIVE int kolmun_check_code(const char* code) {
  LeverTable scratch;
  return static_cast<int>(checkLeverCode(fromPage(code), scratch));
}

EMSCRIPTEN_KEEPALIVE const char* kolmun_check_message(int outcome) {
  return toPage(leverCodeCheckMessage(static_cast<LeverCodeCheck>(outcome)));
}

// Fills the lever-settings lists from a code: when the dialog opens and after a code was entered.
EMSCRIPTEN_KEEPALIVE void kolmun_settings_load(const char* code) {
  SettingsDialog& dialog = settings();
  dialog.state.codeText = fromPage(code);
  decodeLeverCode(dialog.state.codeText, dialog.table);
  populateLists(dialog.state);
}

// Lists: kind 0 is "Bewegung" (levers 1 to 9), kind 1 "Umfärbung" (levers 1 to 5).
EMSCRIPTEN_KEEPALIVE int kolmun_settings_item_count(int lever, int kind) {
  return static_cast<int>(pillarListItems(lever, listKind(kind)).size());
}

EMSCRIPTEN_KEEPALIVE const char* kolmun_settings_item(int lever, int kind, int index) {
  const auto items = pillarListItems(lever, listKind(kind));
  return index >= 0 && static_cast<std::size_t>(index) < items.size()
             ? toPage(items[static_cast<std::size_t>(index)].text)
             : toPage({});
}

EMSCRIPTEN_KEEPALIVE int kolmun_settings_fixed(int lever, int kind) {
  return isFixedList(lever, listKind(kind)) ? 1 : 0;
}

// The text that a list shows now.
EMSCRIPTEN_KEEPALIVE const char* kolmun_settings_text(int lever, int kind) {
  const std::string* text = listText(settings().state, lever, listKind(kind));
  return toPage(text != nullptr ? *text : std::string_view{});
}

// The user chose an item: the list's rule and couplings, then the code is rebuilt.
EMSCRIPTEN_KEEPALIVE void kolmun_settings_choose(int lever, int kind, const char* text) {
  LeverSettingsState& state = settings().state;
  if (std::string* chosen = listText(state, lever, listKind(kind))) {
    *chosen = fromPage(text);
    applySelection(state, lever, listKind(kind));
  }
}

EMSCRIPTEN_KEEPALIVE const char* kolmun_settings_code() {
  return toPage(settings().state.codeText);
}

// 0 when the table may be confirmed, else the first broken rule (1 to 4).
EMSCRIPTEN_KEEPALIVE int kolmun_settings_validate() {
  return validateLeverSettings(settings().table);
}

EMSCRIPTEN_KEEPALIVE const char* kolmun_rule_message(int rule) {
  return toPage(leverSettingsRuleMessage(rule));
}

// Learning an unknown lever table: a session starts from the state the player sees.
EMSCRIPTEN_KEEPALIVE void kolmun_learn_begin(int start) {
  learning() = LeverLearning(start);
}

// The player pulled the lever and now sees the state after.
EMSCRIPTEN_KEEPALIVE void kolmun_learn_observe(int lever, int after) {
  learning().observe(lever, after);
}

EMSCRIPTEN_KEEPALIVE void kolmun_learn_undo() {
  learning().undo();
}

EMSCRIPTEN_KEEPALIVE int kolmun_learn_pull_count() {
  return learning().pullCount();
}

EMSCRIPTEN_KEEPALIVE int kolmun_learn_pull_lever(int pull) {
  return pull >= 0 && pull < learning().pullCount() ? learning().pull(pull).lever : 0;
}

EMSCRIPTEN_KEEPALIVE int kolmun_learn_pull_after(int pull) {
  return pull >= 0 && pull < learning().pullCount() ? learning().pull(pull).after : -1;
}

EMSCRIPTEN_KEEPALIVE int kolmun_learn_candidate_count() {
  return learning().candidateCount();
}

// The number (from 1) of the first pull after which no table fits; 0 while some table fits.
EMSCRIPTEN_KEEPALIVE int kolmun_learn_misfit_pull() {
  return learning().misfitPull();
}

// The lever to pull next; 0 once one table or none is left.
EMSCRIPTEN_KEEPALIVE int kolmun_learn_next_lever() {
  return learning().nextLever();
}

// The code of the one table left; empty while there are more or none.
EMSCRIPTEN_KEEPALIVE const char* kolmun_learn_code() {
  const LeverTable* table = learning().identifiedTable();
  return toPage(table != nullptr ? encodeLeverCode(*table) : std::string{});
}

// The result text for the last state seen, under the one table left.
EMSCRIPTEN_KEEPALIVE const char* kolmun_learn_result_text() {
  const LeverTable* table = learning().identifiedTable();
  return toPage(table != nullptr
                    ? formatSearchResult(findShortestSequence(learning().current(), *table))
                    : std::string{});
}

} // extern "C"
