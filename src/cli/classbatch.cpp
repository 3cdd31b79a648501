#include "cli/classbatch.h"

#include "cli/atomicfile.h"
#include "cli/classpdf.h"
#include "cli/commandtexts.h"
#include "cli/localfiles.h"
#include "cli/parallelrun.h"
#include "cli/workbook.h"
#include "cli/zipfolder.h"
#include "qtedge/corestrings.h"
#include "qtedge/regularfile.h"
#include "reports/classtable.h"
#include "reports/overviewpage.h"

#include <QElapsedTimer>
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

bool isZip(const QByteArray &path)
{
    return path.toLower().endsWith(".zip");
}

// The PDF names that tell sheets of one folder apart: "Mari Tamm - tulemused.pdf".
QByteArray resultsPdfName(const ClassRespondent &respondent)
{
    return QByteArray::fromStdString(respondent.name) + " - tulemused.pdf";
}

QByteArray professionsPdfName(const ClassRespondent &respondent)
{
    return QByteArray::fromStdString(respondent.name) + " - ametid.pdf";
}

QByteArray bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

bool folderMade(const QByteArray &folder, QString &error)
{
    if (makeFolder(folder, error))
        return true;
    error = u"%1: %2"_s.arg(displayPath(folder), error);
    return false;
}

} // namespace

ClassBatch::ClassBatch(ReportOptions options, QTextStream &out, QTextStream &err,
                       const QString &executablePath)
    : m_options(std::move(options)), m_out(out), m_err(err), m_executablePath(executablePath),
      m_report(m_options.language)
{
}

ClassBatch::~ClassBatch() = default;

int ClassBatch::run()
{
    const QList<QByteArray> &inputs = m_options.inputs;
    m_single = inputs.size() == 1 && pathKind(inputs.first()) != PathKind::Folder &&
               !isZip(inputs.first());
    m_writePages =
        !m_options.outDir.isEmpty() || (m_options.csv.isEmpty() && m_options.xlsx.isEmpty());
    m_outDir = m_options.outDir.isEmpty() ? QByteArray(".") : m_options.outDir;
    m_overview = !m_single && !m_options.outDir.isEmpty();
    expandInputs();
    if (!prepareOutput())
        return WriteFailed;
    m_maker = std::make_unique<PageMaker>(m_report, m_options.language);
    if (m_options.pdf && m_writePages)
        m_printer = std::make_unique<PdfPrinter>(PdfPrinter::helperBeside(m_executablePath),
                                                 m_options.language);
    readAll();
    m_report.finish(m_options.sort);

    const ClassCounts counts = m_report.counts();
    if (!m_report.setAside().empty())
        m_err << "tarvelus-report: "
              << commandText(Text::Ignored, m_options.language).arg(counts.ignored) << ", "
              << commandText(Text::Skipped, m_options.language).arg(counts.skipped) << Qt::endl;
    writeTable();
    if (m_overview)
        writeOverview();
    m_out << Qt::flush;
    sync();
    return m_writeFailed ? WriteFailed : m_refused || counts.skipped > 0 ? BadInput : Success;
}

// Every file the inputs stand for: a folder stands for the regular files inside it and its
// subfolders, a zip for its entries; what is plainly no answer file is set aside, and what
// could not be read but may hold answers is skipped and told.
void ClassBatch::expandInputs()
{
    QList<SetAsideItem> aside;
    for (const QByteArray &argument : m_options.inputs) {
        QList<Input> found;
        if (pathKind(argument) == PathKind::Folder)
            expandFolder(argument, 0, found, aside);
        else if (isZip(argument) && pathKind(argument) != PathKind::Missing)
            expandZip(argument, found, aside);
        else
            found.append({.path = argument});
        // A folder's files in the order of their paths' bytes, as the browser takes them.
        std::stable_sort(found.begin(), found.end(),
                         [](const Input &a, const Input &b) { return a.path < b.path; });
        m_inputs.append(found);
    }
    std::stable_sort(aside.begin(), aside.end(),
                     [](const SetAsideItem &a, const SetAsideItem &b) { return a.path < b.path; });
    for (SetAsideItem &item : aside) {
        m_err << "tarvelus-report: " << displayPath(bytes(item.path)) << ": " << qt(item.reason)
              << (item.skipped
                      ? QString()
                      : u" ("_s + commandText(Text::IgnoredMark, m_options.language) + u')')
              << Qt::endl;
        m_report.setApart(std::move(item));
    }
}

