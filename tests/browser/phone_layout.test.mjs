// The page on a phone held upright (390 by 844, tapped): the answer and the next learning step in
// view beside the pillars' choices without scrolling, the walkthrough to follow at the game, and
// every tap target a finger's width. What a phone's screen made hard once is tried on a desktop's
// window too.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DESKTOP,
  DEVICES,
  PHONE,
  byRole,
  click,
  closeBrowser,
  coveredBy,
  dialog,
  emulateMedia,
  enterState,
  noPageFaults,
  openPage,
  press,
  solve,
} from './harness.mjs';
import {
  GAME_CODE,
  GAME_START,
  MISREAD_BIT,
  MISREAD_OFFERS,
  misreadSecondPull,
  nextStep,
  pictures,
  pullAsked,
  pulls,
  shownState,
} from './learning_panel.mjs';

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

  await enterState(page, GAME_START);
  await click(await byRole(page, 'region', 'Hebel ermitteln'), 'button', 'Beginnen');
  // The instruction is the step's status line, whatever it says.
  const step = await byRole(page, 'region', 'Nächster Schritt beim Ermitteln der Hebel');
  const instruction = await step.waitForSelector('::-p-aria([role="status"])');
  // Beginnen brings the pillars to the top; from then on the page does not move by itself.
  const scrolled = () => page.evaluate(() => window.scrollY);
  const top = await scrolled();
  const stage = async (what, names, { withAnswer = true } = {}) => {
    assert.equal(await scrolled(), top, what);
    const needed = [['button', 'Berechnung'], ...names];
    const hidden = await outOfSight(page, withAnswer ? [answer, ...needed] : needed);
    const cover = await coveredBy(instruction);
    if (cover !== null) {
      hidden.push(`instruction: ${cover}`);
    }
    assert.deepEqual(hidden, [], what);
  };
  // The answer gives way to the learning's step, and shows beside it when asked for.
  await stage('begun', [['button', 'Beobachtet']], { withAnswer: false });
  await click(page, 'button', 'Berechnung');
  await stage('an answer asked for while learning', [['button', 'Beobachtet']]);
  const { state } = await pullAsked(page, GAME_START, GAME_CODE);
  await stage('one pull seen', [['button', 'Beobachtet'], ['button', 'Zurück']], { withAnswer: false });
  // A pillar misread: the corrections offered, and after Zurück the reading to correct. While
  // no table fits, the answer gives way to the offers, beside the pillars to check.
  await pullAsked(page, state, GAME_CODE, MISREAD_BIT);
  await stage('no table fits', [
    ...MISREAD_OFFERS.map((offer) => ['button', offer]),
    ['button', 'Zurück'],
    ['button', 'Neu ab hier'],
  ], { withAnswer: false });
  await click(page, 'button', 'Zurück');
  await stage('correcting', [['button', 'Beobachtet'], ['button', 'Zurück']], { withAnswer: false });
  assert.deepEqual(page.pageErrors, []);
});

// At the first pull from GAME_START the pull can give twelve states. Tried in the dark scheme on the
// phone, where the bar once grew over the pillars and »Berechnung«.
for (const [device, viewport] of DEVICES) {
  test(`a dozen pictures stand in view beside the pillars and Berechnung, with an answer too (${device})`, async () => {
    const page = await openPage({
      viewport,
      prepare: viewport.isMobile ? emulateMedia({ 'prefers-color-scheme': 'dark' }) : undefined,
    });
    await enterState(page, GAME_START);
    await click(await byRole(page, 'region', 'Hebel ermitteln'), 'button', 'Beginnen');
    const names = await pictures(page);
    assert.equal(names.length, 12);
    const step = await nextStep(page);
    const instruction = await step.waitForSelector('::-p-aria([role="status"])');
    const hint = await step.$('#learn-outcomes-hint');
    const needed = [['button', 'Berechnung'], ['button', 'Beobachtet']];
    const pictured = names.map((name) => ['button', name]);
    assert.deepEqual(await outOfSight(page, [...needed, ...pictured]), []);
    assert.equal(await coveredBy(instruction), null);
    assert.equal(await coveredBy(hint), null);

    // An answer asked for besides: the bar still leaves the pillars and »Berechnung« in view, and
    // the pictures that no longer fit scroll among themselves, the likeliest in view.
    await click(page, 'button', 'Berechnung');
    const answer = ['status', 'Hebelnummernschlüssel'];
    assert.deepEqual(await outOfSight(page, [...needed, answer, pictured[0]]), []);
    assert.equal(await coveredBy(hint), null);
    const last = await byRole(step, 'button', names.at(-1));
    await last.evaluate((button) => {
      const list = button.closest('ul');
      list.scrollTop = list.scrollHeight;
    });
    assert.equal(await coveredBy(last), null);
    assert.deepEqual(await outOfSight(page, needed), []);
    await press(last);
    assert.equal((await pulls(page)).length, 1);
  });
}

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

