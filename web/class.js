// The counsellor's class page over the WebAssembly core: the class's files gathered as they come
// (picked, a folder, dropped, a .zip), the core's overview, CSV and workbook table, each
// student's two pages, and the whole class in one print job. Nothing leaves the device.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const charsets = { et: 'windows-1257', ru: 'windows-1251' };

  // A .zip is read whole into memory: these keep a crafted one (a zip bomb) from taking it all.
  const maxZipBytes = 256 * 1024 * 1024;
  const maxZipEntries = 10000;
  const maxUnpackedBytes = 256 * 1024 * 1024;
  // Subfolders are read this deep below what was given, as the report command reads them.
  const maxFolderDepth = 4;
  // An answer file is far smaller; a larger file's first bytes are enough to set it aside.
  const readLimit = 1024 * 1024;

  const texts = {
    et: {
      documentTitle: 'Klassi kokkuvõte — Tarveluste küsimustik',
      heading: 'Klassi kokkuvõte', back: 'Tagasi küsimustiku juurde', loadheading: 'Klassi failid',
      loadhelp: 'Valige õpilaste vastuste failid, nende kaust või .zip-fail, või lohistage need siia. Failid ei lahku sellest seadmest.',
      pickfileslabel: 'Failid või .zip', pickfolderlabel: 'Kaust', languagelegend: 'Keel',
      classtitlelabel: 'Klassi nimi', sortlabel: 'Järjestus', sortname: 'nime järgi', sortcode: 'koodi järgi',
      reportheading: 'Kokkuvõte', saveworkbook: 'Laadi alla tööraamat (.xlsx)', savecsv: 'Laadi alla CSV',
      printclass: 'Trüki kogu klass', tooverview: 'Tagasi kokkuvõtte juurde', tab1: 'Tulemused',
      tab2: 'Sobivad ametid', overview: 'Kokkuvõte', reading: 'Loen faile…',
      counts: (c) => `${c.respondents} ${c.respondents === 1 ? 'vastaja' : 'vastajat'}, ` +
        `${c.broken} ${c.broken === 1 ? 'vigane fail' : 'vigast faili'}` +
        (c.setAside ? `, kõrvale jäetud: ${c.setAside}` : ''),
      noFiles: 'Valitud kohas pole ühtki faili.',
      zipUnreadable: (name) => `Zip-faili ei saa lugeda: ${name}`,
      zipTooLarge: (name) => `Zip-fail on liiga suur: ${name} (lahtipakituna üle ${maxUnpackedBytes / 1048576} MiB).`,
      zipTooMany: (name) => `Zip-failis on liiga palju faile: ${name} (üle ${maxZipEntries}).`,
      unreadable: (name) => `Faili ei saa lugeda: ${name}`,
    },
    ru: {
      documentTitle: 'Сводка по классу — Тест профессиональных интересов',
      heading: 'Сводка по классу', back: 'Назад к опроснику', loadheading: 'Файлы класса',
      loadhelp: 'Выберите файлы ответов учеников, их папку или .zip-файл или перетащите их сюда. Файлы не покидают это устройство.',
      pickfileslabel: 'Файлы или .zip', pickfolderlabel: 'Папка', languagelegend: 'Язык',
      classtitlelabel: 'Название класса', sortlabel: 'Порядок', sortname: 'по имени', sortcode: 'по коду',
      reportheading: 'Сводка', saveworkbook: 'Скачать книгу (.xlsx)', savecsv: 'Скачать CSV',
      printclass: 'Печать всего класса', tooverview: 'Назад к сводке', tab1: 'Результаты',
      tab2: 'Подходящие профессии', overview: 'Сводка', reading: 'Читаю файлы…',
      counts: (c) => `${c.respondents} ${russianPlural(c.respondents, 'респондент', 'респондента', 'респондентов')}, ` +
        `${c.broken} ${russianPlural(c.broken, 'ошибочный файл', 'ошибочных файла', 'ошибочных файлов')}` +
        (c.setAside ? `, отложено: ${c.setAside}` : ''),
      noFiles: 'В выбранном месте нет ни одного файла.',
      zipUnreadable: (name) => `Невозможно прочитать zip-файл: ${name}`,
      zipTooLarge: (name) => `Zip-файл слишком большой: ${name} (в распакованном виде больше ${maxUnpackedBytes / 1048576} МиБ).`,
      zipTooMany: (name) => `В zip-файле слишком много файлов: ${name} (больше ${maxZipEntries}).`,
      unreadable: (name) => `Невозможно прочитать файл: ${name}`,
    },
  };
  const captioned = ['heading', 'back', 'loadheading', 'loadhelp', 'pickfileslabel', 'pickfolderlabel',
                     'languagelegend', 'classtitlelabel', 'sortlabel', 'sortname', 'sortcode', 'reportheading',
                     'saveworkbook', 'savecsv', 'printclass', 'tooverview', 'tab1', 'tab2'];

  function russianPlural(n, one, few, many) {
    const tens = n % 100;
    const units = n % 10;
    if (tens >= 11 && tens <= 14) return many;
    if (units === 1) return one;
    return units >= 2 && units <= 4 ? few : many;
  }

  let core = null;
  let language = 'et';
  let files = [];      // the class as last given: [{path, bytes, modified}]
  let report = null;   // the core's class report of them
  let workbook = null; // {blob, report} once written
  let titleGiven = false;

  const say = () => texts[language];

  function announce(text) {
    $('status').textContent = text;
  }

  function refuse(text) {
    $('loaderror').textContent = text;
  }

  function setLanguage(code) {
    language = code;
    document.documentElement.lang = code;
    document.title = say().documentTitle;
    for (const id of captioned) $(id).textContent = say()[id];
    $('overview').title = say().overview;
    $('resultsframe').title = say().tab1;
    $('professionsframe').title = say().tab2;
  }

  // A file's bytes, or its first bytes past what any answer file holds.
  async function readBytes(file) {
    const part = file.size > readLimit ? file.slice(0, readLimit + 1) : file;
    return new Uint8Array(await part.arrayBuffer());
  }

  // Names in a .zip without the UTF-8 flag are in the code page of the DOS that made it; as
  // the report command does, a name that is valid UTF-8 is taken as such, any other as CP437.
  const cp437 = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ';
  const utf8 = new TextDecoder('utf-8', { fatal: true });
  function zipName(bytes) {
    try {
      return utf8.decode(bytes);
    } catch {
      let name = '';
      for (const b of bytes) name += b < 128 ? String.fromCharCode(b) : cp437[b - 128];
      return name;
    }
  }

  class LoadError extends Error {}

  // A .zip read as the folder it holds, named as the .zip is: its entries' paths go under it.
  async function unzip(file, path) {
    if (file.size > maxZipBytes) throw new LoadError(say().zipTooLarge(path));
    const data = new Uint8Array(await file.arrayBuffer());
    // The central directory first, nothing unpacked: the limits hold before any memory is taken.
    let count = 0;
    let total = 0;
    const times = new Map();
    try {
      fflate.unzipSync(data, {
        filenameDecoder: zipName,
        filter: (entry) => {
          if (entry.name.endsWith('/')) return false;
          ++count;
          total += Math.min(entry.originalSize, readLimit + 1);
          times.set(entry.name, entry.mtime.getTime());
          return false;
        },
      });
    } catch {
      throw new LoadError(say().zipUnreadable(path));
    }
    if (count > maxZipEntries) throw new LoadError(say().zipTooMany(path));
    if (total > maxUnpackedBytes) throw new LoadError(say().zipTooLarge(path));
    let entries;
    try {
      entries = fflate.unzipSync(data, {
        filenameDecoder: zipName,
        filter: (entry) => !entry.name.endsWith('/') && depthOf(entry.name) <= maxFolderDepth &&
          entry.originalSize <= readLimit,
      });
    } catch {
      throw new LoadError(say().zipUnreadable(path));
    }
    const found = [];
    for (const [name, modified] of times) {
      if (depthOf(name) > maxFolderDepth) continue;
      // A larger entry is not unpacked: its first bytes stand for it.
      const bytes = entries[name] || new Uint8Array(readLimit + 1);
      found.push({ path: `${path}/${name}`, bytes, modified });
    }
    return found;
  }

  // How many folders deep a relative path lies.
  function depthOf(path) {
    return path.split('/').length - 1;
  }

  async function fromFile(file, path) {
    if (/\.zip$/i.test(file.name)) return unzip(file, path);
    try {
      return [{ path, bytes: await readBytes(file), modified: file.lastModified }];
    } catch {
      throw new LoadError(say().unreadable(path));
    }
  }

  // A dropped folder, read as a picked one is: its entries in batches until none are left.
  function readFolder(entry) {
    const reader = entry.createReader();
    const all = [];
    return new Promise((resolve, reject) => {
      const next = () => reader.readEntries((batch) => {
        if (batch.length === 0) {
          resolve(all);
          return;
        }
        all.push(...batch);
        next();
      }, reject);
      next();
    });
  }

  async function fromEntry(entry, depth) {
    const path = entry.fullPath.replace(/^\/+/, '');
    if (entry.isFile) {
      const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
      return fromFile(file, path);
    }
    if (!entry.isDirectory || depth > maxFolderDepth) return [];
    const found = [];
    for (const child of await readFolder(entry)) found.push(...(await fromEntry(child, depth + 1)));
    return found;
  }

  // Picked files carry their folder's path where a folder was picked.
  async function fromPicked(list) {
    const found = [];
    for (const file of list) {
      const path = file.webkitRelativePath || file.name;
      if (depthOf(path) - 1 > maxFolderDepth) continue;
      found.push(...(await fromFile(file, path)));
    }
    return found;
  }

  function today() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
  }

  // The class's name as the command takes it: the folder's or the .zip's, if the counsellor
  // has not typed one.
  function defaultTitle(paths) {
    const first = paths.length ? paths[0].split('/')[0] : '';
    return paths.every((p) => p.includes('/')) ? first.replace(/\.zip$/i, '') : '';
  }

  async function load(gather) {
    if (!core) return;
    refuse('');
    announce(say().reading);
    let found;
    try {
      found = await gather();
    } catch (error) {
      if (!(error instanceof LoadError)) throw error;
      announce('');
      refuse(error.message);
      return;
    }
    if (found.length === 0) {
      announce('');
      refuse(say().noFiles);
      return;
    }
    files = found;
    if (!titleGiven) $('classtitle').value = defaultTitle(found.map((f) => f.path));
    makeReport();
  }

  function makeReport() {
    if (!files.length) return;
    report = core.classReport({ lang: language, title: $('classtitle').value, date: today(),
                                sort: $('sort').value, files });
    workbook = null;
    $('saveworkbook').disabled = true;
    showOverview();
    announce(say().counts(report.counts));
    // The workbook is written once the overview is on screen, ready before it is asked for.
    const made = report;
    requestAnimationFrame(() => setTimeout(() => {
      writeWorkbook(made.workbook).then((blob) => {
        if (report !== made) return;
        workbook = { blob, report: made };
        $('saveworkbook').disabled = false;
      });
    }, 0));
  }

  // A shown page: the core's bytes decoded, with print colours added to the shown copy only.
  function showPage(frame, bytes, charset, then) {
    frame.onload = () => {
      const doc = frame.contentDocument;
      if (!doc || !doc.head) return;
      const style = doc.createElement('style');
      style.textContent = '* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }';
      doc.head.appendChild(style);
      if (then) then(doc);
    };
    frame.srcdoc = new TextDecoder(charset).decode(bytes);
  }

  function showOverview() {
    $('student').hidden = true;
    $('report').hidden = false;
    showPage($('overview'), report.overview, 'utf-8', (doc) => {
      doc.addEventListener('click', (event) => {
        const link = event.target.closest && event.target.closest('a[href]');
        if (!link) return;
        event.preventDefault();
        openLink(link.getAttribute('href'));
      });
    });
  }

  // The overview links each student to the pages the command writes beside it; here they are
  // made on the spot.
  function openLink(href) {
    const slash = href.lastIndexOf('/');
    let folder;
    try {
      folder = decodeURIComponent(href.slice(0, slash));
    } catch {
      return;
    }
    const respondent = report.respondents.find((r) => r.pageFolder === folder && !r.error);
    if (!respondent) return;
    showStudent(respondent, href.slice(slash + 1) === 'ametid.html' ? 2 : 1);
  }

  function showStudent(respondent, tab) {
    showPage($('resultsframe'), core.resultsPage(language, respondent.typecode, respondent.stdpoints),
             charsets[language]);
    showPage($('professionsframe'), core.professionsPage(respondent.typecode), 'windows-1257');
    $('studentname').textContent = respondent.label;
    $('report').hidden = true;
    $('student').hidden = false;
    selectTab(tab, false);
    $('studentname').focus();
  }

  function backToOverview() {
    $('student').hidden = true;
    $('report').hidden = false;
    $('resultsframe').srcdoc = '';
    $('professionsframe').srcdoc = '';
    $('overview').focus();
  }

  function selectTab(number, focus) {
    for (const n of [1, 2]) {
      const tab = $(`tab${n}`);
      tab.setAttribute('aria-selected', String(n === number));
      tab.tabIndex = n === number ? 0 : -1;
      $(`sheet${n}`).hidden = n !== number;
    }
    if (focus) $(`tab${number}`).focus();
  }

  // The workbook from the core's table, cell for cell, with its print set-up.
  async function writeWorkbook(table) {
    const book = new ExcelJS.Workbook();
    const print = table.print;
    const sheet = book.addWorksheet(table.sheetName, {
      pageSetup: {
        paperSize: 9, // A4
        orientation: print.landscape ? 'landscape' : 'portrait',
        fitToPage: !!print.fitWidth, fitToWidth: 1, fitToHeight: 0,
        printTitlesRow: print.repeatHeader ? '1:1' : undefined,
      },
      headerFooter: print.header ? { oddHeader: print.header } : undefined,
      views: [{ state: 'frozen', xSplit: table.frozenColumns || 0, ySplit: 1 }],
    });
    sheet.columns = table.columns.map((column) => ({ width: column.width }));
    const header = sheet.getRow(1);
    table.columns.forEach((column, i) => {
      const cell = header.getCell(i + 1);
      cell.value = column.header;
      cell.font = { bold: true };
      cell.alignment = { wrapText: true, vertical: 'top' };
      cell.border = { bottom: { style: 'thin' } };
    });
    if (table.headerHeight) header.height = table.headerHeight;
    table.rows.forEach((cells, r) => {
      const row = sheet.getRow(r + 2);
      cells.forEach((value, i) => {
        if (value === null || value === undefined || value === '') return;
        const column = table.columns[i];
        const cell = row.getCell(i + 1);
        if (column.type === 'date') {
          // The sheet holds the local time the file was saved, as the spreadsheet shows it.
          const when = new Date(value);
          cell.value = new Date(value - when.getTimezoneOffset() * 60000);
          cell.numFmt = 'dd.mm.yyyy hh:mm';
        } else {
          cell.value = value;
        }
        if (column.type === 'code') {
          cell.font = { bold: true };
          cell.alignment = { horizontal: 'center' };
        } else if (column.type === 'note') {
          cell.alignment = { indent: 1, wrapText: true };
        }
      });
    });
    const bytes = await book.xlsx.writeBuffer();
    return new Blob([bytes], { type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' });
  }

  function baseName() {
    const title = $('classtitle').value.trim() || (language === 'ru' ? 'класс' : 'klass');
    // What a file name cannot hold on any of the systems a school has.
    return title.replace(/[\\/:*?"<>|\u0000-\u001f]/g, '_');
  }

  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // One sheet of the printout: a page in a shadow root of its own, so that its styles reach
  // no other page; its "body" rules apply to the page's own box.
  function printSheet(bytes, charset, label) {
    const sheet = document.createElement('section');
    sheet.className = 'sheet';
    if (label) {
      const line = document.createElement('p');
      line.className = 'label';
      line.textContent = label;
      sheet.appendChild(line);
    }
    const host = document.createElement('div');
    const page = new DOMParser().parseFromString(new TextDecoder(charset).decode(bytes), 'text/html');
    host.lang = page.documentElement.lang || '';
    const root = host.attachShadow({ mode: 'open' });
    for (const style of page.querySelectorAll('style')) {
      const copy = document.createElement('style');
      copy.textContent = style.textContent.replace(/@page[^{]*\{[^}]*\}/g, '')
        .replace(/(^|[\s,}])body(?=[\s,{])/g, '$1.body');
      root.appendChild(copy);
    }
    const colours = document.createElement('style');
    colours.textContent = '* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }';
    root.appendChild(colours);
    const body = document.createElement('div');
    body.className = 'body';
    body.append(...page.body.childNodes);
    root.appendChild(body);
    sheet.appendChild(host);
    return sheet;
  }

  // The whole class in one print job: the overview, then each student's results and
  // professions pages, each page starting a new sheet.
  function printClass() {
    if (!report) return;
    const out = $('printout');
    out.textContent = '';
    out.appendChild(printSheet(report.overview, 'utf-8', ''));
    for (const respondent of report.respondents) {
      if (respondent.error) continue;
      const label = respondent.sheetLabel || respondent.label;
      const results = printSheet(core.resultsPage(language, respondent.typecode, respondent.stdpoints),
                                 charsets[language], label);
      results.classList.add('student');
      out.appendChild(results);
      out.appendChild(printSheet(core.professionsPage(respondent.typecode), 'windows-1257', label));
    }
    window.print();
  }

  // Files and folders dropped anywhere on the page. The entries are taken in the event
  // itself: the dropped items are gone once it has ended.
  function dropped(event) {
    event.preventDefault();
    document.body.classList.remove('dragging');
    const items = [...event.dataTransfer.items].filter((item) => item.kind === 'file');
    const taken = items.map((item) => ({ entry: item.webkitGetAsEntry && item.webkitGetAsEntry(),
                                         file: item.getAsFile() }));
    load(async () => {
      const found = [];
      for (const { entry, file } of taken) {
        if (entry) found.push(...(await fromEntry(entry, 0)));
        else if (file) found.push(...(await fromFile(file, file.name)));
      }
      return found;
    });
  }

  function bind() {
    for (const id of ['pickfiles', 'pickfolder']) {
      $(id).addEventListener('change', () => {
        const picked = [...$(id).files];
        $(id).value = '';
        if (picked.length) load(() => fromPicked(picked));
      });
    }
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('dragging');
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
    document.addEventListener('drop', dropped);
    for (const input of document.querySelectorAll('input[name=language]')) {
      input.addEventListener('change', () => {
        setLanguage(input.value);
        if (report) makeReport();
      });
    }
    $('classtitle').addEventListener('input', () => { titleGiven = $('classtitle').value !== ''; });
    $('classtitle').addEventListener('change', makeReport);
    $('sort').addEventListener('change', makeReport);
    $('savecsv').addEventListener('click', () => {
      if (report) download(new Blob([report.csv], { type: 'text/csv' }), `${baseName()}.csv`);
    });
    $('saveworkbook').addEventListener('click', () => {
      if (workbook && workbook.report === report) download(workbook.blob, `${baseName()}.xlsx`);
    });
    $('printclass').addEventListener('click', printClass);
    window.addEventListener('afterprint', () => { $('printout').textContent = ''; });
    $('tooverview').addEventListener('click', backToOverview);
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
  }

  // The single-file edition carries the core inline; the site fetches it beside the page.
  async function loadCore() {
    const inline = document.getElementById('corewasm');
    let wasmBinary;
    if (inline) {
      const text = atob(inline.textContent.trim());
      wasmBinary = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) wasmBinary[i] = text.charCodeAt(i);
    } else {
      wasmBinary = await (await fetch('tarvelus-core.wasm')).arrayBuffer();
    }
    return createTarvelusCore({ wasmBinary });
  }

  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol) && !$('corewasm'))
    navigator.serviceWorker.register('sw.js').catch(() => {});

  bind();
  setLanguage(document.querySelector('input[name=language]:checked').value);
  loadCore().then((module) => {
    core = module;
    document.body.classList.add('ready');
  });
})();
