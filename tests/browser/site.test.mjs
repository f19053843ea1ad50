// The site for a web host, served from a folder below the host's root: installable, open without
// a network after one visit, a new release in place by the second start with nothing of the old
// one kept, and the player's code kept through all of it. And Kolmun.html from disk without any
// of it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, test } from 'node:test';
import {
  FACTORY_CODE,
  click,
  closeBrowser,
  dialog,
  noPageFaults,
  openPage,
  pageFile,
  repo,
  solve,
  solveOnCommandLine,
} from './harness.mjs';
import { serveFolder } from './static_server.mjs';

const siteFolder = path.join(path.dirname(pageFile), 'site');

// Levers 7 and 9 swapped: the answer for state 0 differs from the factory code's.
const OTHER_CODE = '9h9e98cw1c0k1w8w7k';
const [OTHER_ANSWER] = solveOnCommandLine(['--code', OTHER_CODE, '0']);

after(closeBrowser);
afterEach(noPageFaults);

// A web host of the test's own, serving the site below its root, until `use` is done with it.
const serveSite = (options) => serveFolder(siteFolder, { prefix: '/spieler/kolmun/', ...options });

async function withHost(use, options) {
  const host = await serveSite(options);
  try {
    return await use(host);
  } finally {
    await host.close();
  }
}

// A start of the installed app: a new tab of the same browser profile (a context). Offline, the
// page is cut off; the host is to be closed too, as the service worker is not.
function start(url, { context, offline = false, hash } = {}) {
  return openPage({ url, hash, context, prepare: (tab) => tab.setOfflineMode(offline) });
}

// A first visit that keeps a code from a link, until the worker answers for the page.
async function firstVisitKeeping(code, url) {
  const page = await start(url, { hash: `#code=${code}` });
  const notice = await dialog(page, 'Geteilter Hebel-Wirkungs-Code', 'alertdialog');
  await click(notice, 'button', 'Übernehmen');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  return page;
}

// Every copy of the page that the browser's caches hold: cache, address, the page's title.
const cachedPages = (page) =>
  page.evaluate(async () => {
    const found = [];
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        const text = await (await cache.match(request)).text();
        if (text.includes('<title>')) {
          found.push([name, request.url, /<title>(.*)<\/title>/.exec(text)[1]]);
        }
      }
    }
    return found.sort();
  });

// What the console says, as "type: text", for a tab's `prepare`.
const listenToConsole = (messages) => (tab) =>
  tab.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));

const hexToRgb = (hex) => {
  const channels = [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));
  return `rgb(${channels.join(', ')})`;
};

// Width and height from a PNG's header, after its signature.
function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.equal(bytes.toString('latin1', 12, 16), 'IHDR');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

test('Chromium finds the site installable: a manifest without errors, icons of the sizes it names', () =>
  withHost(async (host) => {
    // Chromium installs nothing from a private profile, which every other test uses.
    const probe = await start(host.url);
    const messages = [];
    const page = await openPage({
      url: host.url,
      context: probe.browser().defaultBrowserContext(),
      prepare: listenToConsole(messages),
    });
    await probe.close();
    const devtools = await page.createCDPSession();
    assert.deepEqual((await devtools.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const manifest = await devtools.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.equal(manifest.url, `${host.url}manifest.webmanifest`);
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'Kolmun');
    assert.equal(data.lang, 'de');
    assert.equal(data.display, 'standalone');
    for (const address of [data.start_url, data.scope]) {
      assert.equal(new URL(address, manifest.url).href, host.url);
    }
    const [bar, paper, themeMeta] = await page.evaluate(() => [
      getComputedStyle(document.querySelector('header')).backgroundColor,
      getComputedStyle(document.documentElement).backgroundColor,
      document.querySelector('meta[name="theme-color"]').content,
    ]);
    assert.deepEqual([hexToRgb(data.theme_color), hexToRgb(data.background_color)], [bar, paper]);
    assert.equal(themeMeta, data.theme_color);

    const touchIcon = await page.$eval('link[rel="apple-touch-icon"]', (link) => link.href);
    const icons = [...data.icons, { src: touchIcon, sizes: '180x180', purpose: 'any' }];
    for (const icon of icons) {
      const bytes = Buffer.from(await (await fetch(new URL(icon.src, manifest.url))).arrayBuffer());
      assert.equal(pngSize(bytes), icon.sizes, icon.src);
    }
    const anySizes = data.icons.filter((icon) => icon.purpose === 'any').map((icon) => icon.sizes);
    assert.deepEqual(anySizes.sort(), ['192x192', '512x512']);
    const favicon = await page.$eval('link[rel="icon"]', (link) => link.href);
    const iconFile = Buffer.from(await (await fetch(favicon)).arrayBuffer());
    assert.deepEqual([...iconFile.subarray(0, 4)], [0, 0, 1, 0]); // an icon directory

    // A home screen may cut the maskable icon down to the circle of 80 % of its side: all of the
    // art inside it, only the background outside.
    const maskable = data.icons.find((icon) => icon.purpose === 'maskable');
    const artOutside = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const drawing = canvas.getContext('2d');
      drawing.drawImage(image, 0, 0);
      const { data: pixels } = drawing.getImageData(0, 0, image.width, image.height);
      const half = image.width / 2;
      let outside = 0;
      for (let y = 0; y < image.height; ++y) {
        for (let x = 0; x < image.width; ++x) {
          const at = 4 * (y * image.width + x);
          const background = [0, 1, 2, 3].every((c) => pixels[at + c] === pixels[c]);
          if (Math.hypot(x + 0.5 - half, y + 0.5 - half) > 0.4 * image.width && !background) {
            ++outside;
          }
        }
      }
      return { outside, opaque: pixels[3] === 255 };
    }, new URL(maskable.src, manifest.url).href);
    assert.deepEqual(artOutside, { outside: 0, opaque: true });
    assert.deepEqual([...page.pageErrors, ...messages], []);
  }));

