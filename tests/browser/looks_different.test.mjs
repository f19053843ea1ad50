// "Sieht anders aus" on a row of an answer's walkthrough: a player follows an answer in a game
// whose levers are not the code in use, meets a pull after which the pillars look other than the
// row's picture, and is led from there by pulls of its own to an answer that opens it: here a way
// that every table left shares, before the levers are known.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  FACTORY_CODE,
  byRole,
  click,
  closeBrowser,
  coveredBy,
  enterState,
  noPageFaults,
  openPage,
  press,
  resultText,
  solveOnCommandLine,
} from './harness.mjs';
import {
  CERTAIN,
  CERTAIN_START,
  GAME_CODE,
  begin,
  follow,
  followAnswer,
  instruction,
  nextStep,
  observe,
  pullAsked,
  pullInGame,
  shownButton,
  rowLever,
  rowPicture,
  rowsOf,
  shownState,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

// How the player came to the answer: from g bo bu bu gu (40), whose answer under the factory code
// pulls lever 1 first, which every table has alike, so its second row is the first to differ; or
// after a learning session began where its way becomes certain and saw the pull it asked for.
const WAYS = [
  ['Berechnung alone', async (page) => {
    await enterState(page, 40);
    return 40;
  }],
  ['a learning session begun', async (page) => {
    await begin(page, CERTAIN_START);
    return (await pullAsked(page, CERTAIN_START, GAME_CODE)).state;
  }],
];

for (const [device, viewport] of DEVICES) {
  for (const [way, setUp] of WAYS) {
    test(`a row that looks different leads to an answer that opens the game, after ${way} (${device})`, async () => {
      const page = await openPage({ viewport });
      const start = await setUp(page);
      await click(page, 'button', 'Berechnung');
      assert.equal(await resultText(page), solveOnCommandLine(['--code', FACTORY_CODE, String(start)])[0]);
      const differing = await followAnswer(page, start, GAME_CODE);
      assert.notEqual(differing.row, null);
      const button = await byRole(differing.row, 'button', 'Sieht anders aus');
      // The row's number is in the button's description.
      const described = await button.evaluate((b) => document.getElementById(b.getAttribute('aria-describedby')).textContent);
      assert.match(described, new RegExp(`^${differing.number}\\. Hebel ${differing.lever}$`));

      await press(button);
      // The pillars show the row's picture, beside the question what they show instead.
      assert.equal(await shownState(page), differing.picture);
      assert.equal(await instruction(page), `Nach Hebel ${differing.lever} sehen die Säulen anders aus als ` +
        'im Bild. Wählen Sie das Bild, das sie zeigen: Kolmun ermittelt dann die Hebel.');
      const observed = await byRole(await nextStep(page), 'button', 'Beobachtet');
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Beobachtet');
      for (const radio of await page.$$('::-p-aria([role="radio"])')) {
        assert.equal(await coveredBy(radio), null);
      }
      // The picture itself is no answer to that question.
      await press(observed);
      assert.equal(await instruction(page), 'Das ist das Bild aus der Antwort. Stellen Sie oben ein, was die ' +
        `Säulen nach Hebel ${differing.lever} wirklich zeigen, und wählen Sie dann »Beobachtet«. ` +
        'Stimmt die Eingabe doch, wählen Sie »Trotzdem eintragen«.');

      await observe(page, differing.state);
      await follow(page, GAME_CODE, differing.state, CERTAIN);
      // The answer from where the pillars stand now, the way every table left shares, opens the
      // access in the game, pull by pull as its pictures show, as soon as the game's own table
      // allows. It names no code, and none is offered: the levers are not known.
      const now = await shownState(page);
      const [shortest] = solveOnCommandLine(['--code', GAME_CODE, String(now)]);
      assert.equal((await resultText(page)).trim().split(' ').length, shortest.trim().split(' ').length);
      assert.equal(await page.$eval('#answer-note', (note) => (note.hidden ? null : note.textContent)), null);
      assert.equal(await shownButton(page, 'Code übernehmen'), false);
      let state = now;
      for (const row of await rowsOf(page)) {
        state = pullInGame(state, await rowLever(row), GAME_CODE);
        assert.equal(await rowPicture(row), state);
      }
      assert.equal(state, 511);
      assert.equal(await page.evaluate(() => localStorage.getItem('kolmun.code')), null);
    });
  }
}
