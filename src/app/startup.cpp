#include "app/startup.h"

#include "app/form4.h"
#include "app/splashscreen.h"
#include "ui/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace {

constexpr qint64 splashMilliseconds = 1000;

} // namespace

Startup::Startup() = default;

// The finishing window goes first: it watches the main window.
Startup::~Startup()
{
    m_form4.reset();
    m_form1.reset();
}

void Startup::run()
{
    auto *splash = new TSplashscreen;
    splash->show();
    // Let the window system map and draw the splash before the pause blocks everything.
    QCoreApplication::processEvents();
    splash->repaint();
    QCoreApplication::processEvents();
    QElapsedTimer shown;
    shown.start();

    // The name, not the display name: Qt would append a display name to every window caption.
    QCoreApplication::setApplicationName(QStringLiteral("Tarveluste küsimustik"));
    // The hidden windows are built within the splash's second rather than after it: the
    // respondent sees the same splash for the same second, and the program is ready sooner.
    m_form1 = std::make_unique<TForm1>();
    m_form4 = std::make_unique<TForm4>(m_form1.get());
    QObject::connect(m_form1.get(), &TForm1::closed, qApp, &QCoreApplication::quit);
    QThread::msleep(std::max<qint64>(0, splashMilliseconds - shown.elapsed()));
    splash->hide();
    delete splash;

    m_form1->show();
}
