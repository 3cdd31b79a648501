#include "ui/browser/browserbridge.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineView>

namespace {

// Loads a page and processes events until the view reports the load finished.
bool loadAndWait(QWebEngineView *browser, const auto &load)
{
    QPointer<QWebEngineView> view(browser);
    bool finished = false;
    const QMetaObject::Connection connection = QObject::connect(
        browser, &QWebEngineView::loadFinished, browser, [&finished] { finished = true; });
    load();
    while (!finished && view)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    QObject::disconnect(connection);
    return view;
}

} // namespace

bool loadhtml(QWebEngineView *browser, const QByteArray &source)
{
    if (!loadAndWait(browser, [browser] { browser->setUrl(QUrl(QStringLiteral("about:blank"))); }))
        return false;
    // No charset in the type: the page's own declaration wins, else the profile's default.
    // An empty page still gets its own address, which tells it from the blank one.
    return loadAndWait(browser, [browser, &source] {
        if (source.isEmpty())
            browser->setUrl(QUrl(QStringLiteral("data:text/html,")));
        else
            browser->setContent(source, QStringLiteral("text/html"));
    });
}

bool hasDocument(const QWebEngineView *browser)
{
    return browser->url().scheme() == QLatin1String("data");
}
