// Keeping the code in the browser, storage that fails, and links that carry a code.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import {
  DEVICES,
  FACTORY_CODE,
  byRole,
  click,
  closeBrowser,
  dialog,
  keepCode,
  noPageFaults,
  openPage,
  pageUrl,
  solve,
  solveOnCommandLine,
} from './harness.mjs';

after(closeBrowser);
afterEach(noPageFaults);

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

// The question a link's code asks, naming it and the code that stays if it is discarded.
const question = (linked, inUse) =>
  `Dieser Link bringt den Hebel-Wirkungs-Code ${linked} mit. »Übernehmen« rechnet ab jetzt mit ihm ` +
  `und behält ihn, »Verwerfen« bleibt beim bisherigen Code ${inUse}.`;

const notice = (page) => dialog(page, 'Geteilter Hebel-Wirkungs-Code', 'alertdialog');
const noticeText = async (page) => (await notice(page)).$eval('p', (text) => text.textContent);

test('a first visit uses the factory code silently; a kept code lasts across a reload', async () => {
  const page = await openPage();
  assert.equal(await page.$('dialog[open]'), null);
  assert.equal(await keptCode(page), null);
  assert.deepEqual(await answers(page), solveOnCommandLine(['--code', FACTORY_CODE, ...STARTS]));

  await keepCode(page, OTHER_CODE);
  assert.equal(await keptCode(page), OTHER_CODE);
  await page.reload();
  await page.waitForSelector('html[data-core]');
  assert.deepEqual(await answers(page), solveOnCommandLine(['--code', OTHER_CODE, ...STARTS]));
  assert.equal(await storageNote(page), null);
});

