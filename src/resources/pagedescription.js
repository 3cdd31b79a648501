// What a screen reader needs of a shown page that its bytes do not say: the page's language, a
// text for each row of bar images (the points), and a marker on the three highlighted types that
// is read but not seen. Only the document on show changes; the page bytes stay as they were.
// The desktop runs this in its own script world, the web edition on its frames' documents.
const pageDescription = {
    words: {
        et: { points: 'Punktid', marker: 'Teie tüüp:' },
        ru: { points: 'Очки', marker: 'Ваш тип:' },
    },

    // The bars of a type stand in the cells after its points; the first gets the points as
    // its text, the rest are decoration.
    results(doc, language) {
        const words = this.words[language];
        doc.documentElement.lang = language;
        for (const row of doc.querySelectorAll('tr')) {
            const bars = [...row.querySelectorAll('img')];
            if (bars.length === 0)
                continue;
            const points = row.cells.length > 1 ? row.cells[1].textContent.trim() : '';
            bars.forEach((bar, i) => {
                bar.alt = i === 0 ? `${words.points}: ${points} / 10` : '';
            });
            if ((row.getAttribute('bgcolor') || '').toUpperCase() === 'FFD157' &&
                !row.querySelector('.tarvelus-marker')) {
                const note = doc.createElement('span');
                note.className = 'tarvelus-marker';
                note.textContent = words.marker + ' ';
                note.style.cssText = 'position:absolute;width:1px;height:1px;overflow:hidden;' +
                                     'clip:rect(0 0 0 0);white-space:nowrap';
                row.cells[0].prepend(note);
            }
        }
    },

    // The catalogue's names are Estonian in both languages.
    professions(doc) {
        doc.documentElement.lang = 'et';
    },
};
