// Takes the web page's pictures for the README: desktop and phone width, each with an answer and
// its walkthrough, and the lever settings on a phone. Usage: node shots.mjs OUTPUT_FOLDER
import path from 'node:path';
import { click, closeBrowser, openPage, solve } from './harness.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node shots.mjs OUTPUT_FOLDER');
  process.exit(2);
}

try {
  const desktop = await openPage({ viewport: { width: 1024, height: 900 } });
  await solve(desktop, 42);
  await desktop.screenshot({ path: path.join(out, 'web-desktop.png'), fullPage: true });

  const phone = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const page = await openPage({ viewport: phone });
  await solve(page, 187);
  await page.screenshot({ path: path.join(out, 'web-phone.png'), fullPage: true });
  await click(page, 'button', 'Hebel-Einstellungen');
  await page.screenshot({ path: path.join(out, 'web-phone-lever-settings.png') });
  for (const name of ['web-desktop', 'web-phone', 'web-phone-lever-settings']) {
    console.log(path.join(out, `${name}.png`));
  }
} finally {
  await closeBrowser();
}
