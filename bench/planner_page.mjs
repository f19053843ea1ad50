// The planner on the page, in headless Chromium with its processor slowed down as a phone's is
// (four times unless told): the long tasks from opening the page through a tap on »Beginnen« at
// once, a learning of each of a few games followed to its end and the answer's walkthrough
// ticked off; then, in a second instance of the page's core module, how long each decision takes:
// »Beginnen« (the first pull, every usual table still possible) from every start, »Beobachtet«
// after that first pull for every reading some table gives, and every decision of whole games
// under hidden tables. Each call is timed whole, the JSON of the panel included. Reported, never
// asserted.
//
// Usage: node bench/planner_page.mjs [--rate R] [--starts N] [--games G] [--evening E] [--tap 0]
//   R: the slowdown (4; 1 for none). N starts of »Beginnen« spread over the 511 (all by default),
//   G whole games in the second core (1,024), E games played through the page (4); --tap 0 leaves
//   out the tap as the core comes.
//   Installs the browser tests' driver from its lock file if it is not there yet; needs
//   build/web/Kolmun.html; KOLMUN_PAGE and KOLMUN_CHROMIUM as for the browser tests.
import { installFromLock } from './install.mjs';
import { codeOf, usualTables } from './usual_tables.mjs';

installFromLock('tests/browser');
const { closeBrowser, openPage, pageUrl } = await import('../tests/browser/harness.mjs');
const { begin, followAnswer, playOn } = await import('../tests/browser/learning_panel.mjs');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at < 0 ? fallback : Number(args[at + 1]);
};
const rate = option('--rate', 4);
const startCount = option('--starts', 511);
const gameCount = option('--games', 1024);
const eveningGames = option('--evening', 4);
const tap = option('--tap', 1) !== 0;
const KEY_STATE = 511;

const TABLES = usualTables();

// Runs in the page before it loads: keeps every long task, and taps »Beginnen« (from the pillars
// as the page opens) as soon as the core has come, before the planner's tables are built.
function watchTheMainThread(tap) {
  window.kolmunLongTasks = [];
  // The page's idle work (the planner's tables, in slices), each call timed.
  window.kolmunIdle = [];
  const idle = window.requestIdleCallback.bind(window);
  window.requestIdleCallback = (work, options) =>
    idle((deadline) => {
      const before = performance.now();
      work(deadline);
      window.kolmunIdle.push({ start: before, ms: performance.now() - before });
    }, options);
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.kolmunLongTasks.push({ start: entry.startTime, ms: entry.duration });
    }
  }).observe({ type: 'longtask', buffered: true });
  new MutationObserver((changes, observer) => {
    if (!document.documentElement?.hasAttribute('data-core')) {
      return;
    }
    observer.disconnect();
    window.kolmunCoreCame = performance.now();
    window.kolmunEarlyBegin = tap ? undefined : 0;
    setTimeout(() => {
      if (!tap) {
        return;
      }
      const before = performance.now();
      window.kolmunEarlyBeganAt = before;
      document.getElementById('learn-begin').click();
      window.kolmunEarlyBegin = performance.now() - before;
    });
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-core'] });
}

// Runs in the page: makes a second instance of the core and the calls timed on it, kept in the
// page for the batches below.
async function secondCore() {
  const core = await globalThis.createKolmunCore();
  const begin = core.cwrap('kolmun_learn_begin', 'string', ['number']);
  const observe = core.cwrap('kolmun_learn_observe', 'string', ['number']);
  const timed = (call) => {
    const before = performance.now();
    const view = JSON.parse(call());
    return [performance.now() - before, view.learning ?? view];
  };
  globalThis.kolmunBench = { begin, observe, timed };
  return timed(() => begin(0))[0];
}

// Runs in the page, a batch of starts at a time: »Beginnen« from each start, and »Beobachtet«
// after its first pull for every reading (those that no table gives are refused at once and left
// out).
function timeFirstPulls(starts) {
  const { begin, observe, timed } = globalThis.kolmunBench;
  const firsts = [];
  const laters = [];
  for (const start of starts) {
    const [first, begun] = timed(() => begin(start));
    firsts.push({ ms: first, start, candidates: begun.candidates });
    if (!begun.observe) {
      continue;
    }
    for (let after = 0; after <= 511; after += 1) {
      begin(start);
      const [later, view] = timed(() => observe(after));
      if (view.misfit === 0 && !view.refused) {
        laters.push({ ms: later, start, after, candidates: view.candidates });
      }
    }
  }
  return { firsts, laters };
}

// Runs in the page, a batch of games at a time, one after another on the same core: each game's
// decisions by their number, and its pulls.
function timeGames(games) {
  const { begin, observe, timed } = globalThis.kolmunBench;
  const pull = (state, lever, table) => {
    const value = table[lever - 1];
    const move = value & 0x154;
    const recolour = value & 0xab;
    if (lever === 1) {
      return state ^ (recolour + move);
    }
    return state ^ (((state & (recolour << 1)) >> 1) + move);
  };
  const byDecision = [];
  let pullsMost = 0;
  for (const { start, table } of games) {
    let state = start;
    let [ms, view] = timed(() => begin(start));
    for (let decision = 0; ; decision += 1) {
      (byDecision[decision] ??= []).push({ ms, start, candidates: view.candidates });
      if (view.awaitedLever === 0 || decision > 20) {
        pullsMost = Math.max(pullsMost, decision);
        break;
      }
      state = pull(state, view.awaitedLever, table);
      [ms, view] = timed(() => observe(state));
    }
  }
  return { byDecision, pullsMost };
}

function summary(name, times) {
  if (times.length === 0) {
    return;
  }
  const sorted = [...times].sort((a, b) => a.ms - b.ms);
  const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))].ms;
  const mean = sorted.reduce((sum, t) => sum + t.ms, 0) / sorted.length;
  const worst = sorted[sorted.length - 1];
  console.log(
    `${name}: ${sorted.length} calls, mean ${mean.toFixed(1)} ms, median ${at(0.5).toFixed(1)} ms, ` +
      `95th percentile ${at(0.95).toFixed(1)} ms, worst ${worst.ms.toFixed(1)} ms ` +
      `(start ${worst.start}${worst.after === undefined ? '' : `, reading ${worst.after}`}, ` +
      `${worst.candidates} tables left)`,
  );
}

