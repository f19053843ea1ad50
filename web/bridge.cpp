// The web page's way into the core (the functions of core_api.h): each call hands over a whole
// result, built from the core's own answers and texts; the bridge decides nothing itself.
#include "core_api.h"

#include "code_page.h"
#include "lever_code.h"
#include "lever_learning.h"
#include "lever_settings.h"
#include "pillar_state.h"
#include "solver.h"
#include "wording.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace kolmun;

namespace {

// Builds one JSON text; texts go in as Windows-1252, like every text of the core, and come out
// as UTF-8.
class Json {
public:
  Json& open(char bracket) {
    separate();
    text_ += bracket;
    first_ = true;
    return *this;
  }
  Json& close(char bracket) {
    text_ += bracket;
    first_ = false;
    return *this;
  }
  Json& key(std::string_view name) {
    separate();
    text_ += '"';
    text_ += name;
    text_ += "\":";
    first_ = true;
    return *this;
  }
  Json& number(int value) {
    separate();
    text_ += std::to_string(value);
    return *this;
  }
  Json& boolean(bool value) {
    separate();
    text_ += value ? "true" : "false";
    return *this;
  }
  Json& string(std::string_view windows1252);

  const char* done() {
    static std::string result; // stays valid until the next call, as core_api.h promises
    result = std::move(text_);
    return result.c_str();
  }

private:
  void separate() {
    if (!first_) {
      text_ += ',';
    }
    first_ = false;
  }

  std::string text_;
  bool first_ = true;
};

Json& Json::string(std::string_view windows1252) {
  separate();
  text_ += '"';
  for (const char c : windows1252ToUtf8(windows1252)) {
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += c;
    } else if (c == '\n') {
      text_ += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char HEX[] = "0123456789abcdef";
      text_ += "\\u00";
      text_ += HEX[(c >> 4) & 0xF];
      text_ += HEX[c & 0xF];
    } else {
      text_ += c;
    }
  }
  text_ += '"';
  return *this;
}

const char* toPage(std::string_view windows1252) {
  static std::string text;
  text = windows1252ToUtf8(windows1252);
  return text.c_str();
}

std::string fromPage(const char* utf8) {
  return utf8ToWindows1252(utf8 != nullptr ? utf8 : "");
}

// The kinds of list as the page numbers them.
constexpr PillarListKind LIST_KINDS[] = {PillarListKind::Movement, PillarListKind::Recolour};

// The code in use and the answers under it.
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

// The code in use as the page gave it, for the sentences that name it.
std::string& codeInUse() {
  static std::string code(DEFAULT_LEVER_CODE);
  return code;
}

// The session of the panel "Hebel ermitteln", once begun; the outcome of the last reading.
struct Learning {
  std::optional<LeverLearning> session;
  ReadingOutcome lastReading = ReadingOutcome::Recorded;
};

Learning& learning() {
  static Learning instance;
  return instance;
}

// The nine radio indices that show a state.
void addChoices(Json& json, PillarState state) {
  const PillarSelection selection = unpackPillarState(state);
  json.key("choices").open('[');
  for (const PillarChoice& choice : PILLAR_CHOICES) {
    json.number(selection.*choice.field);
  }
  json.close(']');
}

// A state as the page draws it: its number, the nine radio indices and the words.
void addState(Json& json, PillarState state) {
  json.key("state").number(state);
  addChoices(json, state);
  json.key("words").string(describeState(state));
}

// A pull as the page draws it: the lever, what it changes, the state after.
void addPull(Json& json, int lever, PillarState before, PillarState after) {
  json.open('{').key("lever").number(lever).key("change").string(describeChange(before, after));
  addState(json, after);
  json.close('}');
}

void addPillars(Json& json) {
  json.key("pillars").open('[');
  for (int pillar = 1; pillar <= PILLAR_COUNT; ++pillar) {
    json.open('{').key("number").number(pillar);
    json.key("name").string(PILLAR_NAMES[static_cast<std::size_t>(pillar)]);
    json.key("colour").number(choiceBit(pillar, PillarAttribute::Colour));
    json.key("position").number(choiceBit(pillar, PillarAttribute::Position));
    json.close('}');
  }
  json.close(']');
}

void addWords(Json& json, std::string_view name, std::span<const std::string_view> words) {
  json.key(name).open('[');
  for (const std::string_view word : words) {
    json.string(word);
  }
  json.close(']');
}

