// The page's lever settings and code entry: lists, couplings, rules, refusals, OK and Abbrechen.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  FACTORY_CODE,
  byRole,
  click,
  closeBrowser,
  coveredBy,
  dialog,
  keepCode,
  noPageFaults,
  openPage,
  solve,
  solveOnCommandLine,
} from './harness.mjs';

after(closeBrowser);
afterEach(noPageFaults);

// The rules' messages, their lines flowing, the paragraph break kept.
const RULE_START = 'Die Hebeleinstellungen sind ungültig.\n\nAchten Sie darauf, daß ';
const RULES = {
  recolour: `${RULE_START}unter 'Umfärbung' insgesamt alle 5 Säulen zugeordnet sind.`,
  twice: `${RULE_START}innerhalb der Hebel 6-9 jede Säule nur 2x auftritt.`,
  alike: `${RULE_START}innerhalb der Hebel 6-9 identische Einstellungen nicht erlaubt sind.`,
};
const VALID = 'Die Hebeleinstellungen sind gültig: »OK« übernimmt sie.';
const LENGTH = 'Der Hebel-Wirkungs-Code muß 18 Zeichen umfassen';
const CHARACTERS = 'Der Hebel-Wirkungs-Code darf nur Zeichen von 1-9 und von a-z umfassen.';
// Levers 7 and 9 swapped: a table that passes every rule.
const OTHER_CODE = '9h9e98cw1c0k1w8w7k';

async function openSettings(page) {
  await click(page, 'button', 'Hebel-Einstellungen');
  return dialog(page, 'Hebel-Einstellungen');
}

async function list(settings, kind, lever) {
  return byRole(settings, 'combobox', `${kind} Hebel ${lever}`);
}

async function shown(settings, kind, lever) {
  return (await list(settings, kind, lever)).evaluate((select) =>
    select.selectedIndex < 0 ? '' : select.value,
  );
}

async function choose(settings, kind, lever, item) {
  await (await list(settings, kind, lever)).select(item);
}

async function code(settings) {
  const field = await byRole(settings, 'textbox', 'Hebel-Wirkungs-Code');
  return field.evaluate((input) => input.value);
}

// The message box over a dialog: its text, closed with OK.
async function takeMessage(page, caption) {
  const box = await dialog(page, caption, 'alertdialog');
  const text = await box.$eval('.message-text', (element) => element.textContent);
  await click(box, 'button', 'OK');
  return text;
}

async function keptCode(page) {
  return page.evaluate(() => localStorage.getItem('kolmun.code'));
}

async function enterCode(page, settings, typed) {
  await click(settings, 'button', 'Code eingeben');
  const entry = await dialog(page, 'Eingabe des Hebel-Wirkungs-Codes');
  const field = await byRole(entry, 'textbox', 'Code');
  await field.click({ count: 3 });
  await page.keyboard.press('Backspace');
  await field.type(typed);
  await click(entry, 'button', 'OK');
  return { entry, field };
}

test('the fourteen lists show the table, with their items and the fixed ones disabled', async () => {
  const page = await openPage();
  const settings = await openSettings(page);
  assert.equal(await code(settings), FACTORY_CODE);
  const factory = {
    Bewegung: ['2,3,4,5', '3,4,5', '2,4,5', '3,4,5', '3', '2,3', '3,5', '4,5', '2,4'],
    Umfärbung: ['1', '2', '3', '5', '4'],
  };
  const fixed = { Bewegung: [1, 4, 5], Umfärbung: [1, 2, 3] };
  for (const [kind, texts] of Object.entries(factory)) {
    for (const [index, text] of texts.entries()) {
      const lever = index + 1;
      const select = await list(settings, kind, lever);
      assert.equal(await shown(settings, kind, lever), text, `${kind} ${lever}`);
      assert.equal(
        await select.evaluate((element) => element.disabled),
        fixed[kind].includes(lever),
        `${kind} ${lever} fixed`,
      );
    }
  }
  const items = (select) => select.evaluate((element) => [...element.options].map((o) => o.text));
  assert.deepEqual(await items(await list(settings, 'Bewegung', 3)), ['2,3,4', '2,3,5', '2,4,5', '3,4,5']);
  assert.deepEqual(await items(await list(settings, 'Bewegung', 8)), ['2,3', '2,4', '2,5', '3,4', '3,5', '4,5']);
  assert.deepEqual(await items(await list(settings, 'Umfärbung', 4)), ['2', '3', '4', '5']);
  assert.equal(await settings.$('::-p-aria([name="Umfärbung Hebel 6"])'), null);
  const map = await settings.$eval('figure', (figure) =>
    [figure.querySelector('figcaption'), ...figure.querySelectorAll('li')].map((part) =>
      part.textContent.replace(/\s+/g, ' ').trim()));
  assert.deepEqual(map, ['Säulen-Numerierung', '2 Nordwest', '3 Nordost', '1 Mitte', '5 Südwest', '4 Südost']);
});

