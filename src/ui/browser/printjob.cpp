#include "ui/browser/printjob.h"

#include "ui/browser/browserbridge.h"
#include "ui/dialogs.h"
#include "ui/outputfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

PrintJob::PrintJob(QWebEngineView *view) : QObject(view), m_printer(QPrinter::HighResolution) {}

PrintJob *PrintJob::start(QWebEngineView *view, Dialogs &dialogs, QWidget *dialogParent)
{
    if (!view || !hasDocument(view) ||
        view->findChild<PrintJob *>(QString(), Qt::FindDirectChildrenOnly))
        return nullptr;
    auto *job = new PrintJob(view);
    if (!dialogs.confirmPrint(job->m_printer, dialogParent)) {
        delete job;
        return nullptr;
    }
    job->run(view);
    return job;
}

void PrintJob::finishPending(QWebEngineView *view)
{
    QPointer<PrintJob> job = view->findChild<PrintJob *>(QString(), Qt::FindDirectChildrenOnly);
    if (!job)
        return;
    QDeadlineTimer deadline(30000);
    while (job && !job->m_done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

void PrintJob::run(QWebEngineView *view)
{
    const QString file = m_printer.outputFileName();
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        const QByteArray path = QFile::encodeName(file);
        m_error = OutputFile::check(path);
        if (m_error != 0) {
            QTimer::singleShot(0, this, [this] { done(false); });
            return;
        }
        QPointer<PrintJob> job(this);
        view->page()->printToPdf(
            [job, path](const QByteArray &pdf) {
                if (!job)
                    return;
                if (!pdf.isEmpty())
                    job->m_error = OutputFile::write(path, pdf);
                job->done(!pdf.isEmpty() && job->m_error == 0);
            },
            m_printer.pageLayout(), m_printer.pageRanges());
    } else {
        connect(view, &QWebEngineView::printFinished, this, &PrintJob::done);
        view->print(&m_printer);
    }
}

void PrintJob::done(bool ok)
{
    m_done = true;
    emit finished(ok);
    deleteLater();
}
