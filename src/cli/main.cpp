#include "cli/reportcommand.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <csignal>
#include <exception>

int main(int argc, char *argv[])
{
    // Past a file size limit a write fails with an error, which is reported, instead of the
    // signal ending the command half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // The arguments' own bytes: a file name need not be valid UTF-8.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    ReportCommand command(out, err);
    try {
        return command.run(arguments, QCoreApplication::applicationFilePath());
    } catch (const std::exception &) {
        // Memory ran out (an address-space limit, say). What was written aside went on the way
        // out; the threads finish what they were writing.
        QThreadPool::globalInstance()->waitForDone();
        err << "tarvelus-report: out of memory; nothing more was written" << Qt::endl;
        return ReportCommand::WriteFailed;
    }
}