test('choices carry their couplings and rebuild the code at once', async () => {
  const page = await openPage();
  const settings = await openSettings(page);
  await choose(settings, 'Bewegung', 2, '2,4,5');
  assert.equal(await shown(settings, 'Bewegung', 4), '2,4,5');
  assert.equal(await shown(settings, 'Umfärbung', 2), '3');
  assert.equal(await code(settings), '9h9898ck1c0k7k8w1w');

  await choose(settings, 'Bewegung', 3, '3,4,5');
  assert.equal(await shown(settings, 'Umfärbung', 3), '2');
  assert.equal(await shown(settings, 'Bewegung', 5), '2');

  // Levers 1 to 3 recolour 1, 3 and 2: choosing 5 for lever 4 leaves 4 for lever 5, and back.
  await choose(settings, 'Umfärbung', 4, '5');
  assert.equal(await shown(settings, 'Umfärbung', 5), '4');
  await choose(settings, 'Umfärbung', 5, '5');
  assert.equal(await shown(settings, 'Umfärbung', 4), '4');
  assert.equal(await code(settings), '9h989e9w3o0k7k8w1w');
});

test('OK refuses a table that breaks a rule and keeps one that passes; Abbrechen discards', async () => {
  const page = await openPage();
  let settings = await openSettings(page);
  // Levers 6 to 9 then move 2,3 / 2,3 / 4,5 / 4,5: each pillar twice, but two alike.
  await choose(settings, 'Bewegung', 7, '2,3');
  await choose(settings, 'Bewegung', 9, '4,5');
  await click(settings, 'button', 'OK');
  assert.equal(await takeMessage(page, 'Eingabefehler'), RULES.alike);
  await click(settings, 'button', 'Abbrechen');
  assert.equal(await page.$('dialog[open]'), null);
  assert.equal(await keptCode(page), null);
  assert.equal(await solve(page, 42), '2 4 1 ');

  // Levers 7 and 9 swapped: a different table that passes all four rules.
  settings = await openSettings(page);
  await choose(settings, 'Bewegung', 7, '2,4');
  await choose(settings, 'Bewegung', 9, '3,5');
  const changed = await code(settings);
  assert.equal(changed, '9h9e98cw1c0k1w8w7k');
  await click(settings, 'button', 'OK');
  assert.equal(await page.$('dialog[open]'), null);
  assert.equal(await keptCode(page), changed);
  const expected = solveOnCommandLine(['--code', changed, '0', '260']);
  assert.deepEqual([await solve(page, 0), await solve(page, 260)], expected);

  // Esc is Abbrechen too, and the next opening starts from the kept code.
  settings = await openSettings(page);
  await choose(settings, 'Bewegung', 6, '4,5');
  await page.keyboard.press('Escape');
  settings = await openSettings(page);
  assert.equal(await code(settings), changed);
});

test('Code eingeben refuses with the three messages and keeps what was typed', async () => {
  const page = await openPage();
  const settings = await openSettings(page);
  const refusals = [
    ['9h9e98cw1c0k7k8w1', LENGTH],
    ['', LENGTH],
    [`${FACTORY_CODE}x`, LENGTH],
    // No look-alike letters: neither 'ą' nor a full-width nine stands in for 'a' or '9'.
    ['ąh9e98cw1c0k7k8w1w', CHARACTERS],
    ['９h9e98cw1c0k7k8w1w', CHARACTERS],
    ['9h9e98cw1c0k7k8w1_', CHARACTERS],
    // Lever 1 moves only three pillars.
    ['9e9e98cw1c0k7k8w1w', 'Dieser Hebel-Wirkungs-Code ist ungültig.'],
  ];
  for (const [typed, message] of refusals) {
    const { entry, field } = await enterCode(page, settings, typed);
    assert.equal(await takeMessage(page, 'Eingabefehler'), message, typed);
    assert.equal(await field.evaluate((input) => input.value), typed);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'code-input');
    await click(entry, 'button', 'Abbrechen');
  }
  // Esc leaves the typed code behind, accepted or not.
  await click(settings, 'button', 'Code eingeben');
  const entry = await dialog(page, 'Eingabe des Hebel-Wirkungs-Codes');
  const typedField = await byRole(entry, 'textbox', 'Code');
  await typedField.click({ count: 3 });
  await typedField.type('9h9e98cw1c0k1w8w7k');
  await page.keyboard.press('Escape');
  assert.equal(await page.$('::-p-aria([name="Eingabe des Hebel-Wirkungs-Codes"])'), null);
  // Nothing of it reached the lists.
  assert.equal(await code(settings), FACTORY_CODE);
});

