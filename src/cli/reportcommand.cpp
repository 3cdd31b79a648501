#include "cli/reportcommand.h"

#include "cli/atomicfile.h"
#include "cli/csvtable.h"
#include "cli/localfiles.h"
#include "cli/overviewpage.h"
#include "cli/pdfprinter.h"
#include "cli/scratchfile.h"
#include "questionnaire/runstate.h"
#include "reports/answerfile.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QMutex>
#include <QSet>
#include <QtConcurrent>

#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Files handed to the threads at a time: the batch's memory stays that of one chunk.
constexpr qsizetype chunkSize = 256;

// Whether the thread pool can start its threads: where it cannot, it waits for them for good.
bool threadsStart()
{
    std::vector<std::thread> started;
    try {
        for (int i = 0; i < QThread::idealThreadCount(); ++i)
            started.emplace_back([] {});
    } catch (const std::system_error &) {
        for (std::thread &thread : started)
            thread.join();
        return false;
    }
    for (std::thread &thread : started)
        thread.join();
    return true;
}
// A batch this long shows its progress on a terminal.
constexpr qsizetype progressFrom = 100;

const QByteArray overviewName = "kokkuvote.html";

struct Options {
    Language language = Language::Estonian;
    QByteArray outDir;
    QByteArray csv;
    bool pdf = false;
    QList<QByteArray> inputs;
};

// One answer file of the batch.
struct Input {
    QByteArray path;
    QByteArray folder; // where its pages go; empty when no pages are written
    QString error;     // set when the input was refused before reading
};

struct Outcome {
    QString error; // the file was refused: "line 5: ..." or a reason without a line
    int errorLine = 0;
    QString writeError;
    Points rawpoints{};
    Points stdpoints{};
    QString letters;
    QByteArray results; // the pages, kept only when PDFs are still to be printed
    QByteArray professions;
};

// What every file of a batch shares, read-only but for the cache of professions pages.
class Batch {
public:
    explicit Batch(Language language)
        : m_template(resultsTemplate(language)), m_images(inlineBarImages())
    {
        buildVariant(m_bank, language, Sex::Man);
        loadprofessions(m_professions);
        loadrelations(m_relations);
    }

    Outcome read(const Input &input) const
    {
        Outcome outcome;
        if (!input.error.isEmpty()) {
            outcome.error = input.error;
            return outcome;
        }
        QByteArray data;
        if (!readRegularFile(input.path, maxAnswerFileSize, data, outcome.error))
            return outcome;
        const AnswerFile answers = parseAnswers(data, m_bank);
        if (!answers.ok()) {
            outcome.error = answers.error;
            outcome.errorLine = answers.errorLine;
            return outcome;
        }
        QString typecode;
        score(answers.pairs, outcome.rawpoints, outcome.stdpoints, typecode);
        outcome.results = m_template.fill(typecode, outcome.stdpoints, m_images);
        outcome.professions = professionsPage(typecode); // typecode now in letters
        outcome.letters = typecode;
        return outcome;
    }

    // The page depends on the code alone, and there are 120 codes.
    QByteArray professionsPage(QString &typecode) const
    {
        const QString digits = typecode;
        {
            const QMutexLocker lock(&m_cacheMutex);
            const auto it = m_professionsPages.constFind(digits);
            if (it != m_professionsPages.cend()) {
                typecode = it->first;
                return it->second;
            }
        }
        QByteArray page = buildProfessionsPage(typecode, m_professions, m_relations);
        const QMutexLocker lock(&m_cacheMutex);
        m_professionsPages.insert(digits, {typecode, page});
        return page;
    }

private:
    PairList m_bank;
    ResultsTemplate m_template;
    BarImages m_images;
    ProfessionList m_professions;
    RelationList m_relations;
    mutable QMutex m_cacheMutex;
    mutable QHash<QString, std::pair<QString, QByteArray>> m_professionsPages;
};

