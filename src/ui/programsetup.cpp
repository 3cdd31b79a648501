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
    // The pages are static and look the same drawn in software. Without this the web engine's
    // shared OpenGL context loads Mesa for the whole program, and every repaint goes through
    // (on most school machines software) OpenGL. Qt Quick must draw in software too, or the
    // views find no way to render.
    setDefault("QT_XCB_GL_INTEGRATION", "none");
    setDefault("QT_QUICK_BACKEND", "software");
    // Both views show our own static pages: one renderer process serves them both, some 5 MiB
    // and a process fewer than one each. Added to the user's own flags, unless they set it.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--renderer-process-limit"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --renderer-process-limit=1").trimmed());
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
