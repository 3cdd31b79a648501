#pragma once

#include <QByteArray>

class QWebEngineView;

// Empties the view by loading "about:blank", waits for it while processing events (other
// handlers may run meanwhile), then shows the page's bytes unchanged. A page that declares no
// code page is read as Windows-1257. Returns false when the view went away during the wait.
bool loadhtml(QWebEngineView *browser, const QByteArray &source);

// Whether the view shows a page that loadhtml put there.
bool hasDocument(const QWebEngineView *browser);
