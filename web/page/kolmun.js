// Kolmun's page script: an adapter of the core's session. It draws the pillars and dialogs,
// forwards every choice to the session and shows the views it answers with; what to show, which
// buttons, where the focus goes next and what to keep are the session's decisions. The page holds
// no state of the game: the radio buttons are read when the player changes them, and what the
// screen shows comes whole from the session after every step. The core's functions are declared
// in web/core_api.h and reach this script as `core` (bindKolmunCore, made from that declaration at
// build time and put into the page before this script, in the same element, so strict mode is
// asked for inside); the views and their fields are in logic/views.h.
(() => {
  'use strict';

  const CODE_KEY = 'kolmun.code';
  const LEARNING_KEY = 'kolmun.learning';
  const TOAST_MS = 3000;
  const SVG = 'http://www.w3.org/2000/svg';
  const ROW_HEIGHT = 44; // a finger's width, the least height of a tap target
  const DOUBLE_TAP_MS = 500; // the longest a double tap takes
  const HOLD_MS = 1000; // longer than that

  const $ = (id) => document.getElementById(id);

  let core; // null until the core's module has come
  let data; // the core's LastingView: pillars, lists, words and texts for the whole visit

  // ---- Keeping -----------------------------------------------------------------------------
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

  // An empty value is nothing to keep: what was kept goes.
  function store(key, value) {
    try {
      if (value) {
        window.localStorage.setItem(key, value);
      } else {
        window.localStorage.removeItem(key);
      }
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
  const radios = []; // per choice in the core's bit order, its two inputs (0 = "Grün"/"Oben")

  const hasPosition = (pillar) => pillar.position >= 0;
  // The eye reads the pillars row by row, each row from the left.
  const inScreenOrder = (pillars) => [...pillars].sort((a, b) => a.row - b.row || a.column - b.column);

  // The build draws the pillars into the page, as they stand after a reset (web/draw_start.py):
  // each choice's two inputs under its name, in order, each picture under its pillar's number, and
  // on each part of a picture that a tap changes the choice it changes. The page listens to them
  // all in one place, so that it touches none of them before the player does.
  function wirePillars() {
    for (const pillar of data.pillars) {
      for (const choice of hasPosition(pillar) ? [pillar.colour, pillar.position] : [pillar.colour]) {
        radios[choice] = document.getElementsByName(`choice-${choice}`);
      }
    }
    $('pillars').addEventListener('change', pillarsSet);
    $('pillars').addEventListener('click', (event) => {
      const zone = event.target.closest('[data-choice]');
      if (zone) {
        toggleChoice(Number(zone.dataset.choice));
      }
    });
  }

  const picture = (number) => $(`picture-${number}`);

  // What the radio buttons show, as the player set them.
  const chosen = (choice) => (radios[choice][1].checked ? 1 : 0);

  function toggleChoice(choice) {
    radios[choice][1 - chosen(choice)].checked = true;
    pillarsSet();
  }

  // The session is told the pillars as set; before it has come the radio buttons hold them, and
  // it is told what they show then.
  function pillarsSet() {
    whenCore(() => render(core.setPillars(currentState())))();
  }

  // The state's bit of each choice is 1 for its first button, "Grün" or "Oben".
  function currentState() {
    return radios.reduce((state, _, choice) => state | ((1 - chosen(choice)) << choice), 0);
  }

  // The pillars as the session holds them: the radio buttons and the pictures, each pillar's
  // choices at the bits the lasting data names.
  function showPillars(shown) {
    for (const look of shown.pillars) {
      const pillar = data.pillars.find((each) => each.number === look.number);
      radios[pillar.colour][look.green ? 0 : 1].checked = true;
      if (hasPosition(pillar)) {
        radios[pillar.position][look.up ? 0 : 1].checked = true;
      }
      picture(look.number).classList.toggle('green', look.green);
      picture(look.number).classList.toggle('down', !look.up);
    }
  }

  // ---- Answer and walkthrough --------------------------------------------------------------
  // The dock stays at the bottom edge only once it has something to show: before that it would
  // hide "Berechnung" on a short window under nothing but the credit line. What the browser
  // scrolls into view, such as a control that takes the focus, is kept clear of it. While the
  // learning's step stands in it, the answer area is there only with an answer, so that the dock
  // stays small beside the pillars.
  function showAnswer(screen) {
    const { answered, answer, learning } = screen;
    $('result').textContent = answered ? answer.text : $('credit-line').textContent;
    $('result').classList.toggle('idle', !answered);
    $('answer-note').textContent = answered ? answer.note : '';
    $('answer-note').hidden = !answered || !answer.note;
    showSteps(answered ? answer.steps : [], answer.nextRow);
    $('answer').hidden = learning.active && !answered;
    $('dock').classList.toggle('live', answered || learning.active);
  }

  // A bar that stays at an edge keeps its height clear for what the browser scrolls to: the
  // dock at the bottom of the page, the footer at the bottom of the lever settings. Gives the
  // function that does so at once, for a step that scrolls before the next frame.
  function keepClear(bar, scroller, property) {
    const clear = () => {
      scroller.style.setProperty(property, `${bar.offsetHeight}px`);
    };
    new ResizeObserver(clear).observe(bar);
    return clear;
  }

  let clearDock;

  // The pillars at the top of the window, the learning's step in the dock below them: the page's
  // end is first kept clear of the dock as it is now, so that the page scrolls that far.
  function pillarsToTop() {
    clearDock();
    $('pillars').scrollIntoView({ block: 'start' });
  }

  // While levers are learnt the pillars stand at the top of the window, and the dock leaves them
  // and "Berechnung" in view however many pictures it shows: those that do not fit scroll among
  // themselves, in at least a row's height. pillarsRoom is the height from the top of the pillars
  // to the bottom of "Berechnung".
  let pillarsRoom = 0;

  // The dock is measured as its parts make it, not at the height it keeps under the finger.
  function fitOutcomes() {
    const list = $('learn-outcomes');
    const dock = $('dock');
    const held = dock.style.minHeight;
    list.style.maxHeight = '';
    dock.style.minHeight = '';
    if (!list.hidden) {
      const top = [...dock.children].find((part) => !part.hidden).getBoundingClientRect().top;
      const over = pillarsRoom - top;
      if (over > 0) {
        list.style.maxHeight = `${Math.max(ROW_HEIGHT, list.offsetHeight - over)}px`;
      }
    }
    dock.style.minHeight = held;
  }

  function keepPillarsRoom() {
    const form = $('status-form');
    new ResizeObserver(() => {
      const bottom = form.querySelector('.actions').getBoundingClientRect().bottom;
      pillarsRoom = bottom - $('pillars').getBoundingClientRect().top;
      fitOutcomes();
    }).observe(form);
    window.addEventListener('resize', fitOutcomes);
  }

  // A tap in the dock changes what it shows, and a quick second tap must not meet what comes in
  // under the finger where the dock was: it keeps at least its height until a tap elsewhere is
  // done (so that what that tap moves, it moves after it), the focus goes elsewhere, or the time
  // of a quick second tap is over. Its parts stay at the bottom edge meanwhile, whatever shows
  // above them, and where they were when it lets go.
  function holdStillUnderFinger() {
    const dock = $('dock');
    let letGo = 0;
    const hold = () => {
      dock.style.minHeight = `${dock.offsetHeight}px`;
      clearTimeout(letGo);
      letGo = setTimeout(() => {
        dock.style.minHeight = '';
      }, HOLD_MS);
    };
    // The path the event took, as its button may have gone from the dock by now.
    const release = (event) => {
      if (!event.composedPath().includes(dock)) {
        dock.style.minHeight = '';
      }
    };
    dock.addEventListener('click', hold, { capture: true });
    document.addEventListener('click', release);
    document.addEventListener('focusin', release);
  }

  // A small picture of all five pillars in a state, each in its place of the core's grid.
  function drawMini(svg, shown) {
    for (const pillar of data.pillars) {
      const look = shown.pillars.find((each) => each.number === pillar.number);
      const [x, y] = [4 + 16 * pillar.column, 4 + 16 * pillar.row];
      const rect = document.createElementNS(SVG, 'rect');
      rect.setAttribute('x', x);
      rect.setAttribute('y', look.up ? y : y + 7);
      rect.setAttribute('width', 12);
      rect.setAttribute('height', look.up ? 12 : 5);
      rect.setAttribute('rx', 1.5);
      rect.setAttribute('class', look.green ? 'green' : 'brown');
      svg.append(rect);
    }
  }

  // One pull of an answer or of the learning: its number, the lever, what it changes, and the
  // pillars as they stand after it, drawn and, for a screen reader, in the core's words.
  function pullItem(pull) {
    const item = $('step-template').content.firstElementChild.cloneNode(true);
    item.dataset.state = pull.after.state;
    item.querySelector('.number').textContent = `${pull.number}.`;
    item.querySelector('.lever').textContent = pull.leverCaption;
    item.querySelector('.change').textContent = pull.change;
    item.querySelector('.after').textContent = ` ${data.afterWord}: ${pull.after.words}`;
    drawMini(item.querySelector('svg'), pull.after);
    return item;
  }

  // A row of the answer's walkthrough: the player ticks off the pulls made, so that the place in
  // the answer is not lost, or says that the pillars look other than its picture.
  function walkthroughItem(pull) {
    const item = pullItem(pull);
    const text = item.querySelector('.step-text');
    if (pull.reachesKeyState) {
      const done = document.createElement('span');
      done.className = 'done-mark';
      done.textContent = data.keyStateMark;
      text.append(done);
    }
    const title = item.querySelector('.title');
    title.id = `pull-${pull.number}`;
    const differs = document.createElement('button');
    differs.type = 'button';
    differs.className = 'differs';
    differs.textContent = data.looksDifferentWord;
    differs.setAttribute('aria-describedby', title.id);
    differs.addEventListener('click', () => looksDifferent(pull.number));
    text.append(differs);

    const tick = document.createElement('label');
    tick.className = 'tick';
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.setAttribute('aria-label', `${pull.caption} ${data.doneWord}`);
    box.addEventListener('change', () => render(core.tick(pull.number, box.checked ? 1 : 0)));
    const word = document.createElement('span');
    word.textContent = data.doneWord;
    word.setAttribute('aria-hidden', 'true');
    tick.append(box, word);
    item.append(tick);
    return item;
  }

  // The rows are made anew only for another answer: the same answer keeps its rows, and with
  // them the focus on the tick just set.
  function showSteps(steps, next) {
    const rowsOf = steps.map((pull) => `${pull.lever}>${pull.after.state}`).join(' ');
    if ($('steps').dataset.rows !== rowsOf) {
      $('steps').dataset.rows = rowsOf;
      $('steps').replaceChildren(...steps.map(walkthroughItem));
    }
    steps.forEach((pull, index) => {
      const item = $('steps').children[index];
      item.querySelector('.tick input').checked = pull.done;
      item.classList.toggle('ticked', pull.done);
      item.classList.toggle('next', pull.number === next);
    });
    $('walkthrough').hidden = steps.length === 0;
  }

  // ---- Learning the levers from watched pulls ----------------------------------------------
  // The session keeps the pulls and the tables; the panel shows its view, and the browser keeps
  // the record it gives, so that a reload loses nothing.
  async function beginLearning() {
    if (core.screen().learning.confirmBegin) {
      $('learn-confirm-text').textContent = data.discardPulls;
      if (!(await runDialog($('learn-confirm'), false))) {
        return;
      }
    }
    learningStep(() => core.learnBegin(currentState()));
    pillarsToTop();
  }

  // The pillars look other than a row's picture: the session shows that picture and asks what
  // they show instead, beside the pillars.
  function looksDifferent(row) {
    learningStep(() => core.looksDifferent(row));
    pillarsToTop();
  }

  // A picture or a correction in the dock is taken with one tap. The second tap of a double tap is
  // none, as the browser counts it (detail) or as soon after the last one taken: the pictures of
  // the next pull, or the corrections a reading calls for, may have come in under the finger by
  // then, and no player pulls a lever that quickly. The keyboard's clicks count no taps (0).
  let takenAt = -Infinity;
  const takenOnce = (step) => (event) => {
    if (event.detail > 1 || (event.detail === 1 && event.timeStamp - takenAt < DOUBLE_TAP_MS)) {
      return;
    }
    takenAt = event.timeStamp;
    learningStep(step);
  };

  function offerItem(offer, index) {
    const item = document.createElement('li');
    const sentence = document.createElement('span');
    sentence.textContent = offer;
    const take = document.createElement('button');
    take.type = 'button';
    take.textContent = data.correctWord;
    take.dataset.step = 'offer';
    take.setAttribute('aria-label', `${data.correctWord}: ${offer}`);
    take.addEventListener('click', takenOnce(() => core.learnTakeOffer(index)));
    item.append(sentence, take);
    return item;
  }

  // A picture of what the pull awaited can show: the pillars after it, drawn, with what it changes
  // in words and, for a screen reader, the pillars in words, as a pull's row has them. A tap on it
  // gives it as the reading.
  function outcomeItem(outcome) {
    const item = $('outcome-template').content.firstElementChild.cloneNode(true);
    const button = item.querySelector('button');
    button.querySelector('.change').textContent = outcome.change;
    button.querySelector('.after').textContent = ` ${data.afterWord}: ${outcome.after.words}`;
    drawMini(button.querySelector('svg'), outcome.after);
    const state = outcome.after.state;
    button.addEventListener('click', takenOnce(() => core.learnObserve(state)));
    return item;
  }

  // The pictures are drawn anew only for other outcomes: the same ones keep their buttons.
  function showOutcomes({ outcomes, outcomesHint }) {
    const list = $('learn-outcomes');
    const shown = outcomes.map((outcome) => `${outcome.after.state}:${outcome.change}`).join(' ');
    if (list.dataset.outcomes !== shown) {
      list.dataset.outcomes = shown;
      list.replaceChildren(...outcomes.map(outcomeItem));
    }
    list.hidden = outcomes.length === 0;
    $('learn-outcomes-hint').textContent = outcomesHint;
    $('learn-outcomes-hint').hidden = !outcomesHint;
  }

  function showLearning(view) {
    store(LEARNING_KEY, view.record);
    $('learn-step').hidden = !view.active;
    $('learn-progress').hidden = !view.active;
    if (view.active) {
      $('learn-intro').open = false;
    }
    $('learn-instruction').textContent = view.instruction;
    showOutcomes(view);
    $('learn-count').textContent = view.count;
    $('learn-pulls').replaceChildren(...view.pulls.map(pullItem));
    $('learn-pulls').hidden = view.pulls.length === 0;
    $('learn-offers').replaceChildren(...view.offers.map(offerItem));
    $('learn-offers').hidden = view.offers.length === 0;
    $('learn-observed').hidden = !view.observe;
    $('learn-insist').hidden = !view.insist;
    $('learn-undo').hidden = !view.undo;
    $('learn-restart').hidden = !view.restart;
    $('learn-restart-hint').textContent = view.restartHint;
    $('learn-restart-hint').hidden = !view.restartHint;
    $('learn-take').hidden = !view.take;
    $('learn-found').hidden = !view.code;
    $('learn-code').textContent = view.code;
    $('learn-answer').textContent = view.answer;
    // "Beginnen" stands at the bottom edge beside the pillars while it is the panel's next step.
    const beginAt = view.active && view.nextStep === 'begin' ? $('learn-actions') : $('learn-begin-home');
    if ($('learn-begin').parentElement !== beginAt) {
      beginAt.prepend($('learn-begin'));
    }
  }

  // The code in use is set by now: whether "Code übernehmen" shows depends on it.
  function resumeLearning() {
    const record = readStored(LEARNING_KEY);
    if (record !== null) {
      core.learnResume(record);
    }
  }

  // ---- The whole screen --------------------------------------------------------------------
  // Every step gives the whole screen: the pillars, the answer area, the learning's panel, and
  // a code to keep. A step taken in the dock or the walkthrough whose button goes away (or
  // moves, as "Beginnen" does) hands the focus on to the next step, which the session names; it
  // is in the dock, so in view.
  function render(screen) {
    const focused = document.activeElement;
    const stepTaken = $('learn-step').contains(focused) || $('steps').contains(focused);
    showPillars(screen.pillars);
    showAnswer(screen);
    showLearning(screen.learning);
    fitOutcomes();
    if (screen.keep) {
      store(CODE_KEY, screen.keep);
    }
    if (stepTaken && (document.activeElement !== focused || !focused.checkVisibility({ visibilityProperty: true }))) {
      const step = document.querySelector(`[data-step="${screen.learning.nextStep}"]`);
      if (step) {
        step.focus({ preventScroll: true });
      } else {
        // No step left in the panel (a way certain before the code): the answer's rows are next.
        $('steps').querySelector('input[type="checkbox"]:not(:checked)')?.focus();
      }
    }
  }

  // A step of the learning gives the whole screen, as every input does.
  function learningStep(step) {
    render(step());
  }

  // ---- Lever settings ----------------------------------------------------------------------
  const lists = []; // the selects, in the order of data.lists and of a view's texts

  // The rows are made when the dialog first opens, not at the start, where nobody sees them.
  function buildSettings() {
    const rows = $('lever-rows');
    for (let lever = 1; lever <= data.leverCount; ++lever) {
      const row = document.createElement('tr');
      const number = document.createElement('th');
      number.scope = 'row';
      number.textContent = lever;
      row.append(number, document.createElement('td'), document.createElement('td'));
      rows.append(row);
    }
    // A list is named by its column's heading and its lever.
    const columns = [...rows.closest('table').tHead.rows[0].cells].slice(1);
    data.lists.forEach((list, index) => {
      const select = listSelect(list, `${columns[list.kind].textContent} Hebel ${list.lever}`);
      rows.rows[list.lever - 1].cells[1 + list.kind].append(select);
      lists[index] = select;
    });
    $('pillar-map').append(...inScreenOrder(data.pillars).map(mapItem));
  }

  function listSelect({ lever, kind, items, fixed }, label) {
    const select = document.createElement('select');
    select.setAttribute('aria-label', label);
    select.append(...items.map((item) => new Option(item)));
    select.disabled = fixed;
    select.addEventListener('change', () => showLists(core.settingsChoose(lever, kind, select.value)));
    return select;
  }

  // "Säulen-Numerierung": each pillar's number in its place of the core's grid.
  function mapItem(pillar) {
    const item = document.createElement('li');
    item.style.gridArea = `${pillar.row + 1} / ${pillar.column + 1}`;
    const name = document.createElement('span');
    name.className = 'visually-hidden';
    name.textContent = pillar.name;
    item.append(`${pillar.number} `, name);
    return item;
  }

  // A text that names no item of its list shows no item.
  function showLists(view) {
    lists.forEach((select, index) => {
      select.value = view.texts[index];
    });
    $('settings-code').value = view.code;
    $('settings-status').textContent = view.status;
    $('settings-status').classList.toggle('broken', view.broken);
  }

  function openSettings() {
    if ($('lever-rows').rows.length === 0) {
      buildSettings();
    }
    showLists(core.settingsOpen());
    runDialog($('settings'), false);
    lists.find((select) => !select.disabled).focus();
  }

  async function confirmSettings() {
    const confirmation = core.settingsConfirm();
    if (confirmation.refusal !== '') {
      await showMessage(data.inputErrorCaption, confirmation.refusal);
      return;
    }
    $('settings').finish(true);
    render(core.screen());
  }

  // "Code eingeben" starts from the dialog's code, so a refused entry is not offered again. Only
  // an accepted code comes back; either way the lists show the table again.
  async function enterCode() {
    const settingsCode = $('settings-code').value;
    $('code-input').value = settingsCode;
    const accepted = await runDialog($('code-entry'), null);
    showLists(core.settingsShow(accepted ?? settingsCode));
  }

  async function confirmCode(event) {
    event.preventDefault();
    const input = $('code-input');
    const checked = core.checkCode(input.value);
    if (checked.refusal !== '') {
      await showMessage(data.inputErrorCaption, checked.refusal);
      input.focus();
      return;
    }
    $('code-entry').finish(checked.code);
  }

  // ---- Sharing -----------------------------------------------------------------------------
  function sharedLink() {
    const address = new URL(window.location.href);
    address.hash = `code=${encodeURIComponent(core.code())}`;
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

  function codeFromAddress(hash) {
    const match = /^#code=(.*)$/.exec(hash);
    if (!match) {
      return null;
    }
    try {
      return decodeURIComponent(match[1]);
    } catch {
      return match[1];
    }
  }

  // A shared link's code is checked by the session; the player decides whether to take it. The
  // address keeps the link until then, so that a reload asks again, and loses it once decided
  // unless another link came meanwhile. A link that arrives while the notice of an earlier one
  // is open waits for that decision.
  let sharedLinks = Promise.resolve();

  function takeSharedCode() {
    const hash = window.location.hash;
    const shared = codeFromAddress(hash);
    if (shared === null) {
      return sharedLinks;
    }
    sharedLinks = sharedLinks
      .then(() => decideSharedCode(shared))
      .then(() => {
        if (window.location.hash === hash) {
          window.history.replaceState(null, '', window.location.pathname + window.location.search);
        }
      });
    return sharedLinks;
  }

  async function decideSharedCode(shared) {
    const link = core.checkLink(shared);
    if (link.refusal !== '') {
      await showMessage(data.inputErrorCaption, link.refusal);
    } else if (link.question !== '') {
      $('share-text').textContent = link.question;
      if (await runDialog($('share-notice'), false)) {
        render(core.takeCode(link.code));
      }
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
    const computeWhenCore = whenCore(() => render(core.compute()));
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
    $('reset').addEventListener('click', whenCore(() => render(core.reset())));
    $('open-settings').addEventListener('click', whenCore(openSettings));
    $('open-help').addEventListener('click', () => showMessage(data.helpCaption, data.helpText));
    $('open-info').addEventListener('click', () => runDialog($('info')));
    $('info-ok').addEventListener('click', () => $('info').finish());
    $('copy-link').addEventListener('click', whenCore(copyLink));
    $('message-ok').addEventListener('click', () => $('message').finish());
    $('settings-ok').addEventListener('click', confirmSettings);
    $('settings-cancel').addEventListener('click', () => $('settings').finish(false));
    $('enter-code').addEventListener('click', enterCode);
    $('factory-code').addEventListener('click', () => showLists(core.settingsShow(data.defaultCode)));
    $('code-form').addEventListener('submit', confirmCode);
    $('code-cancel').addEventListener('click', () => $('code-entry').finish(null));
    $('share-keep').addEventListener('click', () => $('share-notice').finish(true));
    $('share-discard').addEventListener('click', () => $('share-notice').finish(false));
    $('learn-confirm-yes').addEventListener('click', () => $('learn-confirm').finish(true));
    $('learn-confirm-no').addEventListener('click', () => $('learn-confirm').finish(false));
    $('learn-begin').addEventListener('click', whenCore(beginLearning));
    const steps = {
      'learn-observed': () => core.learnObserve(currentState()),
      'learn-insist': () => core.learnInsist(),
      'learn-undo': () => core.learnUndo(),
      'learn-restart': () => core.learnRestart(),
      'learn-take': () => core.learnTakeCode(),
    };
    for (const [id, step] of Object.entries(steps)) {
      $(id).addEventListener('click', () => learningStep(step));
    }
    window.addEventListener('hashchange', whenCore(takeSharedCode));
  }

  function start() {
    // A test may check every read of the lasting data against its view, as the binding does.
    data = globalThis.kolmunCheckView?.('LastingView', KOLMUN_PAGE_DATA) ?? KOLMUN_PAGE_DATA;
    wirePillars();
    wireEvents();
    clearDock = keepClear($('dock'), document.documentElement, '--dock-height');
    keepPillarsRoom();
    holdStillUnderFinger();
    keepClear($('settings').querySelector('.dialog-footer'), $('settings'), '--footer-height');
    $('loading').hidden = true;
    performance.mark('kolmun-ready');
    document.documentElement.setAttribute('data-ready', '');
  }

  // Called by the page's last script, with the core's factory. The kept code and session are read
  // only now: the first read of the browser's storage waits for the browser, and nothing needs
  // them before the core. data-core says that the page is complete.
  window.kolmunCoreArrived = async (createCore) => {
    core = bindKolmunCore(await createCore());
    // Anyone may have written the browser's storage: a kept code that the lever settings would
    // refuse is not used, and the page says so once; the storage keeps it until a code is kept.
    const kept = readStored(CODE_KEY);
    const refusal = kept === null ? '' : core.useKeptCode(kept);
    if (refusal !== '') {
      $('kept-code-note').textContent = refusal;
      $('kept-code-note').hidden = false;
    }
    resumeLearning();
    render(core.screen());
    coreArrived();
    const shared = takeSharedCode();
    document.documentElement.setAttribute('data-core', '');
    // The learning's planner builds a table's distances where a pull first needs them; the page
    // builds the rest while it is idle, in slices of a few milliseconds, so that no task is long.
    const idle = window.requestIdleCallback ?? ((work) => setTimeout(work, 50));
    const preparePlanner = () => {
      const until = performance.now() + 8;
      let left = core.preparePlannerPart(16);
      while (left > 0 && performance.now() < until) {
        left = core.preparePlannerPart(16);
      }
      if (left > 0) {
        idle(preparePlanner);
      }
    };
    idle(preparePlanner);
    await shared;
  };

  start();
})();
