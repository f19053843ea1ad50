// Where the page puts the focus and which rows it draws anew, as a player at the game meets them:
// a certain answer brought back by »Zurück« and »Beobachtet« hands the focus to the first row not
// ticked off; an answer with the same levers under other levers' tables is drawn with its own
// pictures; and Esc on the question before »Beginnen« keeps the pulls.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import { click, closeBrowser, dialog, enterState, noPageFaults, openPage } from './harness.mjs';
import {
  CERTAIN,
  CERTAIN_START,
  GAME_CODE,
  GAME_START,
  begin,
  follow,
  nextStep,
  observe,
  pullAsked,
  pulls,
  rowPicture,
  rowsOf,
  shownState,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

const focusedName = (page) =>
  page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent);

test('a certain answer brought back by Zurück and Beobachtet hands the focus to the row to make', async () => {
  const page = await openPage();
  await begin(page, CERTAIN_START);
  await follow(page, GAME_CODE, CERTAIN_START, CERTAIN);
  const rows = await rowsOf(page);
  assert.ok(rows.length >= 2, 'a way of two rows or more');
  await click(rows[0], 'checkbox', 'Zug 1 erledigt');
  // The last pull's reading given again: the same answer comes back with its first row ticked.
  const reading = await shownState(page);
  await click(await nextStep(page), 'button', 'Zurück');
  await observe(page, reading);
  assert.equal(await focusedName(page), 'Zug 2 erledigt');
});

// From 46 both tables answer 9 2 8 1, with other pillars after the first two pulls.
const SAME_LEVERS = ['9h5w8k2e200k1w7k8w', '9h5w8k2e200k1w8w7k'];

test('an answer with the same levers under another code is drawn with its own pictures', async () => {
  const page = await openPage({ hash: `#code=${SAME_LEVERS[0]}` });
  await click(await dialog(page, 'Geteilter Hebel-Wirkungs-Code', 'alertdialog'), 'button', 'Übernehmen');
  await enterState(page, 46);
  await click(page, 'button', 'Berechnung');
  const pictures = async () => Promise.all((await rowsOf(page)).map(rowPicture));
  assert.deepEqual(await pictures(), [366, 442, 170, 511]);
  await page.evaluate((code) => {
    window.location.hash = `#code=${code}`;
  }, SAME_LEVERS[1]);
  await click(await dialog(page, 'Geteilter Hebel-Wirkungs-Code', 'alertdialog'), 'button', 'Übernehmen');
  await page.waitForFunction(() => document.querySelector('#steps li')?.dataset.state === '318');
  assert.deepEqual(await pictures(), [318, 490, 170, 511]);
  const words = await (await rowsOf(page))[0].$eval('.after', (after) => after.textContent);
  assert.match(words, /Nordost Grün Oben, Südost Grün Unten, Südwest Braun Oben/);
});

test('Esc on the question before Beginnen keeps the pulls seen', async () => {
  const page = await openPage();
  await begin(page, GAME_START);
  const { state } = await pullAsked(page, GAME_START, GAME_CODE);
  const seen = await pulls(page);
  assert.equal(seen.length, 1);
  await enterState(page, state);
  await click(page, 'button', 'Beginnen');
  await dialog(page, 'Hebel ermitteln', 'alertdialog');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('dialog[open]'));
  assert.deepEqual(await pulls(page), seen);
});
