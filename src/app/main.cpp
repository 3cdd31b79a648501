#include "app/resourcelimits.h"
#include "app/startup.h"
#include "ui/programsetup.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

constexpr char usage[] =
    "usage: tarvelus [--lang et|ru] [FILE]\n"
    "       tarvelus -h|--help|--version\n"
    "Starts Tarveluste küsimustik. With FILE, an answer file saved by the program, it opens on\n"
    "the results of those answers, in Estonian or, with --lang ru, in Russian.\n";

} // namespace

int main(int argc, char *argv[])
{
    // Read before the application object exists: --help and --version need no display.
    Language language = Language::Estonian;
    QByteArray answerFile; // the bytes as given: a file name need not be UTF-8
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("tarvelus " TARVELUS_VERSION "\n", stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc &&
            (std::strcmp(argv[i + 1], "et") == 0 || std::strcmp(argv[i + 1], "ru") == 0)) {
            language = std::strcmp(argv[++i], "ru") == 0 ? Language::Russian : Language::Estonian;
        } else if (argv[i][0] != '-' && answerFile.isEmpty()) {
            answerFile = argv[i];
        } else {
            std::fputs(usage, stderr);
            return 2;
        }
    }

    // The browser engine would end the program with only its own message, or a core dump.
    if (const QString shortfall = ResourceLimits::shortfall(); !shortfall.isEmpty()) {
        std::fputs("tarvelus: ", stderr);
        std::fputs(shortfall.toLocal8Bit().constData(), stderr);
        return 1;
    }
    prepareProgram();
    QApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(TARVELUS_VERSION));
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    // The desktop entry's name, so that the desktop matches the window to its entry and icon.
    app.setDesktopFileName(QStringLiteral(TARVELUS_APP_ID));
    // The main window alone decides: its closing ends the program, a hidden finishing window
    // does not keep it alive.
    app.setQuitOnLastWindowClosed(false);

    Startup startup;
    startup.run();
    if (!answerFile.isEmpty()) {
        // Once the window is up, as after a click.
        QTimer::singleShot(0, &app, [&startup, &answerFile, language] {
            startup.openAnswers(answerFile, language);
        });
    }
    return QApplication::exec();
}
