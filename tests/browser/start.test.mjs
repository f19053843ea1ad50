// The page's start: it takes input before its core's module has come, and in browsers older than
// the one the tests use the module inside the page is decoded the long way where
// Uint8Array.fromBase64 is missing.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  FACTORY_CODE,
  byRole,
  click,
  closeBrowser,
  noPageFaults,
  openPage,
  resultText,
  solve,
  solveOnCommandLine,
} from './harness.mjs';

after(closeBrowser);
afterEach(noPageFaults);

test('without Uint8Array.fromBase64 the page starts and answers as the solver does', async () => {
  const page = await openPage({
    prepare: (tab) => tab.evaluateOnNewDocument(() => delete Uint8Array.fromBase64),
  });
  assert.equal(await page.evaluate(() => 'fromBase64' in Uint8Array), false);
  for (const start of [0, 42, 187]) {
    const [expected] = solveOnCommandLine(['--code', FACTORY_CODE, String(start)]);
    assert.equal(await solve(page, start), expected);
  }
  assert.deepEqual(page.pageErrors, []);
});

test('what is asked before the core has come is answered once it is there', async () => {
  // The core is held back until the test lets it go: the page's last script hands it over to a
  // hand that keeps it for window.releaseCore().
  const page = await openPage({
    beforeCore: true,
    prepare: (tab) =>
      tab.evaluateOnNewDocument(() => {
        let arrived;
        Object.defineProperty(window, 'kolmunCoreArrived', {
          get: () => (create) => {
            window.releaseCore = () => arrived(create);
          },
          set: (handOver) => {
            arrived = handOver;
          },
        });
      }),
  });
  await page.waitForFunction(() => typeof window.releaseCore === 'function');
  // Beginnen, then Berechnung: the learning begins, and the answer asked for during it shows.
  await click(await byRole(page, 'region', 'Hebel ermitteln'), 'button', 'Beginnen');
  await click(page, 'button', 'Berechnung');
  assert.equal(await page.evaluate(() => document.documentElement.hasAttribute('data-core')), false);
  await page.evaluate(() => window.releaseCore());
  await page.waitForFunction(() => document.getElementById('result').textContent !== '' &&
    !document.getElementById('result').classList.contains('idle'), { timeout: 5000 });
  const [expected] = solveOnCommandLine(['--code', FACTORY_CODE, '0']);
  assert.equal(await resultText(page), expected);
  await byRole(page, 'button', 'Beobachtet');
  assert.deepEqual(page.pageErrors, []);
});
