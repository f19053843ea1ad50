// First-load benchmark of the web page: milliseconds from navigation start until the page takes
// input (data-ready) and until its first paint, measured inside the page, as the median of rounds
// of alternating loads in one headless Chromium, each in a new tab. Reported, never asserted.
//
// Usage: node bench/first_load.mjs [--rounds N] [--trace] [EXTRA_PAGE.html ...]
//   Measures, in the browser's own profile as a player's browser has one, from disk an empty page,
//   build/web/Kolmun.html and each EXTRA_PAGE (say, the page of an older build); from web servers
//   of its own on 127.0.0.1 an empty page, and an empty page and the site's index.html for a
//   player coming back, whom the service worker answers after it has stopped; and, each in a new
//   private profile, the first visit of an empty page and of index.html. Each page is compared
//   with the empty page of its kind. --trace then prints, for one more load of each page, the main
//   thread's work from Chromium's performance trace.
//   Installs the browser tests' driver from its lock file if it is not there yet; needs the web
//   build; KOLMUN_PAGE and KOLMUN_CHROMIUM as for the browser tests.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { installFromLock } from './install.mjs';

installFromLock('tests/browser');
const { launch, pageFile } = await import('../tests/browser/harness.mjs');
const { serveFolder } = await import('../tests/browser/static_server.mjs');

const args = process.argv.slice(2);
const flag = (name) => args.includes(name) && args.splice(args.indexOf(name), 1).length > 0;
const roundsAt = args.indexOf('--rounds');
const rounds = roundsAt < 0 ? 15 : Number(args.splice(roundsAt, 2)[1]);
const tracing = flag('--trace');
const extraPages = args;

// The least a page can be: a line of text and a script that says it is ready.
const EMPTY_PAGE =
  '<!doctype html><html lang="de"><head><meta charset="utf-8"><title>Leer</title></head>' +
  '<body><p>Leer</p><script>document.documentElement.setAttribute("data-ready", "")</script>' +
  '</body></html>';

// The empty page as an app of its own: the site's worker, made for this one page by the build's
// own script, keeps it; so the page coming back and the empty page coming back differ only in the
// page.
function writeEmptyApp(folder) {
  const site = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'web', 'site');
  const register = readFileSync(path.join(site, 'register.js'), 'utf8');
  mkdirSync(folder);
  const page = path.join(folder, 'index.html');
  writeFileSync(page, EMPTY_PAGE.replace('</body>', `<script>${register}</script></body>`));
  const worker = path.join(folder, 'sw.js');
  const makeWorker = path.join(site, 'make_worker.py');
  execFileSync('python3', [makeWorker, path.join(site, 'sw.js'), worker, page]);
}

// Runs in the page before its own scripts: notes when data-ready appears and the first paint.
function observeReady() {
  window.firstLoad = {};
  new MutationObserver((records, observer) => {
    if (document.documentElement.hasAttribute('data-ready')) {
      window.firstLoad.ready = performance.now();
      observer.disconnect();
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntriesByName('first-contentful-paint')) {
      window.firstLoad.paint = entry.startTime;
    }
  }).observe({ type: 'paint', buffered: true });
}

async function load(context, url) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(observeReady);
  await page.goto(url);
  const measured = await page.waitForFunction(
    () => {
      const { ready, paint } = window.firstLoad;
      return ready !== undefined && paint !== undefined && window.firstLoad;
    },
    { polling: 'raf', timeout: 10000 },
  );
  const times = await measured.jsonValue();
  await page.close();
  return times;
}

const shuffled = (list) => {
  const copy = [...list];
  for (let at = copy.length - 1; at > 0; --at) {
    const other = Math.floor(Math.random() * (at + 1));
    [copy[at], copy[other]] = [copy[other], copy[at]];
  }
  return copy;
};

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// What the trace shows of a load: parsing, scripts, layout and paint, the WebAssembly module, the
// arrival of the page, the page's own mark when it is ready, the first paint.
const NOTABLE = new RegExp(
  '^(ParseHTML|EvaluateScript|v8\\.compile|FunctionCall|RunMicrotasks|UpdateLayoutTree|Layout|' +
    'Paint|wasm\\.\\w+|ResourceReceivedData|ResourceFinish|kolmun-ready|firstContentfulPaint|' +
    'MarkDOMContent|MarkLoad)$',
);

