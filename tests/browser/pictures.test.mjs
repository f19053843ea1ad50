// Each reading in one tap: while the panel waits for what a pull shows, the bar at the bottom edge
// shows a picture of every state the pull can give under the tables still possible, and a tap on
// the one the pillars show is the reading. A right reader opens game after game that way, without
// setting a pillar; a picture tapped by mistake is taken back with »Zurück«.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  FACTORY_CODE,
  afterDoubleTapTime,
  byRole,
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
  askedLever,
  choosePicture,
  correctionAsked,
  followAnswer,
  instruction,
  nextStep,
  panel,
  pictureOf,
  pictures,
  playOn,
  pullInGame,
  pulls,
  shownState,
  stateWords,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

// An evening's later games: the second met with »Berechnung« under the first game's code, whose
// answer looks different at a row; the third begun in the panel under the factory table.
const SECOND_CODE = '9h5w982e1c78280k8w';
const SECOND_START = 0;
const THIRD_START = 78;

// Pulls asked for, each reported with one tap on its picture, until the panel asks for none; each
// reading is recorded as the state the game shows, and the pillars show it. Gives what the panel
// says then and the game's state.
async function readByPictures(page, code, state) {
  const before = (await pulls(page)).length;
  const played = await playOn(page, code, state, async (tab, seen) => {
    await choosePicture(tab, seen);
    assert.equal((await pulls(tab)).at(-1), seen);
    assert.equal(await shownState(tab), seen);
  });
  assert.equal((await pulls(page)).length, before + played.made);
  return played;
}

// The answer shown opens the game: every row's picture is what the game shows, up to the key
// state, in as few pulls as the game's table allows; unless the pulls asked for opened it.
async function openByAnswer(page, code) {
  const start = await shownState(page);
  if (start === 511) {
    assert.match(await resultText(page), /^Dies ist bereits der Schlüsselzustand/);
    return;
  }
  const [shortest] = solveOnCommandLine(['--code', code, String(start)]);
  assert.equal((await resultText(page)).trim().split(' ').length, shortest.trim().split(' ').length);
  const walked = await followAnswer(page, start, code);
  assert.equal(walked.row, null, `row ${walked.number} looks other than the game`);
  assert.equal(walked.state, 511);
}

