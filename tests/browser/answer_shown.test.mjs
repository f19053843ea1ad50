// The answer area as a player meets it without pressing "Berechnung" first: the levers found by
// learning answer at once, with their walkthrough; and at the key state the note tells which
// button to press again once the pillars are checked.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  byRole,
  click,
  closeBrowser,
  enterState,
  noPageFaults,
  openPage,
  resultText,
  solveOnCommandLine,
} from './harness.mjs';
import { FOUND, GAME_CODE, GAME_START, begin, follow, nextStep, pulls } from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

const rowLevers = async (page) =>
  (await byRole(page, 'list', 'Schritte')).$$eval('li .lever', (levers) => levers.map((l) => l.textContent));

for (const [device, viewport] of DEVICES) {
  test(`levers learnt from the start answer with their walkthrough, unasked (${device})`, async () => {
    const page = await openPage({ viewport });
    await begin(page, GAME_START);
    await follow(page, GAME_CODE, GAME_START, FOUND);
    assert.equal(await (await nextStep(page)).$eval('#learn-code', (code) => code.textContent), GAME_CODE);
    const last = (await pulls(page)).at(-1);
    const [answer] = solveOnCommandLine(['--code', GAME_CODE, String(last)]);
    assert.equal(await resultText(page), answer);
    const levers = answer.trim().split(' ').map((lever) => `Hebel ${lever}`);
    assert.ok(levers.length > 0, answer);
    assert.deepEqual(await rowLevers(page), levers);
  });

  test(`at the key state the note names the button to press again (${device})`, async () => {
    const page = await openPage({ viewport });
    await enterState(page, 511);
    await click(page, 'button', 'Berechnung');
    const note = await page.$eval('#answer-note', (p) => (p.hidden ? null : p.textContent));
    assert.equal(note, 'Bleibt der Zugang zu, wurde wohl eine Säule falsch abgelesen: Prüfen Sie den ' +
      'Säulenstatus oben und wählen Sie noch einmal »Berechnung«.');
  });
}