for (const [device, viewport] of DEVICES) {
  test(`six corrections offered leave the pillars in view and scroll among themselves (${device})`, async () => {
    const page = await openPage({ viewport });
    // From all brown with Nordwest and Nordost up the lever asked moves Nordwest and another outer
    // pillar, and Nordwest alone is read as moved: that other pillar read wrong at the start or
    // after the pull, six readings.
    await enterState(page, 20);
    await click(page, 'button', 'Beginnen');
    await enterState(page, 20 ^ 4);
    await click(page, 'button', 'Beobachtet');
    const step = await byRole(page, 'region', 'Nächster Schritt beim Ermitteln der Hebel');
    const offers = await (await byRole(step, 'list', 'Wohl falsch abgelesen')).$$('button');
    assert.equal(offers.length, 6);
    const firstOffer = await offers[0].evaluate((button) => button.getAttribute('aria-label'));
    const stepParts = [['button', firstOffer], ['button', 'Zurück'], ['button', 'Neu ab hier']];
    assert.deepEqual(await outOfSight(page, stepParts), []);
    assert.equal(await coveredBy(await step.waitForSelector('::-p-aria([role="status"])')), null);
    // A swipe over the offers brings the last one, and moves neither the pillars nor the buttons.
    await offers[5].evaluate((button) => {
      const list = button.closest('ul');
      list.scrollTop = list.scrollHeight;
    });
    assert.equal(await coveredBy(offers[5]), null);
    assert.deepEqual(await outOfSight(page, stepParts.slice(1)), []);
    await press(offers[5]);
    assert.equal(await shownState(page), (20 ^ 4) | 256); // Südwest up after the pull
  });
}

// The phone of the player's report, and the narrowest one the page is made for.
const SMALLEST = { ...PHONE, width: 320, height: 640 };

for (const viewport of [DESKTOP, PHONE, SMALLEST]) {
  test(`no button of the menu stands alone in a row (${viewport.width} wide)`, async () => {
    const page = await openPage({ viewport });
    const buttons = await (await byRole(page, 'navigation', 'Menü')).$$('button');
    const rows = new Map();
    for (const button of buttons) {
      assert.equal(await coveredBy(button), null);
      const top = await button.evaluate((b) => Math.round(b.getBoundingClientRect().top));
      rows.set(top, [...(rows.get(top) ?? []), await button.evaluate((b) => b.textContent)]);
    }
    assert.deepEqual([...rows.values()].filter((row) => row.length < 2), []);
  });

  test(`the lever settings open with the code and its buttons in view (${viewport.width} wide)`, async () => {
    const page = await openPage({ viewport });
    await click(page, 'button', 'Hebel-Einstellungen');
    const settings = await dialog(page, 'Hebel-Einstellungen');
    const parts = [
      await byRole(settings, 'textbox', 'Hebel-Wirkungs-Code'),
      await byRole(settings, 'button', 'Code eingeben'),
      await byRole(settings, 'button', 'Werkseinstellung'),
    ];
    for (const part of parts) {
      assert.equal(await coveredBy(part), null, await part.evaluate((e) => e.outerHTML));
    }
  });
}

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

for (const viewport of [PHONE, SMALLEST]) {
  test(`every tap target is at least 44 by 44 pixels, in the dialogs too (${viewport.width} wide)`, async () => {
    const page = await openPage({ viewport });
    await solve(page, 0);
    await misreadSecondPull(page); // offers corrections
    await page.$eval('#learn-intro', (details) => {
      details.open = true;
    });
    assert.deepEqual(await smallTargets(page), [], 'page');
    await click(page, 'button', 'Zurück');
    assert.notDeepEqual(await pictures(page), []);
    assert.deepEqual(await smallTargets(page), [], 'pictures');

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
