// One flow for a player at an access whose levers he does not know: pull the lever the page asks
// for, set what the pillars show, "Beobachtet", until the page shows the answer; then follow its
// rows until the access is open. The answer comes once its way is certain, whether or not the
// levers are known by then, and the code is offered only when they are.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  byRole,
  click,
  closeBrowser,
  coveredBy,
  noPageFaults,
  openPage,
  resultText,
  solveOnCommandLine,
} from './harness.mjs';
import {
  CERTAIN,
  CERTAIN_START,
  FOUND,
  GAME_CODE,
  GAME_START,
  begin,
  followAnswer,
  nextStep,
  playOn,
  pulls,
  rowsOf,
  shownButton,
  shownState,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

// What ends the pulls, and what the step at the bottom edge shows then beside the instruction:
// the code found, or nothing of a code.
const ENDINGS = [
  ['the way is certain before the levers are known', CERTAIN_START, CERTAIN, null],
  ['the levers are found', GAME_START, FOUND, GAME_CODE],
];

const visibleText = (page) => page.evaluate(() => document.body.innerText);
const note = (page) => page.$eval('#answer-note', (p) => (p.hidden ? null : p.textContent));

for (const [device, viewport] of DEVICES) {
  for (const [ending, start, said, code] of ENDINGS) {
    test(`pulls asked for, then the answer's rows, open the access when ${ending} (${device})`, async () => {
      const page = await openPage({ viewport });
      await begin(page, start);
      const played = await playOn(page, GAME_CODE, start);
      assert.equal(played.text, said);
      assert.equal((await pulls(page)).length, played.made);
      // The instruction is the step's status line, read out as it changes, and in view.
      const step = await nextStep(page);
      const instruction = await step.waitForSelector('::-p-aria([role="status"])');
      assert.equal(await instruction.evaluate((p) => p.textContent), said);
      assert.equal(await coveredBy(instruction), null);
      assert.equal(await shownButton(page, 'Beobachtet'), false);
      // The focus left the »Beobachtet« that went to the step that comes next: keeping the code,
      // or, with no code, the first row of the answer.
      assert.equal(
        await page.evaluate(() => document.activeElement.closest('#steps') !== null ||
          document.activeElement.textContent),
        code === null ? true : 'Code übernehmen',
      );

      // The answer from where the pillars stand, with its walkthrough, unasked: as short as the
      // game's own table allows.
      const now = await shownState(page);
      assert.equal(now, played.state);
      const [shortest] = solveOnCommandLine(['--code', GAME_CODE, String(now)]);
      const length = shortest.trim().split(' ').length;
      assert.equal((await resultText(page)).trim().split(' ').length, length);
      assert.equal(await coveredBy(await byRole(page, 'status', 'Hebelnummernschlüssel')), null);
      assert.equal((await rowsOf(page)).length, length);
      if (code === null) {
        // Said plainly that no code is known, in view, and none offered or named.
        assert.ok((await visibleText(page)).includes('Die Hebel und ihr Code sind aber noch nicht ermittelt.'));
        assert.equal(await shownButton(page, 'Code übernehmen'), false);
        assert.equal(await step.$eval('#learn-code', (c) => c.checkVisibility()), false);
        assert.equal(await note(page), null);
      } else {
        assert.equal(await step.$eval('#learn-code', (c) => c.textContent), code);
        assert.equal(await note(page), `Diese Antwort gilt für die ermittelten Hebel, Hebel-Wirkungs-Code ${code}. ` +
          '»Code übernehmen« behält ihn.');
        assert.equal(await shownButton(page, 'Code übernehmen'), true);
      }

      // Every row's picture is what the game shows, up to the key state: the access is open.
      const walked = await followAnswer(page, now, GAME_CODE);
      assert.equal(walked.row, null, `row ${walked.number} looks other than the game`);
      assert.equal(walked.state, 511);
      assert.ok(played.made + length <= 12, `${played.made} + ${length} pulls`);
      if (code !== null) {
        await click(step, 'button', 'Code übernehmen');
        assert.equal(await page.evaluate(() => localStorage.getItem('kolmun.code')), code);
      } else {
        // Nothing to keep: the code in use stays.
        assert.equal(await page.evaluate(() => localStorage.getItem('kolmun.code')), null);
      }
    });
  }
}
