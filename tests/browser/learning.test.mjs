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
  NORDWEST_UP,
  asked,
  begin,
  correctionAsked,
  count,
  follow,
  instruction,
  nextStep,
  observe,
  offers,
  panel,
  pullInGame,
  pulls,
  shownButton,
  shownState,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

test('the panel finds a hidden table in five pulls, answers by it, and Code übernehmen ends the session', async () => {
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
  const page = await openPage();
  await begin(page, GAME_START);
  assert.equal(await follow(page, FACTORY_CODE, GAME_START), 5);
  assert.equal(await (await nextStep(page)).$eval('#learn-code', (code) => code.textContent), FACTORY_CODE);
  assert.equal(await shownButton(page, 'Code übernehmen'), false);
});

test('a state no table explains: Zurück asks to correct it', async () => {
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
  assert.deepEqual(page.pageErrors, []);
});

// Nordwest read down after lever 4, shown one pull later: taken back by Zurück and corrected by
// hand, or by the correction the panel offers.
// The correction taken was one of two offers: the table found rests on that guess.
const MISREADING_MENDED = [
  ['Zurück', FOUND, async (page) => {
    await click(page, 'button', 'Zurück');
    assert.equal(await instruction(page), correctionAsked(4));
    assert.equal(await shownState(page), 373 & ~NORDWEST_UP);
    await click(await byRole(page, 'radiogroup', 'Nordwest Stellung'), 'radio', 'Oben');
    await click(await nextStep(page), 'button', 'Beobachtet');
  }],
  ['Korrigieren', FOUND_ON_A_GUESS, async (page) => {
    await click(page, 'button', 'Korrigieren: Nach Zug 2 stand Nordwest wohl oben.');
    assert.equal(await shownState(page), 373);
    // Pulls are still to make: Enter goes on with the next one, it does not take one back.
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Beobachtet');
  }],
];

for (const [device, viewport] of DEVICES) {
  for (const [way, found, mend] of MISREADING_MENDED) {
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
      assert.equal(await follow(page, GAME_CODE, 373, found), 3);
      assert.equal(await (await nextStep(page)).$eval('#learn-code', (code) => code.textContent), GAME_CODE);
      assert.deepEqual(page.pageErrors, []);
    });
  }

  test(`a reading that leaves the pillars as they were is refused, a double tap too (${device})`, async () => {
    const page = await openPage({ viewport });
    await begin(page, GAME_START);
    // Beobachtet before the pillars are set, and tapped twice after they are: the lever may not
    // even have been pulled.
    await click(await nextStep(page), 'button', 'Beobachtet');
    const refusal = (lever) => 'Der Säulenstatus ist noch derselbe wie vor dem Zug, doch jeder Hebel ' +
      `bewegt Säulen. Ziehen Sie jetzt Hebel ${lever}, falls noch nicht geschehen. Stellen Sie danach ` +
      'oben ein, was die Säulen zeigen, und wählen Sie dann »Beobachtet«. Stimmt die Eingabe doch, ' +
      'wählen Sie »Trotzdem eintragen«.';
    assert.equal(await instruction(page), refusal(6));
    assert.deepEqual(await pulls(page), []);
    await enterState(page, 289);
    const observed = await byRole(await nextStep(page), 'button', 'Beobachtet');
    await press(observed);
    await press(observed);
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
