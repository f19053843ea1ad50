// What lies under the player's finger: a confirmation over the page covers none of the menu's
// buttons, and a tap in the bar at the bottom edge moves nothing under the finger, so that a
// quick second tap meets the same button, or none, never another one that moved in.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  afterDoubleTapTime,
  byRole,
  click,
  closeBrowser,
  enterState,
  noPageFaults,
  openPage,
  press,
} from './harness.mjs';
import {
  GAME_CODE,
  GAME_START,
  MISREAD_BIT,
  MISREAD_OFFERS,
  instruction,
  nextStep,
  pictureOf,
  pictures,
  pullInGame,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

const box = (handle) =>
  handle.evaluate((element) => {
    const { x, y, width, height } = element.getBoundingClientRect();
    return { x, y, width, height };
  });

const overlap = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

const askedLever = async (page) => Number(/Ziehen Sie jetzt Hebel ([1-9])/.exec(await instruction(page))[1]);

// What a tap leaves to see: the pillars as set, the instruction and the record of the game, which
// every reading changes.
const learningNow = (page) =>
  page.evaluate(() => [
    ...[...document.querySelectorAll('#pillars input:checked')].map((input) => `${input.name}=${input.value}`),
    document.getElementById('learn-instruction').textContent,
    localStorage.getItem('kolmun.learning'),
  ].join(' '));

// The second tap of a double tap, at the point of the first: a finger's, or a mouse's second click.
async function secondTap(page, x, y) {
  if (page.viewport().hasTouch) {
    await page.touchscreen.tap(x, y);
  } else {
    await page.mouse.move(x, y);
    await page.mouse.down({ clickCount: 2 });
    await page.mouse.up({ clickCount: 2 });
  }
  page.pressedAt = Date.now();
}

// Taps a button of the learning step (by its name, or a handle) and gives what went wrong under
// the finger: the button moved, its words do not fit it, or another control lies where it was
// and takes the second tap of a double tap.
async function tapAndLook(page, name) {
  const button = typeof name === 'string' ? await byRole(await nextStep(page), 'button', name) : name;
  await button.evaluate((element) => element.scrollIntoView({ block: 'nearest' }));
  const before = await box(button);
  await press(button);
  const [centreX, centreY] = [before.x + before.width / 2, before.y + before.height / 2];
  const { faults, other } = await button.evaluate(
    (element, before, x, y) => {
      const faults = [];
      const now = element.getBoundingClientRect();
      const shown = element.isConnected && element.checkVisibility({ visibilityProperty: true });
      if (shown && (Math.abs(now.x - before.x) >= 1 || Math.abs(now.y - before.y) >= 1)) {
        faults.push(`moved from ${Math.round(before.y)} to ${Math.round(now.y)}`);
      }
      // Every place of the step is wide enough for its words, however the buttons share them.
      if (shown && element.scrollWidth > element.clientWidth + 1) {
        faults.push(`its words are cut (${element.scrollWidth} > ${element.clientWidth} pixels)`);
      }
      const under = document.elementFromPoint(x, y)?.closest('button, input, select, summary, label, a');
      const other = under && under !== element ? under.getAttribute('aria-label') ?? under.textContent.trim() : null;
      return { faults: faults.map((fault) => `${element.textContent.trim()}: ${fault}`), other };
    },
    before,
    centreX,
    centreY,
  );
  // A picture or a correction that came in under the finger takes no second tap.
  if (other !== null) {
    const seen = await learningNow(page);
    await secondTap(page, centreX, centreY);
    if ((await learningNow(page)) !== seen) {
      faults.push(`${other} came in under the finger and took the second tap`);
    }
  }
  return faults;
}

for (const [device, viewport] of DEVICES) {
  test(`the copied link's confirmation covers none of the menu's buttons (${device})`, async () => {
    const page = await openPage({
      viewport,
      prepare: (tab) =>
        tab.evaluateOnNewDocument(() =>
          Object.defineProperty(navigator, 'clipboard', { value: { writeText: async () => {} } }),
        ),
    });
    await click(page, 'button', 'Link kopieren');
    const toast = await page.waitForSelector('::-p-text(Der Link ist kopiert.)');
    assert.equal(await toast.evaluate((line) => line.getAttribute('role')), 'status');
    const notice = await box(toast);
    const buttons = await (await byRole(page, 'navigation', 'Menü')).$$('button');
    assert.equal(buttons.length, 4);
    for (const button of buttons) {
      const name = await button.evaluate((element) => element.textContent);
      assert.ok(!overlap(notice, await box(button)), `${name} lies under the confirmation`);
    }
  });

  // A pillar misread after the second pull of the game's table, so that no table fits and
  // corrections are offered: mended through Zurück and a new reading, or through Korrigieren.
  for (const mend of ['Zurück', 'Korrigieren']) {
    test(`a tap in the learning step moves nothing under the finger, mended by ${mend} (${device})`, async () => {
      const page = await openPage({ viewport });
      const faults = [];
      await enterState(page, GAME_START);
      // With Zurück, the answer above the step, which goes while a reading is mended and comes
      // back; with Korrigieren none, so that the offers' room goes as they do.
      if (mend === 'Zurück') {
        await click(page, 'button', 'Berechnung');
      }
      await click(await byRole(page, 'region', 'Hebel ermitteln'), 'button', 'Beginnen');
      let state = GAME_START;
      for (const misread of [false, true]) {
        state = pullInGame(state, await askedLever(page), GAME_CODE);
        await enterState(page, misread ? state ^ MISREAD_BIT : state);
        faults.push(...(await tapAndLook(page, 'Beobachtet')));
      }
      if (mend === 'Zurück') {
        faults.push(...(await tapAndLook(page, 'Zurück')));
        await enterState(page, state);
        faults.push(...(await tapAndLook(page, 'Beobachtet')));
        // Nothing new seen: the same reading again is refused with a longer instruction.
        faults.push(...(await tapAndLook(page, 'Beobachtet')));
      } else {
        faults.push(...(await tapAndLook(page, MISREAD_OFFERS[1])));
      }
      // Then the levers are found, and their code taken.
      for (let pulls = 0; !(await instruction(page)).startsWith('Die Hebel sind'); ++pulls) {
        assert.ok(pulls < 12, await instruction(page));
        state = pullInGame(state, await askedLever(page), GAME_CODE);
        await enterState(page, state);
        faults.push(...(await tapAndLook(page, 'Beobachtet')));
      }
      faults.push(...(await tapAndLook(page, 'Code übernehmen')));
      assert.deepEqual(faults, []);
    });
  }

  // Each reading a picture: the first one taken by mistake and taken back, then the levers found and
  // their code taken. The pictures of the next pull come in where the last one was tapped.
  test(`a tap on a picture moves nothing under the finger that takes a second tap (${device})`, async () => {
    const page = await openPage({ viewport });
    const faults = [];
    const tapPicture = async (name) => {
      await afterDoubleTapTime(page);
      faults.push(...(await tapAndLook(page, name)));
    };
    await enterState(page, GAME_START);
    await click(await byRole(page, 'region', 'Hebel ermitteln'), 'button', 'Beginnen');
    let state = pullInGame(GAME_START, await askedLever(page), GAME_CODE);
    const right = pictureOf(await pictures(page), state);
    await tapPicture((await pictures(page)).find((name) => name !== right));
    faults.push(...(await tapAndLook(page, 'Zurück')));
    await tapPicture(right);
    for (let pulls = 0; !(await instruction(page)).startsWith('Die Hebel sind'); ++pulls) {
      assert.ok(pulls < 12, await instruction(page));
      state = pullInGame(state, await askedLever(page), GAME_CODE);
      await tapPicture(pictureOf(await pictures(page), state));
    }
    faults.push(...(await tapAndLook(page, 'Code übernehmen')));
    assert.deepEqual(faults, []);
  });
}
