// Takes the web page's pictures for the README: a desktop with an answer and its walkthrough, and
// a phone as the player at the game holds it (390 by 844): the answer beside the pillars, the
// walkthrough with a pull ticked off, "Hebel ermitteln" under way, its pictures of what a pull can
// show by day and at night, the lever settings, and the answer at night, in high contrast and with
// less motion.
// Usage: node shots.mjs OUTPUT_FOLDER
import path from 'node:path';
import { PHONE, byRole, click, closeBrowser, emulateMedia, enterState, openPage, solve } from './harness.mjs';
import { GAME_CODE, GAME_START, askedLever, choosePicture, pullInGame } from './learning_panel.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node shots.mjs OUTPUT_FOLDER');
  process.exit(2);
}

const taken = [];
async function shoot(page, name, options = {}) {
  // A tap leaves a highlight on the button for a moment, and the bar at the bottom edge keeps its
  // height for a second; the picture shows the page after them.
  await new Promise((resolve) => {
    setTimeout(resolve, 1500);
  });
  const file = path.join(out, `${name}.png`);
  await page.screenshot({ path: file, ...options });
  taken.push(file);
}

try {
  const desktop = await openPage({ viewport: { width: 1024, height: 900 } });
  await solve(desktop, 42);
  // The whole page in a window as tall as it, so that the bar at the bottom edge lies below it.
  const height = await desktop.evaluate(() => document.documentElement.scrollHeight);
  await desktop.setViewport({ width: 1024, height });
  await shoot(desktop, 'web-desktop');

  // What the phone's screen shows, without scrolling.
  const phone = { ...PHONE, deviceScaleFactor: 2 };
  const page = await openPage({ viewport: phone });
  await solve(page, 187);
  await shoot(page, 'web-phone');

  await solve(page, 0);
  const steps = await byRole(page, 'list', 'Schritte');
  await click(steps, 'checkbox', 'Zug 1 erledigt');
  await click(steps, 'checkbox', 'Zug 2 erledigt');
  await (await byRole(page, 'region', 'Schritt für Schritt')).evaluate((section) =>
    section.scrollIntoView({ block: 'start' }),
  );
  await shoot(page, 'web-phone-walkthrough');

  await page.evaluate(() => window.scrollTo(0, 0));
  await click(page, 'button', 'Hebel-Einstellungen');
  await shoot(page, 'web-phone-lever-settings');

  // The game's table of the player's report, from g bo bu gu bu: the pull asked for seen, the next
  // asked (after two, the way is certain).
  const learning = await openPage({ viewport: phone });
  await enterState(learning, 37);
  await click(learning, 'button', 'Beginnen');
  await choosePicture(learning, pullInGame(37, await askedLever(learning), GAME_CODE));
  await shoot(learning, 'web-phone-learning');
  // The pictures of what the pull asked for can show, a dozen at the first pull, by day and at
  // night: one tap on the one the pillars show is the reading.
  const schemes = [
    ['web-phone-pictures', {}],
    ['web-phone-pictures-dark', { 'prefers-color-scheme': 'dark' }],
  ];
  for (const [name, features] of schemes) {
    const picturing = await openPage({ viewport: phone, prepare: emulateMedia(features) });
    await enterState(picturing, GAME_START);
    await click(picturing, 'button', 'Beginnen');
    await shoot(picturing, name);
  }
  // The answer on the phone as the system's preferences show it: at night, in Windows' high
  // contrast, and with less motion.
  const preferences = [
    ['web-phone-dark', { 'prefers-color-scheme': 'dark' }],
    ['web-phone-high-contrast', { 'forced-colors': 'active' }],
    ['web-phone-reduced-motion', { 'prefers-reduced-motion': 'reduce' }],
  ];
  for (const [name, features] of preferences) {
    const preferring = await openPage({ viewport: phone, prepare: emulateMedia(features) });
    await solve(preferring, 42); // green and brown pillars, up and down
    await shoot(preferring, name);
  }
  for (const file of taken) {
    console.log(file);
  }
} finally {
  await closeBrowser();
}