test('an accepted code fills the lists; OK then applies the rules to it', async () => {
  const page = await openPage();
  const settings = await openSettings(page);
  // Levers 6 and 7 both move 2 and 3 (accepted by the check), and lever 6 recolours the centre.
  await enterCode(page, settings, '9h9e98cw1c0l0k8w1w');
  assert.equal(await page.$('::-p-aria([name="Eingabe des Hebel-Wirkungs-Codes"])'), null);
  assert.equal(await code(settings), '9h9e98cw1c0l0k8w1w');
  assert.equal(await shown(settings, 'Bewegung', 7), '2,3');
  await click(settings, 'button', 'OK');
  assert.equal(await takeMessage(page, 'Eingabefehler'), RULES.twice);
  // The next choice rebuilds the code from the table, which holds no recolour for lever 6.
  await choose(settings, 'Bewegung', 7, '3,5');
  assert.equal(await code(settings), FACTORY_CODE);

  // Two levers recolouring pillar 2: rule 1.
  await enterCode(page, settings, '9h9e989e1c0k7k8w1w');
  await click(settings, 'button', 'OK');
  assert.equal(await takeMessage(page, 'Eingabefehler'), RULES.recolour);
  assert.ok(await dialog(page, 'Hebel-Einstellungen'));
});

test('the lever settings open with the focus on the first list the player can change', async () => {
  const page = await openPage();
  await openSettings(page);
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Bewegung Hebel 2');
});

for (const [device, viewport] of DEVICES) {
  test(`a typed code is taken without its blanks and capitals (${device})`, async () => {
    const page = await openPage({ viewport });
    const settings = await openSettings(page);
    const cases = [
      ['9H9E98CW1C0K1W8W7K', OTHER_CODE],
      [' 9h9e 98cw 1c0k 7k8w 1w ', FACTORY_CODE],
      // Grouped as a phone's paste may give it, with no-break spaces: longer than 18 characters.
      ['9h9e\u00a098cw\u00a01C0K\u00a01w8w\u00a07k', OTHER_CODE],
    ];
    for (const [typed, normalised] of cases) {
      await enterCode(page, settings, typed);
      assert.equal(await page.$('::-p-aria([name="Eingabe des Hebel-Wirkungs-Codes"])'), null, typed);
      assert.equal(await code(settings), normalised, typed);
      assert.equal(await shown(settings, 'Bewegung', 7), normalised === FACTORY_CODE ? '3,5' : '2,4');
    }
    await click(settings, 'button', 'OK');
    assert.equal(await keptCode(page), OTHER_CODE);
  });

  test(`Werkseinstellung puts the factory code into the dialog, which OK keeps (${device})`, async () => {
    const page = await openPage({ viewport });
    let settings = await openSettings(page);
    await choose(settings, 'Bewegung', 7, '2,3'); // breaks a rule
    await click(settings, 'button', 'Werkseinstellung');
    assert.equal(await code(settings), FACTORY_CODE);
    assert.equal(await shown(settings, 'Bewegung', 7), '3,5');
    await click(settings, 'button', 'Abbrechen');
    assert.equal(await keptCode(page), null);

    await keepCode(page, OTHER_CODE);
    settings = await openSettings(page);
    assert.equal(await code(settings), OTHER_CODE);
    await click(settings, 'button', 'Werkseinstellung');
    await click(settings, 'button', 'OK');
    assert.equal(await page.$('dialog[open]'), null);
    assert.equal(await keptCode(page), FACTORY_CODE);
    assert.deepEqual([await solve(page, 260)], solveOnCommandLine(['--code', FACTORY_CODE, '260']));
  });

  test(`the status line tells at once the rule the table breaks, as OK would (${device})`, async () => {
    const page = await openPage({ viewport });
    const settings = await openSettings(page);
    const status = await settings.waitForSelector('::-p-aria([role="status"])');
    const statusText = () => status.evaluate((line) => line.textContent);
    assert.equal(await statusText(), VALID);
    const steps = [
      ['Bewegung', 7, '2,3', RULES.twice],
      ['Bewegung', 9, '4,5', RULES.alike],
      ['Bewegung', 7, '2,4', RULES.twice],
      ['Bewegung', 9, '3,5', VALID],
      ['Bewegung', 2, '2,4,5', RULES.recolour],
    ];
    for (const [kind, lever, item, expected] of steps) {
      await choose(settings, kind, lever, item);
      assert.equal(await statusText(), expected, `${kind} ${lever} ${item}`);
      // In view beside the list just chosen, not below the dialog's edge.
      assert.equal(await coveredBy(status), null, `${kind} ${lever} ${item}`);
      if (expected !== VALID) {
        await click(settings, 'button', 'OK');
        assert.equal(await takeMessage(page, 'Eingabefehler'), expected);
      }
    }
    // A code entered is judged the same way.
    await enterCode(page, settings, '9h9e98cw1c0l0k8w1w');
    assert.equal(await statusText(), RULES.twice);
  });
}
