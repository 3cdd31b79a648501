#pragma once

#include <QObject>
#include <QPrinter>

class Dialogs;
class QWebEngineView;

// One print of a view's whole document, after the print dialog. Output to a PDF file is the
// page's own PDF, so that its text stays text, written as OutputFile writes (never into a FIFO
// or a device); a printer gets the view's rendering. The job is a child of the view while it
// runs, and a view prints one document at a time.
class PrintJob : public QObject {
    Q_OBJECT

public:
    // Asks the user and starts printing; returns the job, or nullptr when the view has no
    // document, is already printing, or the user cancelled.
    static PrintJob *start(QWebEngineView *view, Dialogs &dialogs, QWidget *dialogParent);

    // Waits, processing events, until the view's print has finished: the browser must not
    // lose a view while it prints it.
    static void finishPending(QWebEngineView *view);

    // After a failure: the PDF file asked for (empty for a printer) and the errno of writing
    // it (0 when the browser made no PDF).
    QString outputFile() const { return m_printer.outputFileName(); }
    int errorCode() const { return m_error; }

signals:
    // Always after start() has returned.
    void finished(bool ok);

private:
    explicit PrintJob(QWebEngineView *view);
    void run(QWebEngineView *view);
    void done(bool ok);

    QPrinter m_printer;
    bool m_done = false;
    int m_error = 0;
};