test('Kolmun.html from disk has no manifest, no worker and says nothing in the console', async () => {
  const messages = [];
  const page = await openPage({ prepare: listenToConsole(messages) });
  const manifest = await (await page.createCDPSession()).send('Page.getAppManifest');
  assert.deepEqual([manifest.url, manifest.errors], ['', []]);
  assert.equal(await page.$('link[rel="manifest"], link[rel="icon"]'), null);
  assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
  assert.equal(await solve(page, 0), solveOnCommandLine(['--code', FACTORY_CODE, '0'])[0]);
  assert.deepEqual(messages, []);
});

test('after one visit the app opens without a network, reloaded and in a new tab, with the kept code', async () => {
  const [page, url] = await withHost(async (host) => [
    await firstVisitKeeping(OTHER_CODE, host.url),
    host.url,
  ]);
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForSelector('html[data-core]');
  assert.equal(await solve(page, 0), OTHER_ANSWER);
  // Chromium answered from the cache without starting the worker.
  const [navigation] = await page.evaluate(() =>
    performance.getEntriesByType('navigation').map((entry) => entry.toJSON()),
  );
  assert.equal(navigation.workerFinalSourceType, 'cache');

  // The core's module came as a file of its own, which the worker keeps; the page holds only
  // its loader.
  const module = await page.evaluate(async () => {
    const kept = [];
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      kept.push(...(await cache.keys()).map((request) => new URL(request.url).pathname));
    }
    const fetched = performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname);
    const file = 'kolmun_site_core.wasm';
    return [kept.some((address) => address.endsWith(`/${file}`)), fetched.some((address) => address.endsWith(`/${file}`))];
  });
  assert.deepEqual(module, [true, true]);
  assert.doesNotMatch(readFileSync(path.join(siteFolder, 'index.html'), 'utf8'), /[\w+/]{1000}/);

  // An address with a query is the worker's to answer.
  const context = page.browserContext();
  const tab = await start(`${url}?von=lesezeichen`, { context, offline: true });
  assert.equal(await solve(tab, 0), OTHER_ANSWER);
  assert.deepEqual([...page.pageErrors, ...tab.pageErrors], []);
});

// Another player's copy of the site in another folder of the same host.
const OTHER_FOLDER = '/gast/kolmun/';

test('a copy of Kolmun in another folder of the same host keeps its caches', () =>
  withHost(async (host) => {
    // The other copy first, then this one, whose worker clears out old releases as it starts.
    const otherUrl = `${host.origin}${OTHER_FOLDER}`;
    const other = await start(otherUrl);
    await other.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const ours = await start(host.url, { context: other.browserContext() });
    await ours.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const scopes = (await cachedPages(ours)).map(([name, url]) => [name.split(' ')[1], url]);
    assert.deepEqual(scopes.sort(), [
      [otherUrl, otherUrl],
      [otherUrl, `${otherUrl}index.html`],
      [host.url, host.url],
      [host.url, `${host.url}index.html`],
    ].sort());
  }, { others: { [OTHER_FOLDER]: siteFolder } }));

// The release's name in the worker that make_worker.py writes from the template and the files.
function releaseOf(template, files) {
  const folder = mkdtempSync(path.join(tmpdir(), 'kolmun-worker-'));
  try {
    const worker = path.join(folder, 'sw.js');
    execFileSync('python3', [path.join(repo, 'web/site/make_worker.py'), template, worker, ...files]);
    return /const RELEASE = '(\w+)'/.exec(readFileSync(worker, 'utf8'))[1];
  } finally {
    rmSync(folder, { recursive: true });
  }
}

