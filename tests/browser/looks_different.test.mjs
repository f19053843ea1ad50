// "Sieht anders aus" on a row of an answer's walkthrough: a player follows an answer in a game
// whose levers are not the code in use, meets a pull after which the pillars look other than the
// row's picture, and is led from there to the game's lever table and an answer that opens it.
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
  FOUND,
  GAME_CODE,
  GAME_START,
  begin,
  follow,
  instruction,
  nextStep,
  observe,
  pullInGame,
  shownState,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

const rowsOf = async (page) => (await byRole(page, 'list', 'Schritte')).$$('li');
const rowLever = async (row) => Number(/^Hebel ([1-9])$/.exec(await row.$eval('.lever', (l) => l.textContent))[1]);
const rowPicture = (row) => row.evaluate((item) => Number(item.dataset.state));

// The answer's rows followed in the game from the state, each ticked off while its picture is
// what the game shows; gives the first row that looks different, its picture and the game's state.
async function followUntilDifferent(page, state) {
  for (const [index, row] of (await rowsOf(page)).entries()) {
    const lever = await rowLever(row);
    state = pullInGame(state, lever, GAME_CODE);
    const picture = await rowPicture(row);
    if (picture !== state) {
      return { row, number: index + 1, lever, picture, state };
    }
    await click(row, 'checkbox', `Zug ${index + 1} erledigt`);
  }
  throw new Error('every row looked as the game does');
}

// How the player came to the answer: from g bo bu bu gu (40), whose answer under the factory code
// pulls lever 1 first, which every table has alike, so its second row is the first to differ; or
// after a learning session began at the start of a player's report and saw one pull.
const WAYS = [
  ['Berechnung alone', async (page) => {
    await enterState(page, 40);
    return 40;
  }],
  ['a learning session begun', async (page) => {
    await begin(page, GAME_START);
    await observe(page, pullInGame(GAME_START, 6, GAME_CODE));
    return pullInGame(GAME_START, 6, GAME_CODE);
  }],
];

for (const [device, viewport] of DEVICES) {
  for (const [way, setUp] of WAYS) {
    test(`a row that looks different leads to the game's levers, after ${way} (${device})`, async () => {
      const page = await openPage({ viewport });
      const start = await setUp(page);
      await click(page, 'button', 'Berechnung');
      assert.equal(await resultText(page), solveOnCommandLine(['--code', FACTORY_CODE, String(start)])[0]);
      const differing = await followUntilDifferent(page, start);
      const button = await byRole(differing.row, 'button', 'Sieht anders aus');
      // The row's number is in the button's description.
      const described = await button.evaluate((b) => document.getElementById(b.getAttribute('aria-describedby')).textContent);
      assert.match(described, new RegExp(`^${differing.number}\\. Hebel ${differing.lever}$`));

      await press(button);
      // The pillars show the row's picture, beside the question what they show instead.
      assert.equal(await shownState(page), differing.picture);
      assert.equal(await instruction(page), `Nach Hebel ${differing.lever} sehen die Säulen anders aus als ` +
        'im Bild. Stellen Sie oben ein, was sie zeigen, und wählen Sie »Beobachtet«: Kolmun ermittelt dann die Hebel.');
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
      await follow(page, GAME_CODE, differing.state, FOUND);
      // The answer from where the pillars stand now, by the levers found, opens the access in
      // the game, pull by pull as its pictures show.
      const now = await shownState(page);
      assert.equal(await resultText(page), solveOnCommandLine(['--code', GAME_CODE, String(now)])[0]);
      assert.equal(await page.$eval('#answer-note', (note) => note.textContent),
        `Diese Antwort gilt für die ermittelten Hebel, Hebel-Wirkungs-Code ${GAME_CODE}. »Code übernehmen« behält ihn.`);
      let state = now;
      for (const row of await rowsOf(page)) {
        state = pullInGame(state, await rowLever(row), GAME_CODE);
        assert.equal(await rowPicture(row), state);
      }
      assert.equal(state, 511);

      await click(await nextStep(page), 'button', 'Code übernehmen');
      assert.equal(await page.evaluate(() => localStorage.getItem('kolmun.code')), GAME_CODE);
    });
  }
}
