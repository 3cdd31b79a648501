#include "cli/csvtable.h"
#include "filesizelimit.h"
#include "questionnaire/runstate.h"
#include "reports/answerfile.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"
#include "testfiles.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

Result runReport(const QStringList &arguments, const QString &workingDirectory = QString(),
                 const QByteArray &shellScript = QByteArray())
{
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    if (shellScript.isEmpty())
        process.start(QStringLiteral(REPORT_EXECUTABLE), arguments);
    else
        process.start(u"/bin/sh"_s, {u"-c"_s, QString::fromLatin1(shellScript),
                                     QStringLiteral(REPORT_EXECUTABLE)});
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

PairList answeredPairs(Language language, int choice)
{
    PairList pairs;
    buildVariant(pairs, language, Sex::Woman);
    for (valik &pair : pairs)
        pair.choice = choice;
    return pairs;
}

// Every pair answered by pattern: '0' left, '1' right, repeated over the 42 pairs.
PairList patternPairs(const QByteArray &pattern)
{
    PairList pairs;
    buildVariant(pairs, Language::Estonian, Sex::Man);
    for (qsizetype i = 0; i < pairs.size(); ++i)
        pairs[i].choice = pattern[i % pattern.size()] - '0';
    return pairs;
}

RunState scored(const PairList &pairs)
{
    RunState run;
    run.pairs = pairs;
    score(run.pairs, run.rawpoints, run.stdpoints, run.typecode);
    loadprofessions(run.professions);
    loadrelations(run.relations);
    return run;
}

// The rows of an RFC 4180 table, fields unquoted.
QList<QStringList> csvRows(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << std::exchange(field, QString());
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << std::exchange(field, QString());
            rows << std::exchange(row, QStringList());
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

QStringList expectedRow(const QString &path, const RunState &run)
{
    QStringList row{path};
    for (int t = 1; t <= 6; ++t)
        row << QString::number(run.rawpoints[t]);
    for (int t = 1; t <= 6; ++t)
        row << QString::number(run.stdpoints[t]);
    return row << typeletters(run.typecode) << QString();
}

// Names in a folder, hidden ones too, "." and ".." left out.
QStringList allEntries(const QString &path)
{
    return QDir(path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs the command through the shell, so that arguments may hold bytes that are not UTF-8.
Result runShell(const QByteArray &script, const QString &workingDirectory)
{
    return runReport({}, workingDirectory, script);
}

} // namespace

class tst_reportcommand : public QObject {
    Q_OBJECT

private slots:
    void pagesAndSummary_data();
    void pagesAndSummary();
    void defaultsToEstonianAndCurrentFolder();
    void badInput_data();
    void badInput();
    void notAnAnswerFile_data();
    void notAnAnswerFile();
    void wrongArguments_data();
    void wrongArguments();
    void helpAndVersion_data();
    void helpAndVersion();
    void unwritableOutput();
    void fullDiskKeepsEarlierPages_data();
    void fullDiskKeepsEarlierPages();
    void pagesWrittenAsASet();
    void batchOverFolder();
    void tableAgainstScoring();
    void tableAlone();
    void overview_data();
    void overview();
    void namesThatAreNotUtf8();
    void outOfMemory();
};

void tst_reportcommand::pagesAndSummary_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("summary");
    QTest::newRow("et, all left")
        << Language::Estonian << 0
        << u"Toorpunktid = 14, 11, 8, 5, 3, 1, Standardpunktid = 10, 10, 6, 5, 2, 2\nPIS\n"_s;
    QTest::newRow("ru, all right")
        << Language::Russian << 1
        << u"Toorpunktid = 0, 3, 6, 9, 11, 13, Standardpunktid = 0, 3, 5, 8, 8, 10\nAEK\n"_s;
}

// The command's pages are the program's pages for the same answers, the images inline.
void tst_reportcommand::pagesAndSummary()
{
    QFETCH(Language, language);
    QFETCH(int, choice);
    QFETCH(QString, summary);
    QTemporaryDir dir;
    const QString answers = dir.filePath(u"vastused"_s);
    const PairList pairs = answeredPairs(language, choice);
    QVERIFY(writeFile(answers, answerLines(pairs)));

    const QString lang = language == Language::Estonian ? u"et"_s : u"ru"_s;
    const Result result = runReport({u"--lang"_s, lang, u"--out"_s, dir.path(), answers});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, summary);

    RunState run = scored(pairs);
    QCOMPARE(readFile(dir.filePath(u"tulemused.html"_s)),
             buildResultsPage(resultsTemplate(language), run.typecode, run.stdpoints,
                              inlineBarImages()));
    QCOMPARE(readFile(dir.filePath(u"ametid.html"_s)),
             buildProfessionsPage(run.typecode, run.professions, run.relations));
}

void tst_reportcommand::defaultsToEstonianAndCurrentFolder()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(
        dir.filePath(u"a.txt"_s),
        QByteArray(answerLines(answeredPairs(Language::Estonian, 0))).replace("\r\n", "\n")));
    const Result result = runReport({u"a.txt"_s}, dir.path());
    QCOMPARE(result.exitCode, 0);
    QVERIFY(readFile(dir.filePath(u"tulemused.html"_s)).startsWith("<html><head><style> p, td"));
    QVERIFY(readFile(dir.filePath(u"ametid.html"_s)).startsWith("<html><style>"));
}

