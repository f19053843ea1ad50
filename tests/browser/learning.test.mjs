// The panel "Hebel ermitteln": the test plays the game with a lever table the page doesn't know,
// pulls what the page asks for, reports what the pillars show, misreads a pillar now and then,
// and takes over the code it finds.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import {
  DEVICES,
  FACTORY_CODE,
  GROUPS,
  byRole,
  click,
  closeBrowser,
  coreText,
  dialog,
  enterState,
  openPage,
  resultText,
  solve,
  solveOnCommandLine,
} from './harness.mjs';

after(closeBrowser);

// The game's side of a pull: moved pillars toggle; a lever other than 1 recolours a pillar only
// if the bit above its colour bit (its own position, Nordwest's colour for the centre) is set.
function pullInGame(state, lever, code) {
  const digit = (c) => parseInt(c, 36);
  const value = 36 * digit(code[2 * lever - 2]) + digit(code[2 * lever - 1]);
  const move = value & 0x154;
  const recolour = value & 0xab;
  if (lever === 1) {
    return state ^ (recolour + move);
  }
  return state ^ (((state & (recolour << 1)) >> 1) + move);
}

// The game's table of the player's report in the issue, and its start g bo bu gu bu: lever 6
// leads to 289, lever 4 then to 373, where Nordwest stands up (read down: 369).
const GAME_CODE = '9h5w9e380c78280k8w';
const GAME_START = 37;
const NORDWEST_UP = 4;

// The step to take next sits in the bar at the bottom edge; the panel itself holds the count
// and the pulls seen.
const nextStep = (page) => byRole(page, 'region', 'Nächster Schritt beim Ermitteln der Hebel');
const panel = (page) => byRole(page, 'region', 'Hebel ermitteln');
const instruction = async (page) =>
  (await nextStep(page)).$eval('#learn-instruction', (p) => p.textContent);
const count = async (page) => (await panel(page)).$eval('#learn-count', (p) => p.textContent);

async function pulls(page) {
  const list = await page.$('::-p-aria([name="Beobachtete Züge"][role="list"])');
  return list === null ? [] : list.$$eval('li', (items) => items.map((item) => Number(item.dataset.state)));
}

const offers = async (page) => {
  const list = await page.$('::-p-aria([name="Wohl falsch abgelesen"][role="list"])');
  return list === null ? [] : list.$$eval('button', (buttons) => buttons.map((b) => b.getAttribute('aria-label')));
};

const shownButton = async (page, name) =>
  (await page.$(`::-p-aria([name="${name}"][role="button"])`)) !== null;

// The state the radio buttons show.
const shownState = (page) =>
  page.evaluate(
    (groups) =>
      groups.reduce((state, [group, set, , bit]) => {
        const checked = document.querySelector(`[aria-label="${group}"] input:checked`);
        return checked.labels[0].textContent === set ? state | bit : state;
      }, 0),
    GROUPS,
  );

const asked = (lever) => `Ziehen Sie jetzt Hebel ${lever}.`;
const correctionAsked = (lever) =>
  `Stellen Sie oben ein, was die Säulen nach Hebel ${lever} zeigten, und wählen Sie »Beobachtet«.`;

// Reports a state seen after a pull.
async function observe(page, state) {
  await enterState(page, state);
  await click(await nextStep(page), 'button', 'Beobachtet');
}

async function begin(page, start) {
  await enterState(page, start);
  await click(await panel(page), 'button', 'Beginnen');
}

// Follows the suggestions from the state the pillars are in until the panel names a table;
// gives the pulls made.
async function follow(page, hidden, state) {
  let made = 0;
  for (;;) {
    const text = await instruction(page);
    const lever = /^Ziehen Sie jetzt Hebel ([1-9])\.$/.exec(text);
    if (!lever) {
      assert.equal(text, 'Die Hebel sind ermittelt.');
      return made;
    }
    state = pullInGame(state, Number(lever[1]), hidden);
    await observe(page, state);
    made += 1;
    assert.ok(made <= 6, 'more than six pulls');
  }
}