// The fourteen lists in a fixed order, which the settings views keep.
template <typename Visit> void forEachList(Visit visit) {
  for (int kind = 0; kind < 2; ++kind) {
    for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
      if (!pillarListItems(lever, LIST_KINDS[kind]).empty()) {
        visit(lever, kind);
      }
    }
  }
}

void addLists(Json& json) {
  json.key("lists").open('[');
  forEachList([&](int lever, int kind) {
    json.open('{').key("lever").number(lever).key("kind").number(kind).key("items").open('[');
    for (const PillarListItem& item : pillarListItems(lever, LIST_KINDS[kind])) {
      json.string(item.text);
    }
    json.close(']').key("fixed").boolean(isFixedList(lever, LIST_KINDS[kind])).close('}');
  });
  json.close(']');
}

const char* settingsView() {
  LeverSettingsState& state = settings().state;
  Json json;
  json.open('{').key("texts").open('[');
  forEachList([&](int lever, int kind) { json.string(*listText(state, lever, LIST_KINDS[kind])); });
  json.close(']').key("code").string(state.codeText);
  json.key("status").string(leverSettingsStatus(settings().table));
  json.key("broken").boolean(validateLeverSettings(settings().table) !=
                             LeverSettingsRule::Satisfied);
  return json.close('}').done();
}

const char* learningView(std::optional<PillarState> show = std::nullopt) {
  const Learning& learn = learning();
  const LeverLearning& session = *learn.session;
  const LeverTable* identified = session.identifiedTable();
  const AwaitedPull awaited = session.awaited();
  const std::vector<Misreading> misreadings = session.misreadings();
  Json json;
  json.open('{').key("pulls").open('[');
  for (int index = 0; index < session.pullCount(); ++index) {
    const Pull pull = session.pull(index);
    addPull(json, pull.lever, pull.before, pull.after);
  }
  json.close(']');
  json.key("candidates").number(session.candidateCount()).key("next").number(awaited.lever);
  json.key("misfit").number(session.misfitPull());
  const std::string instruction =
      learn.lastReading == ReadingOutcome::StateUnchanged
          ? unchangedStateRefusal(awaited.lever)
          : learningInstruction({.misfitPull = session.misfitPull(),
                                 .misreadingsOffered = !misreadings.empty(),
                                 .candidates = session.candidateCount(),
                                 .awaitedLever = awaited.lever,
                                 .correction = awaited.correction});
  json.key("instruction").string(instruction);
  json.key("count").string(candidatesText(session.candidateCount()));
  json.key("offers").open('[');
  for (const Misreading& misreading : misreadings) {
    json.string(misreadingSentence(misreading.position, misreading.bit, misreading.corrected));
  }
  json.close(']');
  if (show) {
    json.key("show").open('{');
    addState(json, *show);
    json.close('}');
  }
  if (identified != nullptr) {
    json.key("code").string(encodeLeverCode(*identified));
    json.key("answer").string(formatSearchResult(Solver(*identified).find(session.current())));
  }
  json.key("record").string(session.record());
  return json.close('}').done();
}

// While a learnt table is not the one in use, an answer says which code it comes from.
bool answersWithAnotherTable() {
  const std::optional<LeverLearning>& session = learning().session;
  if (!session) {
    return false;
  }
  const LeverTable* identified = session->identifiedTable();
  return identified == nullptr || *identified != solver().table();
}

} // namespace

