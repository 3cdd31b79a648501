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
