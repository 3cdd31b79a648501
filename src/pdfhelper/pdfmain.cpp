// tarvelus-report-pdf: the browser engine of tarvelus-report --pdf, in a process of its own.
// Reads pages from standard input and answers with their PDFs, printed as the program prints:
// the results profile's settings, A4 in the print dialog's default layout, text kept as text.
#include "ui/browser/resultsprofile.h"
#include "ui/programsetup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPrinter>
#include <QWebEnginePage>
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
    while (readExactly(in, 4, size) &&
           readExactly(in, qFromBigEndian<quint32>(size.data()), html)) {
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
