// Lighthouse benchmark of the installable site as a phone meets it: Lighthouse 12's mobile preset
// (a slow phone: four times slower processor, slow 4G) on build/web/site served gzipped by a web
// server of its own on 127.0.0.1, and on an empty page served the same way in the same run, for
// comparison. Prints, for each, the best of three runs: the Performance score, Total Blocking Time,
// First Contentful Paint, Largest Contentful Paint and the longest task that Lighthouse lists
// (its long tasks are those over 50 ms under the slowdown). Reported, and with --check also held
// against what a phone needs: each figure's best of the runs, a Performance score of at least
// 0.98, a blocking time of at most 1.5 times the empty page's and 50 ms, no long task; the run then
// ends with status 1 if any fails, and says which.
//
// Usage: node bench/lighthouse.mjs [--runs N] [--check]
//   Installs Lighthouse (bench/) and the browser tests' driver (tests/browser/) from their lock
//   files if they are not there yet; needs the site of the web build and Debian's Chromium, or
//   another one named by KOLMUN_CHROMIUM.
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { installFromLock } from './install.mjs';

installFromLock('tests/browser');
installFromLock('bench');
const { pageFile } = await import('../tests/browser/harness.mjs');
const { serveFolder } = await import('../tests/browser/static_server.mjs');

const here = path.dirname(fileURLToPath(import.meta.url));
const lighthouse = path.join(here, 'node_modules/.bin/lighthouse');
const chromium = process.env.KOLMUN_CHROMIUM ?? '/usr/bin/chromium';
const runsAt = process.argv.indexOf('--runs');
const runs = runsAt < 0 ? 3 : Number(process.argv[runsAt + 1]);
const checking = process.argv.includes('--check');
const site = path.join(path.dirname(pageFile), 'site');

for (const [what, needed] of [['Lighthouse', lighthouse], ['the site (web build)', site]]) {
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
  const longTasks = report.audits['long-tasks'].details?.items ?? [];
  const longest = longTasks.reduce((top, task) => (task.duration > (top?.duration ?? 0) ? task : top), null);
  return {
    score: report.categories.performance.score,
    tbt: figure('total-blocking-time'),
    fcp: figure('first-contentful-paint'),
    lcp: figure('largest-contentful-paint'),
    longest: longest ? { duration: longest.duration, startTime: longest.startTime, url: longest.url } : null,
  };
}

// Each figure's best of the runs: the highest score, the lowest times, the shortest longest task.
function best(results) {
  const least = (take) => Math.min(...results.map(take));
  return {
    score: Math.max(...results.map((run) => run.score)),
    tbt: least((run) => run.tbt),
    fcp: least((run) => run.fcp),
    lcp: least((run) => run.lcp),
    longest: least((run) => run.longest?.duration ?? 0),
  };
}

// What the site must reach on a phone, each figure the best of the runs, against the empty page's.
function verdict(site, empty) {
  const allowedTbt = 1.5 * empty.tbt + 50;
  return [
    [site.score >= 0.98, `Performance ${site.score.toFixed(2)}, at least 0.98`],
    [site.tbt <= allowedTbt, `Total Blocking Time ${Math.round(site.tbt)} ms, at most ${Math.round(allowedTbt)} ms ` +
      `(1.5 times the empty page's ${Math.round(empty.tbt)} ms and 50 ms)`],
    [site.longest <= 50, `longest task ${Math.round(site.longest)} ms while opening, at most 50 ms`],
  ];
}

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
  console.log(`Lighthouse, mobile preset, served gzipped; each figure the best of ${runs}:`);
  for (const [name, label] of [['site', 'site (index.html)'], ['empty', 'empty page']]) {
    const { score, tbt, fcp, lcp, longest } = best(results[name]);
    const all = results[name]
      .map((run) => `${run.score.toFixed(2)}/${Math.round(run.tbt)}/${Math.round(run.longest?.duration ?? 0)}`)
      .join(' ');
    console.log(`  ${label.padEnd(18)} Performance ${score.toFixed(2)}  TBT ${ms(tbt).padStart(7)}  ` +
      `FCP ${ms(fcp).padStart(7)}  LCP ${ms(lcp).padStart(7)}  longest task ${ms(longest).padStart(7)}` +
      `   (every run, score/TBT/longest task: ${all})`);
  }
  for (const run of results.site.filter((each) => each.longest)) {
    const { duration, startTime, url } = run.longest;
    console.log(`  site: a task of ${ms(duration)} at ${ms(startTime)} (${url || 'no script named'})`);
  }
  if (checking) {
    const failed = verdict(best(results.site), best(results.empty)).filter(([ok, what]) => {
      console.log(`${ok ? 'ok  ' : 'FAIL'} Lighthouse: ${what}`);
      return !ok;
    });
    process.exitCode = failed.length === 0 ? 0 : 1;
  }
} finally {
  await host.close();
  rmSync(folder, { recursive: true, force: true });
}
