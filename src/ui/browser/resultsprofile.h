#pragma once

#include "ui/browser/pageguard.h"
#include "ui/browser/resschemehandler.h"

#include <QWebEngineProfile>

// The browser profile of the two result views: kept in memory only, no scripts, no network or
// file access, the bar images served from the executable, and pages without a code page of
// their own read as Windows-1257.
class ResultsProfile : public QWebEngineProfile {
    Q_OBJECT

public:
    explicit ResultsProfile(QObject *parent = nullptr);

private:
    ResSchemeHandler m_images;
    PageGuard m_guard;
};
