#pragma once

#include <QByteArray>
#include <QEventLoop>

class QElapsedTimer;

class QWebEngineView;

// Empties the view by loading "about:blank", waits for it while processing events (other
// handlers may run meanwhile), then shows the page's bytes unchanged and waits for them to
// load, and lays it out once more as a fresh layout at the view's size would (whatever scroll
// bars the parse left). A page that declares no code page is read as Windows-1257. Returns false
// when the view went away during the wait. flags say which events the waits handle; handedOver, if
// given, is started as the bytes go to the view.
bool loadhtml(QWebEngineView *browser, const QByteArray &source,
              QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents,
              QElapsedTimer *handedOver = nullptr);

// Starts loading "about:blank" (unless the view is blank or on its way there) and returns at
// once; the next loadhtml waits for it to end.
// The browser starts its helper processes with a view's first load.
void startBlank(QWebEngineView *browser);

// Whether the view shows a page that loadhtml put there.
bool hasDocument(const QWebEngineView *browser);
