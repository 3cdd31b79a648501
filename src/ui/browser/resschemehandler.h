#pragma once

#include <QWebEngineUrlSchemeHandler>

// Serves the bar images of the results page: "res://<any path>/gif/sinine" and ".../punane",
// names case-insensitive. Anything else is not found.
class ResSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT

public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    static const QByteArray scheme;

    // Must run before the application object exists.
    static void registerScheme();

    // The resource file for a res: address, or an empty string when there is none.
    static QString resourceFor(const QUrl &url);

    void requestStarted(QWebEngineUrlRequestJob *job) override;
};
