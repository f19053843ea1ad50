// The web page's way into the core (the functions of core_api.h): each call forwards to the page's
// one session and hands its view over whole as JSON; the bridge decides nothing itself.
#include "core_api.h"

#include "code_page.h"
#include "json_view.h"
#include "pull_planner.h"
#include "session.h"

#include <string>

using namespace kolmun;

namespace {

// Built on the first call and kept from then on, so what one call sets, such as the pillars or an
// open settings choice, is what the next call finds.
Session& session() {
  static Session instance;
  return instance;
}

// What the last call returned, valid until the next call as core_api.h promises.
std::string& returned() {
  // Static because the pointers handed to the page point into this string; a local one would be
  // gone before the page could read it.
  static std::string text;
  return text;
}

// The JSON is finished before it replaces the old text, and that replacement ends the life of any
// pointer given earlier.
template <typename View> KolmunJson toPage(const View& view) {
  returned() = web::JsonWriter::of(view);
  return returned().c_str();
}

// Gives the bare text, without the quotes and escapes of JSON, so the page must not parse it.
KolmunText textToPage(std::string_view windows1252) {
  returned() = windows1252ToUtf8(windows1252);
  return returned().c_str();
}

// A null pointer counts as the empty text. The result is a string of its own, so the page may pass
// in a text it was just given: it is read before the new result overwrites it.
std::string fromPage(const char* utf8) {
  return utf8ToWindows1252(utf8 != nullptr ? utf8 : "");
}

} // namespace

extern "C" {

KolmunText kolmun_code(void) {
  return textToPage(session().code());
}

KolmunText kolmun_use_kept_code(KolmunText code) {
  return textToPage(session().useKeptCode(fromPage(code)));
}

KolmunJson kolmun_take_code(KolmunText code) {
  return toPage(session().takeCode(fromPage(code)));
}

KolmunJson kolmun_screen(void) {
  return toPage(session().screen());
}

KolmunJson kolmun_set_pillars(int state) {
  return toPage(session().setPillars(state));
}

KolmunJson kolmun_compute(void) {
  return toPage(session().compute());
}

KolmunJson kolmun_reset(void) {
  return toPage(session().reset());
}

// Any done other than 0 sets the tick: 1 and 2 both tick the row, 0 takes the tick back.
KolmunJson kolmun_tick(int row, int done) {
  return toPage(session().tick(row, done != 0));
}

KolmunJson kolmun_check_code(KolmunText code) {
  return toPage(session().checkCode(fromPage(code), CodeInput::Forgiving));
}

KolmunJson kolmun_check_link(KolmunText code) {
  return toPage(session().checkLink(fromPage(code)));
}

KolmunJson kolmun_settings_open(void) {
  return toPage(session().openSettings());
}

KolmunJson kolmun_settings_show(KolmunText code) {
  return toPage(session().showSettingsOf(fromPage(code)));
}

KolmunJson kolmun_settings_choose(int lever, int kind, KolmunText item) {
  // Only 0 means the movement list; every other number, 1 as well as 2 or -1, selects the recolour
  // list.
  const PillarListKind listKind = kind == 0 ? PillarListKind::Movement : PillarListKind::Recolour;
  return toPage(session().chooseSetting(lever, listKind, fromPage(item)));
}

KolmunJson kolmun_settings_confirm(void) {
  return toPage(session().confirmSettings());
}

void kolmun_prepare_planner(void) {
  kolmun::preparePlanner();
}

int kolmun_prepare_planner_part(int tables) {
  return kolmun::preparePlannerPart(tables);
}

KolmunJson kolmun_learn_begin(int start) {
  return toPage(session().beginLearning(start));
}

KolmunJson kolmun_learn_observe(int after) {
  return toPage(session().observe(after));
}

KolmunJson kolmun_learn_insist(void) {
  return toPage(session().insist());
}

KolmunJson kolmun_learn_undo(void) {
  return toPage(session().undo());
}

KolmunJson kolmun_learn_take_offer(int offer) {
  return toPage(session().takeOffer(offer));
}

KolmunJson kolmun_learn_restart(void) {
  return toPage(session().restartLearning());
}

KolmunJson kolmun_learn_resume(KolmunText record) {
  const std::optional<ScreenView> view = session().resumeLearning(fromPage(record));
  // A refused record has no view to write, so the JSON literal null is stored by hand, and the
  // page's parser turns it into a null value instead of a screen.
  if (!view) {
    returned() = "null";
    return returned().c_str();
  }
  return toPage(*view);
}

KolmunJson kolmun_learn_take_code(void) {
  return toPage(session().takeLearnedCode());
}

KolmunJson kolmun_looks_different(int row) {
  return toPage(session().looksDifferent(row));
}

} // extern "C"
