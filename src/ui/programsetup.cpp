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
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ResSchemeHandler::registerScheme();
}
