// Keeping the code in the browser, storage that fails, and links that carry a code.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import {
  FACTORY_CODE,
  byRole,
  click,
  closeBrowser,
  dialog,
  openPage,
  pageUrl,
  solve,
  solveOnCommandLine,
} from './harness.mjs';

after(closeBrowser);

// Levers 7 and 9 swapped: a table that passes every rule and answers 0 and 260 otherwise.
const OTHER_CODE = '9h9e98cw1c0k1w8w7k';
// Levers 8 and 9 swapped: a third table.
const THIRD_CODE = '9h9e98cw1c0k7k1w8w';
const STARTS = ['0', '42', '260', '300'];

const keptCode = (page) => page.evaluate(() => localStorage.getItem('kolmun.code'));

async function answers(page) {
  const texts = [];
  for (const start of STARTS) {
    texts.push(await solve(page, Number(start)));
  }
  return texts;
}

const storageNote = (page) =>
  page.$eval('#storage-note', (note) => (note.hidden ? null : note.textContent));

async function keepThroughSettings(page, code) {
  await click(page, 'button', 'Hebel-Einstellungen');
  const settings = await dialog(page, 'Hebel-Einstellungen');
  await click(settings, 'button', 'Code eingeben');
  const entry = await dialog(page, 'Eingabe des Hebel-Wirkungs-Codes');
  const field = await byRole(entry, 'textbox', 'Code');
  await field.evaluate((input) => {
    input.value = '';
  });
  await field.type(code);
  await click(entry, 'button', 'OK');
  await click(settings, 'button', 'OK');
}

test('a first visit uses the factory code silently; a kept code lasts across a reload', async () => {
  const page = await openPage();
  assert.equal(await page.$('dialog[open]'), null);
  assert.equal(await keptCode(page), null);
  assert.deepEqual(await answers(page), solveOnCommandLine(['--code', FACTORY_CODE, ...STARTS]));

  await keepThroughSettings(page, OTHER_CODE);
  assert.equal(await keptCode(page), OTHER_CODE);
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  assert.deepEqual(await answers(page), solveOnCommandLine(['--code', OTHER_CODE, ...STARTS]));
  assert.equal(await storageNote(page), null);
});

test('a kept text is taken as the program takes its settings file, unchecked', async () => {
  // Sixteen characters: the missing lever 9 counts as "00", which no code entry would accept.
  const text = '9h9e98cw1c0k7k8w';
  const folder = mkdtempSync(path.join(tmpdir(), 'kolmun-'));
  try {
    writeFileSync(path.join(folder, 'Kolmun.cfg'), Buffer.concat([Buffer.from([text.length]), Buffer.from(text)]));
    const expected = solveOnCommandLine(STARTS, { cwd: folder });
    const page = await openPage({
      prepare: (tab) =>
        tab.evaluateOnNewDocument((kept) => {
          if (localStorage.getItem('kolmun.code') === null) localStorage.setItem('kolmun.code', kept);
        }, text),
    });
    assert.deepEqual(await answers(page), expected);
    assert.notDeepEqual(expected, solveOnCommandLine(['--code', FACTORY_CODE, ...STARTS]));
  } finally {
    rmSync(folder, { recursive: true });
  }
});

test('without storage the page works for this visit and says once that it keeps nothing', async () => {
  const blocked = (tab) =>
    tab.evaluateOnNewDocument(() =>
      Object.defineProperty(window, 'localStorage', {
        get() {
          throw new DOMException('blocked', 'SecurityError');
        },
      }),
    );
  const page = await openPage({ prepare: blocked });
  assert.match(await storageNote(page), /nicht speichern/);
  await keepThroughSettings(page, OTHER_CODE);
  assert.deepEqual(await answers(page), solveOnCommandLine(['--code', OTHER_CODE, ...STARTS]));
  assert.equal(await page.$$eval('[role="note"]:not([hidden])', (notes) => notes.length), 1);
  assert.deepEqual(page.pageErrors, []);

  // Full storage: reading works, keeping fails when the code is to be kept.
  const full = (tab) =>
    tab.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('full', 'QuotaExceededError');
      };
    });
  const second = await openPage({ prepare: full });
  assert.equal(await storageNote(second), null);
  await keepThroughSettings(second, OTHER_CODE);
  assert.match(await storageNote(second), /nicht speichern/);
  assert.deepEqual(await answers(second), solveOnCommandLine(['--code', OTHER_CODE, ...STARTS]));
});

