// The page's pillar status, answers, walkthrough, reset, help and Info, against kolmun-solve.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  FACTORY_CODE,
  GROUPS,
  byRole,
  click,
  closeBrowser,
  coreText,
  dialog,
  enterState,
  keepCode,
  noPageFaults,
  openPage,
  press,
  repo,
  resultText,
  solve,
  solveOnCommandLine,
} from './harness.mjs';

after(closeBrowser);
afterEach(noPageFaults);

// Every 17th state, the key state and the starts whose answers have known tie-breaks.
const STARTS = [...Array.from({ length: 31 }, (_, i) => i * 17), 42, 187, 260, 170, 511];

const CREDIT_LINE = /#define KOLMUN_CREDIT_LINE "(.*)"/.exec(
  readFileSync(path.join(repo, 'ui/res/resource.h'), 'latin1'),
)[1];

// kolmun-solve's five words of a state ("b gu go go bo") as the page says them.
function pageWords(solveWords) {
  const names = ['Mitte', 'Nordwest', 'Nordost', 'Südost', 'Südwest'];
  const word = { g: 'Grün', b: 'Braun', o: 'Oben', u: 'Unten' };
  return solveWords
    .split(' ')
    .map((pillar, index) => [names[index], ...[...pillar].map((letter) => word[letter])].join(' '))
    .join(', ');
}

async function checkedChoices(page) {
  const choices = [];
  for (const [group] of GROUPS) {
    const radios = await byRole(page, 'radiogroup', group);
    choices.push(await radios.$eval('input:checked', (input) => input.labels[0].textContent));
  }
  return choices;
}

test('answers under the factory table are those of kolmun-solve', async () => {
  const page = await openPage();
  const expected = solveOnCommandLine(['--code', FACTORY_CODE, ...STARTS.map(String)]);
  for (const [index, start] of STARTS.entries()) {
    assert.equal(await solve(page, start), expected[index], `start ${start}`);
  }
});

// The pillars whose colour or position differs between two states, in the core's order.
function changedPillars(before, after) {
  const pillars = GROUPS.filter(([, , , bit]) => ((before ^ after) & bit) !== 0).map(([group]) =>
    group.split(' ')[0],
  );
  return [...new Set(pillars)];
}

async function walkthroughRows(page) {
  const steps = await page.$('::-p-aria([name="Schritte"][role="list"])');
  if (steps === null) {
    return [];
  }
  return steps.$$eval('li', (items) =>
    items.map((item) => {
      const text = (selector) => item.querySelector(selector)?.textContent ?? null;
      return {
        lever: text('.lever'),
        change: text('.change'),
        after: text('.after'),
        mark: text('.done-mark'),
        state: Number(item.dataset.state),
      };
    }),
  );
}

// The core's sentences for the pulls from b gu gu gu bu, as its wording tests hold them.
const CHANGES_FROM_42 = [
  'Nordost hebt sich, Südost hebt sich, Südwest hebt sich',
  'Nordost senkt sich, Südost senkt sich, Südwest senkt sich und wird grün',
  'Die Mitte wird grün, Nordwest hebt sich, Nordost hebt sich, Südost hebt sich, Südwest hebt sich',
];

test('the walkthrough says what each pull changes and shows the state after it, up to the key state', async () => {
  const page = await openPage();
  for (const start of [0, 42, 187, 260, 170]) {
    const answer = await solve(page, start);
    const expected = solveOnCommandLine(['--code', FACTORY_CODE, '--steps', String(start)]);
    assert.equal(expected[0], answer);
    const rows = await walkthroughRows(page);
    const pulls = expected.slice(1).map((line) => line.split('\t'));
    assert.equal(rows.length, pulls.length, `start ${start}`);
    let before = start;
    rows.forEach((row, pull) => {
      const [lever, after] = pulls[pull];
      const [number, ...words] = after.split(' ');
      assert.equal(row.lever, `Hebel ${lever}`);
      assert.equal(row.after, ` danach: ${pageWords(words.join(' '))}`);
      assert.equal(row.state, Number(number), `start ${start}, pull ${pull + 1}`);
      const named = row.change.split(', ').map((part) => part.replace(/^[Dd]ie /, '').split(' ')[0]);
      assert.deepEqual(named, changedPillars(before, row.state), `start ${start}: ${row.change}`);
      assert.equal(row.mark, pull === rows.length - 1 ? 'Schlüsselzustand' : null);
      before = row.state;
    });
    assert.equal(rows.at(-1).state, 511);
    const ticks = await page.$$('::-p-aria([role="checkbox"])');
    assert.equal(ticks.length, rows.length);
    assert.equal(await ticks.at(-1).evaluate((box) => box.getAttribute('aria-label')), `Zug ${rows.length} erledigt`);
    if (start === 42) {
      assert.deepEqual(rows.map((row) => row.change), CHANGES_FROM_42);
    }
  }
  // Nothing to walk through for the key state.
  await solve(page, 511);
  assert.equal(await page.$('::-p-aria([name="Schritte"][role="list"])'), null);
});