void tst_reportcommand::badInput_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QString>("message");    // after "tarvelus-report: <file>"
    const QByteArray good = answerLines(answeredPairs(Language::Estonian, 0));
    QTest::newRow("missing file") << QByteArray() << u": cannot read: "_s;
    QTest::newRow("41 lines") << good.left(good.lastIndexOf("42,")) << u":42: the file ends"_s;
    QTest::newRow("not a line") << QByteArray(good).replace("5,1,", "5;1;")
                                << u":5: not of the form number,type,type"_s;
    QTest::newRow("out of order") << QByteArray(good).replace("\r\n8,", "\r\n9,")
                                  << u":8: pair number 9 where 8 belongs"_s;
    QTest::newRow("both") << QByteArray(good).replace("\r\n3,1,", "\r\n3,1,4")
                          << u":3: both types are set"_s;
    QTest::newRow("neither") << QByteArray(good).replace("\r\n3,1,", "\r\n3,,")
                             << u":3: no type is set"_s;
    QTest::newRow("wrong type") << QByteArray(good).replace("\r\n3,1,", "\r\n3,2,")
                                << u":3: type 2 is not type A (1) of pair 3"_s;
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe,", 4)
                            << u":1: not of the form number,type,type"_s;
    QTest::newRow("too large") << QByteArray(70000, '1') << u": too large for an answer file"_s;
}

// A fault is named with file and line; nothing is written or changed.
void tst_reportcommand::badInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString answers = dir.filePath(u"vastused.txt"_s);
    if (!content.isNull())
        QVERIFY(writeFile(answers, content));
    const QString earlier = dir.filePath(u"tulemused.html"_s);
    QVERIFY(writeFile(earlier, "earlier page"));

    const Result result = runReport({u"--out"_s, dir.path(), answers});
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.startsWith(u"tarvelus-report: "_s + answers + message),
             qPrintable(result.err));
    QCOMPARE(readFile(earlier), QByteArray("earlier page"));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"ametid.html"_s)));
}

void tst_reportcommand::notAnAnswerFile_data()
{
    QTest::addColumn<QString>("path"); // empty: a FIFO that no one writes to
    QTest::addColumn<QString>("message");
    QTest::newRow("endless device") << u"/dev/zero"_s << u"not a regular file"_s;
    QTest::newRow("FIFO") << QString() << u"not a regular file"_s;
}

// Refused at once: a FIFO would block the opening until a writer came.
void tst_reportcommand::notAnAnswerFile()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QTemporaryDir fifoDir;
    if (path.isEmpty()) {
        path = fifoDir.filePath(u"vastused.txt"_s);
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    QElapsedTimer timer;
    timer.start();
    const Result result = runReport({u"--out"_s, dir.path(), path});
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.startsWith(u"tarvelus-report: "_s + path + u": "_s + message),
             qPrintable(result.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void tst_reportcommand::wrongArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("options only") << QStringList{u"--pdf"_s, u"--out"_s, u"x"_s};
    QTest::newRow("unknown option") << QStringList{u"--verbose"_s, u"a"_s};
    QTest::newRow("csv without value") << QStringList{u"a"_s, u"--csv"_s};
    QTest::newRow("empty out") << QStringList{u"--out"_s, QString(), u"a"_s};
    QTest::newRow("unknown language") << QStringList{u"--lang"_s, u"fi"_s, u"a"_s};
    QTest::newRow("language without value") << QStringList{u"a"_s, u"--lang"_s};
    QTest::newRow("out without value") << QStringList{u"a"_s, u"--out"_s};
}

void tst_reportcommand::wrongArguments()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const Result result = runReport(arguments, dir.path());
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(u"usage: tarvelus-report [--lang et|ru] [--out DIR] [--csv FILE] "
                                 u"[--pdf] INPUT..."_s),
             qPrintable(result.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void tst_reportcommand::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("start");
    QTest::newRow("help") << u"--help"_s << u"usage: tarvelus-report"_s;
    QTest::newRow("version") << u"--version"_s << u"tarvelus-report 1."_s;
}

void tst_reportcommand::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QString, start);
    const Result result = runReport({option});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(start), qPrintable(result.out));
}

