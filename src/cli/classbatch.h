#pragma once

#include "cli/pagemaker.h"
#include "cli/pdfprinter.h"
#include "reports/classreport.h"

#include <QHash>
#include <QTextStream>

#include <memory>

struct ReportOptions {
    Language language = Language::Estonian;
    QByteArray outDir;
    QByteArray csv;
    QByteArray xlsx;
    QString title;
    bool pdf = false;
    SortOrder sort = SortOrder::Name;
    QList<QByteArray> inputs;
};

// One run of the report command over its inputs: every file read (a folder's and its
// subfolders', a zip's) through the core's class report and its pages written on both cores,
// the PDFs printed by the helper, then, in the chosen order, the table, the workbook, the
// overview and the class PDF.
class ClassBatch {
public:
    enum ExitCode { Success = 0, WriteFailed = 1, BadInput = 2 };

    ClassBatch(ReportOptions options, QTextStream &out, QTextStream &err,
               const QString &executablePath);
    ~ClassBatch();
    ClassBatch(const ClassBatch &) = delete;
    ClassBatch &operator=(const ClassBatch &) = delete;

    int run();

private:
    void expandInputs();
    void expandFolder(const QByteArray &folder, int depth, QList<Input> &found,
                      QList<SetAsideItem> &aside);
    void expandZip(const QByteArray &zip, QList<Input> &found, QList<SetAsideItem> &aside);
    bool prepareOutput();
    void readAll();
    Outcome process(const Input &input) const;
    void record(Outcome &outcome);
    void printPdfs(Outcome &outcome);
    void writeTable();
    void writeOverview();
    void sync();
    void cannotWrite(const QString &what, const QString &error);

    ReportOptions m_options;
    QTextStream &m_out;
    QTextStream &m_err;
    QString m_executablePath;
    bool m_single = false;
    bool m_writePages = false;
    bool m_overview = false;
    bool m_showProgress = false;
    QByteArray m_outDir;
    QList<Input> m_inputs;
    ClassReport m_report;
    QHash<QByteArray, QByteArray> m_pdfFolders; // by path: the folder of its two PDFs
    std::unique_ptr<PageMaker> m_maker;
    std::unique_ptr<PdfPrinter> m_printer;
    bool m_writeFailed = false;
    bool m_refused = false;
};
