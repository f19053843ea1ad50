// Test harness: Debian's Chromium, headless, with Kolmun's page opened from disk and found by the
// names a screen reader gives its parts, every read of the core's views held against their
// contract.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const pageFile = process.env.KOLMUN_PAGE ?? path.join(repo, 'build/web/Kolmun.html');
export const pageUrl = pathToFileURL(pageFile).href;
const solver = process.env.KOLMUN_SOLVE ?? path.join(repo, 'build/native/bin/kolmun-solve');
// Each view's fields, as the web build prints them next to the page.
const contractFile = process.env.KOLMUN_CONTRACT ?? path.join(path.dirname(pageFile), 'contract.json');

export const FACTORY_CODE = '9h9e98cw1c0k7k8w1w';

// The windows the tests look through: a laptop's browser window, and a phone held upright that is
// tapped, not clicked.
export const DESKTOP = { width: 1280, height: 800 };
export const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };
export const DEVICES = [
  ['desktop', DESKTOP],
  ['phone', PHONE],
];

// The browser starts with an empty profile and touches no network of its own.
export async function launch() {
  if (!existsSync(pageFile)) {
    throw new Error(`${pageFile} is missing: build it with the web preset first`);
  }
  return puppeteer.launch({
    executablePath: process.env.KOLMUN_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

// One browser for all the tests of a file, started when the first page opens.
let browserStarted = null;

export async function closeBrowser() {
  if (browserStarted) {
    await (await browserStarted).close();
    browserStarted = null;
  }
}

let contractRead = null;

export function viewContract() {
  contractRead ??= JSON.parse(readFileSync(contractFile, 'utf8'));
  return structuredClone(contractRead);
}

// Runs in the page before its scripts. The binding hands each view the core gives to
// kolmunCheckView (and the page its lasting data); this wraps it so that reading a field the view
// does not declare, or a declared one that is missing, throws and is reported to the test, in
// nested views and arrays of them too. Array indices pass to their items, every other property of
// an array (length, iteration) passes through, and so does `then`, which promise machinery asks
// any object for.
function checkViews(contract) {
  const miss = (what) => {
    window.kolmunContractMiss(what);
    throw new TypeError(`read outside the contract: ${what}`);
  };
  const wrap = (kind, value) => {
    const type = kind.replace(/\?$/, '');
    if (value === null || typeof value !== 'object') {
      return value;
    }
    if (type.startsWith('[')) {
      const item = type.slice(1, -1);
      return new Proxy(value, {
        get: (target, key, receiver) =>
          typeof key === 'string' && /^\d+$/.test(key)
            ? wrap(item, target[key])
            : Reflect.get(target, key, receiver),
      });
    }
    const fields = contract[type];
    if (!fields) {
      return value;
    }
    const field = (target, key) => {
      if (!Object.hasOwn(fields, key)) {
        miss(`${type}.${key}`);
      }
      if (!(key in target) && !fields[key].endsWith('?')) {
        miss(`${type}.${key} (declared, but not given)`);
      }
    };
    return new Proxy(value, {
      get(target, key, receiver) {
        if (typeof key === 'symbol' || key === 'then') {
          return Reflect.get(target, key, receiver);
        }
        field(target, key);
        return wrap(fields[key], target[key]);
      },
      has(target, key) {
        if (typeof key === 'string') {
          field(target, key);
        }
        return key in target;
      },
    });
  };
  window.kolmunCheckView = (view, value) => wrap(view, value);
}

// The pages a test opened, for the check after it.
const opened = [];

// Opens the page in a new tab and waits until it takes input. Each call starts a new browser
// context (a fresh profile with empty storage) unless it is given the context of an earlier page,
// as a player who comes back. A new tab makes a link's code count as opening the page.
// `prepare` runs on the tab before the page loads. The page's reads of the core's views are held
// against `contract` (the build's, unless a test gives another); page.contractMisses lists those
// outside it, page.pageErrors what the page threw.
export async function openPage({
  hash = '',
  url = pageUrl,
  viewport,
  prepare,
  context,
  beforeCore = false,
  contract = viewContract(),
} = {}) {
  browserStarted ??= launch();
  const browser = await browserStarted;
  const page = await (context ?? (await browser.createBrowserContext())).newPage();
  opened.push(page);
  if (viewport) {
    await page.setViewport(viewport);
  }
  page.pageErrors = [];
  page.on('pageerror', (error) => page.pageErrors.push(error));
  page.contractMisses = [];
  await page.exposeFunction('kolmunContractMiss', (what) => page.contractMisses.push(what));
  await page.evaluateOnNewDocument(checkViews, contract);
  if (prepare) {
    await prepare(page);
  }
  await page.goto(url + hash);
  await page.waitForSelector('html[data-ready]');
  // The page takes input once it is drawn; its core comes a moment later (data-core), with the
  // kept code and what a link brings. Tests start from the whole page unless they ask otherwise.
  if (!beforeCore) {
    await page.waitForSelector('html[data-core]');
  }
  return page;
}

// What the player asked the system for, as a tab's `prepare`: a colour scheme, forced colours,
// less motion ({ 'prefers-color-scheme': 'dark' }). Through the browser's own protocol, as
// puppeteer's emulateMediaFeatures does not know forced-colors.
export const emulateMedia = (features) => async (tab) => {
  const session = await tab.createCDPSession();
  await session.send('Emulation.setEmulatedMedia', {
    features: Object.entries(features).map(([name, value]) => ({ name, value })),
  });
};

// After each test: no page it opened threw or read outside the contract, though it was closed.
export function noPageFaults() {
  const faults = opened.flatMap((page) => [
    ...page.pageErrors.map((error) => `page error: ${error.message}`),
    ...page.contractMisses.map((what) => `read outside the contract: ${what}`),
  ]);
  opened.length = 0;
  assert.deepEqual(faults, []);
}

export function byRole(scope, role, name) {
  return scope.waitForSelector(`::-p-aria([name="${name}"][role="${role}"])`, { timeout: 5000 });
}

export async function click(scope, role, name) {
  await press(await byRole(scope, role, name));
}

// What a player's finger or pointer would meet at the middle of an element, if not the element:
// the window's edge, or what lies over it (the bar at the bottom edge, a dialog's backdrop).
export function coveredBy(handle) {
  return handle.evaluate((element) => {
    const box = element.getBoundingClientRect();
    const { clientWidth, clientHeight } = document.documentElement;
    const slack = 0.5;
    if (box.width === 0 || box.top < -slack || box.left < -slack ||
        box.bottom > clientHeight + slack || box.right > clientWidth + slack) {
      return 'the edge of the window';
    }
    const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
    if (hit !== null && element.contains(hit)) {
      return null;
    }
    return hit === null ? 'nothing' : `${hit.tagName.toLowerCase()}#${hit.id}.${hit.className}`;
  });
}

// Clicks, or on a touch screen taps, a control the way a player reaches it: scrolled into view
// only if it is out of sight, and never through something that covers it.
export async function press(handle) {
  if ((await coveredBy(handle)) !== null) {
    await handle.evaluate((element) => element.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
  }
  const cover = await coveredBy(handle);
  if (cover !== null) {
    const name = await handle.evaluate((element) => element.outerHTML.slice(0, 80));
    throw new Error(`${name} cannot be reached: ${cover} is in the way`);
  }
  const page = handle.frame.page();
  await (page.viewport()?.hasTouch ? handle.tap() : handle.click());
  page.pressedAt = Date.now();
}

// The page's pictures take a tap soon after the last one taken (within 500 ms), or one that
// Chromium counts as a double tap's second (at one place within about 350 ms), for none. A player
// pulls a lever between two readings, which takes longer: a test that gives the next reading waits
// until that time is over since its last tap or click.
export const DOUBLE_TAP_MS = 500;

export async function afterDoubleTapTime(page) {
  const left = (page.pressedAt ?? 0) + DOUBLE_TAP_MS - Date.now();
  if (left > 0) {
    await new Promise((resolve) => {
      setTimeout(resolve, left);
    });
  }
}

// The nine radio groups in the core's order, with the first choice ("Grün"/"Oben") of each.
export const GROUPS = [
  ['Mitte Farbe', 'Grün', 'Braun', 1],
  ['Nordwest Farbe', 'Grün', 'Braun', 2],
  ['Nordwest Stellung', 'Oben', 'Unten', 4],
  ['Nordost Farbe', 'Grün', 'Braun', 8],
  ['Nordost Stellung', 'Oben', 'Unten', 16],
  ['Südost Farbe', 'Grün', 'Braun', 32],
  ['Südost Stellung', 'Oben', 'Unten', 64],
  ['Südwest Farbe', 'Grün', 'Braun', 128],
  ['Südwest Stellung', 'Oben', 'Unten', 256],
];

// The radio buttons of the nine groups, each pair found by its names once per document: looking
// them up in the accessibility tree took three quarters of the time a state takes to enter.
const radiosFound = new WeakMap();

async function pillarRadios(page) {
  const found = radiosFound.get(page);
  // Handles of a document that has gone (a reload) or of elements the page has replaced fail this
  // check, and are looked up anew.
  const stillThere = (radios) =>
    page.evaluate((...elements) => elements.every((element) => element.isConnected), ...radios.flat());
  if (found && (await stillThere(found).catch(() => false))) {
    return found;
  }
  const radios = [];
  for (const [group, set, clear] of GROUPS) {
    const radioGroup = await byRole(page, 'radiogroup', group);
    radios.push([await byRole(radioGroup, 'radio', set), await byRole(radioGroup, 'radio', clear)]);
  }
  radiosFound.set(page, radios);
  return radios;
}

// Sets the pillar status to a state by clicking the radio buttons, as a player would.
export async function enterState(page, state) {
  const radios = await pillarRadios(page);
  for (const [index, [, , , bit]] of GROUPS.entries()) {
    const [set, clear] = radios[index];
    await press(state & bit ? set : clear);
  }
}

export async function resultText(page) {
  const result = await byRole(page, 'status', 'Hebelnummernschlüssel');
  return result.evaluate((element) => element.textContent);
}

export async function solve(page, state) {
  await enterState(page, state);
  await click(page, 'button', 'Berechnung');
  return resultText(page);
}

// The dialog or message box open now, by its role and name.
export function dialog(page, name, role = 'dialog') {
  return byRole(page, role, name);
}

// Types a code into the lever settings and keeps it with OK, as a player does.
export async function keepCode(page, code) {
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

// A text constant of the core as logic/session/wording.h holds it: its string pieces, joined; or the
// constants it joins (joined<A, B, ...>), each read the same way.
export function coreText(name) {
  const source = readFileSync(path.join(repo, 'logic/session/wording.h'), 'utf8');
  const bare = name.replace(/^.*::/, '');
  const literal = new RegExp(`\\b${bare} =\\s*((?:"[^"]*"\\s*)+)(?:_cp1252)?;`).exec(source);
  if (literal) {
    return literal[1]
      .match(/"[^"]*"/g)
      .map((piece) => piece.slice(1, -1).replaceAll('\\n', '\n'))
      .join('');
  }
  const parts = new RegExp(`\\b${bare} =\\s*joined<([^>]*)>`).exec(source);
  if (!parts) {
    throw new Error(`no ${name} in logic/session/wording.h`);
  }
  return parts[1].split(',').map((part) => coreText(part.trim())).join('');
}

// What kolmun-solve answers: one line per state, without the line end. Without --code it reads
// Kolmun.cfg of the folder it runs in.
export function solveOnCommandLine(args, { cwd = '/' } = {}) {
  if (!existsSync(solver)) {
    throw new Error(`${solver} is missing: build the native preset first`);
  }
  return execFileSync(solver, args, { encoding: 'utf8', cwd }).split('\n').slice(0, -1);
}
