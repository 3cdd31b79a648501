#include "app/startup.h"
#include "ui/programsetup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    prepareProgram();
    QApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(TARVELUS_VERSION));
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    app.setDesktopFileName(QStringLiteral("tarvelus"));
    // The main window alone decides: its closing ends the program, a hidden finishing window
    // does not keep it alive.
    app.setQuitOnLastWindowClosed(false);

    Startup startup;
    startup.run();
    return QApplication::exec();
}