void tst_reportcommand::unwritableOutput()
{
    QTemporaryDir dir;
    const QString answers = dir.filePath(u"v"_s);
    QVERIFY(writeFile(answers, answerLines(answeredPairs(Language::Estonian, 1))));
    const QString missing = dir.filePath(u"no/such/folder"_s);
    const Result result = runReport({u"--out"_s, missing, answers});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u"cannot write "_s + missing), qPrintable(result.err));
    QCOMPARE(result.out, QString());
}

void tst_reportcommand::fullDiskKeepsEarlierPages_data()
{
    QTest::addColumn<bool>("signalIgnored");
    QTest::newRow("SIGXFSZ ignored") << true;
    QTest::newRow("SIGXFSZ default") << false; // as from a shell with ulimit -f
}

// The command runs with a file size limit, as on a disk that takes no more bytes.
void tst_reportcommand::fullDiskKeepsEarlierPages()
{
    QFETCH(bool, signalIgnored);
    QTemporaryDir dir;
    const QString answers = dir.filePath(u"v"_s);
    QVERIFY(writeFile(answers, answerLines(answeredPairs(Language::Estonian, 0))));
    const QString earlier = dir.filePath(u"tulemused.html"_s);
    QVERIFY(writeFile(earlier, "earlier page"));

    Result result;
    {
        const FileSizeLimit small(1000, signalIgnored ? SIG_IGN : SIG_DFL); // the command inherits
        QVERIFY(small.ok());
        result = runReport({u"--out"_s, dir.path(), answers});
    }

    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u"cannot write "_s + earlier + u": File too large"_s),
             qPrintable(result.err));
    QCOMPARE(readFile(earlier), QByteArray("earlier page"));
    QCOMPARE(allEntries(dir.path()), QStringList({u"tulemused.html"_s, u"v"_s}));
}

// When one page cannot be written, the other is not left behind: the folder keeps the
// earlier pair, unmixed, and nothing written aside.
void tst_reportcommand::pagesWrittenAsASet()
{
    QTemporaryDir dir;
    const QString answers = dir.filePath(u"v"_s);
    const PairList pairs = answeredPairs(Language::Estonian, 0);
    QVERIFY(writeFile(answers, answerLines(pairs)));
    QVERIFY(writeFile(dir.filePath(u"tulemused.html"_s), "earlier results"));
    QVERIFY(writeFile(dir.filePath(u"ametid.html"_s), "earlier professions"));
    RunState run = scored(pairs);
    const qsizetype results = buildResultsPage(resultsTemplate(Language::Estonian), run.typecode,
                                               run.stdpoints, inlineBarImages())
                                  .size();
    const qsizetype professions =
        buildProfessionsPage(run.typecode, run.professions, run.relations).size();
    QVERIFY(results != professions);

    Result result;
    {
        // The smaller page fits; the signal as a shell leaves it, so the command must cope.
        const FileSizeLimit limit(rlim_t(std::min(results, professions) + 1), SIG_DFL);
        QVERIFY(limit.ok());
        result = runReport({u"--out"_s, dir.path(), answers});
    }

    QCOMPARE(result.exitCode, 1);
    const QString larger = results > professions ? u"tulemused.html"_s : u"ametid.html"_s;
    QVERIFY2(result.err.contains(u"cannot write "_s + dir.filePath(larger) + u": File too large"_s),
             qPrintable(result.err));
    QCOMPARE(readFile(dir.filePath(u"tulemused.html"_s)), QByteArray("earlier results"));
    QCOMPARE(readFile(dir.filePath(u"ametid.html"_s)), QByteArray("earlier professions"));
    QCOMPARE(allEntries(dir.path()), QStringList({u"ametid.html"_s, u"tulemused.html"_s, u"v"_s}));
}

