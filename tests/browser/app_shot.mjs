// Takes the README's picture of Kolmun as an installed app on a phone: the site's index.html from
// a web server of its own, on a phone's whole screen as the app fills it, without a browser bar,
// with a pillar status entered. Usage: node app_shot.mjs OUTPUT_FOLDER
import path from 'node:path';
import { closeBrowser, enterState, openPage, pageFile } from './harness.mjs';
import { serveFolder } from './static_server.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node app_shot.mjs OUTPUT_FOLDER');
  process.exit(2);
}

const host = await serveFolder(path.join(path.dirname(pageFile), 'site'));
try {
  const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const page = await openPage({ url: host.url, viewport: phone });
  await enterState(page, 187);
  const file = path.join(out, 'web-app-phone.png');
  await page.screenshot({ path: file });
  console.log(file);
} finally {
  await closeBrowser();
  await host.close();
}
