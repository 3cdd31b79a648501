// The counsellor's class page over the WebAssembly core: the class's files gathered as they come
// (picked, a folder, dropped, a .zip), the core's overview, CSV and workbook table, each
// student's two pages, and the whole class in one print job. Nothing leaves the device.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const charsets = { et: 'windows-1257', ru: 'windows-1251' };

  // A .zip is read whole into memory: these keep a crafted one (a zip bomb) from taking it all.
  const maxZipBytes = 256 * 1024 * 1024;
  // As the report command reads: so many entries, so many bytes of answer files' size at most.
  const maxZipEntries = 20000;
  const maxHeldBytes = 32 * 1024 * 1024;
  // And here, with the stand-ins for entries too large for answers, what the core is handed.
  const maxHandedBytes = 64 * 1024 * 1024;
  const maxDamagedEntries = 20;
  // Subfolders are read this deep below what was given, as the report command reads them.
  const maxFolderDepth = 4;
  // An answer file is at most 64 KiB: one byte more of a larger file tells the core so.
  const readLimit = 64 * 1024 + 1;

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
        (c.ignored ? `, eiratud: ${c.ignored}` : '') + (c.skipped ? `, vahele jäetud: ${c.skipped}` : ''),
      noFiles: 'Valitud kohas pole ühtki faili.',
      failed: 'Kokkuvõtet ei saanud teha:',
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
        (c.ignored ? `, не учтено: ${c.ignored}` : '') + (c.skipped ? `, пропущено: ${c.skipped}` : ''),
      noFiles: 'В выбранном месте нет ни одного файла.',
      failed: 'Не удалось составить сводку:',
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
  let given = null;    // the class as last given: a Found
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
    const part = file.size > readLimit ? file.slice(0, readLimit) : file;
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

  // What was found: the files, and what may hold answers but could not be read.
  class Found {
    constructor() {
      this.files = [];
      this.skipped = [];
    }

    skip(path, why, detail) {
      this.skipped.push(detail ? { path, why, detail } : { path, why });
    }

    // A hidden folder is set aside by its name, as a hidden file is.
    hidden(path) {
      this.files.push({ path, bytes: new Uint8Array(0) });
    }
  }

  // The entries of a .zip's central directory with what fflate does not tell: whether an
  // entry is encrypted. Null if there is no directory to read.
  function zipDirectory(data) {
    const view = new DataView(data.buffer, data.byteOffset, data.byteLength);
    // The end record lies within its comment's largest size of the end.
    const first = Math.max(0, data.length - 22 - 0xffff);
    let end = data.length - 22;
    while (end >= first && view.getUint32(end, true) !== 0x06054b50) --end;
    if (end < first) return null;
    const entries = [];
    let at = view.getUint32(end + 16, true);
    for (let i = 0, count = view.getUint16(end + 10, true); i < count; ++i) {
      if (at + 46 > data.length || view.getUint32(at, true) !== 0x02014b50) return null;
      const nameLength = view.getUint16(at + 28, true);
      entries.push({ name: zipName(data.subarray(at + 46, at + 46 + nameLength)),
                     encrypted: (view.getUint16(at + 8, true) & 1) !== 0 });
      at += 46 + nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
    }
    return entries;
  }

  // A .zip read as the folder it holds, named as the .zip is: its entries' paths go under it.
  // Entries are judged as the report command judges them: one too deep or encrypted is
  // skipped; one larger than an answer file is not unpacked.
  async function unzip(file, path, found) {
    if (file.size > maxZipBytes) {
      found.skip(path, 'tooLarge');
      return;
    }
    let data;
    try {
      data = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      found.skip(path, 'unreadable', error.message);
      return;
    }
    const inside = (name) => name.replace(/\\/g, '/').replace(/^\/+/, '');
    // The central directory first, nothing unpacked: the limits hold before memory is taken.
    const entries = [];
    let held = 0;
    let standIns = 0;
    let encrypted = new Set();
    const readable = (entry) => !encrypted.has(entry.name) && depthOf(inside(entry.name)) <= maxFolderDepth;
    try {
      const directory = zipDirectory(data);
      if (directory) encrypted = new Set(directory.filter((e) => e.encrypted).map((e) => e.name));
      fflate.unzipSync(data, {
        filenameDecoder: zipName,
        filter: (entry) => {
          if (inside(entry.name) === '' || inside(entry.name).endsWith('/')) return false;
          entries.push(entry);
          if (!readable(entry)) return false;
          if (entry.originalSize < readLimit) held += entry.originalSize;
          else ++standIns;
          return false;
        },
      });
    } catch (error) {
      found.skip(path, 'damaged', error.message);
      return;
    }
    if (entries.length > maxZipEntries || held > maxHeldBytes || held + standIns * readLimit > maxHandedBytes) {
      found.skip(path, 'tooLarge');
      return;
    }
    // A damaged entry is skipped and the others read, as the command reads them: each pass
    // finds the entry it failed on, up to a few.
    const damaged = new Map();
    let contents = null;
    while (!contents) {
      let current = null;
      try {
        contents = fflate.unzipSync(data, {
          filenameDecoder: zipName,
          filter: (entry) => {
            current = entry.name;
            return readable(entry) && !damaged.has(entry.name) && entry.originalSize < readLimit;
          },
        });
      } catch (error) {
        if (current === null || damaged.has(current) || damaged.size >= maxDamagedEntries) {
          found.skip(path, 'damaged', error.message);
          return;
        }
        damaged.set(current, error.message);
      }
    }
    for (const entry of entries) {
      const where = `${path}/${inside(entry.name)}`;
      if (damaged.has(entry.name)) {
        found.skip(where, 'damaged', damaged.get(entry.name));
      } else if (depthOf(inside(entry.name)) > maxFolderDepth) {
        found.skip(where, 'tooDeep');
      } else if (encrypted.has(entry.name)) {
        found.skip(where, 'encrypted');
      } else {
        // A larger entry is not unpacked: as many bytes as tell the core it is too large.
        found.files.push({ path: where, bytes: contents[entry.name] || new Uint8Array(readLimit),
                           modified: entry.mtime.getTime() });
      }
    }
  }

  // How many folders deep a relative path lies.
  function depthOf(path) {
    return path.split('/').length - 1;
  }

  async function fromFile(file, path, found) {
    if (/\.zip$/i.test(file.name)) {
      await unzip(file, path, found);
      return;
    }
    try {
      found.files.push({ path, bytes: await readBytes(file), modified: file.lastModified });
    } catch (error) {
      found.skip(path, 'unreadable', error.message);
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

  async function fromEntry(entry, depth, found) {
    const path = entry.fullPath.replace(/^\/+/, '');
    if (entry.isFile) {
      let file;
      try {
        file = await new Promise((resolve, reject) => entry.file(resolve, reject));
      } catch (error) {
        found.skip(path, 'unreadable', error.message);
        return;
      }
      await fromFile(file, path, found);
      return;
    }
    if (!entry.isDirectory) return;
    if (depth > 0 && entry.name.startsWith('.')) {
      found.hidden(path);
      return;
    }
    if (depth > maxFolderDepth) {
      found.skip(path, 'tooDeep');
      return;
    }
    let children;
    try {
      children = await readFolder(entry);
    } catch (error) {
      found.skip(path, 'unreadable', error.message);
      return;
    }
    for (const child of children) await fromEntry(child, depth + 1, found);
  }

  // Picked files carry their folder's path where a folder was picked. A hidden folder and one
  // too deep are left out as the report command leaves them, the first of them on the way down.
  async function fromPicked(list, found) {
    const hidden = new Set();
    const deep = new Set();
    for (const file of list) {
      const path = file.webkitRelativePath || file.name;
      const parts = path.split('/');
      let stop = 1;
      while (stop < parts.length - 1 && !parts[stop].startsWith('.') && stop <= maxFolderDepth) ++stop;
      if (stop >= parts.length - 1) {
        await fromFile(file, path, found);
        continue;
      }
      const folder = parts.slice(0, stop + 1).join('/');
      (parts[stop].startsWith('.') ? hidden : deep).add(folder);
    }
    for (const folder of hidden) found.hidden(folder);
    for (const folder of deep) found.skip(folder, 'tooDeep');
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
    const found = new Found();
    try {
      await gather(found);
      if (found.files.length === 0 && found.skipped.length === 0) {
        announce('');
        refuse(say().noFiles);
        return;
      }
      given = found;
      if (!titleGiven) $('classtitle').value = defaultTitle([...found.files, ...found.skipped].map((f) => f.path));
      makeReport();
    } catch (error) {
      // Memory running out, most likely: the page says so instead of waiting for ever.
      announce('');
      refuse(`${say().failed} ${error.message || error}`);
    }
  }

  function makeReport() {
    if (!given) return;
    report = core.classReport({ lang: language, title: $('classtitle').value, date: today(),
                                sort: $('sort').value, files: given.files, skipped: given.skipped });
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
      // The links name the pages the command writes beside the overview. Shown, each leads
      // within the page instead, so that no request for them leaves it, and the page sees it
      // followed: at once where a frame without scripts runs the page's listener, and where
      // it does not (WebKit), by the frame's address.
      // (A shown page's base is this page's address: the link names its own document.)
      for (const link of doc.querySelectorAll('a[href]'))
        link.setAttribute('href', `about:srcdoc#${link.getAttribute('href')}`);
      doc.addEventListener('click', (event) => {
        const link = event.target.closest && event.target.closest('a[href]');
        if (!link) return;
        event.preventDefault();
        openLink(new URL(link.href).hash.slice(1));
      });
    });
  }

  function followed() {
    const shown = $('overview').contentWindow;
    if ($('report').hidden || !shown || shown.location.hash.length <= 1) return;
    const href = shown.location.hash.slice(1);
    shown.location.hash = '';
    openLink(href);
  }

  // The overview links each student to the pages the command writes beside it; here they are
  // made on the spot.
  function openLink(href) {
    const slash = href.lastIndexOf('/');
    const folder = href.slice(0, slash);
    const respondent = report.respondents.find((r) => r.href && r.href === folder && !r.error);
    if (respondent) showStudent(respondent, href.slice(slash + 1) === 'ametid.html' ? 2 : 1);
  }

  function showStudent(respondent, tab) {
    // What a screen reader needs of the pages, as the questionnaire's own frames get it.
    const shown = language;
    showPage($('resultsframe'), core.resultsPage(language, respondent.typecode, respondent.stdpoints),
             charsets[language], (doc) => pageDescription.results(doc, shown));
    showPage($('professionsframe'), core.professionsPage(respondent.typecode), 'windows-1257',
             (doc) => pageDescription.professions(doc));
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

  // A column's width as the command's workbook library stores it: whole pixels of a 7-pixel
  // digit with 5 pixels of padding, in 256ths of a character.
  function storedWidth(width) {
    const pixels = width < 1 ? Math.trunc(width * 12 + 0.5) : Math.trunc(width * 7 + 0.5) + 5;
    return Math.trunc((pixels / 7) * 256) / 256;
  }

  function columnName(index) {
    let name = '';
    for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26))
      name = String.fromCharCode(65 + ((n - 1) % 26)) + name;
    return name;
  }

  // The workbook from the core's table, cell for cell, with the command's formats and print
  // set-up.
  async function writeWorkbook(table) {
    const book = new ExcelJS.Workbook();
    const print = table.print;
    const lastColumn = columnName((print.printedColumns || table.columns.length) - 1);
    const repeat = print.repeatRows || 0;
    const sheet = book.addWorksheet(table.sheetName, {
      pageSetup: {
        paperSize: print.paper, orientation: print.landscape ? 'landscape' : 'portrait',
        fitToPage: print.fitWidth > 0 || print.fitHeight > 0,
        fitToWidth: print.fitWidth, fitToHeight: print.fitHeight,
        printTitlesRow: repeat ? `1:${repeat}` : undefined,
        printArea: `A1:${lastColumn}${Math.max(1, table.rows.length + 1)}`,
      },
      headerFooter: print.pageHeader ? { oddHeader: print.pageHeader } : undefined,
      views: print.freezeRows || print.freezeColumns
        ? [{ state: 'frozen', xSplit: print.freezeColumns, ySplit: print.freezeRows }] : undefined,
    });
    sheet.columns = table.columns.map((column) => ({ width: storedWidth(column.width) }));
    const header = sheet.getRow(1);
    table.columns.forEach((column, i) => {
      const cell = header.getCell(i + 1);
      cell.value = column.header;
      cell.font = { bold: true };
      cell.alignment = { wrapText: true, vertical: 'top',
                         textRotation: column.rotatedHeader ? 90 : undefined };
      cell.border = { bottom: { style: 'thin' } };
    });
    if (print.headerHeight) header.height = print.headerHeight;
    table.rows.forEach((cells, r) => {
      const row = sheet.getRow(r + 2);
      if (table.rowHeights && table.rowHeights[r]) row.height = table.rowHeights[r];
      cells.forEach((value, i) => {
        if (value === null || value === undefined) return;
        const column = table.columns[i];
        const cell = row.getCell(i + 1);
        // A time is the serial day the command writes, in local time.
        cell.value = typeof value === 'object' ? value.time : value;
        if (column.numberFormat) cell.numFmt = column.numberFormat;
        if (column.bold) cell.font = { bold: true };
        if (column.centered || column.wrap) {
          cell.alignment = { horizontal: column.centered ? 'center' : undefined,
                             wrapText: column.wrap || undefined, vertical: column.wrap ? 'top' : undefined };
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
      const label = respondent.label;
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
    load(async (found) => {
      for (const { entry, file } of taken) {
        if (entry) await fromEntry(entry, 0, found);
        else if (file) await fromFile(file, file.name, found);
      }
    });
  }

  function bind() {
    for (const id of ['pickfiles', 'pickfolder']) {
      $(id).addEventListener('change', () => {
        const picked = [...$(id).files];
        $(id).value = '';
        if (picked.length) load((found) => fromPicked(picked, found));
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
    setInterval(followed, 150);
    document.body.classList.add('ready');
  });
})();
