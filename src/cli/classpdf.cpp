#include "cli/classpdf.h"

#include "cli/commandtexts.h"
#include "cli/localfiles.h"
#include "posix/filereplacement.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <new>
#include <vector>

#include <sys/resource.h>

namespace {

// The merged file reads its parts' pages when written, so every part stays open till then.
void allowOpenFiles(qsizetype count)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < rlim_t(count) + 64) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void addBlankPage(QPDF &pdf, QPDFPageDocumentHelper &pages, QPDFPageObjectHelper &like)
{
    QPDFObjectHandle blank = QPDFObjectHandle::newDictionary();
    blank.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    blank.replaceKey("/MediaBox", like.getMediaBox());
    blank.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    blank.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, ""));
    pages.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(blank)), false);
}

} // namespace

bool writeClassPdf(const QByteArray &path, const QList<QList<QByteArray>> &parts, Language language,
                   QString &error)
{
    qsizetype files = 0;
    for (const QList<QByteArray> &part : parts)
        files += part.size();
    allowOpenFiles(files);

    // qpdf writes the file aside by its name.
    FileReplacement file(path.toStdString());
    int code = file.open();
    if (code == 0)
        code = file.close();
    if (code != 0) {
        error = systemError(code);
        return false;
    }
    QByteArray current;
    try {
        QPDF merged;
        merged.emptyPDF();
        QPDFPageDocumentHelper pages(merged);
        std::vector<std::unique_ptr<QPDF>> sources;
        for (const QList<QByteArray> &part : parts) {
            std::vector<QPDFPageObjectHelper> written = pages.getAllPages();
            if (written.size() % 2 == 1)
                addBlankPage(merged, pages, written.back());
            for (const QByteArray &file : part) {
                current = file;
                auto source = std::make_unique<QPDF>();
                // Its English warnings stay off the user's screen; a fault comes as an error.
                source->setSuppressWarnings(true);
                source->processFile(file.constData());
                for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*source).getAllPages())
                    pages.addPage(page, false);
                sources.push_back(std::move(source));
            }
        }
        current = path;
        QPDFWriter writer(merged, file.asidePath().c_str());
        writer.write();
    } catch (const std::bad_alloc &) {
        throw; // the command's own to report
    } catch (const std::exception &exception) {
        // qpdf's reasons are English; most name the file, not all.
        QString reason = QString::fromLocal8Bit(exception.what());
        if (!reason.contains(displayPath(current)))
            reason = displayPath(current) + QStringLiteral(": ") + reason;
        error = commandText(Text::PdfNotMerged, language).arg(reason);
        return false;
    }
    if (const int failed = file.commit(); failed != 0) {
        error = QStringLiteral("%1: %2").arg(displayPath(path), systemError(failed));
        return false;
    }
    return true;
}
