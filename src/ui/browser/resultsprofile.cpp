#include "ui/browser/resultsprofile.h"

#include <QWebEngineSettings>

ResultsProfile::ResultsProfile(QObject *parent) : QWebEngineProfile(parent)
{
    installUrlSchemeHandler(ResSchemeHandler::scheme, &m_images);
    setUrlRequestInterceptor(&m_guard);
    setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);

    QWebEngineSettings *page = settings();
    page->setDefaultTextEncoding(QStringLiteral("windows-1257"));
    page->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    page->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    page->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    page->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
}