bool parseOptions(const QList<QByteArray> &arguments, Options &options, QString &problem)
{
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments[i];
        if (optionsEnd || argument == "-" || !argument.startsWith('-')) {
            options.inputs << argument;
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "--pdf") {
            options.pdf = true;
        } else if (argument == "--lang" || argument == "--out" || argument == "--csv") {
            if (i + 1 >= arguments.size()) {
                problem = u"%1 needs a value"_s.arg(QString::fromUtf8(argument));
                return false;
            }
            const QByteArray &value = arguments[++i];
            if (argument == "--out") {
                options.outDir = value;
            } else if (argument == "--csv") {
                options.csv = value;
            } else if (value == "et" || value == "ru") {
                options.language = value == "et" ? Language::Estonian : Language::Russian;
            } else {
                problem = u"unknown language \"%1\""_s.arg(QString::fromUtf8(value));
                return false;
            }
            if (value.isEmpty()) {
                problem = u"%1 needs a value"_s.arg(QString::fromUtf8(argument));
                return false;
            }
        } else {
            problem = u"unknown option %1"_s.arg(QString::fromUtf8(argument));
            return false;
        }
    }
    if (options.inputs.isEmpty()) {
        problem = u"no answer file given"_s;
        return false;
    }
    return true;
}

// Every file the inputs stand for; a folder stands for the regular files directly inside.
QList<Input> expandInputs(const QList<QByteArray> &arguments)
{
    QList<Input> inputs;
    for (const QByteArray &argument : arguments) {
        if (pathKind(argument) != PathKind::Folder) {
            inputs.append({argument, {}, {}});
            continue;
        }
        QList<QByteArray> names;
        QString error;
        if (!regularFilesIn(argument, names, error)) {
            inputs.append({argument, {}, error});
            continue;
        }
        for (const QByteArray &name : names)
            inputs.append({joinPath(argument, name), {}, {}});
    }
    return inputs;
}

// Each file's own folder, named after it; a repeated name gets " (2)", " (3)" and so on.
void assignFolders(QList<Input> &inputs, const QByteArray &outDir)
{
    QSet<QByteArray> used{overviewName};
    for (Input &input : inputs) {
        const QByteArray name = baseName(input.path);
        QByteArray folder = name;
        for (int n = 2; used.contains(folder) || folder == "." || folder == ".."; ++n)
            folder = name + " (" + QByteArray::number(n) + ')';
        used.insert(folder);
        input.folder = joinPath(outDir, folder);
    }
}

bool folderMade(const QByteArray &folder, QString &error)
{
    if (makeFolder(folder, error))
        return true;
    error = u"%1: %2"_s.arg(displayPath(folder), error);
    return false;
}

QString errorText(const Outcome &outcome)
{
    return outcome.errorLine > 0 ? u"line %1: %2"_s.arg(outcome.errorLine).arg(outcome.error)
                                 : outcome.error;
}

QStringList tableRow(const QByteArray &path, const Outcome &outcome)
{
    QStringList row{displayPath(path)};
    for (const Points *points : {&outcome.rawpoints, &outcome.stdpoints})
        for (int t = 1; t <= typeCount; ++t)
            row << (outcome.error.isEmpty() ? QString::number((*points)[t]) : QString());
    return row << outcome.letters << (outcome.error.isEmpty() ? QString() : errorText(outcome));
}

} // namespace

QString ReportCommand::usage()
{
    return u"usage: tarvelus-report [--lang et|ru] [--out DIR] [--csv FILE] [--pdf] INPUT...\n"
           u"Reads answer files saved by Tarveluste küsimustik. An INPUT is an answer file or a\n"
           u"folder, which stands for every file directly inside it.\n"
           u"  --lang et|ru  language of the results pages and the overview (default et)\n"
           u"  --out DIR     where the pages go (default: the current folder); with several\n"
           u"                files, each gets its own folder DIR/<file name>/ and DIR gets the\n"
           u"                class overview kokkuvote.html\n"
           u"  --csv FILE    one table row per file: points, code or error (- for standard\n"
           u"                output); without --out, no pages are written\n"
           u"  --pdf         also tulemused.pdf and ametid.pdf beside the pages\n"
           u"  -h, --help    this text; --version: the command's version\n"
           u"With one file, prints its points and type code. Exit status: 0 done, 1 an output\n"
           u"could not be written, 2 a wrong argument or a file that is not an answer file.\n"_s;
}

QString ReportCommand::version()
{
    return u"tarvelus-report " TARVELUS_VERSION "\n"_s;
}