extern "C" {

KolmunJson kolmun_page_data(void) {
  Json json;
  json.open('{').key("defaultCode").string(DEFAULT_LEVER_CODE);
  json.key("reset").open('{');
  addState(json, RESET_STATE);
  json.close('}');
  addPillars(json);
  addWords(json, "colourWords", COLOUR_WORDS);
  addWords(json, "positionWords", POSITION_WORDS);
  addLists(json);
  json.key("helpText").string(flowingText(HELP_TEXT));
  json.key("pictureHint").string(PICTURE_HINT);
  json.key("discardPulls").string(DISCARD_PULLS_QUESTION);
  json.key("learnedCodeTaken").string(LEARNED_CODE_TAKEN);
  return json.close('}').done();
}

int kolmun_pack_state(int choice0, int choice1, int choice2, int choice3, int choice4, int choice5,
                      int choice6, int choice7, int choice8) {
  const int choices[] = {choice0, choice1, choice2, choice3, choice4,
                         choice5, choice6, choice7, choice8};
  PillarSelection selection;
  for (std::size_t bit = 0; bit < PILLAR_CHOICES.size(); ++bit) {
    selection.*PILLAR_CHOICES[bit].field = choices[bit];
  }
  return packPillarState(selection);
}

void kolmun_use_code(KolmunText code) {
  codeInUse() = fromPage(code);
  solver().useCode(codeInUse());
}

KolmunJson kolmun_answer(int start) {
  const Walkthrough walk = solver().walkthrough(start);
  Json json;
  json.open('{').key("text").string(formatSearchResult(walk.result)).key("steps").open('[');
  if (walk.result.outcome == SearchOutcome::Found) {
    PillarState before = start;
    for (std::size_t pull = 0; pull < static_cast<std::size_t>(walk.result.sequence.length);
         ++pull) {
      addPull(json, walk.result.sequence.levers[pull], before, walk.states[pull]);
      before = walk.states[pull];
    }
  }
  json.close(']');
  if (answersWithAnotherTable()) {
    json.key("note").string(answeredWithCode(codeInUse()));
  }
  return json.close('}').done();
}

KolmunJson kolmun_check_code(KolmunText code) {
  const std::string typed = normaliseLeverCode(fromPage(code));
  LeverTable scratch;
  const LeverCodeCheck check = checkLeverCode(typed, scratch);
  Json json;
  json.open('{').key("code").string(typed);
  json.key("refusal").string(flowingText(leverCodeCheckMessage(check)));
  return json.close('}').done();
}

KolmunJson kolmun_check_link(KolmunText code, KolmunText inUse) {
  const std::string linked = normaliseLeverCode(fromPage(code));
  const std::string current = fromPage(inUse);
  LeverTable table;
  const LeverCodeCheck check = checkLeverCode(linked, table);
  const std::string_view broken = check != LeverCodeCheck::Accepted
                                      ? leverCodeCheckMessage(check)
                                      : leverSettingsRuleMessage(validateLeverSettings(table));
  Json json;
  json.open('{').key("code").string(linked);
  json.key("refusal").string(broken.empty() ? std::string() : linkRefusal(broken, linked, current));
  json.key("question").string(sharedCodeQuestion(linked, current));
  return json.close('}').done();
}

KolmunJson kolmun_settings_open(KolmunText code) {
  SettingsDialog& dialog = settings();
  dialog.state.codeText = fromPage(code);
  decodeLeverCode(dialog.state.codeText, dialog.table);
  populateLists(dialog.state);
  return settingsView();
}

KolmunJson kolmun_settings_choose(int lever, int kind, KolmunText item) {
  LeverSettingsState& state = settings().state;
  const PillarListKind listKind = LIST_KINDS[kind == 0 ? 0 : 1];
  if (std::string* chosen = listText(state, lever, listKind)) {
    *chosen = fromPage(item);
    applySelection(state, lever, listKind);
  }
  return settingsView();
}

KolmunText kolmun_settings_confirm(void) {
  return toPage(flowingText(leverSettingsRuleMessage(validateLeverSettings(settings().table))));
}

KolmunJson kolmun_learn_begin(int start) {
  learning() = {LeverLearning(start), ReadingOutcome::Recorded};
  return learningView();
}

KolmunJson kolmun_learn_observe(int after) {
  Learning& learn = learning();
  if (!learn.session) {
    return "null";
  }
  learn.lastReading = learn.session->observe(after);
  return learningView();
}

// The pull is taken back and its outcome awaited again: the pillars show what was read after
// it, for the player to correct.
KolmunJson kolmun_learn_undo(void) {
  Learning& learn = learning();
  if (!learn.session) {
    return "null";
  }
  learn.session->undo();
  learn.lastReading = ReadingOutcome::Recorded;
  return learningView(learn.session->awaited().recorded);
}

KolmunJson kolmun_learn_take_offer(int offer) {
  Learning& learn = learning();
  if (!learn.session) {
    return "null";
  }
  const std::vector<Misreading> misreadings = learn.session->misreadings();
  if (offer >= 0 && static_cast<std::size_t>(offer) < misreadings.size()) {
    const Misreading& taken = misreadings[static_cast<std::size_t>(offer)];
    learn.session->correctState(taken.position, taken.corrected);
  }
  learn.lastReading = ReadingOutcome::Recorded;
  return learningView(learn.session->current());
}

// The pillars show what was read last, or what awaits correction, as before the reload: the
// player goes on changing only the pillars that the next pull moves.
KolmunJson kolmun_learn_resume(KolmunText record) {
  std::optional<LeverLearning> session = LeverLearning::fromRecord(fromPage(record));
  if (!session) {
    return "null";
  }
  learning() = {std::move(*session), ReadingOutcome::Recorded};
  return learningView(learning().session->awaited().recorded);
}

} // extern "C"
