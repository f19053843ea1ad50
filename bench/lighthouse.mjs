// Lighthouse benchmark of the installable site as a phone meets it: Lighthouse 12's mobile preset
// (a slow phone: four times slower processor, slow 4G) on build/web/site served gzipped by a web
// server of its own on 127.0.0.1, and on an empty page served the same way in the same run, for
// comparison. Prints, for each, the best of three runs: the Performance score, Total Blocking Time,
// First Contentful Paint and Largest Contentful Paint. Reported, never asserted.
//
// Usage: node bench/lighthouse.mjs [--runs N]
//   Needs `npm ci --prefix bench` (Lighthouse) and `npm ci --prefix tests/browser`; the site of the
//   web build; Debian's Chromium, or another one named by KOLMUN_CHROMIUM.
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { pageFile } from '../tests/browser/harness.mjs';
import { serveFolder } from '../tests/browser/static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const lighthouse = path.join(here, 'node_modules/.bin/lighthouse');
const chromium = process.env.KOLMUN_CHROMIUM ?? '/usr/bin/chromium';
const runsAt = process.argv.indexOf('--runs');
const runs = runsAt < 0 ? 3 : Number(process.argv[runsAt + 1]);
const site = path.join(path.dirname(pageFile), 'site');

for (const [what, needed] of [['Lighthouse (npm ci --prefix bench)', lighthouse], ['the site (web build)', site]]) {
  if (!existsSync(needed)) {
    console.error(`${needed} is missing: ${what}`);
    process.exit(2);
  }
}

// The least a page can be, with the site's own language and title.
const EMPTY_PAGE =
  '<!doctype html><html lang="de"><head><meta charset="utf-8">' +
  '<meta name="viewport" content="width=device-width, initial-scale=1"><title>Leer</title>' +
  '<meta name="description" content="Leer"></head><body><p>Leer</p></body></html>';

// Lighthouse runs beside this process, whose server answers it meanwhile.
async function audit(url, folder) {
  const out = path.join(folder, 'report.json');
  await promisify(execFile)(lighthouse, [url, '--form-factor=mobile', '--only-categories=performance',
    '--chrome-flags=--headless=new --no-sandbox', '--output=json', `--output-path=${out}`, '--quiet'],
  { env: { ...process.env, CHROME_PATH: chromium } });
  const report = JSON.parse(readFileSync(out, 'utf8'));
  const figure = (name) => report.audits[name].numericValue;
  return {
    score: report.categories.performance.score,
    tbt: figure('total-blocking-time'),
    fcp: figure('first-contentful-paint'),
    lcp: figure('largest-contentful-paint'),
  };
}

// Best of the runs: the highest score, and of those the lowest blocking time.
const best = (results) => [...results].sort((a, b) => b.score - a.score || a.tbt - b.tbt)[0];

const folder = mkdtempSync(path.join(tmpdir(), 'kolmun-lighthouse-'));
const emptyFolder = path.join(folder, 'empty');
mkdirSync(emptyFolder);
writeFileSync(path.join(emptyFolder, 'index.html'), EMPTY_PAGE);
const host = await serveFolder(site, { compress: true, others: { '/leer/': emptyFolder } });
try {
  const results = { site: [], empty: [] };
  // Alternating, so that a slower stretch of the machine falls on both alike.
  for (let run = 0; run < runs; ++run) {
    results.site.push(await audit(host.url, folder));
    results.empty.push(await audit(`${host.origin}/leer/`, folder));
  }
  const ms = (value) => `${Math.round(value)} ms`;
  console.log(`Lighthouse, mobile preset, served gzipped; best of ${runs}:`);
  for (const [name, label] of [['site', 'site (index.html)'], ['empty', 'empty page']]) {
    const { score, tbt, fcp, lcp } = best(results[name]);
    const all = results[name].map((run) => `${run.score.toFixed(2)}/${Math.round(run.tbt)}`).join(' ');
    console.log(`  ${label.padEnd(18)} Performance ${score.toFixed(2)}  TBT ${ms(tbt).padStart(7)}  ` +
      `FCP ${ms(fcp).padStart(7)}  LCP ${ms(lcp).padStart(7)}   (every run, score/TBT: ${all})`);
  }
} finally {
  await host.close();
  rmSync(folder, { recursive: true, force: true });
}
