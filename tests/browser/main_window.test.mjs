// The page's pillar status, answers, walkthrough, reset, help and Info, against kolmun-solve.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';
import {
  FACTORY_CODE,
  GROUPS,
  byRole,
  click,
  closeBrowser,
  dialog,
  enterState,
  openPage,
  repo,
  resultText,
  solve,
  solveOnCommandLine,
} from './harness.mjs';

after(closeBrowser);

// Every 17th state, the key state and the starts whose answers have known tie-breaks.
const STARTS = [...Array.from({ length: 31 }, (_, i) => i * 17), 42, 187, 260, 170, 511];

const CREDIT_LINE = /#define KOLMUN_CREDIT_LINE "(.*)"/.exec(
  readFileSync(path.join(repo, 'ui/res/resource.h'), 'latin1'),
)[1];

// The help text as the core holds it (logic/wording.h): its string pieces, joined.
const HELP_TEXT = /HELP_TEXT =\s*((?:"[^"]*"\s*)+)_cp1252/
  .exec(readFileSync(path.join(repo, 'logic/wording.h'), 'utf8'))[1]
  .match(/"[^"]*"/g)
  .map((piece) => piece.slice(1, -1).replaceAll('\\n', '\n'))
  .join('');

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

test('the walkthrough shows the state after every pull, ending in the key state', async () => {
  const page = await openPage();
  for (const start of [0, 42, 187, 260, 170]) {
    const answer = await solve(page, start);
    const expected = solveOnCommandLine(['--code', FACTORY_CODE, '--steps', String(start)]);
    assert.equal(expected[0], answer);
    const steps = await byRole(page, 'list', 'Schritte');
    const rows = await steps.$$eval('li', (items) =>
      items.map((item) => [item.textContent, Number(item.dataset.state)]),
    );
    const pulls = expected.slice(1).map((line) => line.split('\t'));
    assert.equal(rows.length, pulls.length, `start ${start}`);
    rows.forEach(([text, state], pull) => {
      const [lever, after] = pulls[pull];
      const [number, ...words] = after.split(' ');
      assert.match(text, new RegExp(`^Hebel ${lever}\\b`));
      assert.ok(text.includes(` danach: ${pageWords(words.join(' '))}`), text);
      assert.equal(state, Number(number), `start ${start}, pull ${pull + 1}`);
    });
    assert.equal(rows.at(-1)[1], 511);
    assert.match(rows.at(-1)[0], /Schlüsselzustand$/);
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

test('clicking a pillar picture changes its colour or its position', async () => {
  const page = await openPage();
  await page.click('.pillar.nw .body');
  await page.click('.pillar.se .arrows');
  await page.click('.pillar.centre .body');
  const choices = await checkedChoices(page);
  assert.deepEqual(choices, ['Grün', 'Grün', 'Unten', 'Braun', 'Unten', 'Braun', 'Oben', 'Braun', 'Unten']);
  // A picture changes with its radio button.
  const radios = await byRole(page, 'radiogroup', 'Südwest Stellung');
  await click(radios, 'radio', 'Oben');
  assert.equal(await page.$eval('.pillar.sw svg', (svg) => svg.classList.contains('down')), false);
});

test('Hilfe and Info show the program\'s texts in in-page dialogs', async () => {
  const page = await openPage();
  await click(page, 'button', 'Hilfe');
  const help = await dialog(page, 'Hilfe', 'alertdialog');
  const text = await help.$eval('.message-text', (element) => element.textContent);
  assert.equal(text.split('\n').length, 5);
  assert.equal(text, HELP_TEXT);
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

test('entering a state takes nine choices and keeps the result until the next computation', async () => {
  const page = await openPage();
  await solve(page, 187);
  await enterState(page, 42);
  assert.equal(await resultText(page), '6 4 ');
});
