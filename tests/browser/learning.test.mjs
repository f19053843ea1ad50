// The panel "Hebel ermitteln": the test plays the game with a lever table the page doesn't know,
// pulls what the page asks for, reports what the pillars show, and takes over the code it finds.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import {
  byRole,
  click,
  closeBrowser,
  enterState,
  openPage,
  solve,
  solveOnCommandLine,
} from './harness.mjs';

after(closeBrowser);

// The game's side of a pull: moved pillars toggle; a lever other than 1 recolours a pillar only
// if the bit above its colour bit (its own position, Nordwest's colour for the centre) is set.
function pullInGame(state, lever, code) {
  const digit = (c) => parseInt(c, 36);
  const value = 36 * digit(code[2 * lever - 2]) + digit(code[2 * lever - 1]);
  const move = value & 0x154;
  const recolour = value & 0xab;
  if (lever === 1) {
    return state ^ (recolour + move);
  }
  return state ^ (((state & (recolour << 1)) >> 1) + move);
}

const instruction = (panel) => panel.$eval('#learn-instruction', (p) => p.textContent);
const count = (panel) => panel.$eval('#learn-count', (p) => p.textContent);

// Follows the suggestions from the start until the panel names a table; gives the pulls made.
async function learn(page, panel, hidden, start) {
  await enterState(page, start);
  await click(panel, 'button', 'Beginnen');
  let state = start;
  let pulls = 0;
  for (;;) {
    const text = await instruction(panel);
    const asked = /^Ziehen Sie jetzt Hebel ([1-9])\.$/.exec(text);
    if (!asked) {
      assert.equal(text, 'Die Hebel sind ermittelt.');
      return pulls;
    }
    state = pullInGame(state, Number(asked[1]), hidden);
    await enterState(page, state);
    await click(panel, 'button', 'Beobachtet');
    pulls += 1;
    assert.ok(pulls <= 5, 'more than five pulls');
  }
}

test('the panel finds a hidden table in five pulls, and its code takes over', async () => {
  // Levers 2 and 3 move 2,3,4 and 2,4,5, lever 4 recolours 2, levers 6 to 9 move 2,5 / 3,4 /
  // 2,3 / 4,5: answers unlike the factory table's.
  const hidden = '9h5w982e1c78280k8w';
  const start = 77;
  const page = await openPage();
  const panel = await byRole(page, 'region', 'Hebel ermitteln');
  assert.equal(await learn(page, panel, hidden, start), 5);
  assert.equal(await count(panel), 'Eine Hebel-Tabelle passt.');
  assert.equal(await panel.$eval('#learn-code', (code) => code.textContent), hidden);
  const pulls = await byRole(panel, 'list', 'Beobachtete Züge');
  assert.equal(await pulls.$$eval('li', (items) => items.length), 5);

  // The answer for the last state seen, under the table found.
  const last = await pulls.$eval('li:last-child', (item) => item.dataset.state);
  const [expected] = solveOnCommandLine(['--code', hidden, last]);
  assert.equal(await panel.$eval('#learn-answer', (answer) => answer.textContent), expected);

  await click(panel, 'button', 'Code übernehmen');
  assert.equal(await page.evaluate(() => localStorage.getItem('kolmun.code')), hidden);
  const starts = ['0', '42', '187', '300'];
  const answers = [];
  for (const state of starts) {
    answers.push(await solve(page, Number(state)));
  }
  assert.deepEqual(answers, solveOnCommandLine(['--code', hidden, ...starts]));
});

test('a state no table explains names the pull; Zurück takes it back', async () => {
  const page = await openPage();
  const panel = await byRole(page, 'region', 'Hebel ermitteln');
  await enterState(page, 0);
  await click(panel, 'button', 'Beginnen');
  assert.equal(await count(panel), 'Noch 1.728 Hebel-Tabellen möglich. Stellen Sie nach dem Zug ' +
    'oben ein, was die Säulen zeigen, und wählen Sie »Beobachtet«.');
  const asked = await instruction(panel);
  // No lever of the usual shape turns every pillar green and up at once from all brown and down.
  await enterState(page, 511);
  await click(panel, 'button', 'Beobachtet');
  assert.match(await instruction(panel), /^Nach Zug 1 passt keine Hebel-Tabelle mehr\./);
  assert.equal(await count(panel), 'Keine Hebel-Tabelle passt.');
  assert.equal(await panel.$('::-p-aria([name="Beobachtet"][role="button"])'), null);
  assert.equal(await panel.$('::-p-aria([name="Code übernehmen"][role="button"])'), null);

  await click(panel, 'button', 'Zurück');
  assert.equal(await instruction(panel), asked);
  assert.match(await count(panel), /^Noch 1\.728 /);
  assert.equal(await panel.$('::-p-aria([name="Zurück"][role="button"])'), null);
  assert.deepEqual(page.pageErrors, []);
});