test('the release is named after every byte of the files and of the worker itself', () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'kolmun-release-'));
  try {
    const template = path.join(folder, 'sw.js');
    const page = path.join(folder, 'index.html');
    writeFileSync(template, readFileSync(path.join(repo, 'web/site/sw.js')));
    writeFileSync(page, '<title>Kolmun</title>');
    const first = releaseOf(template, [page]);
    assert.equal(releaseOf(template, [page]), first);
    // One letter of the page, its size the same.
    writeFileSync(page, '<title>Kolmyn</title>');
    const changedPage = releaseOf(template, [page]);
    assert.notEqual(changedPage, first);
    // Only the worker's own code.
    writeFileSync(template, `${readFileSync(template, 'utf8')}\n// changed\n`);
    assert.notEqual(releaseOf(template, [page]), changedPage);
  } finally {
    rmSync(folder, { recursive: true });
  }
});

// The next build in a folder of its own: another page, and a worker of another release that
// names the new page's hash, as any change makes them. With `copied` = false, a release being
// copied: the new worker is there, the page still the old one.
function nextRelease({ copied = true } = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'kolmun-next-release-'));
  cpSync(siteFolder, folder, { recursive: true });
  const page = readFileSync(path.join(folder, 'index.html'));
  const newPage = Buffer.from(
    page.toString('utf8').replace('<title>Kolmun</title>', '<title>Kolmun neu</title>'),
  );
  if (copied) {
    writeFileSync(path.join(folder, 'index.html'), newPage);
  }
  const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
  const worker = readFileSync(path.join(folder, 'sw.js'), 'utf8')
    .replace(/const RELEASE = '\w+'/, "const RELEASE = 'next'")
    .replace(sha256(page), sha256(newPage));
  writeFileSync(path.join(folder, 'sw.js'), worker);
  return folder;
}

test('a new release at the same address is in by the second start, and no cache keeps the old page', async () => {
  const [halfway, next] = [nextRelease({ copied: false }), nextRelease()];
  // The host lets browsers keep every file for an hour, as many do.
  const host = await serveSite({ maxAge: 3600 });
  try {
    const first = await firstVisitKeeping(OTHER_CODE, host.url);
    const context = first.browserContext();
    const [[oldCache]] = await cachedPages(first);
    await first.close();

    // A start while the release is being copied: the new worker refuses the old page and leaves
    // nothing behind.
    host.root = halfway;
    const duringCopy = await start(host.url, { context });
    const outcome = await duringCopy.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const found = new Promise((resolve) => registration.addEventListener('updatefound', resolve));
      const worker = registration.installing ?? (await found, registration.installing);
      const settled = () => ['activated', 'redundant'].includes(worker.state);
      await new Promise((resolve) => {
        worker.addEventListener('statechange', () => settled() && resolve());
      });
      return worker.state;
    });
    assert.equal(outcome, 'redundant');
    const keptDuringCopy = (await cachedPages(duringCopy)).map(([name, , title]) => [name, title]);
    assert.deepEqual(keptDuringCopy, [
      [oldCache, 'Kolmun'],
      [oldCache, 'Kolmun'],
    ]);
    await duringCopy.close();

    // The first start after the release: the old page, while the browser fetches the new one.
    host.root = next;
    const firstStart = await start(host.url, { context });
    await firstStart.waitForFunction(
      async () => {
        const names = await caches.keys();
        return names.length > 0 && names.every((name) => name.startsWith('kolmun-next '));
      },
      { timeout: 60000, polling: 500 },
    );
    await firstStart.close();

    const secondStart = await start(host.url, { context });
    assert.equal(await secondStart.title(), 'Kolmun neu');
    assert.equal(await solve(secondStart, 0), OTHER_ANSWER);
    const kept = `kolmun-next ${host.url}`;
    assert.deepEqual(await cachedPages(secondStart), [
      [kept, host.url, 'Kolmun neu'],
      [kept, `${host.url}index.html`, 'Kolmun neu'],
    ]);

    await host.close();
    await secondStart.setOfflineMode(true);
    await secondStart.reload();
    await secondStart.waitForSelector('html[data-core]');
    assert.equal(await secondStart.title(), 'Kolmun neu');
    assert.equal(await solve(secondStart, 0), OTHER_ANSWER);
    const pages = [first, duringCopy, firstStart, secondStart];
    assert.deepEqual(pages.flatMap((page) => page.pageErrors), []);
  } finally {
    await host.close();
    for (const folder of [halfway, next]) {
      rmSync(folder, { recursive: true, force: true });
    }
  }
});
