#include "pdfhelper/pdfstamp.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace {

// Points of the sheet's top that the label may cover: 4 mm, what the pages' margin leaves.
constexpr double bandHeight = 4.0 / 25.4 * 72;

} // namespace

bool stampPages(QByteArray &pdf, const QByteArray &stamp, QString &error)
{
    try {
        QPDF pages;
        pages.processMemoryFile("page", pdf.constData(), size_t(pdf.size()));
        QPDF label;
        label.processMemoryFile("label", stamp.constData(), size_t(stamp.size()));
        QPDFPageObjectHelper labelPage = QPDFPageDocumentHelper(label).getAllPages().at(0);
        // The sheet is painted white: only its top band, the pages' blank margin, is laid on.
        QPDFObjectHandle labelForm = labelPage.getFormXObjectForPage();
        const QPDFObjectHandle::Rectangle box = labelPage.getMediaBox().getArrayAsRectangle();
        labelForm.getDict().replaceKey(
            "/BBox", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(
                         box.llx, box.ury - bandHeight, box.urx, box.ury)));
        int suffix = 0;
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pages).getAllPages()) {
            QPDFObjectHandle form = pages.copyForeignObject(labelForm);
            const std::string name = page.getObjectHandle().getUniqueResourceName("/Fx", suffix);
            // Both sheets are the same A4, so the label needs no moving.
            const std::string content = "q\n" + name + " Do\nQ\n";
            QPDFObjectHandle resources = page.getAttribute("/Resources", true);
            resources.mergeResources(QPDFObjectHandle::parse("<< /XObject << >> >>"));
            resources.getKey("/XObject").replaceKey(name, form);
            // The page's own drawing keeps its state to itself, then the label goes on top.
            page.addPageContents(QPDFObjectHandle::newStream(&pages, "q\n"), true);
            page.addPageContents(QPDFObjectHandle::newStream(&pages, "\nQ\n" + content), false);
        }
        QPDFWriter writer(pages);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        pdf = QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()),
                         qsizetype(buffer->getSize()));
    } catch (const std::exception &exception) {
        error = QString::fromLocal8Bit(exception.what());
        return false;
    }
    return true;
}