// A folder stands for its regular files in name order; a bad file gets its row and the batch
// goes on; a repeated file name gets a folder of its own.
void tst_reportcommand::batchOverFolder()
{
    QTemporaryDir dir;
    const QString klass = dir.filePath(u"klass"_s);
    const QString other = dir.filePath(u"teine"_s);
    QVERIFY(QDir().mkpath(klass + u"/alamkaust"_s) && QDir().mkpath(other));
    const PairList left = patternPairs("0");
    const PairList right = patternPairs("1");
    QVERIFY(writeFile(klass + u"/mari.txt"_s, answerLines(left)));
    QVERIFY(writeFile(klass + u"/jaan.txt"_s, answerLines(right)));
    QVERIFY(writeFile(klass + u"/katkine.txt"_s,
                      QByteArray(answerLines(left)).replace("\r\n3,", "\r\n3;")));
    QVERIFY(writeFile(klass + u"/.peidus"_s, "hidden"));
    QVERIFY(writeFile(klass + u"/alamkaust/sees.txt"_s, answerLines(left)));
    QCOMPARE(mkfifo(QFile::encodeName(klass + u"/toru"_s).constData(), 0600), 0);
    QVERIFY(writeFile(other + u"/mari.txt"_s, answerLines(right)));
    const QString out = dir.filePath(u"tulemused"_s);

    const Result result = runReport(
        {u"--out"_s, out, u"--csv"_s, dir.filePath(u"tabel.csv"_s), klass, other + u"/mari.txt"_s});
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, u"tarvelus-report: "_s + klass +
                             u"/katkine.txt:3: not of the form number,type,type\n"_s);

    QCOMPARE(allEntries(out),
             QStringList({u"jaan.txt"_s, u"kokkuvote.html"_s, u"mari.txt"_s, u"mari.txt (2)"_s}));
    const QList<std::pair<QString, PairList>> written = {
        {u"jaan.txt"_s, right}, {u"mari.txt"_s, left}, {u"mari.txt (2)"_s, right}};
    for (const auto &[folder, pairs] : written) {
        RunState run = scored(pairs);
        QCOMPARE(readFile(out + u'/' + folder + u"/tulemused.html"_s),
                 buildResultsPage(resultsTemplate(Language::Estonian), run.typecode, run.stdpoints,
                                  inlineBarImages()));
        QCOMPARE(readFile(out + u'/' + folder + u"/ametid.html"_s),
                 buildProfessionsPage(run.typecode, run.professions, run.relations));
        QCOMPARE(allEntries(out + u'/' + folder),
                 QStringList({u"ametid.html"_s, u"tulemused.html"_s}));
    }

    const QList<QStringList> rows =
        csvRows(QString::fromUtf8(readFile(dir.filePath(u"tabel.csv"_s))));
    QCOMPARE(rows.size(), 5);
    QStringList paths;
    for (const QStringList &row : rows.mid(1))
        paths << row.first();
    QCOMPARE(paths, QStringList({klass + u"/jaan.txt"_s, klass + u"/katkine.txt"_s,
                                 klass + u"/mari.txt"_s, other + u"/mari.txt"_s}));
    QStringList refused = QStringList(rows[2].first()) << QStringList(13, QString());
    refused << u"line 3: not of the form number,type,type"_s;
    QCOMPARE(rows[2], refused);
}

// The table's points and codes are the scoring's, row by row in the order given.
void tst_reportcommand::tableAgainstScoring()
{
    QTemporaryDir dir;
    const QList<QByteArray> patterns = {"0", "1", "01", "0011", "0001101", "110100111"};
    QStringList files;
    QList<QStringList> expected{csvHeader(Language::Estonian)};
    for (const QByteArray &pattern : patterns) {
        // A comma and a quote in the name show the quoting.
        const QString file = dir.filePath(
            u"vastus \"%1\", %2.txt"_s.arg(files.size()).arg(QString::fromLatin1(pattern)));
        const PairList pairs = patternPairs(pattern);
        QVERIFY(writeFile(file, answerLines(pairs)));
        files << file;
        expected << expectedRow(file, scored(pairs));
    }
    const QString table = dir.filePath(u"tabel.csv"_s);
    const Result result = runReport(QStringList{u"--csv"_s, table} + files);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    const QByteArray bytes = readFile(table);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // Excel reads UTF-8 by it
    QCOMPARE(csvRows(QString::fromUtf8(bytes.mid(3))), expected);
    QVERIFY(bytes.contains("\"" + QFile::encodeName(dir.filePath(u"vastus \"\"0\"\", 0.txt"_s)) +
                           "\","));

    const Result toStdout = runReport(QStringList{u"--csv"_s, u"-"_s} + files);
    QCOMPARE(toStdout.exitCode, 0);
    QCOMPARE(csvRows(toStdout.out), expected);
}

