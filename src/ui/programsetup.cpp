#include "ui/programsetup.h"

#include "ui/browser/resschemehandler.h"

#include <QCoreApplication>

#include <csignal>

#include <unistd.h>

namespace {

// The user's own setting wins.
void setDefault(const char *name, const char *value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

} // namespace

void prepareProgram()
{
    // Past a file-size limit a write then fails with EFBIG, and the save reports it, instead of
    // the signal ending the program and the run with it.
    std::signal(SIGXFSZ, SIG_IGN);

    // Chromium refuses to run its sandbox as root; ordinary users keep it.
    if (geteuid() == 0)
        setDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The web views draw through OpenGL. Drawing them in software instead (no xcb GL
    // integration, Qt Quick's software backend) saves memory, but leaves every dialog opened
    // over the main window black: the save and print dialogs and the error box.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The web engine keeps its pages from assistive technology on Linux unless asked; a
    // screen reader must read the results. The engine asks only whether the variable is set,
    // so a user's 0 is carried out by taking it away.
    if (qgetenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY") == "0")
        qunsetenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY");
    else
        setDefault("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    ResSchemeHandler::registerScheme();
}
