#include "cli/reportcommand.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    ReportCommand command(out, err);
    return command.run(app.arguments().mid(1), QCoreApplication::applicationFilePath());
}