// --csv alone writes the table and no pages; one file too gets its row.
void tst_reportcommand::tableAlone()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(u"v"_s), answerLines(patternPairs("10"))));
    const Result result = runReport({u"--csv"_s, u"t.csv"_s, u"v"_s}, dir.path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(allEntries(dir.path()), QStringList({u"t.csv"_s, u"v"_s}));
    QCOMPARE(csvRows(QString::fromUtf8(readFile(dir.filePath(u"t.csv"_s)).mid(3))).size(), 2);
}

void tst_reportcommand::overview_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("practical");
    QTest::newRow("et") << u"et"_s << u"Kokkuvõte"_s << u"Praktik"_s;
    QTest::newRow("ru") << u"ru"_s << u"Сводка"_s << u"Практик"_s;
}

// One row per respondent with six bars, the code or the error; a chart of the leading types;
// nothing that reaches outside the page.
void tst_reportcommand::overview()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, practical);
    QTemporaryDir dir;
    const QString in = dir.filePath(u"in"_s);
    QVERIFY(QDir().mkpath(in));
    QVERIFY(writeFile(in + u"/a<b>.txt"_s, answerLines(patternPairs("0")))); // PIS
    QVERIFY(writeFile(in + u"/b.txt"_s, answerLines(patternPairs("0"))));    // PIS
    QVERIFY(writeFile(in + u"/c.txt"_s, answerLines(patternPairs("1"))));    // AEK
    QVERIFY(writeFile(in + u"/d.txt"_s, "1,1,\r\n"));
    const QString out = dir.filePath(u"out"_s);
    const Result result = runReport({u"--lang"_s, language, u"--out"_s, out, in});
    QCOMPARE(result.exitCode, 2);

    const QString page = QString::fromUtf8(readFile(out + u"/kokkuvote.html"_s));
    QVERIFY2(page.contains(u"<h1>"_s + title + u"</h1>"_s), qPrintable(page.left(400)));
    QVERIFY(page.contains(u"<meta charset=\"utf-8\">"_s));
    QVERIFY(page.contains(u"@page { size: A4;"_s));
    for (const QString &outside : {u"<script"_s, u"src="_s, u"http"_s, u"url("_s, u"@import"_s})
        QVERIFY2(!page.contains(outside, Qt::CaseInsensitive), qPrintable(outside));
    QCOMPARE(page.count(u"<tr><td><a href="_s), 3);
    QVERIFY(page.contains(u"<a href=\"a%3Cb%3E.txt/tulemused.html\">a&lt;b&gt;.txt</a>"_s));
    QCOMPARE(page.count(u"<tr class=error>"_s), 1);
    QVERIFY(page.contains(u"<td>d.txt</td><td colspan=13>line 2: the file ends"_s));
    QCOMPARE(page.count(u"<b>PIS</b>"_s), 2);
    QCOMPARE(page.count(u"<b>AEK</b>"_s), 1);
    // Standard points 10, 10, 6, 5, 2, 2 as bars of four pixels a point.
    QVERIFY(page.contains(
        u"<td class=n>6</td><td><span class=bar style=\"border-left-width:24px\">"_s));
    // Two lead with P (the longest bar), one with A, none with the others.
    QVERIFY(page.contains(u"<tr><td>P "_s + practical +
                          u"</td><td class=n>2</td><td><span class=bar "
                          u"style=\"border-left-width:240px\">"_s));
    QVERIFY(page.contains(
        u"<td class=n>1</td><td><span class=bar style=\"border-left-width:120px\">"_s));
    QCOMPARE(page.count(u"<td class=n>0</td><td><span class=bar "
                        u"style=\"border-left-width:0px\"></span></td></tr>"_s),
             4);
}

