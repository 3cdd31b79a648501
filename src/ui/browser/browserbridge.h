#pragma once

#include <QByteArray>
#include <QEventLoop>

class QWebEngineView;

// Empties the view by loading "about:blank", waits for it while processing events (other
// handlers may run meanwhile), then shows the page's bytes unchanged. A page that declares no
// code page is read as Windows-1257. Returns false when the view went away during the wait.
// flags say which events the wait handles.
bool loadhtml(QWebEngineView *browser, const QByteArray &source,
              QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// Starts loading "about:blank" (unless it is on its way there) and returns at once; the next
// loadhtml waits for it to end.
// The browser starts its helper processes with a view's first load.
void startBlank(QWebEngineView *browser);

// Whether the view shows a page that loadhtml put there.
bool hasDocument(const QWebEngineView *browser);
