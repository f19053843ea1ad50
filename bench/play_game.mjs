// Benchmark: games played against the web page under lever tables that it does not know.
// The player and the game are modelled here, the game apart from the core. Reported, never
// asserted.
//
// Usage: node bench/play_game.mjs [--runs N] [--games G] [--seed S] [--readings pictures|hand]
//                                  [--page PATH] [--verbose] [--only K]
//   Each run is an evening: it opens the page in a fresh browser context and plays G games (4
//   unless told) one after another on it, without a reload, each from a random start (never the
//   key state) under a hidden table of the usual shape of its own. Games begin in turn with "Hebel
//   ermitteln" (any of the 1,728 tables) and with "Berechnung" under the code in use (any table but
//   that code), the first game of odd runs with "Hebel ermitteln". The player enters at most one
//   state a game wrongly (one pillar the other way), does what the page says, takes offered
//   corrections, "Zurück" or "Neu ab hier" at random, now and then takes a pull back unasked or
//   keeps the levers found, and follows answers row by row, saying "Sieht anders aus" where the
//   game differs from a row's picture. Once the page asks for no pull (the levers found, or the
//   way certain before they are), he follows the answer it shows with them, unasked. He gives
//   what a pull shows by tapping its picture (--readings pictures, the default) where the page
//   shows one of what he reads, or by setting the pillars and "Beobachtet" (--readings hand, and
//   where no picture shows what he reads); every tap is counted. A game succeeds when the game
//   reaches the key state; it is given up after 60 pulls, and the evening with it. --only K plays
//   run K of the seed alone, as in the full run; --verbose prints every game's story. Needs
//   `npm ci --prefix tests/browser` and the web build.
import { performance } from 'node:perf_hooks';
import path from 'node:path';
import { CENTRE_COLOUR, OUTER_BITS, codeOf, usualTables } from './usual_tables.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at < 0 ? fallback : args.splice(at, 2)[1];
};
const flag = (name) => args.includes(name) && args.splice(args.indexOf(name), 1).length > 0;
const runCount = Number(option('--runs', 50));
const gamesPerRun = Number(option('--games', 4));
const seed = Number(option('--seed', 1));
const only = option('--only', null);
const pageOption = option('--page', null);
const readingsBy = option('--readings', 'pictures');
const verbose = flag('--verbose');
if (args.length > 0 || !Number.isInteger(runCount) || !Number.isInteger(seed) ||
    !(gamesPerRun >= 1) || !['pictures', 'hand'].includes(readingsBy)) {
  console.error('usage: node bench/play_game.mjs [--runs N] [--games G] [--seed S] ' +
    '[--readings pictures|hand] [--page PATH] [--verbose] [--only K]');
  process.exit(2);
}
// The harness finds the page (and the contract beside it) when it is loaded.
if (pageOption !== null) {
  process.env.KOLMUN_PAGE = path.resolve(pageOption);
}
const { DESKTOP, FACTORY_CODE, GROUPS, closeBrowser, openPage } =
  await import('../tests/browser/harness.mjs');

// ---- The game, as its description has it -------------------------------------------------
// A set bit is green or up. The centre's colour is changed by levers 2 to 5 only while Nordwest is
// green; an outer pillar's only while it stands up (both before the pull).
const MITTE = { name: 'Mitte', colour: CENTRE_COLOUR, position: 0, gate: 2, place: [1, 1] };
const OUTER = [
  { name: 'Nordwest', place: [0, 0] },
  { name: 'Nordost', place: [0, 2] },
  { name: 'Südost', place: [2, 2] },
  { name: 'Südwest', place: [2, 0] },
].map((pillar, i) => ({ ...pillar, ...OUTER_BITS[i], gate: OUTER_BITS[i].position }));
const PILLARS = [MITTE, ...OUTER];
const KEY_STATE = 511;
const MAX_PULLS = 60;
// Steps of a run that pull no lever (readings, corrections, taking back) are bounded too.
const MAX_STEPS = 400;

function pullLever(state, lever, table) {
  const value = table[lever - 1];
  let after = state;
  for (const pillar of PILLARS) {
    if (value & pillar.position) {
      after ^= pillar.position;
    }
    if (value & pillar.colour && (lever === 1 || state & pillar.gate)) {
      after ^= pillar.colour;
    }
  }
  return after;
}

// "b gu go go bo": the centre, then each outer pillar's colour and position, as kolmun-solve
// writes a state.
function words(state) {
  const colour = (pillar) => (state & pillar.colour ? 'g' : 'b');
  return [colour(MITTE), ...OUTER.map((p) => colour(p) + (state & p.position ? 'o' : 'u'))].join(' ');
}
const shown = (state) => `${state} (${words(state)})`;

function bitName(bit) {
  for (const pillar of PILLARS) {
    if (bit === pillar.colour) {
      return `${pillar.name} Farbe`;
    }
    if (bit === pillar.position) {
      return `${pillar.name} Stellung`;
    }
  }
  return String(bit);
}