// Anyone may have written the browser's storage. A kept text that the lever settings would refuse
// (too short, a megabyte long, binary bytes, levers 6 and 7 alike) is not used: the factory code
// answers, the page says once why, and the storage keeps the text until a code is kept anew.
test('a kept code that the lever settings would refuse is not used, and the page says so', async () => {
  const factory = solveOnCommandLine(['--code', FACTORY_CODE, ...STARTS]);
  const texts = [
    ['17 characters', '9h9e98cw1c0k7k8w1', /muß 18 Zeichen umfassen/],
    ['a megabyte', 'x'.repeat(1 << 20), /muß 18 Zeichen umfassen/],
    ['binary bytes', '\u0000\u0001\u00ff'.repeat(6), /umfassen/],
    ['levers 6 and 7 alike', '9h9e98cw1c0k0k8w1w', /.+/],
  ];
  for (const [what, text, rule] of texts) {
    const page = await openPage({
      prepare: (tab) =>
        tab.evaluateOnNewDocument((kept) => {
          if (localStorage.getItem('kolmun.code') === null) localStorage.setItem('kolmun.code', kept);
        }, text),
    });
    assert.deepEqual(await answers(page), factory, what);
    const note = await page.$eval('#kept-code-note', (p) => (p.hidden ? null : p.textContent));
    assert.match(note ?? '', /^Der gespeicherte Hebel-Wirkungs-Code ist nicht zu gebrauchen\./, what);
    assert.match(note, rule, what);
    assert.ok(note.endsWith(`Es gilt der Code ${FACTORY_CODE}, bis ein anderer übernommen wird.`), what);
    assert.ok(note.length < 300, `${what}: the note does not repeat the text`);
    assert.equal(await keptCode(page), text, `${what}: the storage is left as it was`);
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
  await keepCode(page, OTHER_CODE);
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
  await keepCode(second, OTHER_CODE);
  assert.match(await storageNote(second), /nicht speichern/);
  assert.deepEqual(await answers(second), solveOnCommandLine(['--code', OTHER_CODE, ...STARTS]));
});

test('a shared link uses its code at once; Übernehmen keeps it, Verwerfen goes back', async () => {
  const first = await openPage({ hash: `#code=${OTHER_CODE}` });
  assert.equal(await noticeText(first), question(OTHER_CODE, FACTORY_CODE));
  await click(await notice(first), 'button', 'Übernehmen');
  assert.equal(await keptCode(first), OTHER_CODE);
  assert.equal(await first.evaluate(() => window.location.hash), '');
  assert.deepEqual(await answers(first), solveOnCommandLine(['--code', OTHER_CODE, ...STARTS]));

  const second = await openPage({ hash: `#code=${OTHER_CODE}` });
  await click(await notice(second), 'button', 'Verwerfen');
  assert.equal(await keptCode(second), null);
  assert.deepEqual(await answers(second), solveOnCommandLine(['--code', FACTORY_CODE, ...STARTS]));
});

test('a link\'s code is percent-decoded; Esc on its notice discards it like Verwerfen', async () => {
  const encoded = [...OTHER_CODE].map((c) => `%${c.charCodeAt(0).toString(16)}`).join('');
  const page = await openPage({ hash: `#code=${encoded}` });
  assert.equal(await noticeText(page), question(OTHER_CODE, FACTORY_CODE));
  await page.keyboard.press('Escape');
  assert.equal(await page.$('dialog[open]'), null);
  assert.equal(await keptCode(page), null);
  assert.deepEqual(await answers(page), solveOnCommandLine(['--code', FACTORY_CODE, ...STARTS]));
});

test('a second link while the notice is open waits; discarding it goes back to the kept code', async () => {
  const page = await openPage({ hash: `#code=${OTHER_CODE}` });
  await page.evaluate((code) => {
    window.location.hash = `#code=${code}`;
  }, THIRD_CODE);
  assert.equal(await noticeText(page), question(OTHER_CODE, FACTORY_CODE));
  await click(await notice(page), 'button', 'Übernehmen');
  assert.equal(await keptCode(page), OTHER_CODE);
  // The second link is asked about with the code just taken as the one in use, and stays in the
  // address until then.
  await page.waitForFunction((text) => document.getElementById('share-text').textContent === text,
    {}, question(THIRD_CODE, OTHER_CODE));
  assert.equal(await page.evaluate(() => window.location.hash), `#code=${THIRD_CODE}`);
  await click(await notice(page), 'button', 'Verwerfen');
  assert.equal(await page.$('dialog[open]'), null);
  assert.equal(await page.evaluate(() => window.location.hash), '');
  assert.equal(await keptCode(page), OTHER_CODE);
  assert.deepEqual(await answers(page), solveOnCommandLine(['--code', OTHER_CODE, ...STARTS]));
  assert.deepEqual(page.pageErrors, []);
});

// Links a player may be sent, with the message that refuses each: the code check's, or the rule
// of the lever settings that the table breaks, each followed by the code brought and the code
// that stays in use.
const brought = (code) => `Der Link brachte den Hebel-Wirkungs-Code ${code}.`;
const REFUSED_LINKS = [
  ['9h9e98cw1c0k7k8w1_', 'Der Hebel-Wirkungs-Code darf nur Zeichen von 1-9 und von a-z umfassen.'],
  ['9h9898ck1c0k7k8w1w', 'Die Hebeleinstellungen sind ungültig.\n\nAchten Sie darauf, daß unter ' +
    "'Umfärbung' insgesamt alle 5 Säulen zugeordnet sind."],
  // Too long to name in full: cut after 36 characters.
  ['x'.repeat(40), 'Der Hebel-Wirkungs-Code muß 18 Zeichen umfassen', brought(`${'x'.repeat(36)}…`)],
  // Nothing after "code=".
  ['', 'Der Hebel-Wirkungs-Code muß 18 Zeichen umfassen', 'Der Link brachte keinen Hebel-Wirkungs-Code.'],
];

// The same codes with capitals and blanks, as a link may carry them: taken as the code they stand
// for, with nothing to ask when that is the code in use.
const NORMALISED_LINKS = [
  ['9H9E98CW1C0K1W8W7K', OTHER_CODE],
  ['%209h9e%2098cw%201c0k%201w8w%207k%20', OTHER_CODE],
  ['9H9E98CW1C0K7K8W1W', null],
];

// How far, in pixels, the message's text reaches past the inside of its box: a long code, one
// word, must wrap.
const overrun = (message) => message.evaluate((box) => {
  const range = document.createRange();
  range.selectNodeContents(box.querySelector('.message-text'));
  const style = getComputedStyle(box);
  const inside = box.getBoundingClientRect().right - parseFloat(style.paddingRight) -
    parseFloat(style.borderRightWidth);
  return Math.max(range.getBoundingClientRect().right - inside, box.scrollWidth - box.clientWidth);
});

for (const [device, viewport] of DEVICES) {
  test(`a refused link says why, from where, and that the kept code stays in use (${device})`, async () => {
    const first = await openPage({ viewport });
    await keepCode(first, OTHER_CODE);
    for (const [linked, refusal, said = brought(linked)] of REFUSED_LINKS) {
      const page = await openPage({ viewport, hash: `#code=${linked}`, context: first.browserContext() });
      const message = await dialog(page, 'Eingabefehler', 'alertdialog');
      assert.equal(
        await message.$eval('.message-text', (text) => text.textContent),
        `${refusal}\n\n${said} Es gilt weiter der Code ${OTHER_CODE}.`,
      );
      assert.ok(await overrun(message) <= 0.5, `the message of #code=${linked} runs out of its box`);
      await click(message, 'button', 'OK');
      assert.equal(await page.$('dialog[open]'), null);
      assert.equal(await keptCode(page), OTHER_CODE);
      assert.deepEqual(await answers(page), solveOnCommandLine(['--code', OTHER_CODE, ...STARTS]), linked);
    }
  });

  test(`a link stays in the address until the player decides: a reload asks again (${device})`, async () => {
    const page = await openPage({ viewport, hash: `#code=${OTHER_CODE}` });
    await notice(page);
    assert.equal(await page.evaluate(() => window.location.hash), `#code=${OTHER_CODE}`);
    await page.reload();
    await page.waitForSelector('html[data-core]');
    assert.equal(await noticeText(page), question(OTHER_CODE, FACTORY_CODE));
    await click(await notice(page), 'button', 'Übernehmen');
    assert.equal(await page.evaluate(() => window.location.hash), '');
    await page.reload();
    await page.waitForSelector('html[data-core]');
    assert.equal(await page.$('dialog[open]'), null);
    assert.equal(await keptCode(page), OTHER_CODE);
  });

  test(`a link's code is taken without its blanks and capitals (${device})`, async () => {
    for (const [linked, normalised] of NORMALISED_LINKS) {
      const page = await openPage({ viewport, hash: `#code=${linked}` });
      if (normalised === null) {
        assert.equal(await page.$('dialog[open]'), null, linked);
        continue;
      }
      assert.equal(await noticeText(page), question(normalised, FACTORY_CODE), linked);
      await click(await notice(page), 'button', 'Übernehmen');
      assert.equal(await keptCode(page), normalised);
    }
  });
}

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
  await keepCode(page, OTHER_CODE);
  const formTop = () => page.$eval('#status-form', (form) => form.getBoundingClientRect().top);
  const topBefore = await formTop();
  await click(page, 'button', 'Link kopieren');
  await page.waitForFunction(() => document.getElementById('share-status').textContent !== '');
  assert.deepEqual(copied, [`${pageUrl}#code=${OTHER_CODE}`]);
  // The confirmation lies over the page, moves nothing, and goes away by itself.
  const toast = await page.$('#share-status');
  assert.deepEqual(await toast.evaluate((line) => [line.textContent, line.getAttribute('role'),
    getComputedStyle(line).position]), ['Der Link ist kopiert.', 'status', 'absolute']);
  assert.equal(await formTop(), topBefore);
  await page.waitForFunction(() => document.getElementById('share-status').textContent === '',
    { timeout: 5000 });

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
