// tarvelus-report-pdf: the browser engine of tarvelus-report --pdf, in a process of its own.
// Reads pages from standard input and answers with their PDFs, printed as the program prints:
// the results profile's settings, A4 in the print dialog's default layout, text kept as text.
// A page may come with a label, the respondent's name, date and code: it is printed on a sheet
// of its own and laid over every printed page, so that the page's bytes and layout stay the
// program's. A failure is answered with a word, not a sentence: the report command says it in
// the report's language.
#include "pdfhelper/pdfstamp.h"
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

// The label alone on an empty A4 sheet, in its top right corner: within the 1 to 4 mm that the
// pages' own margin leaves blank, so that laid over them it covers nothing.
QByteArray labelPage(const QByteArray &label)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
           "html, body { margin: 0; padding: 0; }"
           "div { position: absolute; top: 1mm; right: 6mm; color: #333;"
           " font: 6.5pt/1 verdana, sans-serif; white-space: nowrap; }"
           "</style></head><body><div>" +
           QString::fromUtf8(label).toHtmlEscaped().toUtf8() + "</div></body></html>";
}

// Why a page was not printed, as a word of the protocol: the report command words it in the
// report's language.
enum class Printed { Yes, NotLoaded, NotPrinted, TimedOut };

QByteArray faultWord(Printed printed)
{
    switch (printed) {
    case Printed::NotLoaded:
        return "load";
    case Printed::NotPrinted:
        return "print";
    case Printed::TimedOut:
        return "timeout";
    case Printed::Yes:
        break;
    }
    return {};
}

// Loads html and prints it to pdf.
Printed print(QWebEnginePage &page, const QByteArray &html, const QPageLayout &layout,
              QByteArray &pdf)
{
    bool loaded = false;
    bool ok = false;
    const QMetaObject::Connection connection =
        QObject::connect(&page, &QWebEnginePage::loadFinished, &page, [&](bool success) {
            loaded = true;
            ok = success;
        });
    page.setContent(html, QStringLiteral("text/html"));
    waitUntil(loaded);
    QObject::disconnect(connection);
    if (!ok)
        return Printed::NotLoaded;
    bool printed = false;
    pdf.clear();
    page.printToPdf(
        [&](const QByteArray &result) {
            pdf = result;
            printed = true;
        },
        layout);
    // The callback of a print that overran would find its variables gone: the caller stops.
    if (!waitUntil(printed))
        return Printed::TimedOut;
    return pdf.isEmpty() ? Printed::NotPrinted : Printed::Yes;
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
    const QPageLayout labelLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());

    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        !out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    QByteArray size;
    QByteArray html;
    QByteArray label;
    QByteArray stampLabel; // the label that stamp holds
    QByteArray stamp;
    while (
        readExactly(in, 4, size) && readExactly(in, qFromBigEndian<quint32>(size.data()), html) &&
        readExactly(in, 4, size) && readExactly(in, qFromBigEndian<quint32>(size.data()), label)) {
        QByteArray pdf;
        Printed printed = print(page, html, layout, pdf);
        // A respondent's two pages share their label: it is printed once.
        if (printed == Printed::Yes && !label.isEmpty() && label != stampLabel) {
            stampLabel.clear();
            printed = print(page, labelPage(label), labelLayout, stamp);
            if (printed == Printed::Yes)
                stampLabel = label;
        }
        QString error;
        if (printed != Printed::Yes)
            answer(out, false, faultWord(printed));
        else if (!label.isEmpty() && !stampPages(pdf, stamp, error))
            answer(out, false, "label\n" + error.toUtf8());
        else
            answer(out, true, pdf);
        if (printed == Printed::TimedOut)
            return 1;
    }
    return 0;
}
