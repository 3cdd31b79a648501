// Lets the arrow keys walk a shown page line by line, so that a screen reader that follows focus
// but has no reading mode of its own for the page speaks all of it: each line of text outside
// the tables, and each table row, is one stop. Only the document on show changes.
const pageReading = {
    stops: [],

    // Text runs between line breaks and blocks, in the order they are read.
    collect(parent) {
        let run = [];
        const flush = () => {
            if (run.some(node => node.textContent.trim()))
                this.stops.push(this.line(run));
            run = [];
        };
        for (const node of [...parent.childNodes]) {
            if (node.nodeName === 'BR') {
                flush();
            } else if (node.nodeName === 'TABLE') {
                flush();
                // Without a border the engine takes a table for layout, whose rows have no
                // text of their own to speak.
                if (!node.hasAttribute('role'))
                    node.setAttribute('role', 'table');
                for (const row of node.rows)
                    if (row.textContent.trim())
                        this.stops.push(row);
            } else if (node.nodeType === Node.ELEMENT_NODE &&
                       getComputedStyle(node).display !== 'inline') {
                flush();
                if (getComputedStyle(node).display !== 'none')
                    this.collect(node);
            } else {
                run.push(node);
            }
        }
        flush();
    },

    // A line that is one element already is its own stop; a line of several nodes is wrapped.
    line(run) {
        const nodes = run.filter(node => node.nodeType === Node.ELEMENT_NODE ||
                                         node.textContent.trim());
        if (nodes.length === 1 && nodes[0].nodeType === Node.ELEMENT_NODE)
            return nodes[0];
        const line = document.createElement('span');
        run[0].before(line);
        line.append(...run);
        return line;
    },

    stopAt(element) {
        return this.stops.findIndex(stop => stop === element || stop.contains(element));
    },

    // Down goes to the next stop, unless the one with focus goes on below the view: then the
    // page scrolls as it always did. Up likewise. Focus on a stop that was scrolled away, or on
    // the page itself, goes on from the first stop in view.
    move(down) {
        const height = window.innerHeight;
        const inView = this.stops.map(stop => {
            const box = stop.getBoundingClientRect();
            return box.bottom > 0 && box.top < height;
        });
        let index = this.stopAt(document.activeElement);
        if (index >= 0 && inView[index]) {
            const box = this.stops[index].getBoundingClientRect();
            if (down ? box.bottom > height + 1 : box.top < -1)
                return false;
            index += down ? 1 : -1;
        } else {
            index = down ? inView.indexOf(true) : inView.lastIndexOf(true);
        }
        if (index < 0 || index >= this.stops.length)
            return false;
        const stop = this.stops[index];
        stop.focus({preventScroll: true});
        stop.scrollIntoView({block: 'nearest'});
        return true;
    },

    start() {
        if (document.querySelector('.tarvelus-stop'))
            return;
        this.collect(document.body || document.documentElement);
        for (const stop of this.stops) {
            stop.tabIndex = -1;
            stop.classList.add('tarvelus-stop');
            // Orca speaks a list item's own text and nothing more; as a paragraph it would add
            // "read only" to every line, and as a plain span it says nothing at all.
            if (stop.nodeName !== 'TR' && !stop.hasAttribute('role'))
                stop.setAttribute('role', 'listitem');
        }
        const style = document.createElement('style');
        // A ring only where focus came from the keys, and never on paper.
        style.textContent = '.tarvelus-stop:focus { outline: none; }' +
                            '@media screen { .tarvelus-stop:focus-visible {' +
                            ' outline: 2px solid #000; box-shadow: 0 0 0 4px #fff; } }';
        document.head.append(style);
        // Focus that comes to the page from outside lands on a line, not on the bare page, which
        // a screen reader passes over.
        window.addEventListener('focus', () => {
            if (this.stopAt(document.activeElement) < 0)
                this.move(true);
        });
        document.addEventListener('keydown', event => {
            if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey)
                return;
            if ((event.key === 'ArrowDown' || event.key === 'ArrowUp') &&
                this.move(event.key === 'ArrowDown'))
                event.preventDefault();
        });
    },
};
