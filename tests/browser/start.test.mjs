// The page's start in browsers older than the one the tests use: the module inside the page is
// decoded the long way where Uint8Array.fromBase64 is missing.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { FACTORY_CODE, closeBrowser, openPage, solve, solveOnCommandLine } from './harness.mjs';

after(closeBrowser);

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
