// An evening at the game with the page open the whole time: one access after another, each with
// levers of its own, and no game's learning in the way of the next. Every game ends with the
// access open.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  FACTORY_CODE,
  click,
  closeBrowser,
  enterState,
  noPageFaults,
  openPage,
  resultText,
  solveOnCommandLine,
} from './harness.mjs';
import {
  CERTAIN,
  FOUND,
  GAME_CODE,
  GAME_START,
  begin,
  follow,
  followAnswer,
  instruction,
  nextStep,
  observe,
  panel,
  playOn,
  pulls,
  rowsOf,
  shownState,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

// The second game's levers and start: the first row of the answer under the first game's code
// looks different.
const SECOND_CODE = '9h5w982e1c78280k8w';
const SECOND_START = 0;
const THIRD_START = 78;

// The answer shown opens the game: every row's picture is what the game shows, up to the key
// state, in as few pulls as the game's table allows. A way that every table left shares is one of
// the shortest under each, not always the one the solver names for the table.
async function openByAnswer(page, code) {
  const start = await shownState(page);
  if (start === 511) {
    // The pulls of the learning opened it already.
    assert.match(await resultText(page), /^Dies ist bereits der Schlüsselzustand/);
    return;
  }
  const [shortest] = solveOnCommandLine(['--code', code, String(start)]);
  assert.equal((await resultText(page)).trim().split(' ').length, shortest.trim().split(' ').length);
  assert.equal((await rowsOf(page)).length, shortest.trim().split(' ').length);
  const walked = await followAnswer(page, start, code);
  assert.equal(walked.row, null, `row ${walked.number} looks other than the game`);
  assert.equal(walked.state, 511);
}

// A game whose levers the code in use does not know, met with Berechnung: the answer is followed
// until a row looks different, the true reading is entered, and the learning goes on from this
// game's pulls alone until the game's levers are found or its way is certain.
async function learnFromAnswer(page, start, code) {
  await enterState(page, start);
  await click(page, 'button', 'Berechnung');
  const differing = await followAnswer(page, start, code);
  assert.notEqual(differing.row, null);
  await click(differing.row, 'button', 'Sieht anders aus');
  await observe(page, differing.state);
  assert.doesNotMatch(await instruction(page), /passt keine Hebel-Tabelle mehr/);
  const { made, text } = await playOn(page, code, differing.state);
  assert.ok([FOUND, CERTAIN].includes(text), text);
  assert.equal((await pulls(page)).length, differing.number + made);
}

for (const [device, viewport] of DEVICES) {
  test(`three games in one visit each end with the access open (${device})`, async () => {
    const page = await openPage({ viewport });
    // The first game: its levers are learnt and kept.
    await begin(page, GAME_START);
    await follow(page, GAME_CODE, GAME_START);
    await click(await nextStep(page), 'button', 'Code übernehmen');
    await openByAnswer(page, GAME_CODE);

    // The second, after the code was taken: its answer comes from that code, and its own pulls
    // lead to its levers.
    await learnFromAnswer(page, SECOND_START, SECOND_CODE);
    await openByAnswer(page, SECOND_CODE);

    // The third in the panel again: the pillars set at the next access are that game's, so the
    // panel shows no pull of the last one and begins anew at once, with nothing to let go.
    await enterState(page, THIRD_START);
    assert.deepEqual(await pulls(page), []);
    await click(await panel(page), 'button', 'Beginnen');
    assert.equal(await page.$('::-p-aria([role="alertdialog"])'), null);
    assert.deepEqual(await pulls(page), []);
    await follow(page, FACTORY_CODE, THIRD_START);
    await openByAnswer(page, FACTORY_CODE);
  });
}