const TABLES = usualTables().map((table) => ({ table, code: codeOf(table) }));
if (TABLES.length !== 1728 || new Set(TABLES.map((t) => t.code)).size !== 1728) {
  throw new Error(`the shape gives ${TABLES.length} tables, not 1,728 distinct ones`);
}
if (!TABLES.some((t) => t.code === FACTORY_CODE)) {
  throw new Error(`the factory code ${FACTORY_CODE} is not among the tables of the usual shape`);
}

// ---- Chance, seeded per run so that one run can be played again alone -------------------
function random(runSeed) {
  let a = runSeed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const runRandom = (run) => random(Math.imul(seed, 0x9e3779b1) ^ Math.imul(run, 0x85ebca77));

// How the player chooses. Where the page offers corrections, he mostly takes one; he sometimes
// doubts a reading the page took and takes the pull back before pulling the next lever.
const MISREADING_CHANCE = 0.6; // of a run with one misreading planned ...
const MISREADING_WITHIN = 8; // ... at one of its first readings
const TAKE_OFFER = 0.6; // at a misfit with offers; then Zurück up to:
const UNDO_WITH_OFFERS = 0.85; // the rest Neu ab hier
const UNDO_WITHOUT_OFFERS = 0.65; // at a misfit without offers; the rest Neu ab hier
const DOUBT = 0.05; // Zurück instead of pulling the lever named
const TAKE_CODE = 0.3; // Code übernehmen once the levers are found
const HAND_WHEN_NO_PICTURE = 0.1; // no picture shows what he misread: he sets it by hand all the same

// ---- The page, seen and used in one round trip each --------------------------------------
// Runs inside the page: does one thing a player does (sets the pillars, presses a button by its
// accessible name, ticks a row off, taps the picture that shows a state) and gives what the page
// shows then, with how many pillar choices were tapped. The page's handlers are synchronous once
// its core has come, so what it shows after the press is there at once.
function usePage({ enter, press, within, row, tick, picture, groups, pillars }) {
  // The step's buttons keep their place while hidden (visibility), so that nothing moves under the
  // finger: hidden is what the player cannot see, whatever takes room.
  const visible = (element) =>
    element != null && element.checkVisibility({ visibilityProperty: true });
  const nameOf = (element) => {
    const label = element.getAttribute('aria-label');
    if (label !== null) {
      return label;
    }
    const labelledBy = element.getAttribute('aria-labelledby');
    if (labelledBy) {
      return labelledBy.split(' ').map((id) => document.getElementById(id)?.textContent ?? '').join(' ');
    }
    return element.textContent.trim();
  };
  const region = (name) =>
    [...document.querySelectorAll('section, form, [role="region"]')].find((e) => nameOf(e) === name);
  const named = (name, scope = document) => scope.querySelector(`[aria-label="${name}"]`);
  const buttons = (scope) => [...scope.querySelectorAll('button')].filter(visible);
  const stepsList = named('Schritte');
  const rowsOf = () => (visible(stepsList) ? [...stepsList.children] : []);

  const stateFromWords = (text) => {
    let state = 0;
    for (const part of text.split(', ')) {
      const [name, colour, position] = part.split(' ');
      const pillar = pillars.find((p) => p.name === name);
      state |= colour === 'Grün' ? pillar.colour : 0;
      state |= position === 'Oben' ? pillar.position : 0;
    }
    return state;
  };
  const drawn = (svg) => {
    let state = 0;
    for (const rect of svg.querySelectorAll('rect')) {
      const column = (Number(rect.getAttribute('x')) - 4) / 16;
      const rowAt = Math.floor((Number(rect.getAttribute('y')) - 4) / 16);
      const pillar = pillars.find((p) => p.place[0] === rowAt && p.place[1] === column);
      state |= rect.classList.contains('green') ? pillar.colour : 0;
      state |= Number(rect.getAttribute('height')) === 12 ? pillar.position : 0;
    }
    return state;
  };
  // What the player can tell of the pictures: each one's drawing, and its words.
  const picturesShown = () => {
    const list = named('Bilder nach dem Zug');
    return visible(list) ? [...list.querySelectorAll('button')].filter(visible) : [];
  };
  let pillarTaps = 0;
  if (enter !== undefined) {
    for (const [group, set, clear, bit] of groups) {
      const radios = document.querySelector(`[role="radiogroup"][aria-label="${group}"]`);
      const wanted = enter & bit ? set : clear;
      const radio = [...radios.querySelectorAll('input')]
        .find((input) => input.labels[0].textContent.trim() === wanted);
      if (!radio.checked) {
        radio.click();
        pillarTaps += 1;
      }
    }
  }
  let pressed = null;
  if (picture !== undefined) {
    pressed = picturesShown().find((button) => drawn(button.querySelector('svg')) === picture);
  } else if (tick !== undefined) {
    pressed = named(tick, stepsList) ?? undefined;
  } else if (press !== undefined) {
    const scope = row !== undefined ? rowsOf()[row] : within !== undefined ? region(within) : document;
    pressed = scope === undefined ? undefined : buttons(scope).find((b) => nameOf(b) === press);
  }
  if (pressed !== null) {
    if (!visible(pressed)) {
      return { missing: tick ?? press ?? `the picture of ${picture}` };
    }
    pressed.click();
  }

  // What a player sees: the pillars set, the step to take next with its buttons, the pulls
  // seen, the answer and its rows with their pictures, an open dialog.
  const step = named('Nächster Schritt beim Ermitteln der Hebel');
  const learning = visible(step);
  const shownState = groups.reduce((state, [group, set, , bit]) => {
    const checked = document.querySelector(`[role="radiogroup"][aria-label="${group}"] input:checked`);
    return checked.labels[0].textContent.trim() === set ? state | bit : state;
  }, 0);
  const dialog = document.querySelector('dialog[open]');
  const result = named('Hebelnummernschlüssel');
  const code = step.querySelector('code');
  return {
    shownState,
    learning,
    instruction: learning ? step.querySelector('[role="status"]').textContent : null,
    stepButtons: learning ? buttons(step).filter((b) => !picturesShown().includes(b)).map(nameOf) : [],
    code: learning && visible(code) ? code.textContent : null,
    recorded: [...named('Beobachtete Züge').querySelectorAll('li')]
      .map((li) => Number(li.dataset.state)),
    result: result.textContent,
    note: [...result.parentElement.querySelectorAll('p')].filter(visible)
      .map((p) => p.textContent).join(' '),
    rows: rowsOf().map((li) => {
      const differs = buttons(li).find((b) => nameOf(b) === 'Sieht anders aus');
      const title = differs && document.getElementById(differs.getAttribute('aria-describedby'));
      const box = li.querySelector('input[type="checkbox"]');
      return {
        title: title?.textContent ?? '',
        state: Number(li.dataset.state),
        drawn: drawn(li.querySelector('svg')),
        words: stateFromWords(li.querySelector('.after').textContent.replace(/^\s*danach:\s*/, '')),
        tick: box ? nameOf(box) : null,
        ticked: box?.checked ?? false,
      };
    }),
    pictures: picturesShown().map((button) => ({
      name: nameOf(button),
      drawn: drawn(button.querySelector('svg')),
      words: stateFromWords(button.querySelector('.after').textContent.replace(/^\s*danach:\s*/, '')),
    })),
    pillarTaps,
    dialog: dialog === null ? null : nameOf(dialog),
  };
}

const PILLAR_DATA = PILLARS.map(({ name, colour, position, place }) =>
  ({ name, colour, position, place }));

// What the player takes once no table fits: mostly one of the corrections offered, else
// "Zurück" or "Neu ab hier", whichever the page shows.
function chooseAtMisfit(buttons, rng) {
  const offers = buttons.filter((name) => name.startsWith('Korrigieren: '));
  const ways = ['Zurück', 'Neu ab hier'].filter((name) => buttons.includes(name));
  const chance = rng();
  if (offers.length > 0 && (chance < TAKE_OFFER || ways.length === 0)) {
    return offers[Math.floor(rng() * offers.length)];
  }
  if (ways.length < 2) {
    return ways[0];
  }
  const undo = offers.length > 0 ? chance < UNDO_WITH_OFFERS : chance < UNDO_WITHOUT_OFFERS;
  return undo ? 'Zurück' : 'Neu ab hier';
}

// What the page says when it waits for what the pillars showed after a pull made: after
// "Zurück", after "Sieht anders aus", or again after a reading it refused.
const AWAITED_READING = new RegExp('^(Stellen Sie oben ein, was die Säulen nach Hebel|' +
  'Wählen Sie das Bild, das die Säulen nach Hebel|Nach Hebel|Der Säulenstatus ist noch derselbe|' +
  'Das ist das Bild)');
const BEGIN_AGAIN = 'Stellen Sie oben ein, was die Säulen jetzt zeigen, und wählen Sie dann »Beginnen«.';
const CODE_TAKEN = 'Der Code ist übernommen: »Berechnung« rechnet jetzt mit ihm.';

// What the page says when no lever table fits the pulls seen.
const NOTHING_FITS = /^Nach Zug \d+ passt keine Hebel-Tabelle mehr\./;

// ---- One game ------------------------------------------------------------------------------
const GIVEN_UP = 'given up';

// One game of an evening on the page as the games before it left it. `evening` holds the page,
// the run's chance, the code in use and the page's faults seen so far.
async function playGame(evening, number) {
  const { page, rng, run } = evening;
  const pick = (list) => list[Math.floor(rng() * list.length)];
  const learningFirst = (run + number) % 2 === 0;
  const hidden = pick(learningFirst ? TABLES : TABLES.filter((t) => t.code !== evening.codeInUse));
  const start = Math.floor(rng() * KEY_STATE); // any state but the key state
  const misreadAt = rng() < MISREADING_CHANCE ? Math.floor(rng() * MISREADING_WITHIN) : -1;

  const story = [];
  const tell = (line) => story.push(line);
  const outcome = {
    run,
    number,
    hidden: hidden.code,
    learningFirst,
    success: false,
    startMisread: misreadAt === 0, // the start, which is always set by hand, read wrong
    pulls: 0,
    looksDifferent: 0,
    misread: false,
    offers: 0,
    undo: 0,
    restart: 0,
    taken: 0,
    rechecks: 0,
    wrongTables: 0,
    idleBacks: 0,
    noPictures: 0,
    earlierPulls: 0, // Sieht anders aus went on with pulls of an earlier game listed first
    nothingFitsReadRight: 0, // "no table fits" said before any reading of this game was wrong
    certain: 0, // times the page said the way is certain before the levers were known
    probable: 0, // ... that it probably is, on a correction chosen or an earlier game's pulls
    certainDiffered: 0, // ... and a row of that answer then looked different in the game
    unshown: 0, // the pulls ended, but no answer showed until Berechnung
    openedBy: null, // what gave the answer that opened the access: 'certain', 'levers', 'asked'
    found: null, // the levers the page found last
    kept: null, // the code taken over last
    // Taps on pillar choices, pictures, "Beobachtet", the walkthrough's ticks and other buttons.
    taps: { pillars: 0, pictures: 0, observed: 0, ticks: 0, other: 0 },
    readings: 0, // what a pull showed, given
    caught: 0, // misreadings that no picture showed, read again right
    readingTaps: 0, // the taps on pillars, pictures and "Beobachtet" that gave them
    faults: [],
    story,
  };
  const fault = (what) => {
    outcome.faults.push(what);
    tell(`FAULT: ${what}`);
  };
  tell(`game ${number}: hidden table ${hidden.code}, start ${shown(start)}, begins with ` +
    `${learningFirst ? 'Hebel ermitteln' : `Berechnung under ${evening.codeInUse}`}` +
    (misreadAt >= 0 ? `, misreading planned at reading ${misreadAt + 1}` : ''));

  let game = start;
  const gamePulls = []; // { lever, before, after }, every pull made in the game
  let readings = 0;
  // What the player enters for a state he sees: once per run, at the reading planned, one pillar
  // the other way.
  const read = (truth) => {
    const reading = readings++;
    if (reading !== misreadAt) {
      return truth;
    }
    const bit = 1 << Math.floor(rng() * 9);
    outcome.misread = true;
    tell(`  misreads ${bitName(bit)}: enters ${shown(truth ^ bit)} for ${shown(truth)}`);
    return truth ^ bit;
  };
  const pull = (lever) => {
    const before = game;
    game = pullLever(game, lever, hidden.table);
    gamePulls.push({ lever, before, after: game });
    tell(`  pulls lever ${lever}: ${shown(before)} -> ${shown(game)}` +
      (game === KEY_STATE ? ', the access opens' : ''));
  };

  const { taps } = outcome;
  const act = async (what, { question = null } = {}) => {
    const view = await page.evaluate(usePage, { ...what, groups: GROUPS, pillars: PILLAR_DATA });
    if (view.missing) {
      throw new Error(`the page shows no "${view.missing}" to press`);
    }
    if (view.dialog !== null && view.dialog !== question) {
      throw new Error(`a dialog "${view.dialog}" opened`);
    }
    taps.pillars += view.pillarTaps;
    if (what.picture !== undefined) {
      taps.pictures += 1;
    } else if (what.tick !== undefined) {
      taps.ticks += 1;
    } else if (what.press === 'Beobachtet') {
      taps.observed += 1;
    } else if (what.press !== undefined) {
      taps.other += 1;
    }
    for (const picture of view.pictures) {
      if (picture.drawn !== picture.words) {
        fault(`the picture "${picture.name}" shows ${shown(picture.drawn)}, its words ` +
          shown(picture.words));
      }
    }
    return view;
  };
  const enterAndPress = (state, press, within) => {
    tell(`  enters ${shown(state)}, presses ${press}`);
    return act({ enter: state, press, within });
  };

  // The session's pulls, as indices into gamePulls, in the session's order: those it recorded
  // and, after them, those taken back and awaited again.
  let sessionPulls = [];
  let sessionExists = false;
  // The pulls of earlier games that the page still lists before this game's own, as their
  // states: the learning keeps them while this game's readings fit a table with them.
  let earlier = [];
  const ownRecorded = (shownView) => {
    if (earlier.some((state, k) => shownView.recorded[k] !== state)) {
      tell("  the page no longer lists the earlier game's pulls");
      earlier = [];
    }
    return shownView.recorded.length - earlier.length;
  };
  let walkFrom = 0; // gamePulls' index of the first row of the answer being followed
  let mode;
  let view;
  // Where the answer being followed came from: Berechnung ('asked'), levers found ('levers', or
  // 'guess' when they are probable: on a correction chosen among several or an earlier game's
  // pulls), their code taken ('taken'), a way certain before they were known ('certain', or
  // 'probable'). Levers found for certain and a code taken end the game as the page sees it: a row
  // that looks different begins the next one, which lists only its own pulls. Otherwise the game
  // goes on with every pull it listed.
  let answerKind = 'asked';
  // What the pillars show after a pull (truth), as the player reads and gives it: one tap on its
  // picture where the page shows one of what he reads and he plays with pictures, else the pillars
  // set and "Beobachtet". Where no picture shows what he misread, he mostly looks again and taps
  // the right one. A player who read every pillar of this game right finds his among the pictures.
  const readingTaps = () => taps.pillars + taps.pictures + taps.observed;
  const pictured = (state) => view.pictures.some((p) => p.drawn === state);
  const report = async (truth) => {
    const before = readingTaps();
    let state = read(truth);
    if (view.pictures.length > 0 && !outcome.misread && !pictured(state)) {
      fault(`no picture shows ${shown(state)}, though every reading was right: ` +
        view.pictures.map((p) => shown(p.drawn)).join(', '));
    }
    if (readingsBy === 'pictures' && state !== truth && view.pictures.length > 0 && !pictured(state) &&
        rng() >= HAND_WHEN_NO_PICTURE) {
      tell('  no picture shows what he read: looks again, reads it right');
      outcome.misread = false;
      outcome.caught += 1;
      state = truth;
    }
    if (readingsBy === 'pictures' && pictured(state)) {
      tell(`  taps the picture of ${shown(state)} (${view.pictures.length} shown)`);
      view = await act({ picture: state });
    } else {
      view = await enterAndPress(state, 'Beobachtet');
    }
    outcome.readings += 1;
    outcome.readingTaps += readingTaps() - before;
  };
  // The answer for the state entered, or for the pillars as the page shows them.
  const calculate = async (state) => {
    walkFrom = gamePulls.length;
    mode = 'walk';
    answerKind = 'asked';
    if (state === undefined) {
      tell('  presses Berechnung');
      view = await act({ press: 'Berechnung', within: 'Säulenstatus' });
    } else {
      view = await enterAndPress(state, 'Berechnung', 'Säulenstatus');
    }
    tell(`  page answers: ${view.result}${view.note ? ` (${view.note})` : ''}`);
  };
  // The answer the page shows once it asks for no pull, with its rows, unasked; Berechnung if it
  // shows none.
  const followShown = async (kind) => {
    if (view.rows.length === 0 || view.rows.some((row) => row.ticked)) {
      outcome.unshown += 1;
      tell('  the page shows no answer to follow: presses Berechnung');
      await calculate();
    } else {
      walkFrom = gamePulls.length;
      mode = 'walk';
      tell(`  follows the answer shown: ${view.result}${view.note ? ` (${view.note})` : ''}`);
    }
    answerKind = kind;
  };

  try {
    if (learningFirst) {
      // After an earlier game "Beginnen" may ask before it discards the pulls of that game.
      view = await act({ enter: read(start), press: 'Beginnen' }, { question: 'Hebel ermitteln' });
      tell(`  enters ${shown(view.shownState)}, presses Beginnen`);
      if (view.dialog !== null) {
        tell('  the page asks whether to discard the pulls seen: presses Neu beginnen');
        await act({ press: 'Neu beginnen' }, { question: 'Hebel ermitteln' });
        view = await act({});
      }
      sessionExists = true;
      mode = 'learn';
    } else {
      await calculate(read(start));
    }

    for (let steps = 0; game !== KEY_STATE; ++steps) {
      if (gamePulls.length >= MAX_PULLS || steps >= MAX_STEPS) {
        throw new Error(GIVEN_UP);
      }
      if (mode === 'walk') {
        if (view.rows.length === 0) {
          if (view.result.startsWith('Dies ist bereits der Schlüsselzustand')) {
            // The game is not open: the pillars were read wrong, as the note says.
            outcome.rechecks += 1;
            tell('  the page says key state, the access is shut: checks the pillars again');
            await calculate(read(game));
            continue;
          }
          throw new Error(`an answer without rows: "${view.result}"`);
        }
        const at = view.rows.findIndex((row) => !row.ticked);
        const row = view.rows[at];
        if (at < 0 || at !== gamePulls.length - walkFrom) {
          throw new Error(`row ${at + 1} is next, but ${gamePulls.length - walkFrom} rows were ` +
            'followed');
        }
        if (row.drawn !== row.state || row.words !== row.state) {
          fault(`row ${at + 1}'s picture is ${shown(row.drawn)}, its words ${shown(row.words)}, ` +
            `its data ${shown(row.state)}`);
        }
        const title = /^(\d+)\. Hebel ([1-9])$/.exec(row.title);
        if (!title || Number(title[1]) !== at + 1) {
          throw new Error(`row ${at + 1} is called "${row.title}"`);
        }
        pull(Number(title[2]));
        if (game === KEY_STATE) {
          outcome.openedBy = answerKind;
          break;
        }
        if (game === row.state) {
          view = await act({ tick: row.tick });
          continue;
        }
        tell(`  row ${at + 1} shows ${shown(row.state)}: presses Sieht anders aus`);
        outcome.looksDifferent += 1;
        if (answerKind === 'certain') {
          outcome.certainDiffered += 1;
          tell('  CERTAIN WAY DIFFERS from the game');
        }
        // After a game the page sees as over, its pulls are an earlier game's.
        const gameOver = ['levers', 'taken'].includes(answerKind);
        const kept = sessionExists && !gameOver ? sessionPulls.slice(0, ownRecorded(view)) : [];
        const followed = Array.from({ length: at + 1 }, (_, k) => walkFrom + k);
        sessionPulls = [...kept, ...followed];
        sessionExists = true;
        mode = 'learn';
        view = await act({ press: 'Sieht anders aus', row: at });
        const seen = gamePulls.slice(walkFrom, walkFrom + at).map((p) => p.after);
        const before = view.recorded.length - kept.length - seen.length;
        if (before < 0 || seen.some((state, k) => view.recorded[before + kept.length + k] !== state)) {
          throw new Error(`after Sieht anders aus the page lists the pulls ${view.recorded.join(', ')}; ` +
            `the player expected ${kept.length} of this game's, then ${seen.join(', ')}`);
        }
        // The panel lists this game's pulls alone: an earlier game's count only as evidence.
        if (before > 0) {
          earlier = view.recorded.slice(0, before);
          outcome.earlierPulls += 1;
          fault(`the page goes on with ${before} pulls of an earlier game before this game's`);
        }
        continue;
      }

      if (!view.learning) {
        throw new Error('the page shows no next step while levers are learnt');
      }
      const text = view.instruction;
      tell(`  page: ${text}`);
      const named = /^Ziehen Sie jetzt Hebel ([1-9])\.$/.exec(text);
      const awaitsReading = /Hebel [1-9]/.test(text) && AWAITED_READING.test(text);
      if ((named || awaitsReading) && view.stepButtons.includes('Zurück') && ownRecorded(view) > 0 &&
          rng() < DOUBT) {
        outcome.undo += 1;
        tell('  doubts the last reading: presses Zurück');
        const before = view;
        view = await act({ press: 'Zurück' });
        if (view.instruction === before.instruction && view.recorded.length === before.recorded.length) {
          outcome.idleBacks += 1;
          tell('  Zurück changed nothing');
        }
        continue;
      }
      if (named) {
        pull(Number(named[1]));
        sessionPulls.push(gamePulls.length - 1);
        if (game === KEY_STATE) {
          break;
        }
        await report(game);
      } else if (NOTHING_FITS.test(text)) {
        if (!outcome.misread) {
          outcome.nothingFitsReadRight += 1;
          tell('  NOTHING FITS, though every pillar of this game was read right');
        }
        const choice = chooseAtMisfit(view.stepButtons, rng);
        if (choice === undefined) {
          throw new Error('no table fits, and the page offers no way on');
        }
        tell(`  offered: ${view.stepButtons.join(' | ')}`);
        tell(`  presses ${choice}`);
        if (choice === 'Zurück') {
          outcome.undo += 1;
        } else if (choice === 'Neu ab hier') {
          outcome.restart += 1;
          sessionExists = false;
          sessionPulls = [];
          earlier = [];
        } else {
          outcome.offers += 1;
        }
        view = await act({ press: choice });
      } else if (text === BEGIN_AGAIN) {
        view = await enterAndPress(read(game), 'Beginnen');
        sessionExists = true;
        sessionPulls = [];
        earlier = [];
      } else if (/^Die Hebel sind (wohl )?ermittelt/.test(text)) {
        tell(`  levers found: ${view.code}${view.code === hidden.code ? '' : ", not the game's table"}`);
        if (view.code !== hidden.code) {
          outcome.wrongTables += 1;
        }
        outcome.found = view.code;
        if (text.includes('Bilder der Schritte') && view.rows.length === 0) {
          outcome.noPictures += 1;
          tell('  the page points to the pictures of the steps, but shows none until Berechnung');
        }
        if (view.stepButtons.includes('Code übernehmen') && rng() < TAKE_CODE) {
          outcome.taken += 1;
          outcome.kept = view.code;
          evening.codeInUse = view.code;
          tell('  presses Code übernehmen');
          view = await act({ press: 'Code übernehmen' });
          continue;
        }
        await followShown(text.startsWith('Die Hebel sind wohl') ? 'guess' : 'levers');
      } else if (text.startsWith('Der Weg steht fest') || text.startsWith('Der Weg steht wohl fest')) {
        // Every table left gives the same way: the answer shown opens the access, code unknown.
        // "wohl" when those tables rest on a correction chosen or on an earlier game's pulls;
        // either way the game goes on where a row differs, as after any way not yet followed.
        const probable = text.startsWith('Der Weg steht wohl');
        const onGuess = probable && `${text} ${view.note ?? ''}`.includes('gewählten Korrektur');
        tell(`  the way is ${probable ? 'probably ' : ''}certain before the levers are known`);
        outcome[probable ? 'probable' : 'certain'] += 1;
        if (view.code !== null || view.stepButtons.includes('Code übernehmen')) {
          fault(`a certain way before the levers are known names or offers a code: ${view.code} ${view.stepButtons.join(' | ')}`);
        }
        await followShown(onGuess ? 'guess' : probable ? 'probable' : 'certain');
      } else if (text.startsWith(CODE_TAKEN)) {
        // With the guess caveat after it when the levers rest on a guess.
        await followShown('taken');
      } else if (awaitsReading) {
        // The page waits for what the pillars showed after a pull made: the first of the
        // session's pulls that it has not recorded.
        const awaited = gamePulls[sessionPulls[ownRecorded(view)]];
        const lever = Number(/Hebel ([1-9])/.exec(text)[1]);
        if (awaited === undefined || awaited.lever !== lever) {
          throw new Error(`the page asks about lever ${lever}, the player awaited ` +
            (awaited ? `lever ${awaited.lever}` : 'no pull'));
        }
        await report(awaited.after);
      } else {
        throw new Error('the player does not know what the page wants');
      }
    }
    outcome.success = game === KEY_STATE;
  } catch (error) {
    tell(error.message === GIVEN_UP ? `GIVEN UP after ${gamePulls.length} pulls`
      : `FAILED: ${error.message}`);
  } finally {
    outcome.pulls = gamePulls.length;
    for (const error of page.pageErrors.splice(0)) {
      fault(`page error: ${error.message}`);
    }
    for (const miss of page.contractMisses.splice(0)) {
      fault(`read outside the contract: ${miss}`);
    }
  }
  tell(outcome.success ? `opened after ${outcome.pulls} pulls` : 'not opened');
  return outcome;
}

// An evening: games one after another on one page, until one is not opened.
async function playRun(run) {
  const page = await openPage({ viewport: DESKTOP });
  const evening = { page, rng: runRandom(run), run, codeInUse: FACTORY_CODE };
  const games = [];
  try {
    while (games.length < gamesPerRun && (games.length === 0 || games.at(-1).success)) {
      games.push(await playGame(evening, games.length + 1));
    }
  } finally {
    await page.browserContext().close();
  }
  return games;
}

// ---- The runs and what they came to --------------------------------------------------------
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.max(0, Math.ceil(q * sorted.length) - 1)];
};

