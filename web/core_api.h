// The web page's whole way into the core: every function the page may call, declared once here.
// bridge.cpp defines them on the one session of the page; bind_core.py reads this block at build
// time to export exactly these functions from the module and to write the page's binding
// (kolmun_answer becomes core.answer), so the page and the module cannot disagree. The page script
// kolmun.js is the caller.
//
// Numbers cross as numbers, texts as UTF-8. A result with parts crosses as one JSON text, which
// the binding parses: KOLMUN_JSON(View) names the session's view (logic/views.h) whose declared
// fields it holds, which is what the page may read of it. A text returned stays valid until the
// next call.
#pragma once

typedef const char* KolmunText; // UTF-8
typedef const char* KolmunJson; // UTF-8 JSON, parsed by the page's binding
#define KOLMUN_JSON(View) KolmunJson

#ifdef __cplusplus
extern "C" {
#endif

// The code in use; and a code kept in the browser's storage made the code in use if the lever
// settings would take it, else the code in use stays and the sentence that says so is given
// (empty when the code was taken).
KolmunText kolmun_code(void);
KolmunText kolmun_use_kept_code(KolmunText code);
// A code that the player took from a link: the code in use, and the screen with it to keep.
KOLMUN_JSON(ScreenView) kolmun_take_code(KolmunText code);

// The whole screen as the session holds it: the pillars as set, the answer area, the learning's
// panel and a code to keep. Every input below gives it anew, whole: setting the pillars,
// "Berechnung", "Reset", a row ticked off (row from 1, done 0 or 1), and every step of the
// learning.
KOLMUN_JSON(ScreenView) kolmun_screen(void);
KOLMUN_JSON(ScreenView) kolmun_set_pillars(int state);
KOLMUN_JSON(ScreenView) kolmun_compute(void);
KOLMUN_JSON(ScreenView) kolmun_reset(void);
KOLMUN_JSON(ScreenView) kolmun_tick(int row, int done);

// A typed code, freed of blanks and capitals, with the message that refuses it, if any.
KOLMUN_JSON(CodeCheckView) kolmun_check_code(KolmunText code);

// A code that a link brings: refused with the rule or check it breaks, or the question whether to
// take it, or neither when it is the code in use.
KOLMUN_JSON(LinkView) kolmun_check_link(KolmunText code);

// The lever settings: open on the code in use, fill from another code (entered, the factory
// code), choose an item (kind 0 movement, 1 recolour), confirm.
KOLMUN_JSON(SettingsView) kolmun_settings_open(void);
KOLMUN_JSON(SettingsView) kolmun_settings_show(KolmunText code);
KOLMUN_JSON(SettingsView) kolmun_settings_choose(int lever, int kind, KolmunText item);
KOLMUN_JSON(SettingsConfirmation) kolmun_settings_confirm(void);

// Learning an unknown lever table from the pulls the player watches. The screen's learning view
// holds the game's record, which kolmun_learn_resume takes back after a reload (null when the
// record is not one, and nothing changes). "Neu ab hier" (restart) forgets the pulls and waits for
// "Beginnen" from the pillars set then.
// Builds what the learning's planner keeps, every usual table's distances to the key state (some
// 50 ms), all at once; the planner builds a table's distances itself where a pull needs them.
void kolmun_prepare_planner(void);
// Builds the distances of up to `tables` more tables (some microseconds each), and gives how many
// are left: the page builds them in slices while it is idle, so that no task is long.
int kolmun_prepare_planner_part(int tables);
KOLMUN_JSON(ScreenView) kolmun_learn_begin(int start);
KOLMUN_JSON(ScreenView) kolmun_learn_observe(int after);
// The reading refused last, recorded as given: the player insists on it.
KOLMUN_JSON(ScreenView) kolmun_learn_insist(void);
KOLMUN_JSON(ScreenView) kolmun_learn_undo(void);
KOLMUN_JSON(ScreenView) kolmun_learn_take_offer(int offer);
KOLMUN_JSON(ScreenView) kolmun_learn_restart(void);
KOLMUN_JSON(ScreenView) kolmun_learn_resume(KolmunText record);
KOLMUN_JSON(ScreenView) kolmun_learn_take_code(void);

// The pillars look other than the picture of this row (from 1) of the last answer: the learning
// goes on from the pulls made, awaiting what they show now.
KOLMUN_JSON(ScreenView) kolmun_looks_different(int row);

#ifdef __cplusplus
}
#endif
