#pragma once

// What the tests of the windows and the result views share: a stand-in for the dialogs, the
// bytes a view shows, a PDF's text, the web engine's warnings as failures, and a main() that
// prepares the process as the program does.

#include "ui/dialogs.h"
#include "ui/programsetup.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

// Answers the dialogs in place of the user.
class ScriptedDialogs : public Dialogs {
public:
    QString pdfFile;  // empty: the print dialog is cancelled
    QString saveName; // empty: the save dialog is cancelled
    QStringList offeredNames;
    QStringList errors;
    int printQuestions = 0;

    bool confirmPrint(QPrinter &printer, QWidget *) override
    {
        ++printQuestions;
        if (pdfFile.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        return true;
    }
    QString saveFileName(QFileDialog &dialog) override
    {
        offeredNames << dialog.selectedFiles().value(0);
        return saveName;
    }
    void showError(QWidget *, const QString &message) override { errors << message; }
};

// The bytes of the page on show: a page put there by loadhtml keeps them in its address.
inline QByteArray shownBytes(const QWebEngineView *view)
{
    const QByteArray url = view->url().toEncoded();
    return url.startsWith("data:") ? QByteArray::fromPercentEncoding(url.mid(url.indexOf(',') + 1))
                                   : QByteArray();
}

// Asks the loaded page itself; our pages run no scripts, the test's own world still may.
inline QVariant evaluate(QWebEngineView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                [&](const QVariant &value) {
                                    result = value;
                                    done = true;
                                });
    if (!QTest::qWaitFor([&done] { return done; }, 10000))
        return QStringLiteral("<no answer>");
    return result;
}

inline QString pdfText(const QString &file)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(PDFTOTEXT_EXECUTABLE),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

// The first page of a PDF as pixels, at the given dots per inch; null when it cannot be drawn.
inline QImage pdfImage(const QString &file, int dpi)
{
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                  QStringLiteral("-singlefile"), file, file + QStringLiteral(".page")});
    if (!render.waitForFinished(30000))
        return {};
    return QImage(file + QStringLiteral(".page.png"));
}

// The view's page printed to FILE as Chromium prints it, its first page as pixels at 72 dpi;
// null when it could not be printed or drawn.
inline QImage printedImage(QWebEngineView *view, const QString &file)
{
    QSignalSpy done(view->page(), &QWebEnginePage::pdfPrintingFinished);
    view->page()->printToPdf(file);
    if (!done.wait(20000) || !done.first().at(1).toBool())
        return {};
    return pdfImage(file, 72);
}

// For init(): the web engine's complaints about its set-up (a scheme it was not told of before
// it started) and its teardown (a profile going before its pages) fail the test at hand.
inline void failOnWebEngineWarnings()
{
    for (const char *pattern : {"Release of profile requested", "register the custom scheme",
                                "used before QtWebEngineCore::initialize"})
        QTest::failOnWarning(QRegularExpression(QRegularExpression::escape(pattern)));
}

template <typename Test> int webTestMain(int argc, char *argv[])
{
    prepareProgram();
    // The dialogs keep their folders and history apart from the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
