// Test harness: Debian's Chromium, headless, with Kolmun's page opened from disk and found by the
// names a screen reader gives its parts.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const pageFile = process.env.KOLMUN_PAGE ?? path.join(repo, 'build/web/Kolmun.html');
export const pageUrl = pathToFileURL(pageFile).href;
const solver = process.env.KOLMUN_SOLVE ?? path.join(repo, 'build/native/bin/kolmun-solve');

export const FACTORY_CODE = '9h9e98cw1c0k7k8w1w';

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

// Opens the page in a new tab and waits until it takes input. Each call starts a new browser
// context (a fresh profile with empty storage) unless it is given the context of an earlier page,
// as a player who comes back. A new tab makes a link's code count as opening the page.
// `prepare` runs on the tab before the page loads.
export async function openPage({ hash = '', url = pageUrl, viewport, prepare, context } = {}) {
  browserStarted ??= launch();
  const browser = await browserStarted;
  const page = await (context ?? (await browser.createBrowserContext())).newPage();
  if (viewport) {
    await page.setViewport(viewport);
  }
  if (prepare) {
    await prepare(page);
  }
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  page.pageErrors = errors;
  await page.goto(url + hash);
  await page.waitForSelector('html[data-ready]');
  return page;
}

export function byRole(scope, role, name) {
  return scope.waitForSelector(`::-p-aria([name="${name}"][role="${role}"])`, { timeout: 5000 });
}

export async function click(scope, role, name) {
  await (await byRole(scope, role, name)).click();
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

// Sets the pillar status to a state by clicking the radio buttons, as a player would.
export async function enterState(page, state) {
  for (const [group, set, clear, bit] of GROUPS) {
    const radios = await byRole(page, 'radiogroup', group);
    await click(radios, 'radio', state & bit ? set : clear);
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

// What kolmun-solve answers: one line per state, without the line end. Without --code it reads
// Kolmun.cfg of the folder it runs in.
export function solveOnCommandLine(args, { cwd = '/' } = {}) {
  if (!existsSync(solver)) {
    throw new Error(`${solver} is missing: build the native preset first`);
  }
  return execFileSync(solver, args, { encoding: 'utf8', cwd }).split('\n').slice(0, -1);
}
