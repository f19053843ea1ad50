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

#include <span>
#include <string>
#include <string_view>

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

LeverLearning& learning() {
  static LeverLearning session;
  return session;
}

// A state as the page draws it: its number, the nine radio indices and the words.
void addState(Json& json, PillarState state) {
  const PillarSelection selection = unpackPillarState(state);
  json.key("state").number(state).key("choices").open('[');
  for (const PillarChoice& choice : PILLAR_CHOICES) {
    json.number(selection.*choice.field);
  }
  json.close(']').key("words").string(describeState(state));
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
  json.close(']').key("code").string(state.codeText).close('}');
  return json.done();
}

const char* learningView() {
  const LeverLearning& session = learning();
  const LeverTable* identified = session.identifiedTable();
  const int candidates = session.candidateCount();
  const int next = session.nextLever();
  Json json;
  json.open('{').key("pulls").open('[');
  for (int pull = 0; pull < session.pullCount(); ++pull) {
    json.open('{').key("lever").number(session.pull(pull).lever);
    addState(json, session.pull(pull).after);
    json.close('}');
  }
  json.close(']');
  json.key("candidates").number(candidates).key("next").number(next);
  json.key("instruction").string(learningInstruction(session.misfitPull(), candidates, next));
  json.key("count").string(candidatesText(candidates));
  if (identified != nullptr) {
    json.key("code").string(encodeLeverCode(*identified));
    json.key("answer").string(formatSearchResult(Solver(*identified).find(session.current())));
  }
  return json.close('}').done();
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
  json.key("helpText").string(HELP_TEXT);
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
  solver().useCode(fromPage(code));
}

KolmunJson kolmun_answer(int start) {
  const Walkthrough walk = solver().walkthrough(start);
  Json json;
  json.open('{').key("text").string(formatSearchResult(walk.result)).key("steps").open('[');
  if (walk.result.outcome == SearchOutcome::Found) {
    for (std::size_t pull = 0; pull < static_cast<std::size_t>(walk.result.sequence.length);
         ++pull) {
      json.open('{').key("lever").number(walk.result.sequence.levers[pull]);
      addState(json, walk.states[pull]);
      json.close('}');
    }
  }
  return json.close(']').close('}').done();
}

KolmunText kolmun_check_code(KolmunText code) {
  LeverTable scratch;
  return toPage(leverCodeCheckMessage(checkLeverCode(fromPage(code), scratch)));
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
  return toPage(leverSettingsRuleMessage(validateLeverSettings(settings().table)));
}

KolmunJson kolmun_learn_begin(int start) {
  learning() = LeverLearning(start);
  return learningView();
}

KolmunJson kolmun_learn_observe(int after) {
  learning().observe(learning().nextLever(), after);
  return learningView();
}

KolmunJson kolmun_learn_undo(void) {
  learning().undo();
  return learningView();
}

} // extern "C"
