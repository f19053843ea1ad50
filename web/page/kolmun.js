// Kolmun's page script: draws the pillars and dialogs, forwards every choice to the core and shows
// what the core answers. No rule of the puzzle is decided here.
// The page puts this script after the core's in one element, so strict mode is asked for inside.
(() => {
  'use strict';

  const STORAGE_KEY = 'kolmun.code';
  const MOVEMENT = 0;
  const RECOLOUR = 1;
  const HELP_TEXT =
    'Um den Farbstatus der Säulen zu erfahren ist es evtl. notwendig,\n' +
    'diese ohne Farbveränderung an die Oberfläche zu bringen. Dazu sollte\n' +
    'man Hebel 1 betätigen, bei welchem die äußeren Säulen alle bewegt werden,\n' +
    'sich aber nur die Farbe der Mitte verändert. Danach sollte man in der\n' +
    'Lage sein, die entsprechenden Säulenfarben einzutragen.';

  // The pillars as they stand; fields index the nine radio choices in the core's page order.
  const PILLARS = [
    { name: 'Mitte', place: 'centre', colour: 0 },
    { name: 'Nordwest', place: 'nw', colour: 1, position: 2 },
    { name: 'Nordost', place: 'ne', colour: 3, position: 4 },
    { name: 'Südost', place: 'se', colour: 5, position: 6 },
    { name: 'Südwest', place: 'sw', colour: 7, position: 8 },
  ];
  const COLOUR_WORDS = ['Grün', 'Braun'];
  const POSITION_WORDS = ['Oben', 'Unten'];
  const FIELD_COUNT = 9;

  const $ = (id) => document.getElementById(id);

  // ---- The core ----------------------------------------------------------------------------
  let core;

  function bindCore(module) {
    const fn = (name, result, ...args) => module.cwrap(name, result, args);
    const n = 'number';
    const s = 'string';
    return {
      defaultCode: fn('kolmun_default_code', s),
      pack: fn('kolmun_pack_state', n, n, n, n, n, n, n, n, n, n),
      selectionIndex: fn('kolmun_selection_index', n, n, n),
      useCode: fn('kolmun_use_code', null, s),
      resultText: fn('kolmun_result_text', s, n),
      answerLength: fn('kolmun_answer_length', n, n),
      answerLever: fn('kolmun_answer_lever', n, n, n),
      answerState: fn('kolmun_answer_state', n, n, n),
      checkCode: fn('kolmun_check_code', n, s),
      checkMessage: fn('kolmun_check_message', s, n),
      settingsLoad: fn('kolmun_settings_load', null, s),
      itemCount: fn('kolmun_settings_item_count', n, n, n),
      item: fn('kolmun_settings_item', s, n, n, n),
      fixed: fn('kolmun_settings_fixed', n, n, n),
      listText: fn('kolmun_settings_text', s, n, n),
      choose: fn('kolmun_settings_choose', null, n, n, s),
      settingsCode: fn('kolmun_settings_code', s),
      validate: fn('kolmun_settings_validate', n),
      ruleMessage: fn('kolmun_rule_message', s, n),
      learnBegin: fn('kolmun_learn_begin', null, n),
      learnObserve: fn('kolmun_learn_observe', null, n, n),
      learnUndo: fn('kolmun_learn_undo', null),
      learnPullCount: fn('kolmun_learn_pull_count', n),
      learnPullLever: fn('kolmun_learn_pull_lever', n, n),
      learnPullAfter: fn('kolmun_learn_pull_after', n, n),
      learnCandidates: fn('kolmun_learn_candidate_count', n),
      learnMisfit: fn('kolmun_learn_misfit_pull', n),
      learnNextLever: fn('kolmun_learn_next_lever', n),
      learnCode: fn('kolmun_learn_code', s),
      learnResultText: fn('kolmun_learn_result_text', s),
    };
  }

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
  const selection = new Array(FIELD_COUNT).fill(1);
  const radios = []; // per field, the two inputs

  function choiceGroup(field, label, words) {
    const group = $('choice-template').content.firstElementChild.cloneNode(true);
    group.setAttribute('aria-label', label);
    group.querySelectorAll('label').forEach((choice, index) => {
      const input = choice.querySelector('input');
      input.name = `field-${field}`;
      input.addEventListener('change', () => setField(field, index));
      choice.querySelector('span').textContent = words[index];
    });
    radios[field] = group.querySelectorAll('input');
    return group;
  }

  function buildPillars() {
    const container = $('pillars');
    for (const pillar of PILLARS) {
      const tile = $('pillar-template').content.firstElementChild.cloneNode(true);
      tile.classList.add(pillar.place);
      const heading = tile.querySelector('.pillar-name');
      heading.textContent = pillar.name;
      heading.id = `pillar-${pillar.place}`;
      tile.setAttribute('aria-labelledby', heading.id);
      const choices = tile.querySelector('.choices');
      choices.append(choiceGroup(pillar.colour, `${pillar.name} Farbe`, COLOUR_WORDS));
      const picture = tile.querySelector('svg');
      picture.querySelector('.body').addEventListener('click', () => toggleField(pillar.colour));
      if (pillar.position === undefined) {
        picture.classList.add('fixed');
      } else {
        choices.append(choiceGroup(pillar.position, `${pillar.name} Stellung`, POSITION_WORDS));
        for (const part of picture.querySelectorAll('.ground, .arrows')) {
          part.addEventListener('click', () => toggleField(pillar.position));
        }
      }
      pillar.picture = picture;
      container.append(tile);
    }
  }

  function setField(field, index) {
    selection[field] = index;
    showSelection();
  }

  function toggleField(field) {
    setField(field, 1 - selection[field]);
  }

  function showSelection() {
    selection.forEach((index, field) => {
      radios[field][index].checked = true;
    });
    for (const pillar of PILLARS) {
      pillar.picture.classList.toggle('green', selection[pillar.colour] === 0);
      const down = pillar.position !== undefined && selection[pillar.position] === 1;
      pillar.picture.classList.toggle('down', down);
    }
  }

  // ---- Result and walkthrough --------------------------------------------------------------
  function showResult(text) {
    $('result').textContent = text;
  }

  function currentState() {
    return core.pack(...selection);
  }

  function compute() {
    const start = currentState();
    showResult(core.resultText(start));
    showSteps(start);
  }

  function reset() {
    selection.fill(1);
    showSelection();
    showResult($('credit-line').textContent);
    showSteps(null);
  }

  // A small picture of all five pillars in a state, as they stand.
  const MINI_PLACES = { centre: [20, 20], nw: [4, 4], ne: [36, 4], se: [36, 36], sw: [4, 36] };
  const SVG = 'http://www.w3.org/2000/svg';

  const shownGreen = (state, pillar) => core.selectionIndex(state, pillar.colour) === 0;
  const shownDown = (state, pillar) =>
    pillar.position !== undefined && core.selectionIndex(state, pillar.position) === 1;

  function miniPicture(state) {
    const svg = document.createElementNS(SVG, 'svg');
    svg.setAttribute('viewBox', '0 0 52 52');
    svg.setAttribute('aria-hidden', 'true');
    svg.setAttribute('class', 'mini');
    for (const pillar of PILLARS) {
      const [x, y] = MINI_PLACES[pillar.place];
      const down = shownDown(state, pillar);
      const rect = document.createElementNS(SVG, 'rect');
      rect.setAttribute('x', x);
      rect.setAttribute('y', down ? y + 7 : y);
      rect.setAttribute('width', 12);
      rect.setAttribute('height', down ? 5 : 12);
      rect.setAttribute('rx', 1.5);
      rect.setAttribute('class', shownGreen(state, pillar) ? 'green' : 'brown');
      svg.append(rect);
    }
    return svg;
  }

  // The words a screen reader gives for what the picture shows.
  function describeState(state) {
    return PILLARS.map((pillar) => {
      const colour = COLOUR_WORDS[shownGreen(state, pillar) ? 0 : 1];
      if (pillar.position === undefined) {
        return `${pillar.name} ${colour}`;
      }
      return `${pillar.name} ${colour} ${POSITION_WORDS[shownDown(state, pillar) ? 1 : 0]}`;
    }).join(', ');
  }

  // One row of a walkthrough: the lever, then the pillars as they stand after it.
  function stepItem(lever, state) {
    const item = document.createElement('li');
    item.dataset.state = state;
    const label = document.createElement('span');
    label.className = 'lever';
    label.textContent = `Hebel ${lever}`;
    const description = document.createElement('span');
    description.className = 'after visually-hidden';
    description.textContent = ` danach: ${describeState(state)}`;
    item.append(label, miniPicture(state), description);
    return item;
  }

  function showSteps(start) {
    const list = $('steps');
    list.replaceChildren();
    const length = start === null ? 0 : core.answerLength(start);
    for (let pull = 0; pull < length; ++pull) {
      const item = stepItem(core.answerLever(start, pull), core.answerState(start, pull));
      if (pull === length - 1) {
        const done = document.createElement('span');
        done.className = 'done';
        done.textContent = 'Schlüsselzustand';
        item.append(done);
      }
      list.append(item);
    }
    list.hidden = length === 0;
  }

  // ---- Learning the levers from watched pulls ----------------------------------------------
  // The pillar status above is what the player sees; the core keeps the pulls and the tables.
  function beginLearning() {
    core.learnBegin(currentState());
    showLearning();
  }

  function observed() {
    core.learnObserve(core.learnNextLever(), currentState());
    showLearning();
  }

  function learnBack() {
    core.learnUndo();
    showLearning();
  }

  function takeLearnedCode() {
    keepCode(core.learnCode());
    $('learn-instruction').textContent =
      'Der Code ist übernommen: »Berechnung« rechnet jetzt mit ihm.';
  }

  function learningInstruction(candidates, misfit, next) {
    if (misfit > 0) {
      return `Nach Zug ${misfit} passt keine Hebel-Tabelle mehr. Wahrscheinlich wurde eine ` +
        'Säule falsch abgelesen: Prüfen Sie den Säulenstatus oben und nehmen Sie den Zug mit ' +
        '»Zurück« zurück.';
    }
    if (candidates === 1) {
      return 'Die Hebel sind ermittelt.';
    }
    return `Ziehen Sie jetzt Hebel ${next}.`;
  }

  function candidateText(candidates) {
    if (candidates === 0) {
      return 'Keine Hebel-Tabelle passt.';
    }
    if (candidates === 1) {
      return 'Eine Hebel-Tabelle passt.';
    }
    return `Noch ${candidates.toLocaleString('de-DE')} Hebel-Tabellen möglich. Stellen Sie ` +
      'nach dem Zug oben ein, was die Säulen zeigen, und wählen Sie »Beobachtet«.';
  }

  function showLearning() {
    const pulls = core.learnPullCount();
    const candidates = core.learnCandidates();
    const next = core.learnNextLever();
    $('learn-progress').hidden = false;
    $('learn-instruction').textContent = learningInstruction(candidates, core.learnMisfit(), next);
    $('learn-count').textContent = candidateText(candidates);
    const list = $('learn-pulls');
    list.replaceChildren();
    for (let pull = 0; pull < pulls; ++pull) {
      list.append(stepItem(core.learnPullLever(pull), core.learnPullAfter(pull)));
    }
    list.hidden = pulls === 0;
    $('learn-observed').hidden = next === 0;
    $('learn-back').hidden = pulls === 0;
    $('learn-found').hidden = candidates !== 1;
    if (candidates === 1) {
      $('learn-code').textContent = core.learnCode();
      $('learn-answer').textContent = core.learnResultText();
    }
  }

  // ---- Lever settings ----------------------------------------------------------------------
  const lists = []; // { lever, kind, select }

  function buildLeverRows() {
    const rows = $('lever-rows');
    for (let lever = 1; lever <= 9; ++lever) {
      const row = document.createElement('tr');
      const number = document.createElement('th');
      number.scope = 'row';
      number.textContent = lever;
      row.append(number);
      for (const kind of [MOVEMENT, RECOLOUR]) {
        const cell = document.createElement('td');
        if (core.itemCount(lever, kind) > 0) {
          cell.append(listSelect(lever, kind));
        }
        row.append(cell);
      }
      rows.append(row);
    }
  }

  function listSelect(lever, kind) {
    const select = document.createElement('select');
    const column = kind === MOVEMENT ? 'Bewegung' : 'Umfärbung';
    select.setAttribute('aria-label', `${column} Hebel ${lever}`);
    for (let index = 0; index < core.itemCount(lever, kind); ++index) {
      select.append(new Option(core.item(lever, kind, index)));
    }
    select.disabled = core.fixed(lever, kind) === 1;
    select.addEventListener('change', () => {
      core.choose(lever, kind, select.value);
      showLists();
    });
    lists.push({ lever, kind, select });
    return select;
  }

  // A text that names no item of its list shows no item.
  function showLists() {
    for (const { lever, kind, select } of lists) {
      select.value = core.listText(lever, kind);
    }
    $('settings-code').value = core.settingsCode();
  }

  async function openSettings() {
    // The rows are made when the dialog first opens, not at the start, where nobody sees them.
    if ($('lever-rows').rows.length === 0) {
      buildLeverRows();
    }
    core.settingsLoad(currentCode);
    showLists();
    const dialog = $('settings');
    const confirmed = await runDialog(dialog, false);
    if (confirmed) {
      keepCode(core.settingsCode());
    }
  }

  async function confirmSettings() {
    const rule = core.validate();
    if (rule !== 0) {
      await showMessage('Eingabefehler', core.ruleMessage(rule));
      return;
    }
    $('settings').finish(true);
  }

  // "Code eingeben" starts from the dialog's code, so a refused entry is not offered again. Only
  // an accepted code comes back; either way the lists show the table again.
  async function enterCode() {
    const settingsCode = core.settingsCode();
    const input = $('code-input');
    input.value = settingsCode;
    const accepted = await runDialog($('code-entry'), false);
    core.settingsLoad(accepted ? input.value : settingsCode);
    showLists();
  }

  async function confirmCode(event) {
    event.preventDefault();
    const input = $('code-input');
    const outcome = core.checkCode(input.value);
    if (outcome !== 0) {
      await showMessage('Eingabefehler', core.checkMessage(outcome));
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

  // A shared link's code is used at once; the player decides whether to keep it.
  async function takeSharedCode() {
    const shared = codeFromAddress();
    if (shared === null) {
      return;
    }
    window.history.replaceState(null, '', window.location.pathname + window.location.search);
    const outcome = core.checkCode(shared);
    if (outcome !== 0) {
      await showMessage('Eingabefehler', core.checkMessage(outcome));
      return;
    }
    if (shared === keptCode) {
      useCode(shared);
      return;
    }
    useCode(shared);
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
    $('open-help').addEventListener('click', () => showMessage('Hilfe', HELP_TEXT));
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
    $('learn-begin').addEventListener('click', beginLearning);
    $('learn-observed').addEventListener('click', observed);
    $('learn-back').addEventListener('click', learnBack);
    $('learn-take').addEventListener('click', takeLearnedCode);
    window.addEventListener('hashchange', takeSharedCode);
  }

  async function start() {
    core = bindCore(await createKolmunCore());
    const stored = readKeptCode();
    keptCode = stored === null ? core.defaultCode() : stored;
    useCode(keptCode);
    buildPillars();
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