test('the panel finds a hidden table in five pulls; answers name the code in use until it takes over', async () => {
  // Levers 2 and 3 move 2,3,4 and 2,4,5, lever 4 recolours 2, levers 6 to 9 move 2,5 / 3,4 /
  // 2,3 / 4,5: answers unlike the factory table's.
  const hidden = '9h5w982e1c78280k8w';
  const start = 77;
  const page = await openPage();
  await begin(page, start);
  // While levers are learnt, an answer says which code it comes from.
  const note = () => page.$eval('#answer-note', (p) => (p.hidden ? null : p.textContent));
  await click(page, 'button', 'Berechnung');
  assert.equal(await resultText(page), solveOnCommandLine(['--code', FACTORY_CODE, String(start)])[0]);
  assert.equal(await note(), `Diese Antwort gilt für den eingestellten Hebel-Wirkungs-Code ${FACTORY_CODE}, ` +
    'nicht für die Hebel, die gerade ermittelt werden.');

  assert.equal(await follow(page, hidden, start), 5);
  assert.equal(await count(page), 'Eine Hebel-Tabelle passt.');
  const step = await nextStep(page);
  assert.equal(await step.$eval('#learn-code', (code) => code.textContent), hidden);
  const seen = await pulls(page);
  assert.equal(seen.length, 5);
  // The answer for the last state seen, under the table found.
  const [expected] = solveOnCommandLine(['--code', hidden, String(seen.at(-1))]);
  assert.equal(await step.$eval('#learn-answer', (answer) => answer.textContent), expected);
  assert.match(await note(), new RegExp(FACTORY_CODE));

  await click(step, 'button', 'Code übernehmen');
  assert.equal(await instruction(page), coreText('LEARNED_CODE_TAKEN'));
  assert.equal(await page.evaluate(() => localStorage.getItem('kolmun.code')), hidden);
  assert.equal(await note(), null);
  const starts = ['0', '42', '187', '300'];
  const answers = [];
  for (const state of starts) {
    answers.push(await solve(page, Number(state)));
  }
  assert.deepEqual(answers, solveOnCommandLine(['--code', hidden, ...starts]));
});

test('a state no table explains: Zurück asks to correct it, Neu ab hier starts from the pillars', async () => {
  const page = await openPage();
  await begin(page, 0);
  assert.equal(await count(page), 'Noch 1.728 Hebel-Tabellen möglich. Stellen Sie nach dem Zug ' +
    'oben ein, was die Säulen zeigen, und wählen Sie »Beobachtet«.');
  const lever = Number(/([1-9])\.$/.exec(await instruction(page))[1]);
  // No lever of the usual shape turns every pillar green and up at once from all brown and down,
  // and no single pillar read the other way explains it.
  await observe(page, 511);
  assert.equal(await instruction(page), 'Nach Zug 1 passt keine Hebel-Tabelle mehr. Wahrscheinlich ' +
    'wurde eine Säule falsch abgelesen: Prüfen Sie den Säulenstatus oben und nehmen Sie den Zug ' +
    'mit »Zurück« zurück, oder beginnen Sie mit »Neu ab hier« bei dem Säulenstatus, den Sie jetzt sehen.');
  assert.equal(await count(page), 'Keine Hebel-Tabelle passt.');
  assert.deepEqual(await offers(page), []);
  assert.equal(await shownButton(page, 'Beobachtet'), false);
  assert.equal(await shownButton(page, 'Code übernehmen'), false);
  // The button pressed is gone; the focus goes on to the way back.
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Zurück');

  // Zurück: the lever was pulled in the game all the same; what was read after it is to be
  // corrected, starting from that reading.
  await click(page, 'button', 'Zurück');
  assert.equal(await instruction(page), correctionAsked(lever));
  assert.equal(await shownState(page), 511);
  assert.match(await count(page), /^Noch 1\.728 /);
  assert.deepEqual(await pulls(page), []);
  assert.equal(await shownButton(page, 'Zurück'), false);

  // Neu ab hier: a new session from what the pillars show now.
  await click(await nextStep(page), 'button', 'Beobachtet');
  await click(page, 'button', 'Neu ab hier');
  assert.match(await instruction(page), /^Ziehen Sie jetzt Hebel [1-9]\.$/);
  assert.match(await count(page), /^Noch 1\.728 /);
  assert.deepEqual(await pulls(page), []);
  assert.equal(await shownState(page), 511);
  assert.deepEqual(page.pageErrors, []);
});

// Nordwest read down after lever 4, shown one pull later: taken back by Zurück and corrected by
// hand, or by the correction the panel offers.
const MISREADING_MENDED = [
  ['Zurück', async (page) => {
    await click(page, 'button', 'Zurück');
    assert.equal(await instruction(page), correctionAsked(4));
    assert.equal(await shownState(page), 373 & ~NORDWEST_UP);
    await click(await byRole(page, 'radiogroup', 'Nordwest Stellung'), 'radio', 'Oben');
    await click(await nextStep(page), 'button', 'Beobachtet');
  }],
  ['Korrigieren', async (page) => {
    await click(page, 'button', 'Korrigieren: Nach Zug 2 stand Nordwest wohl oben.');
    assert.equal(await shownState(page), 373);
  }],
];

