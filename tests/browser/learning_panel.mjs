// The panel "Hebel ermitteln" as a player at the game uses it: the game's side of a pull, the
// panel's parts by the names a screen reader gives them, and a player's steps.
import assert from 'node:assert/strict';
import { GROUPS, afterDoubleTapTime, byRole, click, coreText, enterState } from './harness.mjs';

// The game's side of a pull: moved pillars toggle; a lever other than 1 recolours a pillar only
// if the bit above its colour bit (its own position, Nordwest's colour for the centre) is set.
export function pullInGame(state, lever, code) {
  const digit = (c) => parseInt(c, 36);
  const value = 36 * digit(code[2 * lever - 2]) + digit(code[2 * lever - 1]);
  const move = value & 0x154;
  const recolour = value & 0xab;
  if (lever === 1) {
    return state ^ (recolour + move);
  }
  return state ^ (((state & (recolour << 1)) >> 1) + move);
}

// The game's table of a player's report. From GAME_START the pulls asked for find its levers
// (six of them) before the way to the key state is certain; from CERTAIN_START the way is certain
// after two pulls, with 72 tables left.
export const GAME_CODE = '9h5w9e380c78280k8w';
export const GAME_START = 437;
export const CERTAIN_START = 37;
// Nordost's colour read brown after the second pull from GAME_START: no table fits then, and two
// corrections are offered, the right one second.
export const MISREAD_BIT = 8;
export const MISREAD_OFFERS = [
  'Korrigieren: Nach Zug 1 war Nordost wohl braun.',
  'Korrigieren: Nach Zug 2 war Nordost wohl grün.',
];

// The step to take next sits in the bar at the bottom edge; the panel itself holds the count
// and the pulls seen.
export const nextStep = (page) => byRole(page, 'region', 'Nächster Schritt beim Ermitteln der Hebel');
export const panel = (page) => byRole(page, 'region', 'Hebel ermitteln');
export const instruction = async (page) =>
  (await nextStep(page)).$eval('#learn-instruction', (p) => p.textContent);
export const count = async (page) => (await panel(page)).$eval('#learn-count', (p) => p.textContent);

export async function pulls(page) {
  const list = await page.$('::-p-aria([name="Beobachtete Züge"][role="list"])');
  return list === null ? [] : list.$$eval('li', (items) => items.map((item) => Number(item.dataset.state)));
}

export const offers = async (page) => {
  const list = await page.$('::-p-aria([name="Wohl falsch abgelesen"][role="list"])');
  return list === null ? [] : list.$$eval('button', (buttons) => buttons.map((b) => b.getAttribute('aria-label')));
};

export const shownButton = async (page, name) =>
  (await page.$(`::-p-aria([name="${name}"][role="button"])`)) !== null;

// The state the radio buttons show.
export const shownState = (page) =>
  page.evaluate(
    (groups) =>
      groups.reduce((state, [group, set, , bit]) => {
        const checked = document.querySelector(`[aria-label="${group}"] input:checked`);
        return checked.labels[0].textContent === set ? state | bit : state;
      }, 0),
    GROUPS,
  );

// The pillars of a state in the core's words, as a picture or a pull's row names them after
// "danach:": "Mitte Braun, Nordwest Grün Oben, …".
export function stateWords(state) {
  const words = [];
  for (const [group, set, clear, bit] of GROUPS) {
    const [pillar, choice] = group.split(' ');
    const word = state & bit ? set : clear;
    if (choice === 'Farbe') {
      words.push(`${pillar} ${word}`);
    } else {
      words[words.length - 1] += ` ${word}`;
    }
  }
  return words.join(', ');
}

// The pictures of what the pull awaited can show, in the bar at the bottom edge, by their names
// ("Nordost senkt sich danach: Mitte Braun, …"), the likeliest first.
export const PICTURES = 'Bilder nach dem Zug';
export async function pictures(page) {
  const list = await page.$(`::-p-aria([name="${PICTURES}"][role="list"])`);
  return list === null ? [] : list.$$eval('button', (buttons) => buttons.map((b) => b.textContent.trim()));
}
export const pictureOf = (names, state) => names.find((name) => name.endsWith(`danach: ${stateWords(state)}`));

