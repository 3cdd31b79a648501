// The questionnaire's screens over the WebAssembly core. The core's Run holds the flow, its
// rules and captions, and the core builds the scores, both pages and the answer file; this file
// only shows them, and keeps the run in progress for the tab.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const splashPause = 1000;  // the splash's designed pause
  const resultsPause = 1000; // the results' designed pause
  const ruCharset = 'windows-1251';
  const etCharset = 'windows-1257';

  // A second press within this long after a pair came up is part of the action that showed it.
  const doubleClickInterval = 500;
  // What the student typed in the save dialog, for this run only: a shared PC's next student
  // is offered nothing of the last one's.
  let typed = { name: '', group: '' };

  let core = null;
  let run = null; // the core's Run
  let answersSaved = false; // the answers of this run are in a file
  const captions = {};
  // The web edition's own link to the counsellor's page, beside the core's captions.
  const classLinks = { et: 'Klassi kokkuvõte (õpetajale)', ru: 'Сводка по классу (для учителя)' };
  const title = 'Tarveluste küsimustik';

  // The run in progress, kept for this tab only (never sent anywhere), so that a reload, Back
  // or pull-to-refresh goes on where it was.
  const kept = { run: 'tarvelus.run', screen: 'tarvelus.screen', saved: 'tarvelus.saved' };
  function keep(screen) {
    try {
      const text = run.saved();
      if (!text) {
        forget();
        return;
      }
      sessionStorage.setItem(kept.run, text);
      sessionStorage.setItem(kept.saved, answersSaved ? '1' : '');
      if (screen !== undefined) sessionStorage.setItem(kept.screen, screen);
    } catch (error) {
      // Storage refused (private mode, quota): the run goes on, only not past a reload.
    }
  }
  function forget() {
    try {
      for (const key of Object.values(kept)) sessionStorage.removeItem(key);
    } catch (error) {
      // As above.
    }
  }
  function keptValue(key) {
    try {
      return sessionStorage.getItem(key);
    } catch (error) {
      return null;
    }
  }

  function unsaved() {
    return run !== null && !answersSaved && run.choices().length > 0;
  }

  // Where the last pointer press landed: a tap between the choices that the browser moves onto
  // one of them answers nothing.
  let pressedAt = null;
  function pressedOn(element) {
    if (!pressedAt) return true;
    const box = element.getBoundingClientRect();
    return pressedAt.x >= box.left && pressedAt.x <= box.right &&
      pressedAt.y >= box.top && pressedAt.y <= box.bottom;
  }
  // Keyboard and assistive technology click with detail 0; a pointer counts its clicks.
  const byPointer = (event) => event !== undefined && event.detail > 0;

  function show(screen) {
    for (const id of ['start', 'welcome', 'questions', 'results', 'finish'])
      $(id).hidden = id !== screen;
    $('banner').hidden = !['welcome', 'questions'].includes(screen);
  }

  // The live region speaks in the language of what it says, so that Russian pairs are not read
  // with Estonian rules; Cyrillic text is Russian unless the caller says otherwise.
  function announce(text, language) {
    $('status').lang = language || (/[\u0400-\u04ff]/.test(text) ? 'ru' : 'et');
    $('status').textContent = text;
  }

  const pairKeyTexts = {
    et: 'Klaviatuuril: Tab viib teise ameti juurde, tühik või Enter valib.',
    ru: 'С клавиатуры: Tab — переход к другой профессии, пробел или Enter — выбор.',
  };

  // The pair screen says which keys answer, in the run's language.
  function pairKeys(language) {
    $('keys').textContent = pairKeyTexts[language];
    $('keys').lang = language;
  }

  function chosen(name) {
    const input = document.querySelector(`input[name=${name}]:checked`);
    return input ? input.value : null;
  }

  function setCaptions(language, ids) {
    for (const id of ids) {
      $(id).textContent = captions[language][id];
      $(id).lang = language;
    }
  }

  // Every missing choice in words, said at once; focus to the first missing group, language
  // first, as the desktop does.
  function refuse(started, language) {
    const note = $('startrefusal');
    note.lang = language || 'et';
    note.textContent = started.message;
    const first = started.missing.includes('language') ? 'language-et' : 'sex-man';
    $(first).focus();
  }

  function clearRefusal() {
    $('startrefusal').textContent = '';
  }

  // A refusal on show follows the choices made since.
  function updateRefusal() {
    if (!$('startrefusal').textContent) return;
    const language = chosen('language');
    if (language && chosen('sex')) {
      clearRefusal();
      return;
    }
    $('startrefusal').lang = language || 'et';
    $('startrefusal').textContent = core.refusal(language, chosen('sex')).message;
  }

  // The language switch: Russian puts the instructions picture in front of the intro text.
  function switchLanguage() {
    const language = chosen('language') === 'ru' ? 'ru' : 'et';
    $('Memo1').hidden = language === 'ru';
    $('Panel11').hidden = language !== 'ru';
    setCaptions(language, ['Panel8', 'Label8', 'Label9', 'Label1', 'Label10', 'classlink']);
    updateRefusal();
  }

  function welcome() {
    run.restart();
    answersSaved = false;
    forget();
    clearRefusal();
    document.title = title;
    $('openerror').textContent = '';
    $('openfile').value = '';
    for (const input of document.querySelectorAll('#choices input')) input.checked = false;
    switchLanguage();
    selectTab(1, false);
    $('Panel5').hidden = $('Panel6').hidden = false;
    $('Panel9').hidden = true;
    setCaptions('et', ['Label3']);
    $('Panel5').lang = $('Panel6').lang = 'et';
    show('welcome');
  }

  function showPair() {
    const pair = run.pair();
    $('Panel5').textContent = pair.namea;
    $('Panel6').textContent = pair.nameb;
    $('pairnumber').textContent = run.pairCaption();
    $('pairnumber').lang = $('status').lang = run.language();
    announce(run.pairSpoken(), run.language());
  }

  // The run's screen in its language: the question and the choices.
  function showQuestions() {
    const language = run.language();
    setCaptions(language, ['Label3']);
    $('Panel5').lang = $('Panel6').lang = language;
    $('Panel5').hidden = $('Panel6').hidden = false;
    $('Panel9').hidden = true;
    pairKeys(language);
    show('questions');
  }

  function start(event) {
    if (!core || $('welcome').hidden) return;
    const language = chosen('language');
    const started = run.start(language, chosen('sex'), event ? event.timeStamp : -1);
    if (started.missing.length > 0) {
      refuse(started, language);
      return;
    }
    clearRefusal();
    answersSaved = false;
    keep('questions');
    showQuestions();
    showPair();
    $('Panel5').focus();
  }

  function choose(choice, event) {
    if (!run || !run.onPair()) return;
    const pointer = byPointer(event);
    if (pointer && !pressedOn(event.currentTarget)) return;
    if (!run.answer(choice, event ? event.timeStamp : -1, pointer ? doubleClickInterval : 0)) return;
    keep();
    if (run.onPair()) {
      showPair();
      return;
    }
    endScreen();
  }

  function endScreen() {
    const scored = run.scored();
    const language = run.language();
    keep('end');
    document.title = scored.caption;
    $('Label3').textContent = captions[language].thanks;
    $('Label3').lang = language;
    setCaptions(language, ['Panel9']);
    $('Panel5').hidden = $('Panel6').hidden = true;
    $('Panel9').hidden = false;
    $('status').lang = language;
    $('pairnumber').textContent = '';
    $('Panel9').focus();
    announce($('Label3').textContent, language);
  }

  // A page is shown as the core made it: its bytes decoded from their code page. The print
  // colours and what a screen reader needs (the desktop's own script) are added to the shown
  // document only. Resolves with the document once it has loaded.
  function showPage(frame, bytes, charset, describe) {
    return new Promise((resolve) => {
      frame.onload = () => {
        const doc = frame.contentDocument;
        if (doc && doc.head) {
          const style = doc.createElement('style');
          style.textContent = '* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }';
          doc.head.appendChild(style);
          describe(doc);
        }
        resolve(doc);
      };
      frame.srcdoc = new TextDecoder(charset).decode(bytes);
    });
  }

  // As the desktop does: the page's first text, its title in bold, becomes a heading and takes
  // focus, since a screen reader reads on from where focus lands and a new page moves none.
  // Orca follows focus into a frame's new document without a word, so the live region says the
  // title too. A script's focus draws no ring inside the page.
  function focusPageTitle(frame, doc) {
    const title = doc && [...doc.querySelectorAll('b')].find((b) => b.textContent.trim());
    if (!title) {
      frame.focus();
      return;
    }
    title.setAttribute('role', 'heading');
    title.setAttribute('aria-level', '1');
    title.tabIndex = -1;
    title.style.outline = 'none';
    title.focus({ preventScroll: true });
    announce(title.textContent.trim().replace(/\s+/g, ' '), doc.documentElement.lang);
  }

  // Through the pause the results panel keeps focus (a disabled control would drop it to the
  // page's body); the screen changes once the results page is there, so that focus goes
  // straight into it.
  function results() {
    if (!run || !run.finished() || $('Panel9').getAttribute('aria-disabled') === 'true') return;
    $('Panel9').setAttribute('aria-disabled', 'true');
    setTimeout(() => {
      typed = { name: '', group: '' };
      showResults().then(() => $('Panel9').removeAttribute('aria-disabled'));
    }, resultsPause);
  }

  // Resolves once the results page is on screen with focus inside it.
  function showResults() {
    const scored = run.scored();
    const language = run.language();
    keep('results');
    $('saved').hidden = true;
    const shown = showPage($('WebBrowser1'), core.resultsPage(language, scored.typecode, scored.stdpoints),
                           language === 'ru' ? ruCharset : etCharset,
                           (doc) => pageDescription.results(doc, language));
    showPage($('EmbeddedWB1'), core.professionsPage(scored.typecode), etCharset,
             (doc) => pageDescription.professions(doc));
    return shown.then((doc) => {
      selectTab(1, false);
      show('results');
      focusPageTitle($('WebBrowser1'), doc);
    });
  }

  function selectTab(number, focus) {
    for (const n of [1, 2]) {
      const tab = $(`tab${n}`);
      tab.setAttribute('aria-selected', String(n === number));
      tab.tabIndex = n === number ? 0 : -1;
      $(`TabSheet${n}`).hidden = n !== number;
    }
    if (focus) $(`tab${number}`).focus();
  }

  function printPage(frame) {
    if (frame.contentWindow) frame.contentWindow.print();
  }

  const saveTexts = {
    et: {
      namecaption: 'Vastuste salvestamine', savenamelabel: 'Nimi', saveclasslabel: 'Klass (ei ole kohustuslik)',
      savebutton: 'Salvesta', sharebutton: 'Jaga', cancelbutton: 'Loobu', file: 'Faili nimi:',
      saved: (name) => `Vastused on salvestatud nimega „${name}“.`,
      downloaded: (name) => `Vastused on salvestatud allalaadimiste kausta nimega „${name}“.`,
      shared: (name) => `Vastused on jagatud nimega „${name}“.`,
    },
    ru: {
      namecaption: 'Сохранение ответов', savenamelabel: 'Имя', saveclasslabel: 'Класс (не обязательно)',
      savebutton: 'Сохранить', sharebutton: 'Отправить', cancelbutton: 'Отмена', file: 'Имя файла:',
      saved: (name) => `Ответы сохранены под именем «${name}».`,
      downloaded: (name) => `Ответы сохранены в папку загрузок под именем «${name}».`,
      shared: (name) => `Ответы отправлены под именем «${name}».`,
    },
  };

  // One part of the file's name as every system the file may reach accepts it (Windows, macOS,
  // Android): none of their forbidden characters, no control or invisible formatting characters
  // (which could turn the name around on screen), blanks collapsed, at most max characters.
  function fileNamePart(text, max) {
    const cleaned = text.normalize('NFC').replace(/\s+/gu, ' ')
      .replace(/[\\/:*?"<>|\p{Cc}\p{Cf}]/gu, '').replace(/ +/g, ' ').trim();
    return [...cleaned].slice(0, max).join('').trim();
  }

  // "Mari Tamm 9b.txt" from what the student typed; the report command takes the name back
  // from it. Never empty, never a hidden file.
  const defaultSaveName = 'vastused.txt';
  const maxFileNameLength = 80;
  const maxClassLength = 20;
  function answerFileName(name, group) {
    const klass = fileNamePart(group, maxClassLength);
    const room = maxFileNameLength - (klass ? [...klass].length + 1 : 0);
    const person = fileNamePart(name, room).replace(/^[\s.]+/u, '').replace(/\.txt$/iu, '').trim();
    if (!person && !klass) return defaultSaveName;
    return `${person || 'vastused'}${klass ? ` ${klass}` : ''}.txt`;
  }

  function canShareFiles() {
    if (!navigator.canShare) return false;
    try {
      return navigator.canShare({ files: [new File([''], defaultSaveName, { type: 'text/plain' })] });
    } catch {
      return false;
    }
  }

  // Saving first asks whose answers these are: the file is named after the student.
  function save() {
    if (!run) return;
    const texts = saveTexts[run.language()];
    $('namedialog').lang = run.language();
    for (const id of ['namecaption', 'savenamelabel', 'saveclasslabel', 'savebutton', 'sharebutton', 'cancelbutton'])
      $(id).textContent = texts[id];
    $('savename').value = typed.name;
    $('saveclass').value = typed.group;
    $('sharebutton').hidden = !canShareFiles();
    showFileName();
    $('namedialog').showModal();
    $('savename').focus();
  }

  function showFileName() {
    const language = $('namedialog').lang === 'ru' ? 'ru' : 'et';
    $('savefilename').textContent =
      `${saveTexts[language].file} ${answerFileName($('savename').value, $('saveclass').value)}`;
  }

  // Called straight from the dialog's button, since sharing and the save picker need the
  // press itself; where the browser can ask for the file's place, the place is its choice.
  async function writeAnswers(fileName, how) {
    const language = run.language();
    const bytes = core.answerFile(language, run.sex(), run.choices());
    let said = 'downloaded';
    if (how === 'share') {
      try {
        await navigator.share({ files: [new File([bytes], fileName, { type: 'text/plain' })] });
        said = 'shared';
      } catch (error) {
        if (error.name === 'AbortError') return;
        // Sharing refused outright: the file is still wanted.
        download(bytes, fileName);
      }
    } else if (window.showSaveFilePicker) {
      let handle;
      try {
        handle = await window.showSaveFilePicker({ suggestedName: fileName });
      } catch (error) {
        if (error.name === 'AbortError') return;
        throw error;
      }
      const writable = await handle.createWritable();
      try {
        await writable.write(bytes);
        await writable.close();
      } catch (error) {
        await writable.abort().catch(() => {});
        throw error;
      }
      fileName = handle.name;
      said = 'saved';
    } else {
      download(bytes, fileName);
    }
    answersSaved = true;
    keep();
    $('saved').textContent = saveTexts[language][said](fileName);
    $('saved').lang = language;
    $('saved').hidden = false;
    announce($('saved').textContent, language);
  }

  function download(bytes, fileName) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  function bindNameDialog() {
    $('savename').addEventListener('input', showFileName);
    $('saveclass').addEventListener('input', showFileName);
    $('nameform').addEventListener('submit', (event) => {
      typed = { name: $('savename').value, group: $('saveclass').value };
      const how = event.submitter ? event.submitter.value : 'save';
      if (how !== 'cancel') writeAnswers(answerFileName(typed.name, typed.group), how);
    });
  }

  // A page cannot end the program: the closing screen forgets the run instead.
  function finish() {
    if (unsaved() && !window.confirm(captions[run.language()].unsaved)) return;
    run.restart();
    answersSaved = false;
    forget();
    $('WebBrowser1').srcdoc = '';
    $('EmbeddedWB1').srcdoc = '';
    $('Panel5').textContent = $('Panel6').textContent = '';
    document.title = title;
    announce('');
    show('finish');
    $('again').focus();
  }

  // The hover highlight: amber turns darker inside the margin, and stays as the last move left it.
  // Only a mouse moves it: a tap's emulated moves would leave the side tapped looking chosen.
  function hover(event) {
    if (event.pointerType !== 'mouse') return;
    const panel = event.currentTarget;
    const m = Number(panel.dataset.margin);
    const box = panel.getBoundingClientRect();
    const x = event.clientX - box.left;
    const y = event.clientY - box.top;
    panel.classList.toggle('hover', x > m && y > m && x < box.width - m && y < box.height - m);
  }

  // An answer file opened on the welcome screen goes straight to its results, as the desktop
  // program does with a file argument; read in the chosen language, Estonian if none.
  const maxAnswerFileSize = 64 * 1024;
  async function openAnswers(file) {
    if (!core || $('welcome').hidden || !file) return;
    const language = chosen('language') === 'ru' ? 'ru' : 'et';
    const et = language === 'et';
    const refuse = (why) => {
      $('openerror').lang = language;
      $('openerror').textContent = `${et ? 'Faili ei saa avada:' : 'Невозможно открыть файл:'}\n${file.name}\n\n${why}`;
    };
    if (file.size > maxAnswerFileSize) {
      refuse(et ? 'See ei ole vastuste fail: liiga suur.' : 'Это не файл ответов: слишком большой.');
      return;
    }
    const read = core.readAnswerFile(language, new Uint8Array(await file.arrayBuffer()));
    if (!read.ok) {
      refuse(`${et ? 'See ei ole vastuste fail: rida' : 'Это не файл ответов: строка'} ${read.errorLine}: ${read.error}`);
      return;
    }
    $('openerror').textContent = '';
    $(`language-${language}`).checked = true;
    run.takeAnswers(language, 'man', read.choices);
    answersSaved = true; // they came from a file
    showQuestions();
    endScreen();
    results();
  }

  function bind() {
    $('openfile').addEventListener('change', () => openAnswers($('openfile').files[0]));
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('dragging');
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      document.body.classList.remove('dragging');
      openAnswers(event.dataTransfer.files[0]);
    });
    for (const input of document.querySelectorAll('input[name=language]'))
      input.addEventListener('change', switchLanguage);
    for (const input of document.querySelectorAll('input[name=sex]'))
      input.addEventListener('change', updateRefusal);
    $('Panel8').addEventListener('click', start);
    $('Panel5').addEventListener('click', (event) => choose(0, event));
    $('Panel6').addEventListener('click', (event) => choose(1, event));
    document.addEventListener('pointerdown', (event) => {
      pressedAt = { x: event.clientX, y: event.clientY };
    }, true);
    // A held key clicks once: its repeats click nothing.
    document.addEventListener('keydown', (event) => {
      if (event.repeat && (event.key === 'Enter' || event.key === ' ')) event.preventDefault();
    }, true);
    window.addEventListener('beforeunload', (event) => {
      if (!unsaved()) return;
      event.preventDefault();
      event.returnValue = '';
    });
    $('Panel9').addEventListener('click', results);
    for (const id of ['Panel5', 'Panel6', 'Panel9', 'Panel8'])
      $(id).addEventListener('pointermove', hover);
    $('tab1').addEventListener('click', () => selectTab(1, true));
    $('tab2').addEventListener('click', () => selectTab(2, true));
    for (const n of [1, 2]) {
      $(`tab${n}`).addEventListener('keydown', (event) => {
        if (['ArrowLeft', 'ArrowRight', 'Home', 'End'].includes(event.key)) {
          event.preventDefault();
          selectTab(n === 1 ? 2 : 1, true);
        }
      });
    }
    $('Panel13').addEventListener('click', () => printPage($('WebBrowser1')));
    $('Panel16').addEventListener('click', () => printPage($('EmbeddedWB1')));
    $('Panel14').addEventListener('click', save);
    $('Panel19').addEventListener('click', save);
    $('Panel18').addEventListener('click', finish);
    $('Panel17').addEventListener('click', welcome);
    $('again').addEventListener('click', welcome);
    // No selector matches a frame whose page has the focus: it is marked for its focus ring.
    const markFocusedFrame = () => {
      for (const frame of document.querySelectorAll('iframe'))
        frame.classList.toggle('focused', document.activeElement === frame);
    };
    document.addEventListener('focusin', markFocusedFrame);
    for (const [target, type] of [[document, 'focusout'], [window, 'blur']]) {
      target.addEventListener(type, () => {
        markFocusedFrame();
        setTimeout(markFocusedFrame);
      });
    }
  }

  // The single-file edition carries the core inline; the site fetches it beside the page.
  async function loadCore() {
    const inline = document.getElementById('corewasm');
    if (inline) {
      const text = atob(inline.textContent.trim());
      const wasmBinary = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) wasmBinary[i] = text.charCodeAt(i);
      return createTarvelusCore({ wasmBinary });
    }
    const response = await fetch('tarvelus-core.wasm');
    const wasmBinary = await response.arrayBuffer();
    return createTarvelusCore({ wasmBinary });
  }

  // The offline app: only a served site can have a service worker, not the single file.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol) && !$('corewasm'))
    navigator.serviceWorker.register('sw.js').catch(() => {});

  // The run kept for this tab, on its pair, its end screen or its results; else the welcome.
  function resume() {
    const text = keptValue(kept.run);
    if (!text || !run.restore(text)) {
      welcome();
      return;
    }
    answersSaved = keptValue(kept.saved) === '1';
    const screen = keptValue(kept.screen);
    $(`language-${run.language()}`).checked = true;
    $(`sex-${run.sex()}`).checked = true;
    switchLanguage();
    showQuestions();
    if (run.onPair()) {
      showPair();
      $('Panel5').focus();
      return;
    }
    endScreen();
    if (screen === 'results') showResults();
  }

  bind();
  bindNameDialog();
  const pause = new Promise((resolve) => setTimeout(resolve, splashPause));
  Promise.all([loadCore(), pause]).then(([module]) => {
    core = module;
    run = new core.Run();
    for (const language of ['et', 'ru'])
      captions[language] = { ...core.captions(language), classlink: classLinks[language] };
    resume();
  });
})();
