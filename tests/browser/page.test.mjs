// The page as a whole: one file with nothing to fetch, from disk or a web server, phone width,
// keyboard, and an automated accessibility check. Also reports how fast it is ready and answers.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { after, afterEach, test } from 'node:test';
import {
  byRole,
  click,
  closeBrowser,
  coveredBy,
  dialog,
  emulateMedia,
  noPageFaults,
  openPage,
  pageFile,
  pageUrl,
  solve,
  viewContract,
} from './harness.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

after(closeBrowser);
afterEach(noPageFaults);

const PHONE = { width: 320, height: 640, isMobile: true, hasTouch: true };

async function axeViolations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) {
    await page.addScriptTag({ content: axeSource });
  }
  const results = await page.evaluate(() =>
    window.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] }),
  );
  return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
}

const sidewaysScroll = (page) =>
  page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);

test('the page needs nothing but itself, from disk and from a web server', async () => {
  const requests = [];
  const page = await openPage({
    prepare: (tab) => tab.on('request', (request) => requests.push(request.url())),
  });
  assert.deepEqual(
    requests.filter((url) => !url.startsWith('data:')),
    [pageUrl],
  );
  assert.equal(await solve(page, 42), '2 4 1 ');

  const server = createServer((request, response) => {
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    response.end(readFileSync(pageFile));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const served = await openPage({ url: `http://127.0.0.1:${server.address().port}/` });
    assert.equal(await solve(served, 187), '6 4 ');
  } finally {
    server.close();
  }
});

test('at phone width nothing scrolls sideways, dialogs included', async () => {
  const page = await openPage({ viewport: PHONE });
  await solve(page, 0); // the longest answer: seven rows of walkthrough
  assert.equal(await sidewaysScroll(page), 0);
  for (const opener of ['Hebel-Einstellungen', 'Info']) {
    await click(page, 'button', opener);
    const open = await page.$('dialog[open]');
    const box = await open.boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= PHONE.width, `${opener}: ${JSON.stringify(box)}`);
    assert.equal(await open.evaluate((d) => d.scrollWidth - d.clientWidth), 0, opener);
    await page.keyboard.press('Escape');
  }
});

test('everything is reached by keyboard, with a visible focus, the pillars in their screen order', async () => {
  const page = await openPage();
  const reached = [];
  for (let press = 0; press < 20; ++press) {
    await page.keyboard.press('Tab');
    const [name, outline] = await page.evaluate(() => {
      const element = document.activeElement;
      if (element === document.body) {
        return ['BODY', null]; // past the last control, before the first again
      }
      const label = element.labels?.[0]?.textContent ?? element.textContent;
      const group = element.closest('[role="radiogroup"]')?.getAttribute('aria-label');
      return [group ?? `${element.tagName} ${label.trim()}`, getComputedStyle(element).outlineStyle];
    });
    if (name === 'BODY') {
      continue;
    }
    reached.push(name);
    assert.notEqual(outline, 'none', name);
  }
  for (const expected of ['BUTTON Hebel-Einstellungen', 'BUTTON Berechnung', 'BUTTON Reset']) {
    assert.ok(reached.includes(expected), `${expected} in ${reached}`);
  }
  // One stop per choice, left to right and top to bottom as the pillars stand on screen.
  assert.deepEqual(
    reached.filter((name) => / (Farbe|Stellung)$/.test(name)),
    ['Nordwest Farbe', 'Nordwest Stellung', 'Nordost Farbe', 'Nordost Stellung', 'Mitte Farbe',
      'Südwest Farbe', 'Südwest Stellung', 'Südost Farbe', 'Südost Stellung'],
  );
  // Arrow keys move within a radio group; Enter computes.
  const centre = await byRole(page, 'radiogroup', 'Mitte Farbe');
  await (await byRole(centre, 'radio', 'Braun')).focus();
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#result', (result) => result.textContent), '1 5 2 3 4 1 ');
});

