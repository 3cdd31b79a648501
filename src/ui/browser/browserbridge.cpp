#include "ui/browser/browserbridge.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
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

// Chromium keeps a scroll bar that a layout of the half-parsed page needed, even when the
// whole page fits without it, so the page settled with or without one by the timing of the
// parse. One layout of the whole page without scroll bars leaves it as a fresh layout at the
// view's size would. The script runs in the program's own world (the page's scripts stay off)
// and leaves the document as it was: the engine's adoptedStyleSheets is a live array, so the
// sheets are copied before the extra one goes in.
void layOutAfresh(QWebEngineView *browser, QEventLoop::ProcessEventsFlags flags)
{
    QPointer<QWebEngineView> view(browser);
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    auto done = std::make_shared<bool>(false);
    QObject::connect(browser, &QObject::destroyed, &loop, &QEventLoop::quit);
    browser->page()->runJavaScript(
        QStringLiteral("(() => { const sheets = [...document.adoptedStyleSheets];"
                       " const noBars = new CSSStyleSheet();"
                       " noBars.replaceSync(':root { overflow: hidden !important }');"
                       " document.adoptedStyleSheets = [...sheets, noBars];"
                       " void document.documentElement.offsetHeight;"
                       " document.adoptedStyleSheets = sheets;"
                       " void document.documentElement.offsetHeight; })()"),
        QWebEngineScript::ApplicationWorld, [done, waiting](const QVariant &) {
            *done = true;
            if (waiting)
                waiting->quit();
        });
    if (!*done && view)
        loop.exec(flags);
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
    if (!waitForEnd(browser, flags, [browser, &source, handedOver] {
            if (handedOver)
                handedOver->start();
            if (source.isEmpty())
                browser->setUrl(QUrl(QStringLiteral("data:text/html,")));
            else
                browser->setContent(source, QStringLiteral("text/html"));
        }))
        return false;
    layOutAfresh(browser, flags);
    return view;
}

bool hasDocument(const QWebEngineView *browser)
{
    return browser->url().scheme() == QLatin1String("data");
}
