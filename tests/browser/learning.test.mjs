// The panel "Hebel ermitteln": the test plays the game with a lever table the page doesn't know,
// pulls what the page asks for, reports what the pillars show, misreads a pillar now and then,
// and takes over the code it finds.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  FACTORY_CODE,
  byRole,
  click,
  closeBrowser,
  coreText,
  dialog,
  enterState,
  noPageFaults,
  openPage,
  press,
  resultText,
  solve,
  solveOnCommandLine,
} from './harness.mjs';
import {
  FOUND,
  FOUND_ON_A_GUESS,
  GAME_CODE,
  GAME_START,
  MISREAD_BIT,
  MISREAD_OFFERS,
  askedLever,
  begin,
  correctionAsked,
  count,
  follow,
  instruction,
  misreadSecondPull,
  nextStep,
  observe,
  offers,
  panel,
  pictures,
  pullAsked,
  pullInGame,
  pulls,
  shownButton,
  shownState,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

test('the panel finds a hidden table, answers by it, and Code übernehmen ends the session', async () => {
  // A table whose answers are unlike the factory table's, from a start where the pulls asked for
  // tell it apart before the way is certain.
  const hidden = GAME_CODE;
  const start = GAME_START;
  const page = await openPage();
  await begin(page, start);
  // While levers are learnt, an answer says which code it comes from.
  const note = () => page.$eval('#answer-note', (p) => (p.hidden ? null : p.textContent));
  await click(page, 'button', 'Berechnung');
  assert.equal(await resultText(page), solveOnCommandLine(['--code', FACTORY_CODE, String(start)])[0]);
  assert.equal(await note(), `Diese Antwort gilt für den eingestellten Hebel-Wirkungs-Code ${FACTORY_CODE}, ` +
    'nicht für die Hebel, die gerade ermittelt werden.');

  const made = await follow(page, hidden, start);
  assert.equal(await count(page), 'Eine Hebel-Tabelle passt.');
  const step = await nextStep(page);
  assert.equal(await step.$eval('#learn-code', (code) => code.textContent), hidden);
  const seen = await pulls(page);
  assert.equal(seen.length, made);
  // The answer for the last state seen, under the table found, in the panel and at the bottom
  // edge, which says that it comes from the levers found.
  const [expected] = solveOnCommandLine(['--code', hidden, String(seen.at(-1))]);
  assert.equal(await step.$eval('#learn-answer', (answer) => answer.textContent), expected);
  assert.equal(await resultText(page), expected);
  assert.equal(await note(), `Diese Antwort gilt für die ermittelten Hebel, Hebel-Wirkungs-Code ${hidden}. ` +
    '»Code übernehmen« behält ihn.');

  await click(step, 'button', 'Code übernehmen');
  assert.equal(await instruction(page), coreText('LEARNED_CODE_TAKEN'));
  assert.equal(await page.evaluate(() => localStorage.getItem('kolmun.code')), hidden);
  assert.equal(await note(), null);
  // The code found is the one in use: nothing more to take, and nothing of the session to keep.
  assert.equal(await shownButton(page, 'Code übernehmen'), false);
  await page.reload();
  await page.waitForSelector('html[data-core]');
  assert.equal(await page.$('::-p-aria([name="Nächster Schritt beim Ermitteln der Hebel"])'), null);
  assert.deepEqual(await pulls(page), []);
  const starts = ['0', '42', '187', '300'];
  const answers = [];
  for (const state of starts) {
    answers.push(await solve(page, Number(state)));
  }
  assert.deepEqual(answers, solveOnCommandLine(['--code', hidden, ...starts]));
});

test('levers found that are the code in use already are not offered to take over', async () => {
  // From 78 the pulls asked for tell the factory table apart before its way is certain.
  const page = await openPage();
  await begin(page, 78);
  await follow(page, FACTORY_CODE, 78);
  assert.equal(await (await nextStep(page)).$eval('#learn-code', (code) => code.textContent), FACTORY_CODE);
  assert.equal(await shownButton(page, 'Code übernehmen'), false);
});

test('a state no table explains: Zurück asks to correct it', async () => {
  const page = await openPage();
  await begin(page, 0);
  assert.equal(await count(page), 'Noch 1.728 Hebel-Tabellen möglich. Wählen Sie nach dem Zug ' +
    'das Bild, das die Säulen zeigen.');
  const lever = Number(/([1-9])\.$/.exec(await instruction(page))[1]);
  const given = await pictures(page);
  // No lever of the usual shape turns every pillar green and up at once from all brown and down,
  // and no single pillar read the other way explains it; no picture showed it either.
  await observe(page, 511);
  assert.equal(await instruction(page), 'Nach Zug 1 passt keine Hebel-Tabelle mehr. Wahrscheinlich ' +
    'wurde eine Säule falsch abgelesen: Prüfen Sie den Säulenstatus oben und nehmen Sie den Zug ' +
    'mit »Zurück« zurück, oder beginnen Sie mit »Neu ab hier« bei dem Säulenstatus, den Sie jetzt sehen.');
  assert.equal(await count(page), 'Keine Hebel-Tabelle passt.');
  assert.deepEqual(await offers(page), []);
  assert.deepEqual(await pictures(page), []);
  assert.equal(await shownButton(page, 'Beobachtet'), false);
  assert.equal(await shownButton(page, 'Code übernehmen'), false);
  // The button pressed is gone; the focus goes on to the way back.
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Zurück');

  // Zurück: the lever was pulled in the game all the same; what was read after it is to be
  // corrected, starting from that reading, with the same pictures as before.
  await click(page, 'button', 'Zurück');
  assert.equal(await instruction(page), correctionAsked(lever));
  assert.equal(await shownState(page), 511);
  assert.match(await count(page), /^Noch 1\.728 /);
  assert.deepEqual(await pulls(page), []);
  assert.deepEqual(await pictures(page), given);
  assert.equal(await shownButton(page, 'Zurück'), false);
  assert.deepEqual(page.pageErrors, []);
});

// Nordost's colour misread after the second pull: taken back by Zurück and corrected by hand, or by
// the correction the panel offers. The correction taken was one of two offers: the table found
// rests on that guess.
const MISREADING_MENDED = [
  ['Zurück', FOUND, async (page, { levers, states }) => {
    await click(page, 'button', 'Zurück');
    assert.equal(await instruction(page), correctionAsked(levers[1]));
    assert.equal(await shownState(page), states[1] ^ MISREAD_BIT);
    await click(await byRole(page, 'radiogroup', 'Nordost Farbe'), 'radio', 'Grün');
    await click(await nextStep(page), 'button', 'Beobachtet');
  }],
  ['Korrigieren', FOUND_ON_A_GUESS, async (page, { states }) => {
    await click(page, 'button', MISREAD_OFFERS[1]);
    assert.equal(await shownState(page), states[1]);
    // Pulls are still to make: Enter goes on with the next one, it does not take one back.
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Beobachtet');
  }],
];

for (const [device, viewport] of DEVICES) {
  for (const [way, found, mend] of MISREADING_MENDED) {
    test(`a misread pillar is mended through ${way}, and the levers are found (${device})`, async () => {
      const page = await openPage({ viewport });
      const game = await misreadSecondPull(page);
      assert.equal(await instruction(page), 'Nach Zug 2 passt keine Hebel-Tabelle mehr. ' +
        'Wahrscheinlich wurde eine Säule falsch abgelesen:');
      assert.deepEqual(await offers(page), MISREAD_OFFERS);
      assert.equal(await shownButton(page, 'Neu ab hier'), true);
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
        MISREAD_OFFERS[0]);

      await mend(page, game);
      // The second pull's reading is not asked for again: the learning goes on with a new pull.
      assert.notEqual(await askedLever(page), 0, await instruction(page));
      assert.deepEqual(await pulls(page), game.states);
      const made = await follow(page, GAME_CODE, game.states[1], found);
      assert.equal((await pulls(page)).length, 2 + made);
      assert.equal(await (await nextStep(page)).$eval('#learn-code', (code) => code.textContent), GAME_CODE);
      assert.deepEqual(page.pageErrors, []);
    });
  }

  test(`a reading that leaves the pillars as they were is refused, a double or triple tap too (${device})`, async () => {
    const page = await openPage({ viewport });
    await begin(page, GAME_START);
    // Beobachtet before the pillars are set, and tapped twice after they are: the lever may not
    // even have been pulled.
    const first = await askedLever(page);
    await click(await nextStep(page), 'button', 'Beobachtet');
    const refusal = (lever) => 'Der Säulenstatus ist noch derselbe wie vor dem Zug, doch jeder Hebel ' +
      `bewegt Säulen. Ziehen Sie jetzt Hebel ${lever}, falls noch nicht geschehen. Stellen Sie danach ` +
      'oben ein, was die Säulen zeigen, und wählen Sie dann »Beobachtet«. Stimmt die Eingabe doch, ' +
      'wählen Sie »Trotzdem eintragen«.';
    assert.equal(await instruction(page), refusal(first));
    assert.deepEqual(await pulls(page), []);
    const afterFirst = pullInGame(GAME_START, first, GAME_CODE);
    await enterState(page, afterFirst);
    const observed = await byRole(await nextStep(page), 'button', 'Beobachtet');
    await press(observed);
    const counted = await count(page);
    await press(observed);
    const second = Number(/Ziehen Sie jetzt Hebel ([1-9]), falls/.exec(await instruction(page))?.[1]);
    assert.equal(await instruction(page), refusal(second));
    assert.deepEqual(await pulls(page), [afterFirst]);
    // Tapping on does not insist on the reading refused: that takes a step of its own.
    for (let tap = 0; tap < 2 && (await shownButton(page, 'Beobachtet')); ++tap) {
      await press(observed);
    }
    assert.deepEqual(await pulls(page), [afterFirst]);
    assert.equal(await instruction(page), refusal(second));
    assert.equal(await shownButton(page, 'Trotzdem eintragen'), true);
    assert.equal(await count(page), counted);
    await observe(page, pullInGame(afterFirst, second, GAME_CODE));
    assert.equal((await pulls(page)).length, 2);
    assert.notEqual(await askedLever(page), 0, await instruction(page));
  });

  test(`Beginnen asks before it discards the pulls seen (${device})`, async () => {
    const page = await openPage({ viewport });
    await begin(page, GAME_START);
    assert.equal(await page.$('dialog[open]'), null); // nothing to lose yet
    const { state } = await pullAsked(page, GAME_START, GAME_CODE);
    const asking = await instruction(page);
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
    assert.deepEqual(await pulls(page), [state]);
    assert.equal(await instruction(page), asking);
    await again('Neu beginnen');
    assert.deepEqual(await pulls(page), []);
    assert.match(await count(page), /^Noch 1\.728 /);
    // The new session starts where the pillars stand.
    await pullAsked(page, state, GAME_CODE);
    assert.equal((await pulls(page)).length, 1);
  });

  test(`the pulls seen survive a reload, with the pillars as last read (${device})`, async () => {
    const page = await openPage({ viewport });
    await begin(page, GAME_START);
    const first = await pullAsked(page, GAME_START, GAME_CODE);
    const second = await pullAsked(page, first.state, GAME_CODE);
    const [asking, counted] = [await instruction(page), await count(page)];
    await page.reload();
    await page.waitForSelector('html[data-core]');
    assert.deepEqual(await pulls(page), [first.state, second.state]);
    assert.equal(await instruction(page), asking);
    assert.equal(await count(page), counted);
    assert.equal(await shownState(page), second.state);
    await follow(page, GAME_CODE, second.state);
    assert.equal(await (await nextStep(page)).$eval('#learn-code', (code) => code.textContent), GAME_CODE);

    // A session waiting for a correction comes back waiting for it.
    const last = (await pulls(page)).at(-1);
    await click(page, 'button', 'Zurück');
    const correcting = await instruction(page);
    assert.match(correcting, /^Wählen Sie das Bild, das die Säulen nach Hebel [1-9] zeigten/);
    await page.reload();
    await page.waitForSelector('html[data-core]');
    assert.equal(await instruction(page), correcting);
    assert.equal(await shownState(page), last);
    assert.deepEqual(page.pageErrors, []);
  });
}
