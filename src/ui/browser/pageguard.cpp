#include "ui/browser/pageguard.h"

#include "ui/browser/resschemehandler.h"

bool PageGuard::allows(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("about") || scheme == QLatin1String("data") ||
           scheme == QLatin1String(ResSchemeHandler::scheme);
}

void PageGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!allows(info.requestUrl()))
        info.block(true);
}