test('on a short laptop window the answer at the bottom edge hides neither Berechnung nor a focused control', async () => {
  // 1366 by 768 pixels less the browser's own bars.
  const page = await openPage({ viewport: { width: 1366, height: 657 } });
  // At first, with nothing to answer yet, every choice and Berechnung are in view.
  for (const control of await page.$$('#status-form input, #status-form button')) {
    assert.equal(await coveredBy(control), null, await control.evaluate((c) => c.outerHTML));
  }
  await click(page, 'button', 'Berechnung');
  // With the answer held at the bottom edge, each control that takes the focus is shown above it.
  await page.evaluate(() => window.scrollTo(0, 0));
  for (let press = 0; press < 16; ++press) {
    await page.keyboard.press('Tab');
    const focused = await page.evaluateHandle(() => document.activeElement);
    if (await focused.evaluate((element) => element === document.body)) {
      continue;
    }
    const name = await focused.evaluate((element) => element.outerHTML.slice(0, 60));
    assert.equal(await coveredBy(focused), null, name);
  }
});

// By day and at night (the system's dark scheme), whose colours axe checks the texts against.
const schemes = [false, true].flatMap((dark) => [undefined, PHONE].map((viewport) => [dark, viewport]));

test('axe-core finds no violation on the page or in its dialogs, light or dark', async () => {
  for (const [dark, viewport] of schemes) {
    const scheme = emulateMedia({ 'prefers-color-scheme': dark ? 'dark' : 'light' });
    const page = await openPage({ viewport, prepare: scheme });
    await solve(page, 42);
    await click(await byRole(page, 'region', 'Hebel ermitteln'), 'button', 'Beginnen');
    assert.deepEqual(await axeViolations(page), [], 'main page');
    await click(page, 'button', 'Hebel-Einstellungen');
    const settings = await dialog(page, 'Hebel-Einstellungen');
    assert.deepEqual(await axeViolations(page), [], 'lever settings');
    await click(settings, 'button', 'Code eingeben');
    assert.deepEqual(await axeViolations(page), [], 'code entry');
    const entry = await dialog(page, 'Eingabe des Hebel-Wirkungs-Codes');
    await click(entry, 'button', 'Abbrechen');
    await click(settings, 'button', 'Abbrechen');
    await click(page, 'button', 'Hilfe');
    assert.deepEqual(await axeViolations(page), [], 'help');
  }
});

// A declaration narrowed by one field that the page reads: the answer's note, and the words of
// the pillars after each pull, a view inside the views of an array.
const NARROWED = [
  ['AnswerView', 'note'],
  ['StateView', 'words'],
];

test('the page reading a field that its view does not declare fails the test', async () => {
  for (const [view, field] of NARROWED) {
    const contract = viewContract();
    delete contract[view][field];
    const page = await openPage({ contract });
    await click(page, 'button', 'Berechnung');
    const seen = () => page.contractMisses.length > 0 && page.pageErrors.length > 0;
    for (let waited = 0; !seen() && waited < 5000; waited += 100) {
      await new Promise((resolve) => {
        setTimeout(resolve, 100);
      });
    }
    assert.deepEqual(page.contractMisses, [`${view}.${field}`]);
    assert.match(page.pageErrors[0].message, new RegExp(`read outside the contract: ${view}.${field}`));
    // Seen, so not a fault of this test.
    page.contractMisses.length = 0;
    page.pageErrors.length = 0;
  }
});

test('how fast: opening to ready, and Berechnung to the answer (reported, not asserted)', async (t) => {
  const page = await openPage();
  const ready = await page.evaluate(() => performance.getEntriesByName('kolmun-ready')[0].startTime);
  await solve(page, 1);
  const computeMs = await page.evaluate(() => {
    const button = document.querySelector('#status-form button[type="submit"]');
    const rounds = 200;
    const start = performance.now();
    for (let round = 0; round < rounds; ++round) button.click();
    return (performance.now() - start) / rounds;
  });
  t.diagnostic(`opening the file to data-ready: ${ready.toFixed(0)} ms`);
  t.diagnostic(`Berechnung to the answer: ${(computeMs * 1000).toFixed(0)} µs (mean of 200)`);
});
