// A reload in the middle of learning the levers, in the states that lean on more than the pulls:
// a table found on a correction chosen among several, which stays a guess, and a pull whose
// pillars looked other than the answer's picture, whose reading stays awaited.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import { DEVICES, byRole, click, closeBrowser, enterState, noPageFaults, openPage } from './harness.mjs';
import {
  GAME_CODE,
  GAME_START,
  MISREAD_BIT,
  MISREAD_OFFERS,
  askedLever,
  instruction,
  misreadSecondPull,
  nextStep,
  observe,
  playOn,
  pullInGame,
  pulls,
  shownState,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

const keptRecord = (page) => page.evaluate(() => localStorage.getItem('kolmun.learning'));

async function reload(page) {
  await page.reload();
  await page.waitForSelector('html[data-core]');
}

const ON_A_GUESS = 'Die Hebel sind wohl ermittelt';

for (const [device, viewport] of DEVICES) {
  test(`levers found on a guessed correction are still a guess after a reload (${device})`, async () => {
    const page = await openPage({ viewport });
    const { levers, states } = await misreadSecondPull(page);
    // One of two offers: the right one, but a guess all the same.
    await click(page, 'button', MISREAD_OFFERS[1]);
    const record = `${GAME_START} ${levers[0]}>${states[0]} ${levers[1]}>${states[1] ^ MISREAD_BIT}| ` +
      `#2=${states[1]}?`;
    assert.equal(await keptRecord(page), record);
    const asking = await instruction(page);
    assert.notEqual(await askedLever(page), 0, asking);
    await reload(page);
    assert.equal(await keptRecord(page), record);
    assert.equal(await instruction(page), asking);
    assert.deepEqual(await pulls(page), states);
    assert.equal(await shownState(page), states[1]);

    await playOn(page, GAME_CODE, states[1]);
    assert.ok((await instruction(page)).startsWith(ON_A_GUESS), await instruction(page));
    const found = await keptRecord(page);
    await reload(page);
    assert.equal(await keptRecord(page), found);
    assert.ok((await instruction(page)).startsWith(ON_A_GUESS), await instruction(page));
    assert.equal(await (await nextStep(page)).$eval('#learn-code', (code) => code.textContent), GAME_CODE);
  });

  // Under the factory code from 40 the answer pulls lever 1, which every table has alike, then
  // lever 4, whose picture the game's levers do not show.
  test(`a pull that looked different still awaits its reading after a reload (${device})`, async () => {
    const page = await openPage({ viewport });
    await enterState(page, 40);
    await click(page, 'button', 'Berechnung');
    const rows = await (await byRole(page, 'list', 'Schritte')).$$('li');
    const picture = (row) => row.evaluate((item) => Number(item.dataset.state));
    const afterLeverOne = pullInGame(40, 1, GAME_CODE);
    assert.equal(await picture(rows[0]), afterLeverOne);
    await click(rows[0], 'checkbox', 'Zug 1 erledigt');
    assert.equal(await picture(rows[1]), 173);
    const truth = pullInGame(afterLeverOne, 4, GAME_CODE);
    assert.notEqual(truth, 173);
    await click(rows[1], 'button', 'Sieht anders aus');
    const awaiting = await instruction(page);
    assert.match(awaiting, /^Nach Hebel 4 sehen die Säulen anders aus als im Bild\./);
    assert.equal(await keptRecord(page), `40 1>${afterLeverOne}| ~4>173`);

    await reload(page);
    assert.equal(await keptRecord(page), `40 1>${afterLeverOne}| ~4>173`);
    assert.equal(await instruction(page), awaiting);
    assert.equal(await shownState(page), 173);
    assert.deepEqual(await pulls(page), [afterLeverOne]);
    // The picture itself is still refused; what the pillars really show is recorded.
    await click(await nextStep(page), 'button', 'Beobachtet');
    assert.match(await instruction(page), /^Das ist das Bild aus der Antwort\./);
    assert.deepEqual(await pulls(page), [afterLeverOne]);
    await observe(page, truth);
    assert.deepEqual(await pulls(page), [afterLeverOne, truth]);
    assert.equal(await keptRecord(page), `40 1>${afterLeverOne} 4>${truth}|`);
  });
}
