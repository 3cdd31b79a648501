#include "form1.h"
#include "form4.h"
#include "resschemehandler.h"
#include "splashscreen.h"

#include <QApplication>
#include <QIcon>
#include <QThread>

#include <unistd.h>

int main(int argc, char *argv[])
{
    // Chromium refuses to run its sandbox as root; ordinary users keep it.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ResSchemeHandler::registerScheme();

    QApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(TARVELUS_VERSION));
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    app.setDesktopFileName(QStringLiteral("tarvelus"));
    // The main window alone decides: its closing ends the program, a hidden finishing window
    // does not keep it alive.
    app.setQuitOnLastWindowClosed(false);

    auto *splash = new TSplashscreen;
    splash->show();
    // Let the window system map and draw the splash before the pause blocks everything.
    QCoreApplication::processEvents();
    splash->repaint();
    QCoreApplication::processEvents();
    QThread::msleep(1000);

    // The name, not the display name: Qt would append a display name to every window caption.
    QCoreApplication::setApplicationName(QStringLiteral("Tarveluste küsimustik"));
    TForm1 form1;
    TForm4 form4(&form1);
    QObject::connect(&form1, &TForm1::closed, &app, &QCoreApplication::quit);
    splash->hide();
    delete splash;

    form1.show();
    return QApplication::exec();
}