int ReportCommand::run(const QList<QByteArray> &arguments, const QString &executablePath)
{
    if (arguments.contains("-h") || arguments.contains("--help")) {
        m_out << usage() << Qt::flush;
        return Success;
    }
    if (arguments.contains("--version")) {
        m_out << version() << Qt::flush;
        return Success;
    }
    Options options;
    QString problem;
    if (!parseOptions(arguments, options, problem)) {
        m_err << "tarvelus-report: " << problem << '\n' << usage() << Qt::flush;
        return BadInput;
    }

    const bool single =
        options.inputs.size() == 1 && pathKind(options.inputs.first()) != PathKind::Folder;
    const bool writePages = !options.outDir.isEmpty() || options.csv.isEmpty();
    const QByteArray outDir = options.outDir.isEmpty() ? QByteArray(".") : options.outDir;
    const bool overview = !single && !options.outDir.isEmpty();
    QList<Input> inputs = expandInputs(options.inputs);

    bool writeFailed = false;
    bool refused = false;
    const auto cannotWrite = [this, &writeFailed](const QString &what, const QString &error) {
        m_err << "tarvelus-report: cannot write ";
        if (!what.isEmpty())
            m_err << what << ": ";
        m_err << error << Qt::endl;
        writeFailed = true;
    };

    if (writePages && !single) {
        if (QString error; !makeFolder(outDir, error)) {
            cannotWrite(displayPath(outDir), error);
            return WriteFailed;
        }
        assignFolders(inputs, outDir);
    } else if (writePages) {
        inputs.first().folder = outDir;
    }

    std::unique_ptr<AtomicFile> csvFile;
    const bool csvToStdout = options.csv == "-";
    if (!options.csv.isEmpty()) {
        if (!csvToStdout) {
            csvFile = std::make_unique<AtomicFile>(options.csv);
            QString error;
            // A byte-order mark tells Excel that the table is UTF-8.
            if (!csvFile->open(error) || !csvFile->write("\xEF\xBB\xBF", error)) {
                cannotWrite(displayPath(options.csv), error);
                return WriteFailed;
            }
        }
    }
    QString csvError;
    const auto addRow = [&](const QStringList &fields) {
        if (csvToStdout)
            m_out << csvRow(fields);
        else if (csvFile && csvError.isEmpty())
            csvFile->write(csvRow(fields).toUtf8(), csvError);
    };
    if (!options.csv.isEmpty())
        addRow(csvHeader(options.language));

    OverviewPage overviewPage(options.language);
    ScratchFile overviewRows;
    QString overviewError;
    if (overview && !overviewRows.open(outDir, overviewError)) {
        cannotWrite(displayPath(joinPath(outDir, overviewName)), overviewError);
        return WriteFailed;
    }

    const Batch batch(options.language);
    std::unique_ptr<PdfPrinter> pdfPrinter;
    if (options.pdf && writePages)
        pdfPrinter = std::make_unique<PdfPrinter>(PdfPrinter::helperBeside(executablePath));
    // Pages are written by the threads, unless PDFs must join them in their set.
    const bool writeInThreads = writePages && !pdfPrinter;
    const auto process = [&batch, writeInThreads](const Input &input) {
        Outcome outcome = batch.read(input);
        if (outcome.error.isEmpty() && writeInThreads) {
            QString error;
            if (!(folderMade(input.folder, error) &&
                  writeFileSet(
                      input.folder,
                      {{"tulemused.html", outcome.results}, {"ametid.html", outcome.professions}},
                      error)))
                outcome.writeError = error;
            outcome.results.clear();
            outcome.professions.clear();
        }
        return outcome;
    };

    const bool showProgress = !single && inputs.size() >= progressFrom && isatty(STDERR_FILENO);
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    const auto consume = [&](const Input &input, Outcome &outcome) {
        const QString path = displayPath(input.path);
        if (!outcome.error.isEmpty()) {
            refused = true;
            if (showProgress)
                m_err << "\r\033[K";
            m_err << "tarvelus-report: " << path
                  << (outcome.errorLine > 0 ? u":%1: "_s.arg(outcome.errorLine) : u": "_s)
                  << outcome.error << Qt::endl;
        } else if (pdfPrinter) {
            QByteArray resultsPdf;
            QByteArray professionsPdf;
            QString error;
            const auto print = [&](const QByteArray &page, const char *name, QByteArray &pdf) {
                if (pdfPrinter->print(page, pdf, error))
                    return true;
                error = u"%1: %2"_s.arg(displayPath(joinPath(input.folder, name)), error);
                return false;
            };
            if (!(print(outcome.results, "tulemused.pdf", resultsPdf) &&
                  print(outcome.professions, "ametid.pdf", professionsPdf) &&
                  folderMade(input.folder, error) &&
                  writeFileSet(input.folder,
                               {{"tulemused.html", outcome.results},
                                {"ametid.html", outcome.professions},
                                {"tulemused.pdf", resultsPdf},
                                {"ametid.pdf", professionsPdf}},
                               error)))
                outcome.writeError = error;
        }
        if (!outcome.writeError.isEmpty())
            cannotWrite(QString(), outcome.writeError);
        if (!options.csv.isEmpty())
            addRow(tableRow(input.path, outcome));
        if (overview && overviewError.isEmpty()) {
            const QString name = displayPath(baseName(input.path));
            overviewRows.write(outcome.error.isEmpty()
                                   ? overviewPage.row(name, baseName(input.folder),
                                                      outcome.stdpoints, outcome.letters)
                                   : overviewPage.errorRow(name, errorText(outcome)),
                               overviewError);
        }
        if (single && outcome.error.isEmpty() && outcome.writeError.isEmpty())
            m_out << pointsCaption(outcome.rawpoints, outcome.stdpoints) << '\n'
                  << outcome.letters << Qt::endl;
    };

    // Chunks overlap: the threads read the next while this thread records the last. Without
    // threads this one does all: the thread pool would wait for good on a thread it could not
    // start (short of memory).
    const bool threads = threadsStart();
    const auto startChunk = [&](qsizetype from) {
        if (threads)
            return QtConcurrent::mapped(inputs.mid(from, chunkSize), process);
        QFutureInterface<Outcome> outcomes;
        outcomes.reportStarted();
        for (const Input &input : inputs.mid(from, chunkSize))
            outcomes.reportResult(process(input), int(outcomes.resultCount()));
        outcomes.reportFinished();
        return outcomes.future();
    };
    QFuture<Outcome> running = startChunk(0);
    for (qsizetype from = 0; from < inputs.size(); from += chunkSize) {
        QList<Outcome> outcomes = running.results();
        if (from + chunkSize < inputs.size())
            running = startChunk(from + chunkSize);
        for (qsizetype i = 0; i < outcomes.size(); ++i)
            consume(inputs[from + i], outcomes[i]);
        if (showProgress && sinceProgress.elapsed() >= 100) {
            m_err << "\rtarvelus-report: " << from + outcomes.size() << '/' << inputs.size()
                  << Qt::flush;
            sinceProgress.restart();
        }
    }
    if (showProgress)
        m_err << "\r\033[K" << Qt::flush;

    if (overview) {
        const QByteArray path = joinPath(outDir, overviewName);
        AtomicFile file(path);
        if (overviewError.isEmpty() && file.open(overviewError) &&
            file.write(overviewPage.head(), overviewError) &&
            file.copyFrom(overviewRows.fd(), overviewError) &&
            file.write(overviewPage.tail(), overviewError))
            file.commit(overviewError);
        if (!overviewError.isEmpty())
            cannotWrite(displayPath(path), overviewError);
    }
    if (csvFile && (!csvError.isEmpty() || !csvFile->commit(csvError)))
        cannotWrite(displayPath(options.csv), csvError);
    m_out << Qt::flush;

    // Durable once for the whole batch rather than file by file.
    QString error;
    if (writePages && !syncFileSystem(outDir, error))
        cannotWrite(displayPath(outDir), error);
    if (csvFile) {
        const qsizetype slash = options.csv.lastIndexOf('/');
        const QByteArray csvDir = slash < 0 ? QByteArray(".") : options.csv.left(slash + 1);
        if (!syncFileSystem(csvDir, error))
            cannotWrite(displayPath(options.csv), error);
    }
    return writeFailed ? WriteFailed : refused ? BadInput : Success;
}