void ClassBatch::expandFolder(const QByteArray &folder, int depth, QList<Input> &found,
                              QList<SetAsideItem> &aside)
{
    const Language language = m_options.language;
    QList<FolderEntry> entries;
    if (int code = 0; !folderEntries(folder, entries, code)) {
        const QString reason = commandText(Text::CannotReadFolder, language).arg(systemError(code));
        if (depth == 0)
            found.append({.path = folder, .error = reason});
        else
            aside.push_back({folder.toStdString(), core(reason), true});
        return;
    }
    for (const FolderEntry &entry : entries) {
        const QByteArray path = joinPath(folder, entry.name);
        const std::string name = entry.name.toStdString();
        const auto setAside = [&](Text reason, bool skipped) {
            aside.push_back(
                {path.toStdString(), std::string(classText(reason, language)), skipped});
        };
        if (entry.kind == EntryKind::Folder) {
            // A link may lead out of the class, or round in a circle.
            if (entry.link)
                setAside(Text::LinkedFolder, true);
            else if (entry.name.startsWith('.'))
                setAside(Text::Hidden, false);
            else if (depth + 1 > folderDepthAtMost)
                setAside(Text::TooDeep, true);
            else
                expandFolder(path, depth + 1, found, aside);
        } else if (std::string reason = junkNameReason(name, language); !reason.empty()) {
            aside.push_back({path.toStdString(), std::move(reason), false});
        } else if (entry.kind == EntryKind::BrokenLink) {
            setAside(Text::BrokenLink, false);
        } else if (entry.kind == EntryKind::Other) {
            setAside(Text::NotRegularFile, false);
        } else if (isZip(entry.name)) {
            expandZip(path, found, aside);
        } else {
            found.append({.path = path, .inFolder = true});
        }
    }
}

void ClassBatch::expandZip(const QByteArray &zip, QList<Input> &found, QList<SetAsideItem> &aside)
{
    const Language language = m_options.language;
    QList<ZipEntry> entries;
    if (QString error; !readZip(zip, language, entries, error)) {
        aside.push_back({zip.toStdString(), core(error), true});
        return;
    }
    for (ZipEntry &entry : entries) {
        std::string name(lastPart(entry.path.toStdString()));
        if (!entry.skipped.isEmpty())
            aside.push_back({entry.path.toStdString(), core(entry.skipped), true});
        else if (std::string reason = junkNameReason(name, language); !reason.empty())
            aside.push_back({entry.path.toStdString(), std::move(reason), false});
        else
            found.append({.path = entry.path,
                          .inFolder = true,
                          .fromZip = true,
                          .bytes = std::move(entry.bytes),
                          .modified = entry.modified,
                          .tooLarge = entry.tooLarge});
    }
}

// The output folder and each file's own folder in it, named after the file (or the folder
// that names it); a repeated name gets " (2)", " (3)" and so on.
bool ClassBatch::prepareOutput()
{
    std::vector<std::string> paths;
    paths.reserve(std::size_t(m_inputs.size()));
    for (const Input &input : std::as_const(m_inputs))
        paths.push_back(input.path.toStdString());
    const std::vector<FileNaming> names =
        nameFiles(paths, {overviewName.toStdString(), overviewPdfName.toStdString(),
                          classPdfName.toStdString()});
    for (qsizetype i = 0; i < m_inputs.size(); ++i)
        m_inputs[i].naming = names[std::size_t(i)];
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
    for (Input &input : m_inputs)
        input.folder = joinPath(m_outDir, bytes(input.naming.pageFolder));
    return true;
}

