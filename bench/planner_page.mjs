// The planner's decisions on the page: how long the page's own core, in headless Chromium, takes
// to answer »Beginnen« (the first pull, every usual table still possible: the dearest decision)
// from every start, and »Beobachtet« after that first pull for every reading some table gives.
// Each call is timed whole, the JSON of the panel included, in a second instance of the page's
// core module. Reported, never asserted.
//
// Usage: node bench/planner_page.mjs [--starts N]   (64 starts spread over the 511 by default)
//   Installs the browser tests' driver from its lock file if it is not there yet; needs
//   build/web/Kolmun.html; KOLMUN_PAGE and KOLMUN_CHROMIUM as for the browser tests.
import { installFromLock } from './install.mjs';

installFromLock('tests/browser');
const { launch, pageUrl } = await import('../tests/browser/harness.mjs');

const args = process.argv.slice(2);
const startsAt = args.indexOf('--starts');
const startCount = startsAt < 0 ? 64 : Number(args[startsAt + 1]);

// Runs in the page: plays the calls and gives their times in milliseconds.
async function timeDecisions(count) {
  const KEY_STATE = 511;
  const core = await globalThis.createKolmunCore();
  const begin = core.cwrap('kolmun_learn_begin', 'string', ['number']);
  const observe = core.cwrap('kolmun_learn_observe', 'string', ['number']);
  const timed = (call) => {
    const before = performance.now();
    const view = JSON.parse(call());
    return [performance.now() - before, view];
  };
  // The first call of a page also builds what the planner keeps: every table's distances.
  const [firstUse] = timed(() => begin(0));
  const firsts = [];
  const laters = [];
  const step = Math.max(1, Math.floor(KEY_STATE / count));
  for (let start = 0; start < KEY_STATE && firsts.length < count; start += step) {
    const [first, begun] = timed(() => begin(start));
    firsts.push({ ms: first, start });
    if (!begun.observe) {
      continue;
    }
    // Every reading after the first pull; those that no table gives are refused at once and left
    // out.
    for (let after = 0; after <= KEY_STATE; after += 1) {
      begin(start);
      const [later, view] = timed(() => observe(after));
      if (view.misfit === 0 && !view.refused) {
        laters.push({ ms: later, start, after, candidates: view.candidates });
      }
    }
  }
  return { firstUse, firsts, laters };
}

function summary(name, times) {
  const sorted = [...times].sort((a, b) => a.ms - b.ms);
  const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))].ms;
  const mean = sorted.reduce((sum, t) => sum + t.ms, 0) / sorted.length;
  const worst = sorted[sorted.length - 1];
  console.log(
    `${name}: ${sorted.length} calls, mean ${mean.toFixed(1)} ms, median ${at(0.5).toFixed(1)} ms, ` +
      `95th percentile ${at(0.95).toFixed(1)} ms, worst ${worst.ms.toFixed(1)} ms ` +
      `(start ${worst.start}${worst.after === undefined ? '' : `, reading ${worst.after}`})`,
  );
}

const browser = await launch();
try {
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-core]');
  const { firstUse, firsts, laters } = await page.evaluate(timeDecisions, startCount);
  console.log(`${await browser.version()}, the page ${pageUrl}`);
  console.log(`first Beginnen of the page, the planner's tables built: ${firstUse.toFixed(1)} ms`);
  summary('Beginnen (first pull, 1,728 tables possible)', firsts);
  summary('Beobachtet after the first pull', laters);
} finally {
  await browser.close();
}
