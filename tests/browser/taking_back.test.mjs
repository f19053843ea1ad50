// Pulls taken back in the panel "Hebel ermitteln": one by one with "Zurück", across a reload, and
// all at once with "Neu ab hier", which waits for the pillars to be set before it starts again.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  byRole,
  click,
  closeBrowser,
  coreText,
  coveredBy,
  enterState,
  noPageFaults,
  openPage,
  press,
} from './harness.mjs';
import {
  GAME_CODE,
  GAME_START,
  MISREAD_BIT,
  begin,
  correctionAsked,
  count,
  instruction,
  misreadSecondPull,
  nextStep,
  observe,
  pullAsked,
  pullInGame,
  pulls,
  shownState,
} from './learning_panel.mjs';

after(closeBrowser);
afterEach(noPageFaults);

test('two pulls taken back come back after a reload, awaited in the order they were made', async () => {
  const page = await openPage();
  await begin(page, GAME_START);
  const first = await pullAsked(page, GAME_START, GAME_CODE);
  const second = await pullAsked(page, first.state, GAME_CODE);
  const asking = await instruction(page);
  // Each Zurück shows the reading to correct.
  await click(page, 'button', 'Zurück');
  assert.equal(await instruction(page), correctionAsked(second.lever));
  assert.equal(await shownState(page), second.state);
  await click(page, 'button', 'Zurück');
  assert.equal(await instruction(page), correctionAsked(first.lever));
  assert.equal(await shownState(page), first.state);

  await page.reload();
  await page.waitForSelector('html[data-core]');
  assert.equal(await instruction(page), correctionAsked(first.lever));
  assert.equal(await shownState(page), first.state);
  assert.deepEqual(await pulls(page), []);
  // Both readings confirmed as they were, first pull first; then the learning goes on.
  await click(await nextStep(page), 'button', 'Beobachtet');
  assert.equal(await instruction(page), correctionAsked(second.lever));
  await observe(page, second.state);
  assert.deepEqual(await pulls(page), [first.state, second.state]);
  assert.equal(await instruction(page), asking);
});

for (const [device, viewport] of DEVICES) {
  test(`Neu ab hier forgets the pulls and starts again once the pillars are set (${device})`, async () => {
    const page = await openPage({ viewport });
    const { states } = await misreadSecondPull(page);
    const misread = states[1] ^ MISREAD_BIT;
    // What it does is said beside it, as its description too.
    const restart = await byRole(await nextStep(page), 'button', 'Neu ab hier');
    const hint = await restart.evaluateHandle((button) =>
      document.getElementById(button.getAttribute('aria-describedby')));
    assert.equal(await hint.evaluate((p) => p.textContent), coreText('RESTART_HINT'));
    assert.equal(await coveredBy(hint), null);

    await press(restart);
    assert.equal(await instruction(page),
      'Stellen Sie oben ein, was die Säulen jetzt zeigen, und wählen Sie dann »Beginnen«.');
    assert.deepEqual(await pulls(page), []);
    assert.equal(await shownState(page), misread);
    // Beginnen is the next step, beside the pillars, and takes the focus.
    const beginButton = await byRole(await nextStep(page), 'button', 'Beginnen');
    assert.equal(await coveredBy(beginButton), null);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Beginnen');

    // Nothing recorded is lost: no question, and the learning starts where the pillars are set.
    await enterState(page, states[1]);
    await press(beginButton);
    assert.equal(await page.$('dialog[open]'), null);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Beobachtet');
    assert.match(await count(page), /^Noch 1\.728 /);
    const lever = Number(/^Ziehen Sie jetzt Hebel ([1-9])\.$/.exec(await instruction(page))[1]);
    const after = pullInGame(states[1], lever, GAME_CODE);
    await observe(page, after);
    assert.deepEqual(await pulls(page), [after]);
  });
}
