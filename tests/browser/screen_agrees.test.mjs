// What the page shows at one time agrees with itself while levers are learnt: one instruction,
// no answer standing under a code that the pulls seen have ruled out, and the caveat of a guess
// said once and only until the answer's pictures have borne it out.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import { DEVICES, click, closeBrowser, coreText, noPageFaults, openPage } from './harness.mjs';
import {
  FOUND_ON_A_GUESS,
  GAME_CODE,
  GAME_START,
  MISREAD_BIT,
  MISREAD_OFFERS,
  begin,
  count,
  follow,
  followAnswer,
  instruction,
  misreadSecondPull,
  observe,
  pullAsked,
  shownState,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

// The rows of the answer's walkthrough that a player sees, and the visible texts around them.
const shownRows = (page) =>
  page.$$eval('#steps li', (rows) => rows.filter((row) => row.getClientRects().length > 0).length);
const visibleText = (page) => page.evaluate(() => document.body.innerText);
const occurrences = (text, part) => text.split(part).length - 1;

// Two things to do next at once: the learning names a lever to pull while the walkthrough shows
// rows of pulls to make.
async function oneInstruction(page, when) {
  const asks = /^Ziehen Sie jetzt Hebel [1-9]\./.test(await instruction(page));
  assert.ok(!(asks && (await shownRows(page)) > 0), `${when}: a lever asked for beside a walkthrough`);
}

for (const [device, viewport] of DEVICES) {
  test(`the learning's next pull and an answer's walkthrough are not shown side by side (${device})`, async () => {
    const page = await openPage({ viewport });
    await begin(page, GAME_START);
    // Asked for, the answer shows, and says that it is not the levers being learnt that answer.
    await click(page, 'button', 'Berechnung');
    assert.ok((await shownRows(page)) > 0);
    assert.match(await page.$eval('#answer-note', (note) => note.textContent), /nicht für die Hebel, die gerade ermittelt werden/);
    // The next step of the learning is the one to follow.
    const { state } = await pullAsked(page, GAME_START, GAME_CODE);
    await oneInstruction(page, 'the pull after Berechnung');

    // An answer followed until a row looks different: the learning that goes on from there
    // names the next pull alone.
    await click(page, 'button', 'Berechnung');
    const differing = await followAnswer(page, state, GAME_CODE);
    assert.notEqual(differing.row, null);
    await click(differing.row, 'button', 'Sieht anders aus');
    await observe(page, differing.state);
    await oneInstruction(page, 'the reading after Sieht anders aus');
  });

  test(`while no table fits, no answer stands under the code in use (${device})`, async () => {
    const page = await openPage({ viewport });
    await begin(page, GAME_START);
    await click(page, 'button', 'Berechnung');
    const { state } = await pullAsked(page, GAME_START, GAME_CODE);
    await pullAsked(page, state, GAME_CODE, MISREAD_BIT);
    assert.equal(await count(page), 'Keine Hebel-Tabelle passt.');
    assert.equal(await shownRows(page), 0);
    assert.equal(await page.$('::-p-aria([name="Hebelnummernschlüssel"][role="status"])'), null);
  });

  test(`the caveat of levers found on a guess is said once, and goes once the pictures hold (${device})`, async () => {
    const page = await openPage({ viewport });
    const { states } = await misreadSecondPull(page);
    await click(page, 'button', MISREAD_OFFERS[1]);
    await follow(page, GAME_CODE, states[1], FOUND_ON_A_GUESS);
    assert.equal(occurrences(await visibleText(page), coreText('GUESS_CAVEAT')), 1);
    // The guess was right: every row's picture is what the game shows, up to the key state.
    assert.equal((await followAnswer(page, await shownState(page), GAME_CODE)).state, 511);
    assert.equal(occurrences(await visibleText(page), coreText('GUESS_CAVEAT')), 0);
  });
}