// Local 8-bit names: an input folder, its file and the output folder, none of them UTF-8.
void tst_reportcommand::namesThatAreNotUtf8()
{
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path());
    const QByteArray folder = base + "/klass\xE4";
    QCOMPARE(mkdir(folder.constData(), 0700), 0);
    const QByteArray lines = answerLines(patternPairs("01"));
    for (const QByteArray &name : {QByteArray("/\xF5pilane.txt"), QByteArray("/ok.txt")}) {
        const int fd = open((folder + name).constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(write(fd, lines.constData(), size_t(lines.size())), ssize_t(lines.size()));
        close(fd);
    }
    const Result result =
        runShell(R"sh(exec "$0" --out "$(printf 'v\344ljund')" --csv - "$(printf 'klass\344')")sh",
                 dir.path());
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    const QByteArray out = base + "/v\xE4ljund";
    for (const QByteArray &page : {QByteArray("tulemused.html"), QByteArray("ametid.html")}) {
        QCOMPARE(access((out + "/\xF5pilane.txt/" + page).constData(), R_OK), 0);
        QCOMPARE(access((out + "/ok.txt/" + page).constData(), R_OK), 0);
    }
    const QList<QStringList> rows = csvRows(result.out);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1].first(), u"klass\uFFFD/ok.txt"_s); // name order: bytes, 'o' before 0xF5
    QCOMPARE(rows[2].first(), u"klass\uFFFD/\uFFFDpilane.txt"_s);
    QCOMPARE(rows[2].mid(1), rows[1].mid(1));
}

// Under an address-space limit memory runs out somewhere in a batch, or threads cannot start.
// From the lowest limit at which the command loads to one at which it has room, it either
// writes everything or says it ran out and exits 1: never a crash, a hang, a file left aside or
// a core file.
void tst_reportcommand::outOfMemory()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"klass"_s));
    const QByteArray answers = answerLines(patternPairs("01"));
    for (int i = 0; i < 300; ++i)
        QVERIFY(writeFile(dir.filePath(u"klass/%1.txt"_s.arg(i, 3, 10, QChar(u'0'))), answers));
    int ranOut = 0;
    int wholeBatch = 0;
    for (qint64 mebibytes = 40; mebibytes <= 76; mebibytes += 2) {
        const QString limit = u"--as=%1"_s.arg(mebibytes << 20);
        // Below some limit the libraries do not even load: nothing of the command runs.
        QProcess loads;
        loads.start(u"prlimit"_s, {u"--core=0"_s, limit, u"--"_s, QStringLiteral(REPORT_EXECUTABLE),
                                   u"--version"_s});
        QVERIFY(loads.waitForFinished(60000));
        if (loads.exitStatus() != QProcess::NormalExit || loads.exitCode() != 0)
            continue;
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(u"/bin/sh"_s, {u"-c"_s,
                                     u"ulimit -c unlimited; exec prlimit "_s + limit +
                                         u" -- \"$0\" --csv klass.csv --out tulemused klass"_s,
                                     QStringLiteral(REPORT_EXECUTABLE)});
        QVERIFY2(process.waitForFinished(60000), qPrintable(limit + u": hangs"_s));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(limit + err));
        const int code = process.exitCode();
        QVERIFY2(code == 0 || (code == 1 && err.contains(u"out of memory"_s)),
                 qPrintable(limit + u": "_s + QString::number(code) + u' ' + err));
        (code == 0 ? wholeBatch : ranOut)++;
        if (code == 0)
            QCOMPARE(readFile(dir.filePath(u"klass.csv"_s)).count("\r\n"), 301);
        QStringList hidden;
        for (const QString &name : allEntries(dir.path())) {
            if (name.startsWith(u'.') || name.startsWith(u"core"_s))
                hidden << name;
        }
        for (const QString &folder : allEntries(dir.filePath(u"tulemused"_s))) {
            for (const QString &name : allEntries(dir.filePath(u"tulemused/"_s + folder)))
                if (name.startsWith(u'.'))
                    hidden << folder + u'/' + name;
        }
        QVERIFY2(hidden.isEmpty(), qPrintable(limit + u": "_s + hidden.join(u' ')));
        QVERIFY(QDir(dir.filePath(u"tulemused"_s)).removeRecursively());
        QFile::remove(dir.filePath(u"klass.csv"_s));
    }
    QVERIFY(ranOut > 0);
    QVERIFY(wholeBatch > 0);
}

QTEST_GUILESS_MAIN(tst_reportcommand)
#include "tst_reportcommand.moc"