try {
  const page = await openPage({
    prepare: async (tab) => {
      const cdp = await tab.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      await tab.evaluateOnNewDocument(watchTheMainThread, tap);
    },
  });
  console.log(`${await page.browser().version()}, the page ${pageUrl}, processor ${rate}x slower`);
  await page.waitForFunction(() => window.kolmunEarlyBegin !== undefined);
  console.log(
    `»Beginnen« tapped as the core came: ${(await page.evaluate(() => window.kolmunEarlyBegin)).toFixed(1)} ms`,
  );
  // An evening on the page: each game from a start of its own under a table of its own, the
  // learning followed to its end and the answer's walkthrough ticked off row by row.
  let pulls = 0;
  const gamesBegan = [];
  for (let game = 0; game < eveningGames; game += 1) {
    gamesBegan.push(await page.evaluate(() => performance.now()));
    const start = (game * 131 + 7) % KEY_STATE;
    const code = codeOf(TABLES[(game * 577 + 11) % TABLES.length]);
    await begin(page, start);
    // A later game's »Beginnen« asks first whether to set the pulls seen aside.
    if (await page.evaluate(() => document.getElementById('learn-confirm').open)) {
      await page.click('#learn-confirm-yes');
    }
    const played = await playOn(page, code, start);
    pulls += played.made;
    await followAnswer(page, played.state, code);
  }
  const { longTasks, coreCame, tapped, idle } = await page.evaluate(() => ({
    longTasks: window.kolmunLongTasks,
    coreCame: window.kolmunCoreCame,
    tapped: window.kolmunEarlyBeganAt,
    idle: window.kolmunIdle,
  }));
  const idleMost = idle.reduce((most, call) => Math.max(most, call.ms), 0);
  const idleEnd = idle.reduce((last, call) => Math.max(last, call.start + call.ms), 0);
  console.log(
    `the page's idle work: ${idle.length} calls, the longest ${idleMost.toFixed(1)} ms, the last ` +
      `ending ${(idleEnd - coreCame).toFixed(0)} ms after the core came`,
  );
  console.log(
    `opening the page and ${eveningGames} games through it (${pulls} pulls): ${longTasks.length} ` +
      'tasks of 50 ms or more',
  );
  // When each came: before the core, or in which game.
  for (const task of longTasks) {
    const game = gamesBegan.filter((began) => began <= task.start).length;
    const within = (at) => task.start <= at && at <= task.start + task.ms;
    const when = idle.some((call) => within(call.start))
      ? 'idle work'
      : within(tapped)
        ? 'the tap on »Beginnen« as the core came'
        : task.start < coreCame
          ? 'before the core came'
          : game
            ? `in game ${game}`
            : 'after the core came, before the first game';
    console.log(`  ${task.ms.toFixed(0)} ms at ${task.start.toFixed(0)} ms, ${when}`);
  }
  const firstUse = await page.evaluate(secondCore);
  const firsts = [];
  const laters = [];
  const step = Math.max(1, Math.floor(KEY_STATE / startCount));
  const starts = [];
  for (let start = 0; start < KEY_STATE && starts.length < startCount; start += step) {
    starts.push(start);
  }
  for (let i = 0; i < starts.length; i += 8) {
    const batch = await page.evaluate(timeFirstPulls, starts.slice(i, i + 8));
    firsts.push(...batch.firsts);
    laters.push(...batch.laters);
  }
  // Starts and tables spread over all.
  const games = Array.from({ length: gameCount }, (_, game) => ({
    start: (game * 263) % KEY_STATE,
    table: TABLES[(game * 1031) % TABLES.length],
  }));
  const byDecision = [];
  let pullsMost = 0;
  for (let i = 0; i < games.length; i += 64) {
    const batch = await page.evaluate(timeGames, games.slice(i, i + 64));
    batch.byDecision.forEach((times, decision) => (byDecision[decision] ??= []).push(...times));
    pullsMost = Math.max(pullsMost, batch.pullsMost);
  }
  console.log(`first Beginnen of a second core: ${firstUse.toFixed(1)} ms`);
  summary('Beginnen (first pull, 1,728 tables possible)', firsts);
  summary('Beobachtet after the first pull', laters);
  console.log(`${gameCount} whole games, the longest ${pullsMost} pulls; by decision:`);
  byDecision.forEach((times, decision) =>
    summary(`  ${decision === 0 ? 'Beginnen' : `Beobachtet after pull ${decision}`}`, times),
  );
  summary('  every decision', byDecision.flat());
} finally {
  await closeBrowser();
}