for (const [device, viewport] of DEVICES) {
  test(`a right reader opens game after game tapping one picture a reading (${device})`, async () => {
    const page = await openPage({ viewport });
    // The first game from »Beginnen«: its levers are found and kept.
    await enterState(page, GAME_START);
    await click(await panel(page), 'button', 'Beginnen');
    // A dozen pictures at the first pull, each named by what changes and the pillars after it.
    const first = await pictures(page);
    assert.equal(first.length, 12);
    const lever = await askedLever(page);
    assert.ok(pictureOf(first, pullInGame(GAME_START, lever, GAME_CODE)));
    for (const name of first) {
      assert.match(name, /^\S.* danach: Mitte (Grün|Braun), Nordwest/);
    }
    assert.equal((await readByPictures(page, GAME_CODE, GAME_START)).text, FOUND);
    await click(await nextStep(page), 'button', 'Code übernehmen');
    await openByAnswer(page, GAME_CODE);

    // The second from »Berechnung«, under the code just kept: a row looks different, and the
    // pictures are what that row's pull gives under the other tables, the row's own not among them.
    await enterState(page, SECOND_START);
    await click(page, 'button', 'Berechnung');
    const differing = await followAnswer(page, SECOND_START, SECOND_CODE);
    assert.notEqual(differing.row, null);
    await click(differing.row, 'button', 'Sieht anders aus');
    const instead = await pictures(page);
    assert.equal(pictureOf(instead, differing.picture), undefined, instead.join(' | '));
    await choosePicture(page, differing.state);
    assert.equal((await pulls(page)).length, differing.number);
    const second = await readByPictures(page, SECOND_CODE, differing.state);
    assert.ok([FOUND, CERTAIN].includes(second.text), second.text);
    await openByAnswer(page, SECOND_CODE);

    // The third from »Beginnen« again, under the factory table.
    await enterState(page, THIRD_START);
    await click(await panel(page), 'button', 'Beginnen');
    assert.equal((await readByPictures(page, FACTORY_CODE, THIRD_START)).text, FOUND);
    await openByAnswer(page, FACTORY_CODE);
  });

  test(`a picture tapped by mistake is taken back with Zurück and the right one tapped (${device})`, async () => {
    const page = await openPage({ viewport });
    await enterState(page, GAME_START);
    await click(await panel(page), 'button', 'Beginnen');
    const lever = await askedLever(page);
    const seen = pullInGame(GAME_START, lever, GAME_CODE);
    // The likeliest picture that is not what the pillars show.
    const [wrong] = (await pictures(page)).filter((name) => !name.endsWith(`danach: ${stateWords(seen)}`));
    await click(await nextStep(page), 'button', wrong);
    const taken = await shownState(page);
    assert.ok(wrong.endsWith(stateWords(taken)), wrong);
    assert.deepEqual(await pulls(page), [taken]);

    await click(await nextStep(page), 'button', 'Zurück');
    assert.equal(await instruction(page), correctionAsked(lever));
    assert.deepEqual(await pulls(page), []);
    // The same pictures again, the one taken among them.
    assert.ok(pictureOf(await pictures(page), taken));
    await choosePicture(page, seen);
    assert.deepEqual(await pulls(page), [seen]);
    // Nothing of the mistake is left: the game's own table is found.
    assert.equal((await readByPictures(page, GAME_CODE, seen)).text, FOUND);
    assert.equal(await (await nextStep(page)).$eval('#learn-code', (code) => code.textContent), GAME_CODE);
  });
}

test('a picture clicked at once after one was taken is no reading: no lever is pulled that quickly', async () => {
  const page = await openPage();
  await enterState(page, GAME_START);
  await click(await panel(page), 'button', 'Beginnen');
  const seen = pullInGame(GAME_START, await askedLever(page), GAME_CODE);
  await choosePicture(page, seen);
  // A click of its own (not the second of a double click), as a browser that counts no taps
  // gives the second tap.
  const [next] = await pictures(page);
  await click(await nextStep(page), 'button', next);
  assert.deepEqual(await pulls(page), [seen]);
  await afterDoubleTapTime(page);
  await click(await nextStep(page), 'button', next);
  assert.equal((await pulls(page)).length, 2);
});

test('a pull that can give one state only shows one picture, taken with one tap', async () => {
  // From 100 the first lever asked moves the same under every table.
  const page = await openPage();
  await enterState(page, 100);
  await click(await panel(page), 'button', 'Beginnen');
  const only = await pictures(page);
  assert.equal(only.length, 1);
  const seen = pullInGame(100, await askedLever(page), GAME_CODE);
  assert.ok(pictureOf(only, seen), only[0]);
  await choosePicture(page, seen);
  assert.deepEqual(await pulls(page), [seen]);
  assert.notEqual(await askedLever(page), 0);
});

test('the hint beside the pictures names the pillars to look at, and the way by hand', async () => {
  const page = await openPage();
  await enterState(page, GAME_START);
  await click(await panel(page), 'button', 'Beginnen');
  const step = await nextStep(page);
  const list = await byRole(step, 'list', 'Bilder nach dem Zug');
  const hint = await list.evaluate((element) => document.getElementById(element.getAttribute('aria-describedby')).textContent);
  assert.equal(hint, 'Achten Sie auf Nordwest, Nordost, Südost und Südwest. Zeigen die Säulen etwas anderes, ' +
    'stellen Sie sie oben ein und wählen Sie »Beobachtet«.');
  assert.equal(await step.$eval('#learn-outcomes-hint', (p) => p.checkVisibility()), true);
});
