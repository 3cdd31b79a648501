#include "cli/classbatch.h"

#include "cli/atomicfile.h"
#include "cli/classpdf.h"
#include "cli/commandtexts.h"
#include "cli/csvtable.h"
#include "cli/localfiles.h"
#include "cli/overviewpage.h"
#include "cli/parallelrun.h"
#include "cli/workbook.h"
#include "qtedge/corestrings.h"
#include "qtedge/regularfile.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>

#include <vector>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Files handed to the threads at a time: the batch's memory stays that of one chunk.
constexpr qsizetype chunkSize = 256;

// A batch this long shows its progress on a terminal.
constexpr qsizetype progressFrom = 100;

const QByteArray overviewName = "kokkuvote.html";
const QByteArray overviewPdfName = "kokkuvote.pdf";
const QByteArray classPdfName = "klass.pdf";

// What a school's shared folder holds beside the answers: the system's thumbnails and folder
// settings, and the lock files of open documents.
bool plainlyNoAnswerFile(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    return lower == "thumbs.db" || lower == "ehthumbs.db" || lower == "desktop.ini" ||
           name.startsWith("~$");
}

bool folderMade(const QByteArray &folder, QString &error)
{
    if (makeFolder(folder, error))
        return true;
    error = u"%1: %2"_s.arg(displayPath(folder), error);
    return false;
}

QStringList tableRow(const Respondent &respondent)
{
    QStringList row{displayPath(respondent.path)};
    for (const Points *points : {&respondent.rawpoints, &respondent.stdpoints})
        for (int t = 1; t <= typeCount; ++t)
            row << (respondent.error.isEmpty() ? QString::number((*points)[t]) : QString());
    return row << respondent.letters << respondent.error;
}

} // namespace

ClassBatch::ClassBatch(ReportOptions options, QTextStream &out, QTextStream &err,
                       const QString &executablePath)
    : m_options(std::move(options)), m_out(out), m_err(err), m_executablePath(executablePath)
{
}

ClassBatch::~ClassBatch() = default;

int ClassBatch::run()
{
    const QList<QByteArray> &inputs = m_options.inputs;
    m_single = inputs.size() == 1 && pathKind(inputs.first()) != PathKind::Folder;
    m_writePages =
        !m_options.outDir.isEmpty() || (m_options.csv.isEmpty() && m_options.xlsx.isEmpty());
    m_outDir = m_options.outDir.isEmpty() ? QByteArray(".") : m_options.outDir;
    m_overview = !m_single && !m_options.outDir.isEmpty();
    expandInputs();
    if (!prepareOutput())
        return WriteFailed;
    m_maker = std::make_unique<PageMaker>(m_options.language);
    if (m_options.pdf && m_writePages)
        m_printer = std::make_unique<PdfPrinter>(PdfPrinter::helperBeside(m_executablePath),
                                                 m_options.language);
    readAll();

    const auto ignored = std::count_if(m_setAside.begin(), m_setAside.end(),
                                       [](const SetAside &item) { return !item.folder; });
    if (!m_setAside.isEmpty())
        m_err << "tarvelus-report: " << commandText(Text::Ignored, m_options.language).arg(ignored)
              << ", "
              << commandText(Text::Skipped, m_options.language).arg(m_setAside.size() - ignored)
              << Qt::endl;
    sortRespondents(m_respondents, m_options.sort);
    writeTable();
    if (m_overview)
        writeOverview();
    m_out << Qt::flush;
    sync();
    return m_writeFailed ? WriteFailed : m_refused ? BadInput : Success;
}

// Every file the inputs stand for; a folder stands for the regular files directly inside,
// with what is plainly no answer file and its subfolders set aside.
void ClassBatch::expandInputs()
{
    const Language language = m_options.language;
    for (const QByteArray &argument : m_options.inputs) {
        if (pathKind(argument) != PathKind::Folder) {
            m_inputs.append({argument, {}, false, {}});
            continue;
        }
        QList<FolderEntry> entries;
        if (int code = 0; !folderEntries(argument, entries, code)) {
            m_inputs.append({argument,
                             {},
                             false,
                             commandText(Text::CannotReadFolder, language).arg(systemError(code))});
            continue;
        }
        for (const FolderEntry &entry : entries) {
            const QByteArray path = joinPath(argument, entry.name);
            QString reason;
            if (entry.kind == EntryKind::Folder)
                m_setAside.append({path, commandText(Text::SkippedFolder, language), true});
            else if (entry.name.startsWith('.'))
                reason = commandText(Text::Hidden, language);
            else if (entry.kind == EntryKind::BrokenLink)
                reason = commandText(Text::BrokenLink, language);
            else if (entry.kind == EntryKind::Other)
                reason = commandText(Text::NotRegularFile, language);
            else if (plainlyNoAnswerFile(entry.name))
                reason = commandText(Text::NotAnswerFile, language);
            else
                m_inputs.append({path, {}, true, {}});
            if (!reason.isEmpty())
                m_setAside.append({path, reason, false});
        }
    }
    for (const SetAside &item : std::as_const(m_setAside))
        m_err << "tarvelus-report: " << displayPath(item.path) << ": " << item.reason
              << (item.folder ? QString()
                              : u" ("_s + commandText(Text::IgnoredMark, m_options.language) + u')')
              << Qt::endl;
}

