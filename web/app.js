// The questionnaire's screens over the WebAssembly core. The core builds the pairs, the scores,
// both pages and the answer file; this file only shows them and keeps one run's answers.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const splashPause = 1000;  // the splash's designed pause
  const resultsPause = 1000; // the results' designed pause
  const ruCharset = 'windows-1251';
  const etCharset = 'windows-1257';

  let core = null;
  let run = null; // {language, sex, pairs, choices}
  let saveName = 'vastused.txt';

  const captions = {
    et: { Label1: 'Kas soovite täita testi', Label9: 'mees', Label8: 'naine', Panel8: 'Alusta',
          Label10: 'vene keeles', Label3: 'Kellena tahaksite töötada?',
          thanks: 'Täname täitmise eest', Panel9: 'Tulemused' },
    ru: { Label1: 'буду заполнять', Label9: 'мужчина', Label8: 'женщина', Panel8: 'Начало',
          Label10: 'на русском языке', Label3: 'Кем-бы Вы хотели работать?',
          thanks: 'Спасибо за работу!', Panel9: 'Результаты' },
  };
  const title = 'Tarveluste küsimustik';

  function show(screen) {
    for (const id of ['start', 'welcome', 'questions', 'results', 'finish'])
      $(id).hidden = id !== screen;
    $('banner').hidden = !['welcome', 'questions'].includes(screen);
  }

  function announce(text) {
    $('status').textContent = text;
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

  // The language switch: Russian puts the instructions picture in front of the intro text.
  function switchLanguage() {
    const language = chosen('language') === 'ru' ? 'ru' : 'et';
    $('Memo1').hidden = language === 'ru';
    $('Panel11').hidden = language !== 'ru';
    setCaptions(language, ['Panel8', 'Label8', 'Label9', 'Label1', 'Label10']);
  }

  function welcome() {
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
    const pair = run.pairs[run.choices.length];
    $('Panel5').textContent = pair.namea;
    $('Panel6').textContent = pair.nameb;
    announce(`${run.choices.length + 1} / ${run.pairs.length}: ${pair.namea}, ${pair.nameb}`);
  }

  function start() {
    const language = chosen('language');
    const sex = chosen('sex');
    if (!language || !sex) return;
    run = { language, sex, pairs: core.pairs(language, sex), choices: [] };
    if (language === 'ru') setCaptions('ru', ['Label3']);
    $('Panel5').lang = $('Panel6').lang = language;
    show('questions');
    showPair();
    $('Panel5').focus();
  }

  function choose(choice) {
    if (!run || run.choices.length >= run.pairs.length) return;
    run.choices.push(choice);
    if (run.choices.length < run.pairs.length) {
      showPair();
      return;
    }
    endScreen();
  }

  function endScreen() {
    const scored = core.score(run.language, run.sex, run.choices);
    run.scored = scored;
    document.title = scored.caption;
    $('Label3').textContent = captions[run.language].thanks;
    setCaptions(run.language, ['Panel9']);
    $('Panel5').hidden = $('Panel6').hidden = true;
    $('Panel9').hidden = false;
    $('Panel9').focus();
    announce($('Label3').textContent);
  }

  // A page is shown as the core made it: its bytes decoded from their code page. The print
  // colours and what a screen reader needs (the desktop's own script) are added to the shown
  // document only.
  function showPage(frame, bytes, charset, describe) {
    frame.onload = () => {
      const doc = frame.contentDocument;
      if (!doc || !doc.head) return;
      const style = doc.createElement('style');
      style.textContent = '* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }';
      doc.head.appendChild(style);
      describe(doc);
    };
    frame.srcdoc = new TextDecoder(charset).decode(bytes);
  }

  function results() {
    if (!run || !run.scored || $('Panel9').disabled) return;
    $('Panel9').disabled = true;
    setTimeout(() => {
      $('Panel9').disabled = false;
      const scored = run.scored;
      const language = run.language;
      showPage($('WebBrowser1'), core.resultsPage(language, scored.typecode, scored.stdpoints),
               language === 'ru' ? ruCharset : etCharset,
               (doc) => pageDescription.results(doc, language));
      showPage($('EmbeddedWB1'), core.professionsPage(scored.typecode), etCharset,
               (doc) => pageDescription.professions(doc));
      selectTab(1, false);
      show('results');
      $('tab1').focus();
    }, resultsPause);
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

  // Saves under the name the user picks where the browser lets a page ask; a download elsewhere.
  async function save() {
    if (!run) return;
    const bytes = core.answerFile(run.language, run.sex, run.choices);
    if (window.showSaveFilePicker) {
      let handle;
      try {
        handle = await window.showSaveFilePicker({ suggestedName: saveName });
      } catch (error) {
        if (error.name === 'AbortError') return;
        throw error;
      }
      saveName = handle.name;
      const writable = await handle.createWritable();
      await writable.write(bytes);
      await writable.close();
      return;
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = saveName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // A page cannot end the program: the closing screen forgets the run instead.
  function finish() {
    run = null;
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
    run = { language, sex: 'man', pairs: core.pairs(language, 'man'), choices: read.choices };
    if (language === 'ru') setCaptions('ru', ['Label3']);
    show('questions');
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
    $('Panel8').addEventListener('click', start);
    $('Panel5').addEventListener('click', () => choose(0));
    $('Panel6').addEventListener('click', () => choose(1));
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

  bind();
  const pause = new Promise((resolve) => setTimeout(resolve, splashPause));
  Promise.all([loadCore(), pause]).then(([module]) => {
    core = module;
    welcome();
  });
})();
