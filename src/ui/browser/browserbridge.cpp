#include "ui/browser/browserbridge.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <memory>

namespace {

// Set on a view while a load that startBlank began has not ended.
constexpr char blankPending[] = "tarvelusBlankPending";

bool ended(const QWebEngineLoadingInfo &info)
{
    return info.status() != QWebEngineLoadingInfo::LoadStartedStatus;
}

// Runs an event loop until the view's page reports the end of a load, or the view goes. The
// loop sleeps while the browser works.
bool waitForEnd(QWebEngineView *browser, QEventLoop::ProcessEventsFlags flags,
                const std::function<void()> &load, const std::function<bool()> &done = {})
{
    QPointer<QWebEngineView> view(browser);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(browser->page(), &QWebEnginePage::loadingChanged, &loop,
                     [&](const QWebEngineLoadingInfo &info) {
                         if (ended(info)) {
                             finished = true;
                             loop.quit();
                         }
                     });
    QObject::connect(browser, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (load)
        load();
    if (!finished && view && (!done || !done()))
        loop.exec(flags);
    return view;
}

// Shows about:blank, with no load under way.
bool isBlank(const QWebEngineView *browser)
{
    return browser->url() == QUrl(QStringLiteral("about:blank")) && !browser->page()->isLoading() &&
           !browser->property(blankPending).toBool();
}

} // namespace

void startBlank(QWebEngineView *browser)
{
    if (browser->property(blankPending).toBool() || isBlank(browser))
        return; // on its way there, or there already
    browser->setProperty(blankPending, true);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(browser->page(), &QWebEnginePage::loadingChanged, browser,
                                   [browser, connection](const QWebEngineLoadingInfo &info) {
                                       if (!ended(info))
                                           return;
                                       browser->setProperty(blankPending, false);
                                       QObject::disconnect(*connection);
                                   });
    browser->setUrl(QUrl(QStringLiteral("about:blank")));
}

// One load at a time: a load started while another is under way can end without a word, or
// be overtaken by the earlier one, so each waits for the one before it.
bool loadhtml(QWebEngineView *browser, const QByteArray &source,
              QEventLoop::ProcessEventsFlags flags, QElapsedTimer *handedOver)
{
    // A view that is blank, or on its way there (the early start, or the results handler's
    // own), is as empty as a new blank load would leave it.
    QPointer<QWebEngineView> view(browser);
    bool emptied = isBlank(browser);
    while (view && view->property(blankPending).toBool()) {
        emptied = true;
        if (!waitForEnd(browser, flags, {},
                        [&view] { return !view->property(blankPending).toBool(); }))
            return false;
    }
    if (!view || (!emptied && !waitForEnd(browser, flags, [browser] {
            browser->setUrl(QUrl(QStringLiteral("about:blank")));
        })))
        return false;
    // No charset in the type: the page's own declaration wins, else the profile's default.
    // An empty page still gets its own address, which tells it from the blank one.
    return waitForEnd(browser, flags, [browser, &source, handedOver] {
        if (handedOver)
            handedOver->start();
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
