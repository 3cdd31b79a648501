#pragma once

#include "questionnaire/itembank.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

// Prints pages to PDF through tarvelus-report-pdf, a helper process that holds the browser
// engine: the command itself never loads it. The helper starts with the first page and serves
// the whole batch. Protocol on its standard input and output: a page is its length as four
// bytes, big-endian, then its bytes, then in the same way the label for every sheet in UTF-8
// (empty: none); the answer is '1' and the PDF, or '0' and what failed, each with its length in
// the same way. What failed is a word: "load", "print", "timeout" (the helper then ends), or
// "label", a line feed and the PDF library's reason; errors come back in the report's language.
class PdfPrinter {
public:
    PdfPrinter(QString helperPath, Language language)
        : m_helperPath(std::move(helperPath)), m_language(language)
    {
    }
    ~PdfPrinter();

    // The helper beside the executable, or in the library folder of an installed command.
    static QString helperBeside(const QString &executablePath);

    bool print(const QByteArray &page, const QString &label, QByteArray &pdf, QString &error);

private:
    bool start(QString &error);
    bool readExactly(qsizetype size, QByteArray &bytes);

    QString m_helperPath;
    Language m_language;
    QProcess m_helper;
    QString m_brokenBecause; // set once the helper has failed; every later page fails with it
};