// The output folder and each file's own folder in it, named after the file; a repeated name
// gets " (2)", " (3)" and so on.
bool ClassBatch::prepareOutput()
{
    if (!m_writePages)
        return true;
    if (m_single) {
        m_inputs.first().folder = m_outDir;
        return true;
    }
    if (QString error; !makeFolder(m_outDir, error)) {
        cannotWrite(displayPath(m_outDir), error);
        return false;
    }
    QSet<QByteArray> used{overviewName, overviewPdfName, classPdfName};
    for (Input &input : m_inputs) {
        const QByteArray name = baseName(input.path);
        QByteArray folder = name;
        for (int n = 2; used.contains(folder) || folder == "." || folder == ".."; ++n)
            folder = name + " (" + QByteArray::number(n) + ')';
        used.insert(folder);
        input.folder = joinPath(m_outDir, folder);
    }
    return true;
}

// Pages are written by the threads, unless PDFs must join them in their set.
Outcome ClassBatch::process(const Input &input) const
{
    Outcome outcome = m_maker->read(input);
    if (!outcome.respondent.error.isEmpty() || !outcome.setAside.isEmpty() || !m_writePages ||
        m_printer)
        return outcome;
    QString error;
    if (!(folderMade(input.folder, error) &&
          writeFileSet(input.folder,
                       {{"tulemused.html", outcome.results}, {"ametid.html", outcome.professions}},
                       error)))
        outcome.writeError = error;
    outcome.results.clear();
    outcome.professions.clear();
    return outcome;
}

void ClassBatch::readAll()
{
    m_showProgress = !m_single && m_inputs.size() >= progressFrom && isatty(STDERR_FILENO);
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    // Chunks overlap: the threads read the next while this thread records the last.
    std::vector<Outcome> outcomes;
    std::vector<Outcome> nextOutcomes;
    const auto startChunk = [this, &nextOutcomes](qsizetype from) {
        nextOutcomes.clear();
        nextOutcomes.resize(std::size_t(std::min(chunkSize, m_inputs.size() - from)));
        return std::make_unique<ParallelRun>(
            qsizetype(nextOutcomes.size()),
            [this, from, &nextOutcomes](qsizetype i) {
                nextOutcomes[std::size_t(i)] = process(m_inputs[from + i]);
            },
            QThread::idealThreadCount());
    };
    std::unique_ptr<ParallelRun> running = startChunk(0);
    for (qsizetype from = 0; from < m_inputs.size(); from += chunkSize) {
        running->wait();
        running.reset();
        std::swap(outcomes, nextOutcomes);
        if (from + chunkSize < m_inputs.size())
            running = startChunk(from + chunkSize);
        for (Outcome &outcome : outcomes)
            record(outcome);
        if (m_showProgress && sinceProgress.elapsed() >= 100) {
            m_err << "\rtarvelus-report: " << from + qsizetype(outcomes.size()) << '/'
                  << m_inputs.size() << Qt::flush;
            sinceProgress.restart();
        }
    }
    if (m_showProgress)
        m_err << "\r\033[K" << Qt::flush;
}

void ClassBatch::record(Outcome &outcome)
{
    Respondent &respondent = outcome.respondent;
    const QString path = displayPath(respondent.path);
    if (!outcome.setAside.isEmpty()) {
        m_err << "tarvelus-report: " << path << ": " << outcome.setAside << " ("
              << commandText(Text::IgnoredMark, m_options.language) << ')' << Qt::endl;
        m_setAside.append({respondent.path, outcome.setAside, false});
        return;
    }
    if (!respondent.error.isEmpty()) {
        m_refused = true;
        if (m_showProgress)
            m_err << "\r\033[K";
        m_err << "tarvelus-report: " << path << ": " << respondent.error << Qt::endl;
    } else if (m_printer) {
        printPdfs(outcome);
    }
    if (!outcome.writeError.isEmpty()) {
        cannotWrite(QString(), outcome.writeError);
        respondent.folder.clear();
    }
    if (m_single && respondent.error.isEmpty() && outcome.writeError.isEmpty())
        m_out << qt(pointsCaption(respondent.rawpoints, respondent.stdpoints)) << '\n'
              << respondent.letters << Qt::endl;
    m_respondents.append(std::move(respondent));
}