test('a shared link uses its code at once; Übernehmen keeps it, Verwerfen goes back', async () => {
  const first = await openPage({ hash: `#code=${OTHER_CODE}` });
  const notice = await dialog(first, 'Geteilter Hebel-Wirkungs-Code', 'alertdialog');
  assert.match(await notice.evaluate((box) => box.textContent), new RegExp(OTHER_CODE));
  await click(notice, 'button', 'Übernehmen');
  assert.equal(await keptCode(first), OTHER_CODE);
  assert.equal(await first.evaluate(() => window.location.hash), '');
  assert.deepEqual(await answers(first), solveOnCommandLine(['--code', OTHER_CODE, ...STARTS]));

  const second = await openPage({ hash: `#code=${OTHER_CODE}` });
  await click(await dialog(second, 'Geteilter Hebel-Wirkungs-Code', 'alertdialog'), 'button', 'Verwerfen');
  assert.equal(await keptCode(second), null);
  assert.deepEqual(await answers(second), solveOnCommandLine(['--code', FACTORY_CODE, ...STARTS]));
});

test('a link\'s code is percent-decoded; Esc on its notice discards it like Verwerfen', async () => {
  const encoded = [...OTHER_CODE].map((c) => `%${c.charCodeAt(0).toString(16)}`).join('');
  const page = await openPage({ hash: `#code=${encoded}` });
  const notice = await dialog(page, 'Geteilter Hebel-Wirkungs-Code', 'alertdialog');
  assert.equal(await notice.$eval('code', (code) => code.textContent), OTHER_CODE);
  await page.keyboard.press('Escape');
  assert.equal(await page.$('dialog[open]'), null);
  assert.equal(await keptCode(page), null);
  assert.deepEqual(await answers(page), solveOnCommandLine(['--code', FACTORY_CODE, ...STARTS]));
});

test('a second link while the notice is open waits; discarding it goes back to the kept code', async () => {
  const page = await openPage({ hash: `#code=${OTHER_CODE}` });
  const notice = await dialog(page, 'Geteilter Hebel-Wirkungs-Code', 'alertdialog');
  await page.evaluate((code) => {
    window.location.hash = `#code=${code}`;
  }, THIRD_CODE);
  await page.waitForFunction(() => window.location.hash === '');
  const shownCode = () => notice.$eval('code', (code) => code.textContent);
  assert.equal(await shownCode(), OTHER_CODE);
  await click(notice, 'button', 'Übernehmen');
  assert.equal(await keptCode(page), OTHER_CODE);
  await page.waitForFunction((code) => document.getElementById('shared-code').textContent === code,
    {}, THIRD_CODE);
  await click(await dialog(page, 'Geteilter Hebel-Wirkungs-Code', 'alertdialog'), 'button', 'Verwerfen');
  assert.equal(await page.$('dialog[open]'), null);
  assert.equal(await keptCode(page), OTHER_CODE);
  assert.deepEqual(await answers(page), solveOnCommandLine(['--code', OTHER_CODE, ...STARTS]));
  assert.deepEqual(page.pageErrors, []);
});

test('a link whose code is refused says why and goes on with the kept code', async () => {
  const page = await openPage({ hash: '#code=9H9E98CW1C0K7K8W1W' });
  const message = await dialog(page, 'Eingabefehler', 'alertdialog');
  assert.equal(
    await message.$eval('.message-text', (text) => text.textContent),
    'Der Hebel-Wirkungs-Code darf nur\nZeichen von 1-9 und von a-z umfassen.',
  );
  await click(message, 'button', 'OK');
  assert.equal(await page.$('dialog[open]'), null);
  assert.deepEqual(await answers(page), solveOnCommandLine(['--code', FACTORY_CODE, ...STARTS]));
});

test('Link kopieren gives the address with the current code, by hand where no clipboard is', async () => {
  const copied = [];
  const page = await openPage({
    prepare: async (tab) => {
      await tab.exposeFunction('recordCopy', (text) => copied.push(text));
      await tab.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, 'clipboard', {
          value: { writeText: (text) => window.recordCopy(text) },
        });
      });
    },
  });
  await keepThroughSettings(page, OTHER_CODE);
  await click(page, 'button', 'Link kopieren');
  await page.waitForFunction(() => document.getElementById('share-status').textContent !== '');
  assert.deepEqual(copied, [`${pageUrl}#code=${OTHER_CODE}`]);

  const noClipboard = await openPage({
    prepare: (tab) =>
      tab.evaluateOnNewDocument(() =>
        Object.defineProperty(navigator, 'clipboard', { value: undefined }),
      ),
  });
  await click(noClipboard, 'button', 'Link kopieren');
  const field = await byRole(noClipboard, 'textbox', 'Link zum Teilen – bitte von Hand kopieren:');
  const [value, selected, focused] = await field.evaluate((input) => [
    input.value,
    input.value.slice(input.selectionStart, input.selectionEnd),
    document.activeElement === input,
  ]);
  assert.equal(value, `${pageUrl}#code=${FACTORY_CODE}`);
  assert.equal(selected, value);
  assert.ok(focused);

  // The copied link opens the page with that code.
  const opened = await openPage({ url: value, hash: '' });
  assert.equal(await opened.$('dialog[open]'), null); // the kept code: nothing to decide
});