// Reports a state seen after a pull with one tap on its picture, as a player after pulling the
// lever (a test is quicker than a double tap).
export async function choosePicture(page, state) {
  const names = await pictures(page);
  const name = pictureOf(names, state);
  assert.ok(name, `no picture of ${stateWords(state)} among: ${names.join(' | ')}`);
  await afterDoubleTapTime(page);
  await click(await nextStep(page), 'button', name);
}

export const asked = (lever) => `Ziehen Sie jetzt Hebel ${lever}.`;
export const correctionAsked = (lever) =>
  `Wählen Sie das Bild, das die Säulen nach Hebel ${lever} zeigten.`;

// Reports a state seen after a pull.
export async function observe(page, state) {
  await enterState(page, state);
  await click(await nextStep(page), 'button', 'Beobachtet');
}

export async function begin(page, start) {
  await enterState(page, start);
  await click(await panel(page), 'button', 'Beginnen');
}

export const FOUND = 'Die Hebel sind ermittelt.';
// Said once every table left gives the same way from the pillars: no pull is asked for then.
export const CERTAIN = coreText('WAY_CERTAIN');
// Said when the table found rests on a correction chosen among several; why, is said beside the
// answer that comes with it.
export const FOUND_ON_A_GUESS = 'Die Hebel sind wohl ermittelt.';

// The lever the panel asks for, or 0 when it asks for none.
export async function askedLever(page) {
  const lever = /^Ziehen Sie jetzt Hebel ([1-9])\.$/.exec(await instruction(page));
  return lever ? Number(lever[1]) : 0;
}

// Pulls the lever asked for in the game and reports the state it leads to, read as `misread`
// turns it, the pillars set and »Beobachtet« (observe) or a picture tapped (choosePicture); gives
// the lever and the game's state.
export async function pullAsked(page, state, code, misread = 0, report = observe) {
  const lever = await askedLever(page);
  assert.notEqual(lever, 0, await instruction(page));
  const after = pullInGame(state, lever, code);
  await report(page, after ^ misread);
  return { lever, state: after };
}

// Follows the panel from the state the pillars are in while it asks for pulls, each reported as
// `report` does; gives the pulls made, what the panel says then, and the game's state.
export async function playOn(page, hidden, state, report = observe) {
  let made = 0;
  while ((await askedLever(page)) !== 0) {
    ({ state } = await pullAsked(page, state, hidden, 0, report));
    made += 1;
    assert.ok(made <= 12, 'more than twelve pulls');
  }
  return { made, text: await instruction(page), state };
}

// Follows the panel until it asks for no pull, which it must end with saying `end`; gives the
// pulls made.
export async function follow(page, hidden, state, end = FOUND, report = observe) {
  const played = await playOn(page, hidden, state, report);
  assert.equal(played.text, end);
  return played.made;
}

// The game from GAME_START up to the reading misread after its second pull: gives the levers
// pulled and the game's states after them.
export async function misreadSecondPull(page) {
  await begin(page, GAME_START);
  const first = await pullAsked(page, GAME_START, GAME_CODE);
  const second = await pullAsked(page, first.state, GAME_CODE, MISREAD_BIT);
  return { levers: [first.lever, second.lever], states: [first.state, second.state] };
}

// The rows of the answer's walkthrough, the lever each pulls and the picture of the pillars after it.
export const rowsOf = async (page) => (await byRole(page, 'list', 'Schritte')).$$('li');
export const rowLever = async (row) =>
  Number(/^Hebel ([1-9])$/.exec(await row.$eval('.lever', (l) => l.textContent))[1]);
export const rowPicture = (row) => row.evaluate((item) => Number(item.dataset.state));

// The answer's rows followed in the game from the state, each ticked off while its picture is
// what the game shows; gives the first row that looks different (its number from 1, lever and
// picture) and the game's state then, or no row once the game reached the key state.
export async function followAnswer(page, state, code) {
  for (const [index, row] of (await rowsOf(page)).entries()) {
    const lever = await rowLever(row);
    state = pullInGame(state, lever, code);
    const picture = await rowPicture(row);
    if (picture !== state) {
      return { row, number: index + 1, lever, picture, state };
    }
    await click(row, 'checkbox', `Zug ${index + 1} erledigt`);
  }
  return { row: null, state };
}
