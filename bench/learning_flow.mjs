// Long tasks of the web page in use on a slow phone: headless Chromium slowed down four times (as
// Lighthouse's mobile preset does, through the browser's Emulation.setCPUThrottlingRate) opens
// build/web/Kolmun.html and plays a whole learning, »Beginnen« with all 1,728 tables possible and
// »Beobachtet« after each pull up to the certain way, whose answer it follows, then three games in
// a row under other tables, as a player does: by the controls' accessible names. Prints, for the
// best of three runs (each in a new profile), every task of the page's main thread over 50 ms with
// what the player had just done, and the time the page's handlers took for each »Beginnen« and
// »Beobachtet«. Reported, and with --check the run ends with status 1 if the best run had a task
// over 50 ms.
//
// Usage: node bench/learning_flow.mjs [--runs N] [--slowdown F] [--check]
//   Installs the browser tests' driver from its lock file if it is not there yet; needs the web
//   build; KOLMUN_PAGE and KOLMUN_CHROMIUM as for the browser tests.
import { installFromLock } from './install.mjs';

installFromLock('tests/browser');
const { FACTORY_CODE, click, dialog, enterState, launch, pageUrl } = await import('../tests/browser/harness.mjs');
const { CERTAIN_START, GAME_CODE, GAME_START, askedLever, followAnswer, panel, playOn, rowsOf } = await import(
  '../tests/browser/learning_panel.mjs'
);

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const runs = option('--runs', 3);
const slowdown = option('--slowdown', 4);
const checking = args.includes('--check');
const LONG_TASK_MS = 50;

// The games after the first: the start and the table of each (the tables of the browser tests).
const LATER_GAMES = [
  { start: 0, code: '9h5w982e1c78280k8w' },
  { start: 78, code: FACTORY_CODE },
  { start: GAME_START, code: GAME_CODE },
];

// Runs in the page before its scripts: notes every long task, every idle callback (with its
// source, which says whose it is) and how long the page's handlers took for each click on a button.
function instrument() {
  const flow = { longTasks: [], idle: [], clicks: [], steps: [] };
  window.kolmunFlow = flow;
  new PerformanceObserver((list) => {
    for (const task of list.getEntries()) {
      flow.longTasks.push({ start: task.startTime, duration: task.duration });
    }
  }).observe({ type: 'longtask', buffered: true });
  const requestIdle = window.requestIdleCallback?.bind(window);
  if (requestIdle) {
    window.requestIdleCallback = (work, options) =>
      requestIdle((deadline) => {
        const start = performance.now();
        try {
          return work(deadline);
        } finally {
          flow.idle.push({ start, end: performance.now(), source: String(work) });
        }
      }, options);
  }
  // The page's listeners sit on the button and its ancestors: the window sees a click first on
  // the way down and last on the way up.
  let pressed = null;
  window.addEventListener('click', (event) => {
    const button = event.target.closest?.('button');
    pressed = button ? { name: button.textContent.trim(), start: performance.now() } : null;
  }, { capture: true });
  window.addEventListener('click', () => {
    if (pressed) {
      flow.clicks.push({ ...pressed, ms: performance.now() - pressed.start });
      pressed = null;
    }
  });
}

// What the player does next, noted in the page's own time.
const step = (page, what) => page.evaluate((text) => window.kolmunFlow.steps.push({ what: text, at: performance.now() }), what);

// Begins a game at its start: a learning under way asks first whether to let its pulls go.
async function beginGame(page, start) {
  await enterState(page, start);
  await step(page, `Beginnen at ${start}`);
  await click(await panel(page), 'button', 'Beginnen');
  const asked = await page.$('::-p-aria([name="Hebel ermitteln"][role="alertdialog"])');
  if (asked !== null) {
    await click(await dialog(page, 'Hebel ermitteln', 'alertdialog'), 'button', 'Neu beginnen');
  }
}

// The panel's pulls up to the certain way or the levers found, then the answer's rows up to the
// key state.
async function playGame(page, start, code) {
  await beginGame(page, start);
  await step(page, 'Beobachtet, pull after pull');
  const { made, state } = await playOn(page, code, start);
  await step(page, 'the answer followed');
  const rows = (await rowsOf(page).catch(() => [])).length;
  if (rows > 0) {
    const walked = await followAnswer(page, state, code);
    if (walked.row !== null) {
      throw new Error(`row ${walked.number} of the answer from ${start} looks other than the game`);
    }
  }
  return made;
}

async function run(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const devtools = await page.createCDPSession();
  await devtools.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.evaluateOnNewDocument(instrument);
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-core]');
  // A player takes a moment to read the page before the first tap.
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await step(page, 'the first learning');
  const pulls = [await playGame(page, CERTAIN_START, GAME_CODE)];
  for (const { start, code } of LATER_GAMES) {
    pulls.push(await playGame(page, start, code));
  }
  if ((await askedLever(page)) !== 0) {
    throw new Error('the last game still asks for a pull');
  }
  // Long tasks are reported a moment after they end.
  await new Promise((resolve) => setTimeout(resolve, 300));
  const flow = await page.evaluate(() => window.kolmunFlow);
  await context.close();
  const longest = Math.max(0, ...flow.longTasks.map((task) => task.duration));
  return { ...flow, pulls, longest };
}

// What was going on in a task: an idle callback of the page, or else the player's last step.
function cause(task, flow) {
  const idle = flow.idle.find((call) => call.start <= task.start + task.duration && task.start <= call.end);
  if (idle) {
    return `an idle callback of the page: ${idle.source}`;
  }
  const before = flow.steps.filter((each) => each.at <= task.start).at(-1);
  return before ? `after ${before.what}` : 'while the page opened';
}

function times(flow, name) {
  const ms = flow.clicks.filter((each) => each.name === name).map((each) => each.ms);
  if (ms.length === 0) {
    return 'none';
  }
  const mean = ms.reduce((sum, each) => sum + each, 0) / ms.length;
  return `${ms.length} presses, mean ${mean.toFixed(1)} ms, longest ${Math.max(...ms).toFixed(1)} ms`;
}

const browser = await launch();
try {
  const results = [];
  for (let at = 0; at < runs; ++at) {
    results.push(await run(browser));
  }
  const bestRun = results.reduce((top, each) => (each.longest < top.longest ? each : top));
  console.log(`${await browser.version()}, the page ${pageUrl}, ${slowdown}x CPU slowdown`);
  console.log(`a learning to the certain way and ${LATER_GAMES.length} games more, pulls from the panel: ` +
    `${bestRun.pulls.join(', ')}; longest task of each run: ` +
    `${results.map((each) => `${Math.round(each.longest)} ms`).join(', ')}`);
  console.log(`  Beginnen:   ${times(bestRun, 'Beginnen')}`);
  console.log(`  Beobachtet: ${times(bestRun, 'Beobachtet')}`);
  for (const task of bestRun.longTasks) {
    console.log(`  a task of ${Math.round(task.duration)} ms at ${Math.round(task.start)} ms, ${cause(task, bestRun)}`);
  }
  if (checking) {
    const ok = bestRun.longest <= LONG_TASK_MS;
    console.log(`${ok ? 'ok  ' : 'FAIL'} learning flow: longest task ${Math.round(bestRun.longest)} ms ` +
      `at ${slowdown}x slowdown, at most ${LONG_TASK_MS} ms`);
    process.exitCode = ok ? 0 : 1;
  }
} finally {
  await browser.close();
}
