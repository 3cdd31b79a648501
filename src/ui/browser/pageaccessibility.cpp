#include "ui/browser/pageaccessibility.h"

#include <QFile>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

// The web edition runs the same file on its frames, so that the two cannot say it differently.
QString descriptionScript()
{
    static const QString script = [] {
        QFile file(QStringLiteral(":/pagedescription.js"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }();
    return script;
}

// Wrapped in a function, so that describing the same document again declares nothing twice.
void describe(QWebEngineView *view, const QString &call)
{
    const QString script = QStringLiteral("(() => {\n%1\n%2;\n})()").arg(descriptionScript(), call);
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
