// tarvelus-report-pdf: the browser engine of tarvelus-report --pdf, in a process of its own.
// Reads pages from standard input and answers with their PDFs, printed as the program prints:
// the results profile's settings, A4 in the print dialog's default layout, text kept as text.
// A page may come with a label, the respondent's name, date and code, which is put in a small
// corner of every printed sheet from the program's own script world: the page's bytes and its
// own scripts (none run) are left alone.
#include "ui/browser/resultsprofile.h"
#include "ui/programsetup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QtEndian>

namespace {

constexpr int loadTimeoutMs = 60000;

bool readExactly(QFile &in, qsizetype size, QByteArray &bytes)
{
    bytes.clear();
    while (bytes.size() < size) {
        const QByteArray got = in.read(size - bytes.size());
        if (got.isEmpty())
            return false;
        bytes += got;
    }
    return true;
}

void answer(QFile &out, bool ok, const QByteArray &body)
{
    QByteArray size(4, '\0');
    qToBigEndian(quint32(body.size()), size.data());
    out.write((ok ? "1" : "0") + size + body);
    out.flush();
}

// Processes events until done is set or the time is up; whether done was set.
bool waitUntil(const bool &done)
{
    const QDeadlineTimer deadline(loadTimeoutMs);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done;
}

// A fixed element is printed on every sheet; white behind it so that it stays legible.
QString labelScript(const QByteArray &label)
{
    const QByteArray text =
        QJsonDocument(QJsonArray{QString::fromUtf8(label)}).toJson(QJsonDocument::Compact);
    return QStringLiteral(
               "(function (t) { var d = document.createElement('div'); d.textContent = t;"
               " d.setAttribute('style', 'position: fixed; top: 0; right: 0; z-index: 2147483647;"
               " margin: 0; padding: 0 0 1px 4px; background: #fff; color: #333;"
               " font: 7.5pt verdana, sans-serif; border: none; text-align: right');"
               " (document.body || document.documentElement).appendChild(d); })(%1[0]);")
        .arg(QString::fromUtf8(text));
}

} // namespace

int main(int argc, char *argv[])
{
    // No display is needed; the rest as the program's views need it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    prepareProgram();
    QApplication app(argc, argv);

    ResultsProfile profile;
    QWebEnginePage page(&profile);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QPageLayout layout = printer.pageLayout();

    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        !out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    QByteArray size;
    QByteArray html;
    QByteArray label;
    while (
        readExactly(in, 4, size) && readExactly(in, qFromBigEndian<quint32>(size.data()), html) &&
        readExactly(in, 4, size) && readExactly(in, qFromBigEndian<quint32>(size.data()), label)) {
        bool loaded = false;
        bool ok = false;
        const QMetaObject::Connection connection =
            QObject::connect(&page, &QWebEnginePage::loadFinished, &app, [&](bool success) {
                loaded = true;
                ok = success;
            });
        page.setContent(html, QStringLiteral("text/html"));
        waitUntil(loaded);
        QObject::disconnect(connection);
        if (!ok) {
            answer(out, false, "the page did not load");
            continue;
        }
        if (!label.isEmpty()) {
            bool labelled = false;
            page.runJavaScript(labelScript(label), QWebEngineScript::ApplicationWorld,
                               [&](const QVariant &) { labelled = true; });
            if (!waitUntil(labelled)) {
                answer(out, false, "the page could not be labelled in time");
                return 1;
            }
        }
        bool printed = false;
        QByteArray pdf;
        page.printToPdf(
            [&](const QByteArray &result) {
                pdf = result;
                printed = true;
            },
            layout);
        // The callback of a print that overran would find its variables gone: stop here.
        if (!waitUntil(printed)) {
            answer(out, false, "the page could not be printed in time");
            return 1;
        }
        if (pdf.isEmpty())
            answer(out, false, "the page could not be printed");
        else
            answer(out, true, pdf);
    }
    return 0;
}
