#pragma once

#include "questionnaire/itembank.h"

#include <QByteArray>
#include <QList>
#include <QTextStream>

// The counsellor's command: turns saved answer files into a table of points and codes, each
// respondent's two result pages (and their PDFs) and a class overview.
class ReportCommand {
public:
    enum ExitCode { Success = 0, WriteFailed = 1, BadInput = 2 };
    enum class HelpLanguage { English, Estonian, Russian };

    ReportCommand(QTextStream &out, QTextStream &err);

    // arguments as the bytes of argv, without the program name: paths need not be UTF-8.
    // executablePath locates the PDF helper.
    int run(const QList<QByteArray> &arguments, const QString &executablePath);

    static QString usage(HelpLanguage language = HelpLanguage::English);
    static QString version();

    // The line to say when memory runs out, in the report's language once run() knows it: made
    // beforehand, since saying it then must take no memory.
    const QByteArray &outOfMemoryMessage() const { return m_outOfMemory; }

private:
    void prepareOutOfMemoryMessage(Language language);

    QTextStream &m_out;
    QTextStream &m_err;
    QByteArray m_outOfMemory;
};