async function traceLoad(context, url) {
  const page = await context.newPage();
  await page.tracing.start({
    categories: ['devtools.timeline', 'v8.execute', 'blink.user_timing', 'loading', 'v8.wasm'],
  });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  await new Promise((resolve) => setTimeout(resolve, 300));
  const events = JSON.parse(new TextDecoder().decode(await page.tracing.stop())).traceEvents;
  await page.close();
  const start = events.find(
    (e) => e.name === 'navigationStart' && e.args?.data?.isLoadingMainFrame,
  );
  const lines = [];
  for (const e of events.sort((a, b) => a.ts - b.ts)) {
    const onMainThread = e.pid === start.pid && e.tid === start.tid;
    const shown = NOTABLE.test(e.name) && (onMainThread || e.name.startsWith('wasm'));
    if (e.ts < start.ts || !shown || (e.ph === 'X' && e.dur < 500)) {
      continue;
    }
    const at = ((e.ts - start.ts) / 1000).toFixed(1).padStart(7);
    const took = e.ph === 'X' ? ` ${(e.dur / 1000).toFixed(1)} ms` : '';
    lines.push(`${at} ms  ${e.name}${onMainThread ? '' : ' (other thread)'}${took}`);
  }
  return lines.join('\n');
}

const work = mkdtempSync(path.join(tmpdir(), 'kolmun-first-load-'));
const servers = [];
const browser = await launch();
try {
  const profile = browser.defaultBrowserContext();
  const fromDisk = (name, file) => ({
    name: `${name}, from disk`,
    url: pathToFileURL(file).href,
    context: profile,
  });
  writeFileSync(path.join(work, 'index.html'), EMPTY_PAGE);
  const emptyFromDisk = fromDisk('empty page', path.join(work, 'index.html'));
  const pages = [
    emptyFromDisk,
    fromDisk('Kolmun.html', pageFile),
    ...extraPages.map((file) => fromDisk(path.basename(file), file)),
  ];
  for (const page of pages) {
    page.baseline = emptyFromDisk;
  }
  const siteFolder = path.join(path.dirname(pageFile), 'site');
  if (existsSync(siteFolder)) {
    writeEmptyApp(path.join(work, 'app'));
    const [emptyHost, emptyAppHost, siteHost] = [
      await serveFolder(work),
      await serveFolder(path.join(work, 'app')),
      await serveFolder(siteFolder),
    ];
    servers.push(emptyHost, emptyAppHost, siteHost);
    // The player who comes back has the worker in place, but stopped, as after a while away.
    const tab = await profile.newPage();
    for (const host of [emptyAppHost, siteHost]) {
      await tab.goto(host.url);
      await tab.evaluate(() => navigator.serviceWorker.ready);
    }
    await tab.goto('about:blank');
    const devtools = await tab.createCDPSession();
    await devtools.send('ServiceWorker.enable');
    const emptyFromHost = {
      name: 'empty page, from a web server',
      url: emptyHost.url,
      context: profile,
    };
    const stopWorkers = () => devtools.send('ServiceWorker.stopAllWorkers');
    const emptyComingBack = {
      name: 'empty page, coming back (its worker answers)',
      url: emptyAppHost.url,
      context: profile,
      before: stopWorkers,
    };
    const emptyFirstVisit = { name: 'empty page, first visit', url: emptyHost.url };
    pages.push(
      emptyFromHost,
      emptyComingBack,
      {
        name: 'index.html, coming back (its worker answers)',
        url: siteHost.url,
        context: profile,
        before: stopWorkers,
        baseline: emptyComingBack,
      },
      emptyFirstVisit,
      { name: 'index.html, first visit', url: siteHost.url, baseline: emptyFirstVisit },
    );
    emptyFromHost.baseline = emptyFromHost;
    emptyComingBack.baseline = emptyFromHost;
    emptyFirstVisit.baseline = emptyFirstVisit;
  } else {
    console.log(`(no ${siteFolder}: build the target site to measure index.html too)`);
  }

  for (const page of pages) {
    page.ready = [];
    page.paint = [];
  }
  // Each round in another order, after a pause for the browser to settle: what comes before a load
  // (a tab just closed, a profile just dropped) changes how soon the next one starts.
  for (let round = 0; round < rounds; ++round) {
    for (const page of shuffled(pages)) {
      await new Promise((resolve) => setTimeout(resolve, 200));
      const context = page.context ?? (await browser.createBrowserContext());
      await page.before?.();
      const times = await load(context, page.url);
      if (!page.context) {
        await context.close();
      }
      page.ready.push(times.ready);
      page.paint.push(times.paint);
    }
  }
  console.log(`Median of ${rounds} alternating loads, ms from navigation start:`);
  console.log('data-ready  first paint  × empty page  page');
  for (const page of pages) {
    const ready = median(page.ready);
    const ratio = (ready / median(page.baseline.ready)).toFixed(2);
    console.log(
      `${ready.toFixed(1).padStart(10)}  ${median(page.paint).toFixed(1).padStart(11)}  ` +
        `${ratio.padStart(12)}  ${page.name}`,
    );
  }
  if (tracing) {
    for (const page of pages) {
      const context = page.context ?? (await browser.createBrowserContext());
      await page.before?.();
      console.log(`\nTrace of one load: ${page.name}\n${await traceLoad(context, page.url)}`);
      if (!page.context) {
        await context.close();
      }
    }
  }
} finally {
  await browser.close();
  for (const server of servers) {
    await server.close();
  }
  rmSync(work, { recursive: true, force: true });
}