// Pages are written by the threads, unless PDFs must join them in their set.
Outcome ClassBatch::process(const Input &input) const
{
    Outcome outcome = m_maker->read(input);
    outcome.folder = input.folder;
    if (!outcome.entry.respondent || !outcome.entry.respondent->ok() || !m_writePages || m_printer)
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
    ClassEntry &entry = outcome.entry;
    if (!entry.respondent) {
        m_err << "tarvelus-report: " << displayPath(bytes(entry.setAside.path)) << ": "
              << qt(entry.setAside.reason) << " ("
              << commandText(Text::IgnoredMark, m_options.language) << ')' << Qt::endl;
        m_report.add(std::move(entry));
        return;
    }
    ClassRespondent &respondent = *entry.respondent;
    if (!respondent.ok()) {
        m_refused = true;
        if (m_showProgress)
            m_err << "\r\033[K";
        m_err << "tarvelus-report: " << displayPath(bytes(respondent.path)) << ": "
              << qt(respondent.error) << Qt::endl;
    } else if (m_printer) {
        printPdfs(outcome);
    }
    if (!outcome.writeError.isEmpty()) {
        cannotWrite(QString(), outcome.writeError);
        respondent.pageFolder.clear();
    }
    if (m_single && respondent.ok() && outcome.writeError.isEmpty())
        m_out << qt(pointsCaption(respondent.rawpoints, respondent.stdpoints)) << '\n'
              << qt(respondent.letters) << Qt::endl;
    m_report.add(std::move(entry));
}

// The sheets carry the respondent's name, date and code; the file names carry the name.
void ClassBatch::printPdfs(Outcome &outcome)
{
    const ClassRespondent &respondent = *outcome.entry.respondent;
    const QString label = qt(m_report.sheetLabel(respondent));
    const QByteArray resultsName = resultsPdfName(respondent);
    const QByteArray professionsName = professionsPdfName(respondent);
    QByteArray resultsPdf;
    QByteArray professionsPdf;
    QString error;
    const auto print = [&](const QByteArray &page, const QByteArray &name, QByteArray &pdf) {
        if (m_printer->print(page, label, pdf, error))
            return true;
        error = u"%1: %2"_s.arg(displayPath(joinPath(outcome.folder, name)), error);
        return false;
    };
    if (print(outcome.results, resultsName, resultsPdf) &&
        print(outcome.professions, professionsName, professionsPdf) &&
        folderMade(outcome.folder, error) &&
        writeFileSet(outcome.folder,
                     {{"tulemused.html", outcome.results},
                      {"ametid.html", outcome.professions},
                      {resultsName, resultsPdf},
                      {professionsName, professionsPdf}},
                     error))
        m_pdfFolders.insert(bytes(respondent.path), outcome.folder);
    else
        outcome.writeError = error;
    outcome.results.clear();
    outcome.professions.clear();
}

void ClassBatch::writeTable()
{
    const QByteArray &csv = m_options.csv;
    if (csv.isEmpty() && m_options.xlsx.isEmpty())
        return;
    const ClassTable table = classTable(m_report, core(m_options.title));
    if (csv == "-") {
        m_out << qt(csvText(table, false));
    } else if (!csv.isEmpty()) {
        AtomicFile file(csv);
        QString error;
        if (!(file.open(error) && file.write(bytes(csvText(table, true)), error) &&
              file.commit(error)))
            cannotWrite(displayPath(csv), error);
    }
    if (!m_options.xlsx.isEmpty()) {
        if (QString error; !writeWorkbook(m_options.xlsx, table, error))
            cannotWrite(displayPath(m_options.xlsx), error);
    }
}

void ClassBatch::writeOverview()
{
    const OverviewPage page(m_report, core(m_options.title),
                            core(QDate::currentDate().toString(u"yyyy-MM-dd"_s)));
    const QByteArray path = joinPath(m_outDir, overviewName);
    AtomicFile file(path);
    QString error;
    if (!(file.open(error) && file.write(bytes(page.page()), error) && file.commit(error))) {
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
    for (const ClassRespondent &respondent : m_report.respondents())
        if (const auto folder = m_pdfFolders.constFind(bytes(respondent.path));
            folder != m_pdfFolders.cend())
            parts.append({joinPath(*folder, resultsPdfName(respondent)),
                          joinPath(*folder, professionsPdfName(respondent))});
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
