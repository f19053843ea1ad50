// The web page's whole way into the core: every function the page may call, declared once here.
// bridge.cpp defines them; bind_core.py reads this block at build time to export exactly these
// functions from the module and to write the page's binding (kolmun_answer becomes core.answer),
// so the page and the module cannot disagree. The page script kolmun.js is the caller.
//
// Numbers cross as numbers, texts as UTF-8. A result with parts crosses as one JSON text, which
// the binding parses. A text returned stays valid until the next call.
#pragma once

typedef const char* KolmunText; // UTF-8
typedef const char* KolmunJson; // UTF-8 JSON, parsed by the page's binding

#ifdef __cplusplus
extern "C" {
#endif

// What stays the same for the whole visit: the pillars and their choices in bit order, the
// words, the lists of the lever settings, the factory code, the reset state, the help text.
KolmunJson kolmun_page_data(void);

// The state that nine radio indices (0 = "Grün"/"Oben", 1 = "Braun"/"Unten") show, in bit order.
int kolmun_pack_state(int choice0, int choice1, int choice2, int choice3, int choice4, int choice5,
                      int choice6, int choice7, int choice8);

// Makes a code the one that answers come from; taken as it is, unchecked.
void kolmun_use_code(KolmunText code);

// The result text for a start and its walkthrough: for each pull the lever, what it changes and
// the state after; and while levers are being learnt, a note on which code answers.
KolmunJson kolmun_answer(int start);

// A typed code, freed of blanks and capitals, and "" when the code entry accepts it or the
// message that refuses it.
KolmunJson kolmun_check_code(KolmunText code);

// The same for a code that a link brings, checked also by the rules of the lever settings: the
// refusal says that it came from the link and that the code in use stays; else the question
// whether to take it.
KolmunJson kolmun_check_link(KolmunText code, KolmunText codeInUse);

// The lever settings: open on a code, choose an item, confirm. Opening and choosing give the
// lists' texts, the code and the status line; confirming gives "" or the message of the first
// broken rule.
KolmunJson kolmun_settings_open(KolmunText code);
KolmunJson kolmun_settings_choose(int lever, int kind, KolmunText item);
KolmunText kolmun_settings_confirm(void);

// Learning an unknown lever table from the pulls the player watches; each call gives the whole
// view of the panel, with a record of the session that kolmun_learn_resume takes back after a
// reload (null when the record is not one). Undo, a taken correction and resuming also give the
// state for the pillars to show.
KolmunJson kolmun_learn_begin(int start);
KolmunJson kolmun_learn_observe(int after);
KolmunJson kolmun_learn_undo(void);
KolmunJson kolmun_learn_take_offer(int offer);
KolmunJson kolmun_learn_resume(KolmunText record);

#ifdef __cplusplus
}
#endif