for (const [device, viewport] of DEVICES) {
  for (const [way, mend] of MISREADING_MENDED) {
    test(`a misread pillar is mended through ${way}, and the levers are found (${device})`, async () => {
      const page = await openPage({ viewport });
      await begin(page, GAME_START);
      assert.equal(await instruction(page), asked(6));
      await observe(page, pullInGame(GAME_START, 6, GAME_CODE));
      assert.equal(await instruction(page), asked(4));
      await observe(page, 373 & ~NORDWEST_UP);
      assert.equal(await instruction(page), 'Nach Zug 2 passt keine Hebel-Tabelle mehr. ' +
        'Wahrscheinlich wurde eine Säule falsch abgelesen:');
      assert.deepEqual(await offers(page), [
        'Korrigieren: Nach Zug 2 stand Nordwest wohl oben.',
        'Korrigieren: Nach Zug 2 stand Südwest wohl unten.',
      ]);
      assert.equal(await shownButton(page, 'Neu ab hier'), true);
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
        'Korrigieren: Nach Zug 2 stand Nordwest wohl oben.');

      await mend(page);
      // Lever 4 is not asked for again: it was pulled.
      assert.equal(await instruction(page), asked(5));
      assert.deepEqual(await pulls(page), [289, 373]);
      assert.equal(await follow(page, GAME_CODE, 373), 3);
      assert.equal(await (await nextStep(page)).$eval('#learn-code', (code) => code.textContent), GAME_CODE);
      assert.deepEqual(page.pageErrors, []);
    });
  }

  test(`a reading that leaves the pillars as they were is refused, a second tap too (${device})`, async () => {
    const page = await openPage({ viewport });
    await begin(page, GAME_START);
    // Beobachtet before the pillars are set, and a second tap after they are.
    await click(await nextStep(page), 'button', 'Beobachtet');
    const refusal = (lever) => 'Der Säulenstatus ist noch derselbe wie vor dem Zug, doch jeder Hebel ' +
      `bewegt Säulen. Stellen Sie oben ein, was die Säulen nach Hebel ${lever} zeigen, und wählen Sie dann »Beobachtet«.`;
    assert.equal(await instruction(page), refusal(6));
    assert.deepEqual(await pulls(page), []);
    await observe(page, 289);
    await click(await nextStep(page), 'button', 'Beobachtet');
    assert.equal(await instruction(page), refusal(4));
    assert.deepEqual(await pulls(page), [289]);
    assert.match(await count(page), /^Noch 288 /);
    await observe(page, 373);
    assert.equal(await instruction(page), asked(5));
  });

  test(`Beginnen asks before it discards the pulls seen (${device})`, async () => {
    const page = await openPage({ viewport });
    await begin(page, GAME_START);
    assert.equal(await page.$('dialog[open]'), null); // nothing to lose yet
    await observe(page, 289);
    const again = async (answer) => {
      await click(await panel(page), 'button', 'Beginnen');
      const question = await dialog(page, 'Hebel ermitteln', 'alertdialog');
      assert.equal(await question.$eval('p', (p) => p.textContent), coreText('DISCARD_PULLS_QUESTION'));
      // Enter, or a tap too quick, must not throw the pulls away.
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Abbrechen');
      await click(question, 'button', answer);
      assert.equal(await page.$('dialog[open]'), null);
    };
    await again('Abbrechen');
    assert.deepEqual(await pulls(page), [289]);
    assert.equal(await instruction(page), asked(4));
    await again('Neu beginnen');
    assert.deepEqual(await pulls(page), []);
    assert.match(await count(page), /^Noch 1\.728 /);
    // The new session starts where the pillars stand.
    await observe(page, pullInGame(289, Number(/([1-9])\.$/.exec(await instruction(page))[1]), GAME_CODE));
    assert.equal((await pulls(page)).length, 1);
  });

  test(`the pulls seen survive a reload, with the pillars as last read (${device})`, async () => {
    const page = await openPage({ viewport });
    await begin(page, GAME_START);
    await observe(page, 289);
    await observe(page, 373);
    await page.reload();
    await page.waitForSelector('html[data-core]');
    assert.deepEqual(await pulls(page), [289, 373]);
    assert.equal(await instruction(page), asked(5));
    assert.match(await count(page), /^Noch 72 /);
    assert.equal(await shownState(page), 373);
    assert.equal(await follow(page, GAME_CODE, 373), 3);
    assert.equal(await (await nextStep(page)).$eval('#learn-code', (code) => code.textContent), GAME_CODE);

    // A session waiting for a correction comes back waiting for it.
    await click(page, 'button', 'Zurück');
    await page.reload();
    await page.waitForSelector('html[data-core]');
    assert.equal(await instruction(page), correctionAsked(8));
    assert.equal(await shownState(page), 317);
    assert.deepEqual(page.pageErrors, []);
  });
}