// The sheets carry the respondent's name, date and code; the file names carry the name.
void ClassBatch::printPdfs(Outcome &outcome)
{
    Respondent &respondent = outcome.respondent;
    const QString label = sheetLabel(respondent);
    const QByteArray resultsName = resultsPdfName(respondent);
    const QByteArray professionsName = professionsPdfName(respondent);
    QByteArray resultsPdf;
    QByteArray professionsPdf;
    QString error;
    const auto print = [&](const QByteArray &page, const QByteArray &name, QByteArray &pdf) {
        if (m_printer->print(page, label, pdf, error))
            return true;
        error = u"%1: %2"_s.arg(displayPath(joinPath(respondent.folder, name)), error);
        return false;
    };
    if (print(outcome.results, resultsName, resultsPdf) &&
        print(outcome.professions, professionsName, professionsPdf) &&
        folderMade(respondent.folder, error) &&
        writeFileSet(respondent.folder,
                     {{"tulemused.html", outcome.results},
                      {"ametid.html", outcome.professions},
                      {resultsName, resultsPdf},
                      {professionsName, professionsPdf}},
                     error))
        respondent.pdfsWritten = true;
    else
        outcome.writeError = error;
    outcome.results.clear();
    outcome.professions.clear();
}

QString ClassBatch::sheetLabel(const Respondent &respondent) const
{
    QStringList parts{respondent.name};
    if (respondent.saved.isValid())
        parts << commandText(Text::SavedOn, m_options.language)
                     .arg(respondent.saved.toLocalTime().toString(u"dd.MM.yyyy HH:mm"_s));
    return (parts << respondent.letters).join(u" · "_s);
}

void ClassBatch::writeTable()
{
    const QByteArray &csv = m_options.csv;
    if (!csv.isEmpty()) {
        QByteArray table;
        if (csv != "-")
            table = "\xEF\xBB\xBF"; // a byte-order mark tells Excel that the table is UTF-8
        QString rows = csvRow(csvHeader(m_options.language));
        for (const Respondent &respondent : std::as_const(m_respondents))
            rows += csvRow(tableRow(respondent));
        if (csv == "-") {
            m_out << rows;
        } else {
            AtomicFile file(csv);
            QString error;
            if (!(file.open(error) && file.write(table + rows.toUtf8(), error) &&
                  file.commit(error)))
                cannotWrite(displayPath(csv), error);
        }
    }
    if (!m_options.xlsx.isEmpty()) {
        if (QString error; !writeWorkbook(m_options.xlsx, m_respondents, m_options.language,
                                          m_options.title, error))
            cannotWrite(displayPath(m_options.xlsx), error);
    }
}

void ClassBatch::writeOverview()
{
    const OverviewPage page(m_options.language, m_options.title, QDate::currentDate());
    const QByteArray path = joinPath(m_outDir, overviewName);
    AtomicFile file(path);
    QString error;
    bool ok = file.open(error) && file.write(page.head(m_respondents), error);
    for (qsizetype i = 0; ok && i < m_respondents.size(); ++i) {
        Respondent respondent = m_respondents[i];
        // A link to the folder's own name beside the overview.
        respondent.folder =
            respondent.folder.isEmpty() ? QByteArray() : baseName(respondent.folder);
        ok = file.write(page.row(respondent), error);
    }
    ok = ok && file.write(page.tail(m_respondents, m_setAside), error) && file.commit(error);
    if (!ok) {
        cannotWrite(displayPath(path), error);
        return;
    }
    if (!m_printer)
        return;

    // The overview on paper, and the whole class in one file to print.
    const FileRead overview = readRegularFile(path, std::numeric_limits<qint32>::max());
    QByteArray pdf;
    const QByteArray pdfPath = joinPath(m_outDir, overviewPdfName);
    if (overview.fault != ReadFault::None) {
        cannotWrite(displayPath(pdfPath), systemError(overview.errorCode));
        return;
    }
    if (!m_printer->print(overview.data, QString(), pdf, error) ||
        !writeFileSet(m_outDir, {{overviewPdfName, pdf}}, error)) {
        cannotWrite(displayPath(pdfPath), error);
        return;
    }
    QList<QList<QByteArray>> parts{{pdfPath}};
    for (const Respondent &respondent : std::as_const(m_respondents))
        if (respondent.pdfsWritten)
            parts.append({joinPath(respondent.folder, resultsPdfName(respondent)),
                          joinPath(respondent.folder, professionsPdfName(respondent))});
    if (!writeClassPdf(joinPath(m_outDir, classPdfName), parts, m_options.language, error))
        cannotWrite(displayPath(joinPath(m_outDir, classPdfName)), error);
}

// Durable once for the whole batch rather than file by file.
void ClassBatch::sync()
{
    QString error;
    if (m_writePages && !syncFileSystem(m_outDir, error))
        cannotWrite(displayPath(m_outDir), error);
    for (const QByteArray &table : {m_options.csv, m_options.xlsx}) {
        if (table.isEmpty() || table == "-")
            continue;
        const qsizetype slash = table.lastIndexOf('/');
        if (!syncFileSystem(slash < 0 ? QByteArray(".") : table.left(slash + 1), error))
            cannotWrite(displayPath(table), error);
    }
}

void ClassBatch::cannotWrite(const QString &what, const QString &error)
{
    m_err << "tarvelus-report: "
          << commandText(Text::CannotWrite, m_options.language)
                 .arg(what.isEmpty() ? error : what + u": "_s + error)
          << Qt::endl;
    m_writeFailed = true;
}
