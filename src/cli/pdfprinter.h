#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Prints pages to PDF through tarvelus-report-pdf, a helper process that holds the browser
// engine: the command itself never loads it. The helper starts with the first page and serves
// the whole batch. Protocol on its standard input and output: a page is its length as four
// bytes, big-endian, then its bytes, then in the same way the label for every sheet in UTF-8
// (empty: none); the answer is '1' and the PDF, or '0' and an error message, each with its
// length in the same way.
class PdfPrinter {
public:
    explicit PdfPrinter(QString helperPath) : m_helperPath(std::move(helperPath)) {}
    ~PdfPrinter();

    // The helper beside the executable, or in the library folder of an installed command.
    static QString helperBeside(const QString &executablePath);

    bool print(const QByteArray &page, const QString &label, QByteArray &pdf, QString &error);

private:
    bool start(QString &error);
    bool readExactly(qsizetype size, QByteArray &bytes);

    QString m_helperPath;
    QProcess m_helper;
    QString m_brokenBecause; // set once the helper has failed; every later page fails with it
};