const runs = only !== null ? [Number(only)] : Array.from({ length: runCount }, (_, k) => k + 1);
const outcomes = []; // every game played, evening by evening
const began = performance.now();
try {
  for (const run of runs) {
    const games = await playRun(run);
    outcomes.push(...games);
    if (verbose || only !== null) {
      console.log(`run ${run}:\n  ${games.flatMap((game) => game.story).join('\n  ')}`);
    } else if (run % 10 === 0) {
      console.error(`${run} runs played`);
    }
  }
} finally {
  await closeBrowser();
}
const seconds = (performance.now() - began) / 1000;

const count = (test) => outcomes.filter(test).length;
// How many games, and which (the first twenty, as run.game), to play again alone.
const which = (test) => {
  const found = outcomes.filter(test).map((o) => `${o.run}.${o.number}`);
  const listed = found.slice(0, 20).join(', ') + (found.length > 20 ? ', …' : '');
  return found.length === 0 ? '0' : `${found.length} (${listed})`;
};
const later = (o) => o.number > 1;
const lines = [
  '',
  `seed ${seed}, readings by ${readingsBy}, page ${pageOption ?? 'build/web/Kolmun.html'}; ` +
    `${TABLES.length} tables of the usual ` +
    'shape, the factory code among them; a game that begins with Berechnung never hides the code ' +
    'in use',
  `runs: ${runs.length} evenings of up to ${gamesPerRun} games, in ${seconds.toFixed(0)} s; games: ` +
    `${outcomes.length} (${count(later)} after an earlier game on the same page); opened: ` +
    `${count((o) => o.success)} (${count((o) => o.success && later(o))} of the later ones)`,
];
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
for (const [label, games] of [
  ['all games', outcomes],
  ['starting with Hebel ermitteln', outcomes.filter((o) => o.learningFirst)],
  ['starting with Berechnung', outcomes.filter((o) => !o.learningFirst)],
  ['every reading right', outcomes.filter((o) => !o.misread)],
  ['every reading right, starting with Hebel ermitteln', outcomes.filter((o) => !o.misread && o.learningFirst)],
]) {
  const pulls = games.map((o) => o.pulls);
  if (pulls.length > 0) {
    lines.push(`pulls, ${label} (${pulls.length} games): mean ${mean(pulls).toFixed(2)}, median ` +
      `${quantile(pulls, 0.5)}, 95th percentile ${quantile(pulls, 0.95)}, worst ${Math.max(...pulls)}`);
  }
}
const sum = (games, value) => games.reduce((total, o) => total + value(o), 0);
for (const [label, games] of [
  ['all games', outcomes],
  ['the start read right', outcomes.filter((o) => !o.startMisread)],
  ['every reading right', outcomes.filter((o) => !o.misread)],
]) {
  if (games.length > 0) {
    const perGame = (value) => (sum(games, value) / games.length).toFixed(2);
    lines.push(`taps a game, readings by ${readingsBy}, ${label} (${games.length} games): pillars ` +
      `${perGame((o) => o.taps.pillars)}, pictures ${perGame((o) => o.taps.pictures)}, Beobachtet ` +
      `${perGame((o) => o.taps.observed)}, ticks ${perGame((o) => o.taps.ticks)}, other buttons ` +
      `${perGame((o) => o.taps.other)}; readings of a pull ${perGame((o) => o.readings)}, each ` +
      `${(sum(games, (o) => o.readingTaps) / sum(games, (o) => o.readings)).toFixed(2)} taps`);
  }
}
lines.push(
  `games that needed Sieht anders aus: ${count((o) => o.looksDifferent > 0)} ` +
    `(${count((o) => o.looksDifferent > 0 && o.learningFirst)} that started with Hebel ermitteln, ` +
    `${count((o) => o.looksDifferent > 0 && !o.learningFirst)} with Berechnung)`,
  `games with a misreading: ${count((o) => o.misread)}; misreadings that no picture showed, read ` +
    `again right: ${sum(outcomes, (o) => o.caught)}; games that took an offer: ` +
    `${count((o) => o.offers > 0)}, Zurück: ${count((o) => o.undo > 0)}, ` +
    `Neu ab hier: ${count((o) => o.restart > 0)}, Code übernehmen: ${count((o) => o.taken > 0)}`,
  `games where Sieht anders aus went on with an earlier game's pulls listed first: ` +
    `${which((o) => o.earlierPulls > 0)}`,
  `games where the page said that no table fits before any pillar was read wrong: ` +
    `${which((o) => o.nothingFitsReadRight > 0)}`,
  `games where the page said key state while the access was shut: ${which((o) => o.rechecks > 0)}`,
  `games where the way was certain before the levers were known: ${count((o) => o.certain > 0)}; ` +
    `opened by such an answer: ${count((o) => o.success && o.openedBy === 'certain')}, by levers ` +
    `found: ${count((o) => o.success && ['levers', 'guess', 'taken'].includes(o.openedBy))}, by ` +
    `Berechnung: ${count((o) => o.success && o.openedBy === 'asked')}, by a pull asked for while ` +
    `learning: ${count((o) => o.success && o.openedBy === null)}`,
  `games where the way was said to be probably certain: ${count((o) => o.probable > 0)}; opened ` +
    `by such an answer: ${count((o) => o.success && o.openedBy === 'probable')}`,
  `games where a row of a way said to be certain looked different in the game: ` +
    `${which((o) => o.certainDiffered > 0)}`,
  `games where the pulls asked for ended but no answer showed until Berechnung: ` +
    `${which((o) => o.unshown > 0)}`,
  `games where the page found a table other than the game's: ${which((o) => o.wrongTables > 0)}; ` +
    `that opened the game by such a table: ` +
    `${which((o) => o.success && o.found !== null && o.found !== o.hidden)}; ` +
    `that kept such a code: ${which((o) => o.kept !== null && o.kept !== o.hidden)}`,
  `games where Zurück was shown but changed nothing: ${which((o) => o.idleBacks > 0)}`,
  `games where the levers were found on a guess and the page pointed to the pictures of the ` +
    `steps while it showed none: ${which((o) => o.noPictures > 0)}`,
  `games with a fault of the page: ${which((o) => o.faults.length > 0)}`,
);
console.log(lines.join('\n'));
for (const run of new Set(outcomes.filter((o) => !o.success || o.faults.length > 0).map((o) => o.run))) {
  console.log(`\nrun ${run} (again alone: --seed ${seed} --only ${run}):\n  ` +
    outcomes.filter((o) => o.run === run).flatMap((o) => o.story).join('\n  '));
}
