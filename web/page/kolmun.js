// Kolmun's page script: draws the pillars and dialogs, forwards every choice to the core and shows
// what the core answers. No rule of the puzzle and no text of the core is written here: the core's
// functions are declared in web/core_api.h and reach this script as `core` (bindKolmunCore, made
// from that declaration at build time and put into the page before this script).
'use strict';

(() => {
  const STORAGE_KEY = 'kolmun.code';
  const MOVEMENT = 0;
  // Where each pillar stands in the drawing, by its number.
  const PLACES = ['', 'centre', 'nw', 'ne', 'se', 'sw'];

  const $ = (id) => document.getElementById(id);

  let core;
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

  function readKeptCode() {
    try {
      return window.localStorage.getItem(STORAGE_KEY);
    } catch {
      storageFailed();
      return null;
    }
  }

  function useCode(code) {
    currentCode = code;
    core.useCode(code);
  }

  // As after OK in the lever settings: the code is the current one and is kept for next time.
  function keepCode(code) {
    useCode(code);
    keptCode = code;
    try {
      window.localStorage.setItem(STORAGE_KEY, code);
    } catch {
      storageFailed();
    }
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

  // A message box: caption, text with its line breaks, one OK button.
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
  const pictures = []; // per pillar, its picture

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

  const hasPosition = (pillar) => pillar.position >= 0;

  function buildPillars() {
    const container = $('pillars');
    for (const pillar of data.pillars) {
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
      picture.querySelector('.body').addEventListener('click', () => toggleChoice(pillar.colour));
      if (hasPosition(pillar)) {
        choices.append(choiceGroup(pillar.position, `${pillar.name} Stellung`, data.positionWords));
        for (const part of picture.querySelectorAll('.ground, .arrows')) {
          part.addEventListener('click', () => toggleChoice(pillar.position));
        }
      } else {
        picture.classList.add('fixed');
      }
      pictures[pillar.number] = picture;
      container.append(tile);
    }
  }

  function setChoice(choice, index) {
    selection[choice] = index;
    showSelection();
  }

  function toggleChoice(choice) {
    setChoice(choice, 1 - selection[choice]);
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

  // ---- Result and walkthrough --------------------------------------------------------------
  function showResult(text) {
    $('result').textContent = text;
  }

  function currentState() {
    return core.packState(...selection);
  }

  function compute() {
    const answer = core.answer(currentState());
    showResult(answer.text);
    showSteps(answer.steps);
  }

  function reset() {
    selection = [...data.reset.choices];
    showSelection();
    showResult($('credit-line').textContent);
    showSteps([]);
  }

  // A small picture of all five pillars in a state, as they stand.
  const MINI_PLACES = { centre: [20, 20], nw: [4, 4], ne: [36, 4], se: [36, 36], sw: [4, 36] };
  const SVG = 'http://www.w3.org/2000/svg';

  function miniPicture(choices) {
    const svg = document.createElementNS(SVG, 'svg');
    svg.setAttribute('viewBox', '0 0 52 52');
    svg.setAttribute('aria-hidden', 'true');
    svg.setAttribute('class', 'mini');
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
    return svg;
  }

  // One row of a walkthrough: the lever, then the pillars as they stand after it, drawn and in
  // the core's words for a screen reader.
  function stepItem(step) {
    const item = document.createElement('li');
    item.dataset.state = step.state;
    const label = document.createElement('span');
    label.className = 'lever';
    label.textContent = `Hebel ${step.lever}`;
    const description = document.createElement('span');
    description.className = 'after visually-hidden';
    description.textContent = ` danach: ${step.words}`;
    item.append(label, miniPicture(step.choices), description);
    return item;
  }

  function showSteps(steps) {
    const list = $('steps');
    list.replaceChildren(...steps.map(stepItem));
    if (steps.length > 0) {
      const done = document.createElement('span');
      done.className = 'done';
      done.textContent = 'Schlüsselzustand';
      list.lastElementChild.append(done);
    }
    list.hidden = steps.length === 0;
  }

  // ---- Learning the levers from watched pulls ----------------------------------------------
  // The pillar status above is what the player sees; the core keeps the pulls and the tables and
  // gives the panel's whole view after every step.
  let learnedCode = '';

  function takeLearnedCode() {
    keepCode(learnedCode);
    $('learn-instruction').textContent = data.learnedCodeTaken;
  }

  function showLearning(view) {
    $('learn-progress').hidden = false;
    $('learn-instruction').textContent = view.instruction;
    $('learn-count').textContent = view.count;
    const list = $('learn-pulls');
    list.replaceChildren(...view.pulls.map(stepItem));
    list.hidden = view.pulls.length === 0;
    $('learn-observed').hidden = view.next === 0;
    $('learn-back').hidden = view.pulls.length === 0;
    learnedCode = view.code ?? '';
    $('learn-found').hidden = learnedCode === '';
    $('learn-code').textContent = learnedCode;
    $('learn-answer').textContent = view.answer ?? '';
  }

  // ---- Lever settings ----------------------------------------------------------------------
  const lists = []; // the selects, in the order of data.lists and of a view's texts
  let settingsView = null; // the lists' texts and the code, as the core last gave them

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
  }

  async function openSettings() {
    showLists(core.settingsOpen(currentCode));
    const confirmed = await runDialog($('settings'), false);
    if (confirmed) {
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
    const accepted = await runDialog($('code-entry'), false);
    showLists(core.settingsOpen(accepted ? input.value : settingsCode));
  }

  async function confirmCode(event) {
    event.preventDefault();
    const input = $('code-input');
    const refusal = core.checkCode(input.value);
    if (refusal !== '') {
      await showMessage('Eingabefehler', refusal);
      input.focus();
      return;
    }
    $('code-entry').finish(true);
  }

  // ---- Sharing -----------------------------------------------------------------------------
  function sharedLink() {
    const address = new URL(window.location.href);
    address.hash = `code=${encodeURIComponent(currentCode)}`;
    return address.href;
  }

  async function copyLink() {
    const link = sharedLink();
    try {
      await navigator.clipboard.writeText(link);
      $('share-link').hidden = true;
      $('share-status').textContent = 'Der Link ist kopiert.';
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

  // A shared link's code is used at once; the player decides whether to keep it. A link that
  // arrives while the notice of an earlier one is open waits for that decision.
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
    const refusal = core.checkCode(shared);
    if (refusal !== '') {
      await showMessage('Eingabefehler', refusal);
      return;
    }
    useCode(shared);
    if (shared === keptCode) {
      return; // nothing to decide
    }
    $('shared-code').textContent = shared;
    const keep = await runDialog($('share-notice'), false);
    if (keep) {
      keepCode(shared);
    } else {
      useCode(keptCode);
    }
  }

  // ---- Start -------------------------------------------------------------------------------
  function wireEvents() {
    $('status-form').addEventListener('submit', (event) => {
      event.preventDefault();
      compute();
    });
    // Enter computes from any choice too, as the default button does in the program.
    $('status-form').addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && event.target.type === 'radio') {
        event.preventDefault();
        compute();
      }
    });
    $('reset').addEventListener('click', reset);
    $('open-settings').addEventListener('click', openSettings);
    $('open-help').addEventListener('click', () => showMessage('Hilfe', data.helpText));
    $('open-info').addEventListener('click', () => runDialog($('info')));
    $('info-ok').addEventListener('click', () => $('info').finish());
    $('copy-link').addEventListener('click', copyLink);
    $('message-ok').addEventListener('click', () => $('message').finish());
    $('settings-ok').addEventListener('click', confirmSettings);
    $('settings-cancel').addEventListener('click', () => $('settings').finish(false));
    $('enter-code').addEventListener('click', enterCode);
    $('code-form').addEventListener('submit', confirmCode);
    $('code-cancel').addEventListener('click', () => $('code-entry').finish(false));
    $('share-keep').addEventListener('click', () => $('share-notice').finish(true));
    $('share-discard').addEventListener('click', () => $('share-notice').finish(false));
    $('learn-begin').addEventListener('click', () => showLearning(core.learnBegin(currentState())));
    $('learn-observed').addEventListener('click', () =>
      showLearning(core.learnObserve(currentState())),
    );
    $('learn-back').addEventListener('click', () => showLearning(core.learnUndo()));
    $('learn-take').addEventListener('click', takeLearnedCode);
    window.addEventListener('hashchange', takeSharedCode);
  }

  async function start() {
    core = bindKolmunCore(await createKolmunCore());
    data = core.pageData();
    const stored = readKeptCode();
    keptCode = stored === null ? data.defaultCode : stored;
    useCode(keptCode);
    buildPillars();
    buildLeverRows();
    wireEvents();
    reset();
    $('loading').hidden = true;
    const shared = takeSharedCode();
    performance.mark('kolmun-ready');
    document.documentElement.setAttribute('data-ready', '');
    await shared;
  }

  start();
})();
