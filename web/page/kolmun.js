// Kolmun's page script: draws the pillars and dialogs, forwards every choice to the core and shows
// what the core answers. No rule of the puzzle and no sentence of the core is written here: the
// core's functions are declared in web/core_api.h and reach this script as `core`
// (bindKolmunCore, made from that declaration at build time and put into the page before this
// script, in the same element, so strict mode is asked for inside).
(() => {
  'use strict';

  const CODE_KEY = 'kolmun.code';
  const LEARNING_KEY = 'kolmun.learning';
  const MOVEMENT = 0;
  // Where each pillar stands in the drawing, by its number, and the order the eye reads them in.
  const PLACES = ['', 'centre', 'nw', 'ne', 'se', 'sw'];
  const SCREEN_ORDER = [2, 3, 1, 5, 4];
  const TOAST_MS = 3000;

  const $ = (id) => document.getElementById(id);

  let core; // null until the core's module has come
  let data; // what stays the same for the visit: pillars, words, lists, texts (core.pageData)

  // ---- The code in use and the code kept ---------------------------------------------------
  let currentCode = '';
  let keptCode = '';
  let storageWorks = true;

  function storageFailed() {
    if (storageWorks) {
      storageWorks = false;
      $('storage-note').hidden = false;
    }
  }

  function readStored(key) {
    try {
      return window.localStorage.getItem(key);
    } catch {
      storageFailed();
      return null;
    }
  }

  function store(key, value) {
    try {
      if (value === null) {
        window.localStorage.removeItem(key);
      } else {
        window.localStorage.setItem(key, value);
      }
    } catch {
      storageFailed();
    }
  }

  // An answer on screen always belongs to the code in use: a new code answers again at once.
  function useCode(code) {
    currentCode = code;
    core.useCode(code);
    refreshAnswer();
  }

  // As after OK in the lever settings: the code is the current one and is kept for next time.
  function keepCode(code) {
    keptCode = code;
    store(CODE_KEY, code);
    useCode(code);
  }

  // ---- Dialogs -----------------------------------------------------------------------------
  // Each dialog runs modally; its promise settles with what closed it: the answer its buttons
  // give to dialog.finish, or answerOnEscape for the Esc key.
  function runDialog(dialog, answerOnEscape) {
    return new Promise((resolve) => {
      const finish = (answer) => {
        dialog.removeEventListener('cancel', cancel);
        dialog.close();
        resolve(answer);
      };
      const cancel = (event) => {
        event.preventDefault();
        finish(answerOnEscape);
      };
      dialog.addEventListener('cancel', cancel);
      dialog.finish = finish;
      dialog.showModal();
    });
  }

  let messageQueue = Promise.resolve();

  // A message box: caption, the core's text with its paragraphs, one OK button.
  function showMessage(caption, text) {
    const shown = messageQueue.then(() => {
      $('message-caption').textContent = caption;
      $('message-text').textContent = text;
      return runDialog($('message'));
    });
    messageQueue = shown;
    return shown;
  }

  // ---- Pillar status -----------------------------------------------------------------------
  // The nine radio indices in the core's bit order (0 = "Grün"/"Oben", 1 = "Braun"/"Unten").
  let selection = [];
  const radios = []; // per choice, the two inputs
  const pictures = []; // per pillar number, its picture

  const hasPosition = (pillar) => pillar.position >= 0;

  function choiceGroup(choice, label, words) {
    const group = $('choice-template').content.firstElementChild.cloneNode(true);
    group.setAttribute('aria-label', label);
    group.querySelectorAll('label').forEach((option, index) => {
      const input = option.querySelector('input');
      input.name = `choice-${choice}`;
      input.addEventListener('change', () => setChoice(choice, index));
      option.querySelector('span').textContent = words[index];
    });
    radios[choice] = group.querySelectorAll('input');
    return group;
  }

  function pillarTile(pillar) {
    const place = PLACES[pillar.number];
    const tile = $('pillar-template').content.firstElementChild.cloneNode(true);
    tile.classList.add(place);
    const heading = tile.querySelector('.pillar-name');
    heading.textContent = pillar.name;
    heading.id = `pillar-${place}`;
    tile.setAttribute('aria-labelledby', heading.id);
    const choices = tile.querySelector('.choices');
    choices.append(choiceGroup(pillar.colour, `${pillar.name} Farbe`, data.colourWords));
    const picture = tile.querySelector('svg');
    picture.querySelector('.colour-zone').addEventListener('click', () => toggleChoice(pillar.colour));
    const base = picture.querySelector('.position-zone');
    if (hasPosition(pillar)) {
      choices.append(choiceGroup(pillar.position, `${pillar.name} Stellung`, data.positionWords));
      base.addEventListener('click', () => toggleChoice(pillar.position));
    } else {
      picture.classList.add('fixed');
    }
    pictures[pillar.number] = picture;
    return tile;
  }

  function buildPillars() {
    $('picture-hint').textContent = data.pictureHint;
    const byNumber = new Map(data.pillars.map((pillar) => [pillar.number, pillar]));
    $('pillars').append(...SCREEN_ORDER.map((number) => pillarTile(byNumber.get(number))));
  }

  function setChoice(choice, index) {
    selection[choice] = index;
    showSelection();
    refreshAnswer();
  }

  function toggleChoice(choice) {
    setChoice(choice, 1 - selection[choice]);
  }

  // A state the core gives; whoever shows it answers again once, when all else is shown too.
  function showState(shown) {
    selection = [...shown.choices];
    showSelection();
  }

  const shownGreen = (choices, pillar) => choices[pillar.colour] === 0;
  const shownDown = (choices, pillar) => hasPosition(pillar) && choices[pillar.position] === 1;

  function showSelection() {
    selection.forEach((index, choice) => {
      radios[choice][index].checked = true;
    });
    for (const pillar of data.pillars) {
      pictures[pillar.number].classList.toggle('green', shownGreen(selection, pillar));
      pictures[pillar.number].classList.toggle('down', shownDown(selection, pillar));
    }
  }

  function currentState() {
    return core.packState(...selection);
  }

  // ---- Result and walkthrough --------------------------------------------------------------
  // Once the player has asked, the answer follows every change of the pillars and of the code.
  let answerShown = false;

  function compute() {
    const answer = core.answer(currentState());
    answerShown = true;
    $('result').textContent = answer.text;
    $('answer-note').textContent = answer.note ?? '';
    $('answer-note').hidden = !answer.note;
    showSteps(answer.steps);
    updateDock();
  }

  // The dock stays at the bottom edge only once it has something to show: before that it would
  // hide "Berechnung" on a short window under nothing but the credit line. What the browser
  // scrolls into view, such as a control that takes the focus, is kept clear of it.
  // While levers are learnt, the answer shows only when asked for, and not while a reading must
  // be mended first: the dock stays small beside the pillars.
  function updateDock() {
    const learning = !$('learn-step').hidden;
    const mending = learning && learnView?.misfit > 0;
    $('result').classList.toggle('idle', !answerShown);
    $('answer').hidden = learning && (!answerShown || mending);
    $('dock').classList.toggle('live', answerShown || learning);
  }

  // A bar that stays at an edge keeps its height clear for what the browser scrolls to: the
  // dock at the bottom of the page, the footer at the bottom of the lever settings.
  function keepClear(bar, scroller, property) {
    new ResizeObserver(() => {
      scroller.style.setProperty(property, `${bar.offsetHeight}px`);
    }).observe(bar);
  }

  function refreshAnswer() {
    if (answerShown) {
      compute();
    }
  }

  function reset() {
    answerShown = false;
    selection = [...data.reset.choices];
    showSelection();
    $('result').textContent = $('credit-line').textContent;
    $('answer-note').hidden = true;
    showSteps([]);
    updateDock();
  }

  // A small picture of all five pillars in a state, as they stand.
  const MINI_PLACES = { centre: [20, 20], nw: [4, 4], ne: [36, 4], se: [36, 36], sw: [4, 36] };
  const SVG = 'http://www.w3.org/2000/svg';

  function drawMini(svg, choices) {
    for (const pillar of data.pillars) {
      const [x, y] = MINI_PLACES[PLACES[pillar.number]];
      const down = shownDown(choices, pillar);
      const rect = document.createElementNS(SVG, 'rect');
      rect.setAttribute('x', x);
      rect.setAttribute('y', down ? y + 7 : y);
      rect.setAttribute('width', 12);
      rect.setAttribute('height', down ? 5 : 12);
      rect.setAttribute('rx', 1.5);
      rect.setAttribute('class', shownGreen(choices, pillar) ? 'green' : 'brown');
      svg.append(rect);
    }
  }

  // One row of a walkthrough: the lever, what it changes, and the pillars as they stand after
  // it, drawn and, for a screen reader, in the core's words.
  function stepItem(step) {
    const item = $('step-template').content.firstElementChild.cloneNode(true);
    item.dataset.state = step.state;
    item.querySelector('.lever').textContent = `Hebel ${step.lever}`;
    item.querySelector('.change').textContent = step.change;
    item.querySelector('.after').textContent = ` danach: ${step.words}`;
    drawMini(item.querySelector('svg'), step.choices);
    return item;
  }

  // The player ticks off the pulls made, so that the place in the answer is not lost.
  function tickBox(item, pull) {
    const tick = document.createElement('label');
    tick.className = 'tick';
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.setAttribute('aria-label', `Zug ${pull + 1} erledigt`);
    box.addEventListener('change', markNextStep);
    const word = document.createElement('span');
    word.textContent = 'erledigt';
    word.setAttribute('aria-hidden', 'true');
    tick.append(box, word);
    item.append(tick);
  }

  function markNextStep() {
    let next = null;
    for (const item of $('steps').children) {
      const ticked = item.querySelector('.tick input').checked;
      item.classList.toggle('ticked', ticked);
      item.classList.remove('next');
      next ??= ticked ? null : item;
    }
    next?.classList.add('next');
  }

  function showSteps(steps) {
    const items = steps.map(stepItem);
    items.forEach(tickBox);
    if (items.length > 0) {
      const done = document.createElement('span');
      done.className = 'done-mark';
      done.textContent = 'Schlüsselzustand';
      items.at(-1).querySelector('.step-text').append(done);
    }
    $('steps').replaceChildren(...items);
    $('walkthrough').hidden = items.length === 0;
    markNextStep();
  }

  // ---- Learning the levers from watched pulls ----------------------------------------------
  // The pillar status above is what the player sees; the core keeps the pulls and the tables and
  // gives the whole view after every step. The pulls are kept in the browser, so that a reload
  // loses nothing.
  let learnView = null;

  async function beginLearning() {
    if (learnView?.pulls.length > 0) {
      $('learn-confirm-text').textContent = data.discardPulls;
      if (!(await runDialog($('learn-confirm'), false))) {
        return;
      }
    }
    showLearning(core.learnBegin(currentState()));
    $('status-form').scrollIntoView({ block: 'start' });
  }

  function takeLearnedCode() {
    keepCode(learnView.code);
    store(LEARNING_KEY, null);
    $('learn-take').hidden = true;
    $('learn-instruction').textContent = data.learnedCodeTaken;
  }

  function offerItem(offer, index) {
    const item = document.createElement('li');
    const sentence = document.createElement('span');
    sentence.textContent = offer;
    const take = document.createElement('button');
    take.type = 'button';
    take.textContent = 'Korrigieren';
    take.setAttribute('aria-label', `Korrigieren: ${offer}`);
    take.addEventListener('click', () => showLearning(core.learnTakeOffer(index)));
    item.append(sentence, take);
    return item;
  }

  // What takes the focus when the button that had it goes away: the next thing to do. It is in
  // the dock beside the button pressed, so in view; scrolling to it would only move the pillars
  // away, as the page keeps the dock's height clear at the bottom for what it scrolls to.
  function focusNextStep() {
    const candidates = ['learn-observed', 'learn-take', 'learn-offers', 'learn-back'];
    for (const id of candidates) {
      const target = id === 'learn-offers' ? $(id).querySelector('button') : $(id);
      if (target && !target.hidden && !$(id).hidden) {
        target.focus({ preventScroll: true });
        return;
      }
    }
  }

  function showLearning(view) {
    if (!view) {
      return; // no session to show
    }
    const hadFocus = $('learn-step').contains(document.activeElement);
    learnView = view;
    store(LEARNING_KEY, view.record);
    if (view.show) {
      showState(view.show);
    }
    $('learn-step').hidden = false;
    updateDock();
    $('learn-progress').hidden = false;
    $('learn-intro').open = false;
    $('learn-instruction').textContent = view.instruction;
    $('learn-count').textContent = view.count;
    $('learn-pulls').replaceChildren(...view.pulls.map(stepItem));
    $('learn-pulls').hidden = view.pulls.length === 0;
    $('learn-offers').replaceChildren(...view.offers.map(offerItem));
    $('learn-offers').hidden = view.offers.length === 0;
    $('learn-observed').hidden = view.next === 0;
    $('learn-back').hidden = view.pulls.length === 0;
    $('learn-restart').hidden = view.misfit === 0;
    const found = view.code !== undefined;
    $('learn-found').hidden = !found;
    $('learn-take').hidden = !found || view.code === currentCode;
    $('learn-code').textContent = view.code ?? '';
    $('learn-answer').textContent = view.answer ?? '';
    refreshAnswer();
    if (hadFocus && !$('learn-step').contains(document.activeElement)) {
      focusNextStep();
    }
  }

  function resumeLearning() {
    const record = readStored(LEARNING_KEY);
    const view = record === null ? null : core.learnResume(record);
    if (view) {
      showLearning(view);
    }
  }

  // ---- Lever settings ----------------------------------------------------------------------
  const lists = []; // the selects, in the order of data.lists and of a view's texts
  let settingsView = null; // the lists' texts, the code and the rule status, as the core gave them

  function buildLeverRows() {
    const rows = $('lever-rows');
    for (let lever = 1; lever <= 9; ++lever) {
      const row = document.createElement('tr');
      const number = document.createElement('th');
      number.scope = 'row';
      number.textContent = lever;
      row.append(number, document.createElement('td'), document.createElement('td'));
      rows.append(row);
    }
    data.lists.forEach((list, index) => {
      rows.children[list.lever - 1].children[1 + list.kind].append(listSelect(list, index));
    });
  }

  function listSelect({ lever, kind, items, fixed }, index) {
    const select = document.createElement('select');
    const column = kind === MOVEMENT ? 'Bewegung' : 'Umfärbung';
    select.setAttribute('aria-label', `${column} Hebel ${lever}`);
    select.append(...items.map((item) => new Option(item)));
    select.disabled = fixed;
    select.addEventListener('change', () => showLists(core.settingsChoose(lever, kind, select.value)));
    lists[index] = select;
    return select;
  }

  // A text that names no item of its list shows no item.
  function showLists(view) {
    settingsView = view;
    lists.forEach((select, index) => {
      select.value = view.texts[index];
    });
    $('settings-code').value = view.code;
    $('settings-status').textContent = view.status;
    $('settings-status').classList.toggle('broken', view.broken);
  }

  async function openSettings() {
    // The rows are made when the dialog first opens, not at the start, where nobody sees them.
    if ($('lever-rows').rows.length === 0) {
      buildLeverRows();
    }
    showLists(core.settingsOpen(currentCode));
    const dialog = $('settings');
    const opened = runDialog(dialog, false);
    lists.find((select) => !select.disabled).focus();
    if (await opened) {
      keepCode(settingsView.code);
    }
  }

  async function confirmSettings() {
    const refusal = core.settingsConfirm();
    if (refusal !== '') {
      await showMessage('Eingabefehler', refusal);
      return;
    }
    $('settings').finish(true);
  }

  // "Code eingeben" starts from the dialog's code, so a refused entry is not offered again. Only
  // an accepted code comes back; either way the lists show the table again.
  async function enterCode() {
    const settingsCode = settingsView.code;
    const input = $('code-input');
    input.value = settingsCode;
    const accepted = await runDialog($('code-entry'), null);
    showLists(core.settingsOpen(accepted ?? settingsCode));
  }

  async function confirmCode(event) {
    event.preventDefault();
    const input = $('code-input');
    const checked = core.checkCode(input.value);
    if (checked.refusal !== '') {
      await showMessage('Eingabefehler', checked.refusal);
      input.focus();
      return;
    }
    $('code-entry').finish(checked.code);
  }

  // ---- Sharing -----------------------------------------------------------------------------
  function sharedLink() {
    const address = new URL(window.location.href);
    address.hash = `code=${encodeURIComponent(currentCode)}`;
    return address.href;
  }

  let toastTimer = 0;

  async function copyLink() {
    const link = sharedLink();
    try {
      await navigator.clipboard.writeText(link);
      $('share-link').hidden = true;
      $('share-status').textContent = 'Der Link ist kopiert.';
      clearTimeout(toastTimer);
      toastTimer = setTimeout(() => {
        $('share-status').textContent = '';
      }, TOAST_MS);
    } catch {
      const field = $('share-link-text');
      $('share-link').hidden = false;
      field.value = link;
      field.focus();
      field.select();
    }
  }

  function codeFromAddress() {
    const match = /^#code=(.*)$/.exec(window.location.hash);
    if (!match) {
      return null;
    }
    try {
      return decodeURIComponent(match[1]);
    } catch {
      return match[1];
    }
  }

  // A shared link's code is checked like a typed one and by the rules of the lever settings; the
  // player decides whether to take it. A link that arrives while the notice of an earlier one is
  // open waits for that decision.
  let sharedLinks = Promise.resolve();

  function takeSharedCode() {
    const shared = codeFromAddress();
    if (shared === null) {
      return sharedLinks;
    }
    window.history.replaceState(null, '', window.location.pathname + window.location.search);
    sharedLinks = sharedLinks.then(() => decideSharedCode(shared));
    return sharedLinks;
  }

  async function decideSharedCode(shared) {
    const checked = core.checkLink(shared, currentCode);
    if (checked.refusal !== '') {
      await showMessage('Eingabefehler', checked.refusal);
      return;
    }
    if (checked.code === currentCode) {
      return; // nothing to decide
    }
    $('share-text').textContent = checked.question;
    if (await runDialog($('share-notice'), false)) {
      keepCode(checked.code);
    }
  }

  // ---- Start -------------------------------------------------------------------------------
  // The page draws itself from the core's lasting data, put into it at build time, and takes
  // input at once; the core's module comes with the next script of the page. What needs the core
  // before it has come waits for it.
  let coreArrived;
  const coreReady = new Promise((resolve) => {
    coreArrived = resolve;
  });
  const whenCore =
    (handler) =>
    (...args) =>
      core ? handler(...args) : coreReady.then(() => handler(...args));

  function wireEvents() {
    const computeWhenCore = whenCore(compute);
    $('status-form').addEventListener('submit', (event) => {
      event.preventDefault();
      computeWhenCore();
    });
    // Enter computes from any choice too, as the default button does in the program.
    $('status-form').addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && event.target.type === 'radio') {
        event.preventDefault();
        computeWhenCore();
      }
    });
    $('reset').addEventListener('click', reset);
    $('open-settings').addEventListener('click', whenCore(openSettings));
    $('open-help').addEventListener('click', () => showMessage('Hilfe', data.helpText));
    $('open-info').addEventListener('click', () => runDialog($('info')));
    $('info-ok').addEventListener('click', () => $('info').finish());
    $('copy-link').addEventListener('click', whenCore(copyLink));
    $('message-ok').addEventListener('click', () => $('message').finish());
    $('settings-ok').addEventListener('click', confirmSettings);
    $('settings-cancel').addEventListener('click', () => $('settings').finish(false));
    $('enter-code').addEventListener('click', enterCode);
    $('factory-code').addEventListener('click', () => showLists(core.settingsOpen(data.defaultCode)));
    $('code-form').addEventListener('submit', confirmCode);
    $('code-cancel').addEventListener('click', () => $('code-entry').finish(null));
    $('share-keep').addEventListener('click', () => $('share-notice').finish(true));
    $('share-discard').addEventListener('click', () => $('share-notice').finish(false));
    $('learn-confirm-yes').addEventListener('click', () => $('learn-confirm').finish(true));
    $('learn-confirm-no').addEventListener('click', () => $('learn-confirm').finish(false));
    $('learn-begin').addEventListener('click', whenCore(beginLearning));
    $('learn-observed').addEventListener('click', () =>
      showLearning(core.learnObserve(currentState())),
    );
    $('learn-back').addEventListener('click', () => showLearning(core.learnUndo()));
    $('learn-restart').addEventListener('click', () =>
      showLearning(core.learnBegin(currentState())),
    );
    $('learn-take').addEventListener('click', takeLearnedCode);
    window.addEventListener('hashchange', whenCore(takeSharedCode));
  }

  function start() {
    data = KOLMUN_PAGE_DATA;
    buildPillars();
    wireEvents();
    keepClear($('dock'), document.documentElement, '--dock-height');
    keepClear($('settings').querySelector('.dialog-footer'), $('settings'), '--footer-height');
    reset();
    $('loading').hidden = true;
    performance.mark('kolmun-ready');
    document.documentElement.setAttribute('data-ready', '');
  }

  // Called by the page's last script, with the core's factory. The kept code and session are read
  // only now: the first read of the browser's storage waits for the browser, and nothing needs
  // them before the core. data-core says that the page is complete.
  window.kolmunCoreArrived = async (createCore) => {
    core = bindKolmunCore(await createCore());
    const stored = readStored(CODE_KEY);
    keptCode = stored === null ? data.defaultCode : stored;
    useCode(keptCode);
    resumeLearning();
    coreArrived();
    const shared = takeSharedCode();
    document.documentElement.setAttribute('data-core', '');
    await shared;
  };

  start();
})();
