#pragma once

#include <QStringList>
#include <QTextStream>

// The counsellor's command: turns a saved answer file into the caption, the type code and
// both result pages.
//   tarvelus-report [--lang et|ru] [--out DIR] FILE
class ReportCommand {
public:
    enum ExitCode { Success = 0, WriteFailed = 1, BadInput = 2 };

    ReportCommand(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

    // arguments without the program name; executablePath goes into the image tags
    int run(const QStringList &arguments, const QString &executablePath);

    static QString usage();

private:
    int fail(const QString &message);

    QTextStream &m_out;
    QTextStream &m_err;
};
