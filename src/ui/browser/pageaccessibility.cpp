#include "ui/browser/pageaccessibility.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

// The bars of a type stand in the cells after its points; the first gets the points as its
// text, the rest are decoration. A highlighted row gets a marker that is read but not seen.
constexpr char16_t resultsScript[] = uR"js(
(() => {
    const [lang, pointsWord, marker] = ARGS;
    document.documentElement.lang = lang;
    for (const row of document.querySelectorAll('tr')) {
        const bars = [...row.querySelectorAll('img')];
        if (bars.length === 0)
            continue;
        const points = row.cells.length > 1 ? row.cells[1].textContent.trim() : '';
        bars.forEach((bar, i) => {
            bar.alt = i === 0 ? `${pointsWord}: ${points} / 10` : '';
        });
        if ((row.getAttribute('bgcolor') || '').toUpperCase() === 'FFD157' &&
            !row.querySelector('.tarvelus-marker')) {
            const note = document.createElement('span');
            note.className = 'tarvelus-marker';
            note.textContent = marker + ' ';
            note.style.cssText = 'position:absolute;width:1px;height:1px;overflow:hidden;' +
                                 'clip:rect(0 0 0 0);white-space:nowrap';
            row.cells[0].prepend(note);
        }
    }
})()
)js";

// The page's first text, its title in bold, becomes a heading and takes the page's focus: a
// screen reader speaks where focus goes, and a page that has just loaded moves no focus of its
// own. Focus that a script gives draws no ring; the view's own ring shows where focus is.
constexpr char16_t focusScript[] = uR"js(
(() => {
    const title = [...document.querySelectorAll('b')].find(b => b.textContent.trim());
    if (!title)
        return;
    title.setAttribute('role', 'heading');
    title.setAttribute('aria-level', '1');
    title.tabIndex = -1;
    title.style.outline = 'none';
    title.focus({preventScroll: true});
})()
)js";

void run(QWebEngineView *view, const QString &script)
{
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

QString quoted(const QString &text)
{
    QString js = text;
    js.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + js + QLatin1Char('\'');
}

} // namespace

void describeResultsPage(QWebEngineView *view, Language language)
{
    const bool russian = language == Language::Russian;
    const QString args =
        QStringLiteral("[%1, %2, %3]")
            .arg(quoted(russian ? QStringLiteral("ru") : QStringLiteral("et")),
                 quoted(russian ? QStringLiteral("Очки") : QStringLiteral("Punktid")),
                 quoted(russian ? QStringLiteral("Ваш тип:") : QStringLiteral("Teie tüüp:")));
    run(view, QString::fromUtf16(resultsScript).replace(QLatin1String("ARGS"), args));
}

void describeProfessionsPage(QWebEngineView *view)
{
    run(view, QStringLiteral("document.documentElement.lang = 'et';"));
}

void focusPageTitle(QWebEngineView *view)
{
    run(view, QString::fromUtf16(focusScript));
}
