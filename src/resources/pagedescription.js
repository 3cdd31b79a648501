// What a screen reader needs of a shown page that its bytes do not say: the page's language,
// header cells and headings, a text for each row of bar images (the points), and a marker on
// the three highlighted types that is read but not seen; and for everyone a mark on those rows
// that is not their colour alone. Only the document on show changes; the page bytes stay as
// they were. The desktop runs this in its own script world, the web edition on its frames'
// documents.
const pageDescription = {
    words: {
        et: { points: 'Punktid', marker: 'Teie tüüp:' },
        ru: { points: 'Очки', marker: 'Ваш тип:' },
    },
    // The standard points run to 11, though the bar has ten cells.
    maxPoints: 11,

    // The amber of the code's rows is lost to a reader who cannot tell it from white and to
    // forced colours, which drop backgrounds: a thick black bar in front of each row stays in
    // both, and on paper printed without colour.
    codeStyle: 'tr.tarvelus-code > td:first-child { border-left: 6px solid #000; }' +
               '@media (forced-colors: active) {' +
               ' tr.tarvelus-code > td:first-child { border-left: 6px solid CanvasText; } }',

    addStyle(doc, id, text) {
        if (doc.getElementById(id))
            return;
        const style = doc.createElement('style');
        style.id = id;
        style.textContent = text;
        (doc.head || doc.documentElement).append(style);
    },

    // The bars of a type stand in the cells after its points; the first gets the points as
    // its text, the rest are decoration. The row above the types names the columns, and each
    // type's first cell, its name, names its row.
    results(doc, language) {
        const words = this.words[language];
        doc.documentElement.lang = language;
        this.addStyle(doc, 'tarvelus-code-style', this.codeStyle);
        const table = doc.querySelector('img')?.closest('table');
        if (table && !table.rows[0].querySelector('img'))
            for (const cell of table.rows[0].cells)
                cell.setAttribute('role', 'columnheader');
        for (const row of doc.querySelectorAll('tr')) {
            const bars = [...row.querySelectorAll('img')];
            if (bars.length === 0)
                continue;
            row.cells[0].setAttribute('role', 'rowheader');
            const points = row.cells.length > 1 ? row.cells[1].textContent.trim() : '';
            bars.forEach((bar, i) => {
                bar.alt = i === 0 ? `${words.points}: ${points} / ${this.maxPoints}` : '';
            });
            if ((row.getAttribute('bgcolor') || '').toUpperCase() === 'FFD157') {
                row.classList.add('tarvelus-code');
                if (!row.querySelector('.tarvelus-marker')) {
                    const note = doc.createElement('span');
                    note.className = 'tarvelus-marker';
                    note.textContent = words.marker + ' ';
                    note.style.cssText = 'position:absolute;width:1px;height:1px;overflow:hidden;' +
                                         'clip:rect(0 0 0 0);white-space:nowrap';
                    row.cells[0].prepend(note);
                }
            }
        }
    },

    // The catalogue's names are Estonian in both languages. The bold "Sobiksid veel" and the
    // bold code over each group of related professions are the page's sections.
    professions(doc) {
        doc.documentElement.lang = 'et';
        let related = false;
        for (const bold of doc.querySelectorAll('b')) {
            const text = bold.textContent.trim();
            if (text === 'Sobiksid veel')
                related = true;
            const level = text === 'Sobiksid veel' ? 2 : related && /^[PISKEA]{3}$/.test(text) ? 3 : 0;
            if (level === 0)
                continue;
            bold.setAttribute('role', 'heading');
            bold.setAttribute('aria-level', String(level));
        }
    },
};
