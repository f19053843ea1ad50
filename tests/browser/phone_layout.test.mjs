// The page on a phone held upright (390 by 844, tapped): the answer and the next learning step in
// view beside the pillars' choices without scrolling, the walkthrough to follow at the game, and
// every tap target a finger's width.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  PHONE,
  byRole,
  click,
  closeBrowser,
  coveredBy,
  dialog,
  enterState,
  noPageFaults,
  openPage,
  solve,
} from './harness.mjs';

after(closeBrowser);
afterEach(noPageFaults);

// What a player must see at once, each by what names it, and the pillars' eighteen choices.
async function outOfSight(page, names, { pillars = true } = {}) {
  const parts = pillars ? [...(await page.$$('::-p-aria([role="radio"])'))] : [];
  for (const [role, name] of names) {
    parts.push(await byRole(page, role, name));
  }
  const hidden = [];
  for (const part of parts) {
    const cover = await coveredBy(part);
    if (cover !== null) {
      const name = await part.evaluate((e) => e.getAttribute('aria-label') ?? e.labels?.[0]?.textContent ?? e.textContent);
      hidden.push(`${name}: ${cover}`);
    }
  }
  return hidden;
}


test('the answer is in view with every pillar\'s choices, and while learning the step to take too', async () => {
  const page = await openPage({ viewport: PHONE });
  const answer = ['status', 'Hebelnummernschlüssel'];
  await solve(page, 0); // the longest answer, seven pulls
  assert.deepEqual(await outOfSight(page, [answer]), []);

  await enterState(page, 37);
  await click(await byRole(page, 'region', 'Hebel ermitteln'), 'button', 'Beginnen');
  // The instruction is the step's status line, whatever it says.
  const step = await byRole(page, 'region', 'Nächster Schritt beim Ermitteln der Hebel');
  const instruction = await step.waitForSelector('::-p-aria([role="status"])');
  // Beginnen brings the pillars to the top; from then on the page does not move by itself.
  const scrolled = () => page.evaluate(() => window.scrollY);
  const top = await scrolled();
  const stage = async (what, names, { withAnswer = true } = {}) => {
    assert.equal(await scrolled(), top, what);
    const hidden = await outOfSight(page, withAnswer ? [answer, ...names] : names);
    const cover = await coveredBy(instruction);
    if (cover !== null) {
      hidden.push(`instruction: ${cover}`);
    }
    assert.deepEqual(hidden, [], what);
  };
  await stage('begun', [['button', 'Beobachtet']]);
  await enterState(page, 289);
  await click(page, 'button', 'Beobachtet');
  await stage('one pull seen', [['button', 'Beobachtet'], ['button', 'Zurück']]);
  // Nordwest misread: the corrections offered, and after Zurück the reading to correct. While
  // no table fits, the answer gives way to the offers, beside the pillars to check.
  await enterState(page, 369);
  await click(page, 'button', 'Beobachtet');
  await stage('no table fits', [
    ['button', 'Korrigieren: Nach Zug 2 stand Nordwest wohl oben.'],
    ['button', 'Korrigieren: Nach Zug 2 stand Südwest wohl unten.'],
    ['button', 'Zurück'],
    ['button', 'Neu ab hier'],
  ], { withAnswer: false });
  await click(page, 'button', 'Zurück');
  await stage('correcting', [['button', 'Beobachtet'], ['button', 'Zurück']]);
  assert.deepEqual(page.pageErrors, []);
});

test('the walkthrough names each pull\'s change beside a picture large enough, and pulls are ticked off', async () => {
  const page = await openPage({ viewport: PHONE });
  await solve(page, 42);
  const steps = await byRole(page, 'list', 'Schritte');
  const rows = await steps.$$eval('li', (items) =>
    items.map((item) => {
      const change = item.querySelector('.change');
      const picture = item.querySelector('svg').getBoundingClientRect();
      return [change.checkVisibility() && change.getBoundingClientRect().width > 0, picture.width, picture.height];
    }),
  );
  assert.deepEqual(rows, Array(3).fill([true, 72, 72]));

  const ticked = () => steps.$$eval('li', (items) =>
    items.map((item) => (item.querySelector('input').checked ? 'done' : item.classList.contains('next') ? 'next' : '')),
  );
  assert.deepEqual(await ticked(), ['next', '', '']);
  await click(steps, 'checkbox', 'Zug 1 erledigt');
  assert.deepEqual(await ticked(), ['done', 'next', '']);
  await click(steps, 'checkbox', 'Zug 2 erledigt');
  await click(steps, 'checkbox', 'Zug 1 erledigt');
  assert.deepEqual(await ticked(), ['next', 'done', '']);
});

// Every control a finger meets, visible now, as the player would name it.
const TARGETS = 'button, select, input[type="text"], summary, .choice-group label, .tick, .colour-zone, .position-zone';

async function smallTargets(page) {
  return page.$$eval(TARGETS, (elements) =>
    elements
      .filter((element) => element.checkVisibility())
      .map((element) => {
        const { width, height } = element.getBoundingClientRect();
        const name = element.getAttribute('aria-label') ?? element.textContent.trim() ?? '';
        return [`${element.tagName.toLowerCase()}.${element.className.baseVal ?? element.className} ${name}`, width, height];
      })
      .filter(([, width, height]) => width < 44 - 0.01 || height < 44 - 0.01)
      .map(([name, width, height]) => `${name}: ${width.toFixed(1)}x${height.toFixed(1)}`),
  );
}

// The phone of the player's report, and the narrowest one the page is made for.
const SMALLEST = { ...PHONE, width: 320, height: 640 };

for (const viewport of [PHONE, SMALLEST]) {
  test(`every tap target is at least 44 by 44 pixels, in the dialogs too (${viewport.width} wide)`, async () => {
    const page = await openPage({ viewport });
    await solve(page, 0);
    await enterState(page, 37);
    await click(page, 'button', 'Beginnen');
    await enterState(page, 289);
    await click(page, 'button', 'Beobachtet');
    await enterState(page, 369);
    await click(page, 'button', 'Beobachtet'); // offers corrections
    await page.$eval('#learn-intro', (details) => {
      details.open = true;
    });
    assert.deepEqual(await smallTargets(page), [], 'page');

    await click(page, 'button', 'Beginnen');
    assert.deepEqual(await smallTargets(page), [], 'question before discarding the pulls');
    await click(await dialog(page, 'Hebel ermitteln', 'alertdialog'), 'button', 'Abbrechen');

    await click(page, 'button', 'Hebel-Einstellungen');
    const settings = await dialog(page, 'Hebel-Einstellungen');
    assert.deepEqual(await smallTargets(page), [], 'lever settings');
    await click(settings, 'button', 'Code eingeben');
    assert.deepEqual(await smallTargets(page), [], 'code entry');
    await click(await dialog(page, 'Eingabe des Hebel-Wirkungs-Codes'), 'button', 'Abbrechen');
    await click(settings, 'button', 'Abbrechen');
    await click(page, 'button', 'Hilfe');
    assert.deepEqual(await smallTargets(page), [], 'help');
  });
}