test('Reset brings back brown and down everywhere and the credit line; Enter computes', async () => {
  const page = await openPage();
  assert.equal(await resultText(page), CREDIT_LINE);
  await solve(page, 42);
  await click(page, 'button', 'Reset');
  assert.equal(await resultText(page), CREDIT_LINE);
  assert.deepEqual(await checkedChoices(page), GROUPS.map(([, , clear]) => clear));
  assert.equal(await page.$('::-p-aria([name="Schritte"][role="list"])'), null);

  // Enter on a choice, as on the program's default button; the answer of state 0.
  const radios = await byRole(page, 'radiogroup', 'Mitte Farbe');
  await (await byRole(radios, 'radio', 'Braun')).focus();
  await page.keyboard.press('Enter');
  assert.equal(await resultText(page), '5 3 5 4 2 3 1 ');
});

for (const [device, viewport] of DEVICES) {
  test(`a pillar's picture changes its colour above, its position below, as the hint says (${device})`, async () => {
    const page = await openPage({ viewport });
    assert.equal(await page.$eval('#picture-hint', (hint) => hint.textContent), coreText('PICTURE_HINT'));
    const picture = async (pillar) => (await byRole(page, 'group', pillar)).$('svg');
    const zone = async (pillar, part) => (await picture(pillar)).$(`.${part}-zone`);
    await press(await zone('Nordwest', 'colour'));
    await press(await zone('Südost', 'position'));
    await press(await zone('Mitte', 'colour'));
    await press(await zone('Mitte', 'position')); // the centre stays where it is
    const choices = await checkedChoices(page);
    assert.deepEqual(choices, ['Grün', 'Grün', 'Unten', 'Braun', 'Unten', 'Braun', 'Oben', 'Braun', 'Unten']);
    // A picture changes with its radio button.
    const radios = await byRole(page, 'radiogroup', 'Südwest Stellung');
    await click(radios, 'radio', 'Oben');
    assert.equal(await (await picture('Südwest')).evaluate((svg) => svg.classList.contains('down')), false);
  });
}

// The buttons that the core's sentences quote, by the constant that holds each caption.
const QUOTED_BUTTONS = [
  ['status-form', 'COMPUTE_WORD'],
  ['learn-begin', 'BEGIN_WORD'],
  ['learn-observed', 'OBSERVE_WORD'],
  ['learn-insist', 'INSIST_WORD'],
  ['learn-undo', 'UNDO_WORD'],
  ['learn-restart', 'RESTART_WORD'],
  ['learn-take', 'TAKE_CODE_WORD'],
];

test('the buttons that the core\'s sentences quote carry the core\'s captions', async () => {
  const page = await openPage();
  const captions = await page.evaluate(
    (ids) => ids.map((id) => {
      const element = document.getElementById(id);
      return (element.tagName === 'BUTTON' ? element : element.querySelector('button[type="submit"]')).textContent;
    }),
    QUOTED_BUTTONS.map(([id]) => id),
  );
  assert.deepEqual(captions, QUOTED_BUTTONS.map(([, constant]) => coreText(constant)));
});

test('Hilfe and Info show the program\'s texts in in-page dialogs', async () => {
  const page = await openPage();
  await click(page, 'button', 'Hilfe');
  const help = await dialog(page, 'Hilfe', 'alertdialog');
  // The core's text, its lines flowing into one paragraph for any width.
  const text = await help.$eval('.message-text', (element) => element.textContent);
  assert.equal(text, coreText('HELP_TEXT').replaceAll('\n', ' '));
  await click(help, 'button', 'OK');

  await click(page, 'button', 'Info');
  const info = await dialog(page, 'Info über Kolmun');
  const lines = await info.$$eval('p', (paragraphs) => paragraphs.map((p) => p.textContent));
  assert.equal(lines[0], 'Kolmun, Version 1.2 (Final)');
  assert.equal(lines[1], CREDIT_LINE);
  assert.match(lines[2], /^Dank an /);
  await page.keyboard.press('Escape');
  assert.equal(await page.$('dialog[open]'), null);
  assert.deepEqual(page.pageErrors, []);
});

// Levers learnt in the panel's own test: b gu gu gu bu is answered otherwise.
const LEARNT_CODE = '9h5w982e1c78280k8w';

for (const [device, viewport] of DEVICES) {
  test(`once asked, the answer follows every change of the pillars and the code (${device})`, async () => {
    const page = await openPage({ viewport });
    const answerNow = async () => [await resultText(page), (await walkthroughRows(page)).map((row) => row.lever)];
    const walk = (answer) => [answer, answer.trim().split(' ').map((lever) => `Hebel ${lever}`)];
    await enterState(page, 42);
    assert.deepEqual(await answerNow(), [CREDIT_LINE, []]); // nothing asked yet
    await click(page, 'button', 'Berechnung');
    assert.deepEqual(await answerNow(), walk('2 4 1 '));
    const southWest = await byRole(page, 'radiogroup', 'Südwest Farbe');
    await click(southWest, 'radio', 'Grün');
    assert.deepEqual(await answerNow(), walk('1 '));
    await click(southWest, 'radio', 'Braun');
    assert.deepEqual(await answerNow(), walk('2 4 1 '));

    await keepCode(page, LEARNT_CODE);
    const [expected] = solveOnCommandLine(['--code', LEARNT_CODE, '42']);
    assert.notEqual(expected, '2 4 1 ');
    assert.deepEqual(await answerNow(), walk(expected));

    // After Reset nothing is answered until asked again.
    await click(page, 'button', 'Reset');
    await enterState(page, 42);
    assert.deepEqual(await answerNow(), [CREDIT_LINE, []]);
    assert.deepEqual(page.pageErrors, []);
  });
}
