#include "cli/pdfprinter.h"

#include "cli/commandtexts.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace {

// Chromium's first start takes seconds; a page that takes this long will not come.
constexpr int pageTimeoutMs = 120000;

QByteArray sizePrefix(qsizetype size)
{
    QByteArray prefix(4, '\0');
    qToBigEndian(quint32(size), prefix.data());
    return prefix;
}

// The helper's words for what failed; "label" comes with the PDF library's reason.
struct FaultRow {
    const char *word;
    Text text;
};
const FaultRow faults[] = {
    {"load", Text::PdfNotLoaded},
    {"print", Text::PdfNotPrinted},
    {"timeout", Text::PdfTimedOut},
};

QString faultText(const QByteArray &answer, Language language)
{
    constexpr QByteArrayView label = "label\n";
    if (answer.startsWith(label))
        return commandText(Text::PdfNotLabelled, language)
            .arg(QString::fromUtf8(answer.sliced(label.size())));
    for (const FaultRow &fault : faults)
        if (answer == fault.word)
            return commandText(fault.text, language);
    return commandText(Text::PdfFailed, language).arg(QString::fromUtf8(answer));
}

} // namespace

PdfPrinter::~PdfPrinter()
{
    if (m_helper.state() != QProcess::NotRunning) {
        m_helper.closeWriteChannel();
        if (!m_helper.waitForFinished(10000)) {
            m_helper.kill();
            m_helper.waitForFinished(10000);
        }
    }
}

QString PdfPrinter::helperBeside(const QString &executablePath)
{
    const QDir dir = QFileInfo(executablePath).dir();
    const QString name = QStringLiteral("tarvelus-report-pdf");
    if (QFileInfo(dir.filePath(name)).isExecutable())
        return dir.filePath(name);
    return QDir::cleanPath(dir.filePath(QStringLiteral("../" TARVELUS_LIBEXECDIR "/tarvelus/")) +
                           QLatin1Char('/') + name);
}

bool PdfPrinter::start(QString &error)
{
    // The engine talks a lot on its error channel; it is kept for a failure's message only.
    m_helper.setProcessChannelMode(QProcess::SeparateChannels);
    m_helper.start(m_helperPath, {});
    if (!m_helper.waitForStarted(30000)) {
        error = commandText(Text::PdfHelperNotStarted, m_language)
                    .arg(m_helperPath, m_helper.errorString());
        return false;
    }
    return true;
}

bool PdfPrinter::readExactly(qsizetype size, QByteArray &bytes)
{
    bytes.clear();
    while (bytes.size() < size) {
        if (m_helper.bytesAvailable() == 0 && !m_helper.waitForReadyRead(pageTimeoutMs))
            return false;
        bytes += m_helper.read(size - bytes.size());
    }
    return true;
}

bool PdfPrinter::print(const QByteArray &page, const QString &label, QByteArray &pdf,
                       QString &error)
{
    if (!m_brokenBecause.isEmpty()) {
        error = m_brokenBecause;
        return false;
    }
    if (m_helper.state() == QProcess::NotRunning && !start(error)) {
        m_brokenBecause = error;
        return false;
    }
    m_helper.readAllStandardError();
    const QByteArray labelBytes = label.toUtf8();
    m_helper.write(sizePrefix(page.size()) + page + sizePrefix(labelBytes.size()) + labelBytes);
    QByteArray status;
    QByteArray size;
    QByteArray body;
    if (!readExactly(1, status) || !readExactly(4, size) ||
        !readExactly(qFromBigEndian<quint32>(size.constData()), body)) {
        m_brokenBecause = commandText(
            m_helper.state() == QProcess::NotRunning ? Text::PdfHelperEnded : Text::PdfHelperSilent,
            m_language);
        m_helper.kill();
        m_helper.waitForFinished(10000);
        error = m_brokenBecause;
        return false;
    }
    if (status != "1") {
        error = faultText(body, m_language);
        return false;
    }
    pdf = body;
    return true;
}
