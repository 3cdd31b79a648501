#include "ui/browser/pageaccessibility.h"

#include <QFile>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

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

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The web edition runs the description on its frames too, so that the two cannot say it
// differently; browsers have reading modes of their own, so the line walk is ours alone.
QString descriptionScript()
{
    static const QString script = resourceText(QStringLiteral(":/pagedescription.js")) +
                                  resourceText(QStringLiteral(":/pagereading.js"));
    return script;
}

// Wrapped in a function, so that describing the same document again declares nothing twice.
// The description comes first: the lines are marked on the page as it will be read.
void describe(QWebEngineView *view, const QString &call)
{
    const QString script = QStringLiteral("(() => {\n%1\n%2;\npageReading.start();\n})()")
                               .arg(descriptionScript(), call);
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

} // namespace

void describeResultsPage(QWebEngineView *view, Language language)
{
    describe(view, language == Language::Russian
                       ? QStringLiteral("pageDescription.results(document, 'ru')")
                       : QStringLiteral("pageDescription.results(document, 'et')"));
}

void describeProfessionsPage(QWebEngineView *view)
{
    describe(view, QStringLiteral("pageDescription.professions(document)"));
}

void focusPageTitle(QWebEngineView *view)
{
    view->page()->runJavaScript(QString::fromUtf16(focusScript),
                                QWebEngineScript::ApplicationWorld);
}
