#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Keeps the result views to our own pages: only about:, res: and the page's own data: address
// may be requested; every other request (network, files) is refused.
class PageGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    static bool allows(const QUrl &url);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
