#include "cli/classpdf.h"
#include "coretest.h"
#include "filesizelimit.h"
#include "questionnaire/runstate.h"
#include "reference/professions.h"
#include "reports/answerfile.h"
#include "reports/classtable.h"
#include "reports/interpretation.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"
#include "testfiles.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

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
                 const QByteArray &shellScript = QByteArray(),
                 const QString &program = QStringLiteral(REPORT_EXECUTABLE))
{
    QProcess process;
    // --help follows the locale; the tests read it in English.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    if (shellScript.isEmpty())
        process.start(program, arguments);
    else
        process.start(u"/bin/sh"_s, {u"-c"_s, QString::fromLatin1(shellScript), program});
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
    for (std::size_t i = 0; i < pairs.size(); ++i)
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

// What the scoring decides in a table row: the file, the six raw and six standard points and
// the code without its tie mark.
QStringList scoredColumns(const QStringList &row)
{
    QStringList picked{row.at(tablecolumn::file)};
    picked << row.mid(tablecolumn::firstRaw, 6) << row.mid(tablecolumn::firstStandard, 6);
    QString code = row.at(tablecolumn::code);
    if (code.endsWith(u'*'))
        code.chop(1);
    return picked << code;
}

QStringList expectedRow(const QString &path, const RunState &run)
{
    QStringList row{path};
    for (int t = 1; t <= 6; ++t)
        row << QString::number(run.rawpoints[t]);
    for (int t = 1; t <= 6; ++t)
        row << QString::number(run.stdpoints[t]);
    return row << qt(typeletters(run.typecode));
}

// Names in a folder, hidden ones too, "." and ".." left out.
// What a Python script prints as JSON about the workbook handed to it, read with openpyxl as a
// spreadsheet program reads it; empty when the script fails.
QJsonObject workbookFacts(const QString &book, const QString &script)
{
    QProcess python;
    python.start(QStringLiteral(DEBIAN_PYTHON3),
                 {u"-c"_s, u"import json, sys, openpyxl\n"_s + script, book});
    if (!python.waitForFinished(30000))
        return {};
    if (const QByteArray err = python.readAllStandardError(); !err.isEmpty()) {
        qWarning("%s", err.constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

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

// Zips a folder's files with Python's zipfile, their paths inside relative to the folder after
// a prefix; the entries named in encrypted get the flag of an encrypted entry (their bytes stay
// plain).
bool makeZip(const QString &folder, const QString &zip, const QStringList &encrypted = {},
             const QString &prefix = QString())
{
    QStringList arguments{u"-c"_s, uR"py(
import os, struct, sys, zipfile
folder, target, prefix, encrypted = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
with zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as archive:
    for root, dirs, files in os.walk(folder):
        for name in sorted(files):
            path = os.path.join(root, name)
            archive.write(path, prefix + os.path.relpath(path, folder))
data = bytearray(open(target, 'rb').read())
for name in encrypted:
    raw = name.encode()
    for signature, flags in ((b'PK', 6), (b'PK', 8)):
        at = 0
        while (at := data.find(signature, at)) >= 0:
            start = at + (30 if flags == 6 else 46)
            if data[start:start + len(raw)] == raw:
                data[at + flags] |= 1
            at += 4
open(target, 'wb').write(data)
)py"_s,
                          folder, zip, prefix};
    QProcess python;
    python.start(QStringLiteral(DEBIAN_PYTHON3), arguments + encrypted);
    return python.waitForFinished(60000) && python.exitCode() == 0;
}

// A class as a school share holds it: names with spaces, Estonian and Cyrillic letters, numbers
// and a file without an extension, each with its answer pattern.
const QList<std::pair<QString, QByteArray>> awkwardClass = {
    {u"Ülle Ärm.txt"_s, "0011"}, {u"Mari Tamm.txt"_s, "1"},   {u"Олег Петров.txt"_s, "01"},
    {u"Juku 10.txt"_s, "0"},     {u"Zoja Õun"_s, "1"},        {u"Tõnu Tamm.txt"_s, "0001101"},
    {u"Šahno Žanna.txt"_s, "0"}, {u"Sander Sepp.txt"_s, "1"}, {u"Juku 9.txt"_s, "110100111"},
    {u"Wiik.txt"_s, "01"},       {u"Öödla.txt"_s, "0"},
};
// Estonian dictionary order: Š after S, Z and Ž before T, Õ Ä Ö Ü after W; numbers by value.
const QStringList awkwardOrder = {
    u"Juku 9"_s,    u"Juku 10"_s, u"Mari Tamm"_s, u"Sander Sepp"_s, u"Šahno Žanna"_s, u"Zoja Õun"_s,
    u"Tõnu Tamm"_s, u"Wiik"_s,    u"Öödla"_s,     u"Ülle Ärm"_s,    u"Олег Петров"_s};

QString writeAwkwardClass(const QTemporaryDir &dir)
{
    QString klass = dir.filePath(u"9b klass"_s);
    QDir().mkpath(klass);
    for (const auto &[name, pattern] : awkwardClass)
        writeFile(klass + u'/' + name, qtBytes(answerLines(patternPairs(pattern))));
    return klass;
}

QString codeOf(const QByteArray &pattern)
{
    return qt(typeletters(scored(patternPairs(pattern)).typecode));
}

} // namespace

class tst_reportcommand : public QObject {
    Q_OBJECT

private slots:
    void csvHeaderNamesTheTypes_data();
    void csvHeaderNamesTheTypes();
    void pagesAndSummary_data();
    void pagesAndSummary();
    void defaultsToEstonianAndCurrentFolder();
    void badInput_data();
    void badInput();
    void systemReasonsFollowLanguage_data();
    void systemReasonsFollowLanguage();
    void notAnAnswerFile_data();
    void notAnAnswerFile();
    void wrongArguments_data();
    void wrongArguments();
    void wrongArgumentsInLanguage_data();
    void wrongArgumentsInLanguage();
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
    void csvFields_data();
    void csvFields();
    void folderLinksAndOverviewName();
    void writeFailureOutranksBadFile();
    void pagesWithoutExchange_data();
    void pagesWithoutExchange();
    void classOrder_data();
    void classOrder();
    void junkSetAside();
    void classAsSchoolsCollectIt();
    void skippedItems_data();
    void skippedItems();
    void overviewNotes();
    void workbook();
    void workbookColumnsFit_data();
    void workbookColumnsFit();
    void pdfHelperFaults_data();
    void pdfHelperFaults();
    void classPdfFaults_data();
    void classPdfFaults();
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
    QVERIFY(writeFile(answers, qtBytes(answerLines(pairs))));

    const QString lang = language == Language::Estonian ? u"et"_s : u"ru"_s;
    const Result result = runReport({u"--lang"_s, lang, u"--out"_s, dir.path(), answers});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, summary);

    RunState run = scored(pairs);
    QCOMPARE(readFile(dir.filePath(u"tulemused.html"_s)),
             qtBytes(buildResultsPage(resultsTemplate(language), run.typecode, run.stdpoints,
                                      inlineBarImages())));
    QCOMPARE(readFile(dir.filePath(u"ametid.html"_s)),
             qtBytes(buildProfessionsPage(run.typecode, run.professions, run.relations)));
}

void tst_reportcommand::defaultsToEstonianAndCurrentFolder()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(u"a.txt"_s),
                      QByteArray(qtBytes(answerLines(answeredPairs(Language::Estonian, 0))))
                          .replace("\r\n", "\n")));
    const Result result = runReport({u"a.txt"_s}, dir.path());
    QCOMPARE(result.exitCode, 0);
    QVERIFY(readFile(dir.filePath(u"tulemused.html"_s)).startsWith("<html><head><style> p, td"));
    QVERIFY(readFile(dir.filePath(u"ametid.html"_s)).startsWith("<html><style>"));
}

void tst_reportcommand::badInput_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QString>("message");    // after "tarvelus-report: <file>"
    const QByteArray good = qtBytes(answerLines(answeredPairs(Language::Estonian, 0)));
    QTest::newRow("missing file") << QByteArray() << u": ei saa lugeda: "_s;
    QTest::newRow("41 lines") << good.left(good.lastIndexOf("42,"))
                              << u": rida 42: fail lõpeb 41 rea järel, vaja on 42"_s;
    QTest::newRow("not a line") << QByteArray(good).replace("5,1,", "5;1;")
                                << u": rida 5: ei ole kujul number,tüüp,tüüp"_s;
    QTest::newRow("out of order") << QByteArray(good).replace("\r\n8,", "\r\n9,")
                                  << u": rida 8: paari number on 9, aga siin peab olema 8"_s;
    QTest::newRow("both") << QByteArray(good).replace("\r\n3,1,", "\r\n3,1,4")
                          << u": rida 3: märgitud on mõlemad tüübid"_s;
    QTest::newRow("neither") << QByteArray(good).replace("\r\n3,1,", "\r\n3,,")
                             << u": rida 3: tüüp on märkimata"_s;
    QTest::newRow("wrong type") << QByteArray(good).replace("\r\n3,1,", "\r\n3,2,")
                                << u": rida 3: tüüp 2 ei ole paari 3 tüüp A (1)"_s;
    // Named on the command line, an empty or binary file is refused, not set aside.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe,", 4)
                            << u": rida 1: ei ole kujul number,tüüp,tüüp"_s;
    QTest::newRow("empty") << QByteArray("") << u": rida 1: fail on tühi"_s;
    QTest::newRow("too large") << QByteArray(70000, '1') << u": liiga suur vastuste failiks"_s;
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

void tst_reportcommand::systemReasonsFollowLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("writing"); // a table that cannot be written, else a missing input
    QTest::addColumn<QString>("reason");
    QTest::newRow("et, reading") << u"et"_s << false << u"Sellist faili või kausta ei ole."_s;
    QTest::newRow("ru, reading") << u"ru"_s << false << u"Нет такого файла или папки."_s;
    QTest::newRow("et, writing") << u"et"_s << true << u"Sellist faili või kausta ei ole."_s;
    QTest::newRow("ru, writing") << u"ru"_s << true << u"Нет такого файла или папки."_s;
}

// The system's reason follows --lang as the message around it does, not the C library's English.
void tst_reportcommand::systemReasonsFollowLanguage()
{
    QFETCH(QString, lang);
    QFETCH(bool, writing);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString answers = dir.filePath(u"vastused.txt"_s);
    if (writing)
        QVERIFY(writeFile(answers, qtBytes(answerLines(answeredPairs(Language::Estonian, 0)))));
    QStringList arguments{u"--lang"_s, lang, u"--out"_s, dir.path()};
    if (writing)
        arguments << u"--csv"_s << dir.filePath(u"puudub/tabel.csv"_s);
    const Result result = runReport(arguments << answers);
    QCOMPARE(result.exitCode, writing ? 1 : 2);
    QVERIFY2(result.err.contains(reason), qPrintable(result.err));
    QVERIFY2(!result.err.contains(u"No such file"_s), qPrintable(result.err));
}

void tst_reportcommand::notAnAnswerFile_data()
{
    QTest::addColumn<QString>("path"); // empty: a FIFO that no one writes to
    QTest::addColumn<QString>("message");
    QTest::newRow("endless device") << u"/dev/zero"_s << u"ei ole tavaline fail"_s;
    QTest::newRow("FIFO") << QString() << u"ei ole tavaline fail"_s;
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
                                 u"[--xlsx FILE] [--pdf]"_s),
             qPrintable(result.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void tst_reportcommand::wrongArgumentsInLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("usage");
    QTest::newRow("et") << QStringList{u"--lang"_s, u"et"_s, u"--verbose"_s, u"a"_s}
                        << u"tarvelus-report: tundmatu võti --verbose\n"_s << u"kasutus:"_s;
    QTest::newRow("ru") << QStringList{u"--lang"_s, u"ru"_s, u"a"_s, u"--csv"_s}
                        << u"tarvelus-report: для --csv нужно значение\n"_s << u"использование:"_s;
    QTest::newRow("ru, no file") << QStringList{u"--lang"_s, u"ru"_s}
                                 << u"tarvelus-report: не указан файл ответов\n"_s
                                 << u"использование:"_s;
    QTest::newRow("locale C") << QStringList{u"--verbose"_s, u"a"_s}
                              << u"tarvelus-report: unknown option --verbose\n"_s << u"usage:"_s;
}

// The problem is told in the language of the usage that follows it.
void tst_reportcommand::wrongArgumentsInLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    QFETCH(QString, usage);
    QTemporaryDir dir;
    const Result result = runReport(arguments, dir.path());
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.startsWith(problem + usage), qPrintable(result.err));
}

void tst_reportcommand::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("start");
    QTest::newRow("help") << QStringList{u"--help"_s} << u"usage: tarvelus-report"_s;
    QTest::newRow("help in Estonian")
        << QStringList{u"--lang"_s, u"et"_s, u"-h"_s} << u"kasutus: tarvelus-report"_s;
    QTest::newRow("help in Russian")
        << QStringList{u"--help"_s, u"--lang"_s, u"ru"_s} << u"использование: tarvelus-report"_s;
    QTest::newRow("version") << QStringList{u"--version"_s} << u"tarvelus-report 1."_s;
}

// Help in the language asked for, else the locale's (English under the tests' C locale).
void tst_reportcommand::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, start);
    const Result result = runReport(arguments);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(start), qPrintable(result.out));
}

void tst_reportcommand::unwritableOutput()
{
    QTemporaryDir dir;
    const QString answers = dir.filePath(u"v"_s);
    QVERIFY(writeFile(answers, qtBytes(answerLines(answeredPairs(Language::Estonian, 1)))));
    const QString missing = dir.filePath(u"no/such/folder"_s);
    const Result result = runReport({u"--out"_s, missing, answers});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u"ei saa kirjutada "_s + missing), qPrintable(result.err));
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
    QVERIFY(writeFile(answers, qtBytes(answerLines(answeredPairs(Language::Estonian, 0)))));
    const QString earlier = dir.filePath(u"tulemused.html"_s);
    QVERIFY(writeFile(earlier, "earlier page"));

    Result result;
    {
        const FileSizeLimit small(1000, signalIgnored ? SIG_IGN : SIG_DFL); // the command inherits
        QVERIFY(small.ok());
        result = runReport({u"--out"_s, dir.path(), answers});
    }

    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u"ei saa kirjutada "_s + earlier +
                                 u": Fail oleks suurem, kui lubatud."_s),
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
    QVERIFY(writeFile(answers, qtBytes(answerLines(pairs))));
    QVERIFY(writeFile(dir.filePath(u"tulemused.html"_s), "earlier results"));
    QVERIFY(writeFile(dir.filePath(u"ametid.html"_s), "earlier professions"));
    RunState run = scored(pairs);
    const std::size_t results = (buildResultsPage(resultsTemplate(Language::Estonian), run.typecode,
                                                  run.stdpoints, inlineBarImages()))
                                    .size();
    const std::size_t professions =
        (buildProfessionsPage(run.typecode, run.professions, run.relations)).size();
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
    QVERIFY2(result.err.contains(u"ei saa kirjutada "_s + dir.filePath(larger) +
                                 u": Fail oleks suurem, kui lubatud."_s),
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
    QVERIFY(writeFile(klass + u"/mari.txt"_s, qtBytes(answerLines(left))));
    QVERIFY(writeFile(klass + u"/jaan.txt"_s, qtBytes(answerLines(right))));
    QVERIFY(writeFile(klass + u"/katkine.txt"_s,
                      QByteArray(qtBytes(answerLines(left))).replace("\r\n3,", "\r\n3;")));
    QVERIFY(writeFile(klass + u"/.peidus"_s, "hidden"));
    QVERIFY(writeFile(klass + u"/alamkaust/sees.txt"_s, qtBytes(answerLines(left))));
    QCOMPARE(mkfifo(QFile::encodeName(klass + u"/toru"_s).constData(), 0600), 0);
    QVERIFY(writeFile(other + u"/mari.txt"_s, qtBytes(answerLines(right))));
    const QString out = dir.filePath(u"tulemused"_s);

    const Result result = runReport(
        {u"--out"_s, out, u"--csv"_s, dir.filePath(u"tabel.csv"_s), klass, other + u"/mari.txt"_s});
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    // What is no answer file is set aside, and named; a broken file is refused; a subfolder is
    // read.
    QCOMPARE(
        result.err.split(u'\n'),
        QStringList({u"tarvelus-report: "_s + klass + u"/.peidus: peidetud fail (eiratud)"_s,
                     u"tarvelus-report: "_s + klass + u"/toru: ei ole tavaline fail (eiratud)"_s,
                     u"tarvelus-report: "_s + klass +
                         u"/katkine.txt: rida 3: ei ole kujul number,tüüp,tüüp"_s,
                     u"tarvelus-report: eiratud: 2, vahele jäetud: 0"_s, QString()}));

    QCOMPARE(allEntries(out), QStringList({u"jaan.txt"_s, u"kokkuvote.html"_s, u"mari.txt"_s,
                                           u"mari.txt (2)"_s, u"sees.txt"_s}));
    const QList<std::pair<QString, PairList>> written = {{u"jaan.txt"_s, right},
                                                         {u"mari.txt"_s, left},
                                                         {u"mari.txt (2)"_s, right},
                                                         {u"sees.txt"_s, left}};
    for (const auto &[folder, pairs] : written) {
        RunState run = scored(pairs);
        QCOMPARE(readFile(out + u'/' + folder + u"/tulemused.html"_s),
                 qtBytes(buildResultsPage(resultsTemplate(Language::Estonian), run.typecode,
                                          run.stdpoints, inlineBarImages())));
        QCOMPARE(readFile(out + u'/' + folder + u"/ametid.html"_s),
                 qtBytes(buildProfessionsPage(run.typecode, run.professions, run.relations)));
        QCOMPARE(allEntries(out + u'/' + folder),
                 QStringList({u"ametid.html"_s, u"tulemused.html"_s}));
    }

    const QList<QStringList> rows =
        csvRows(QString::fromUtf8(readFile(dir.filePath(u"tabel.csv"_s))));
    QCOMPARE(rows.size(), 6);
    QStringList paths;
    for (const QStringList &row : rows.mid(1))
        paths << row.at(tablecolumn::file);
    // Two of one name told apart by their folders.
    QCOMPARE(paths,
             QStringList({klass + u"/jaan.txt"_s, klass + u"/katkine.txt"_s, klass + u"/mari.txt"_s,
                          other + u"/mari.txt"_s, klass + u"/alamkaust/sees.txt"_s}));
    QCOMPARE(rows[3].first(), u"mari (klass)"_s);
    QCOMPARE(rows[4].first(), u"mari (teine)"_s);
    QCOMPARE(rows[2].at(tablecolumn::note), u"rida 3: ei ole kujul number,tüüp,tüüp"_s);
    QCOMPARE(scoredColumns(rows[2]), QStringList(klass + u"/katkine.txt"_s)
                                         << QStringList(13, QString()));
}

// The table's points and codes are the scoring's, row by row in the order given.
void tst_reportcommand::tableAgainstScoring()
{
    QTemporaryDir dir;
    const QList<QByteArray> patterns = {"0", "1", "01", "0011", "0001101", "110100111"};
    QStringList files;
    QList<QStringList> expected;
    for (const QByteArray &pattern : patterns) {
        // A comma and a quote in the name show the quoting.
        const QString file = dir.filePath(
            u"vastus \"%1\", %2.txt"_s.arg(files.size()).arg(QString::fromLatin1(pattern)));
        const PairList pairs = patternPairs(pattern);
        QVERIFY(writeFile(file, qtBytes(answerLines(pairs))));
        files << file;
        expected << expectedRow(file, scored(pairs));
    }
    const QString table = dir.filePath(u"tabel.csv"_s);
    const Result result = runReport(QStringList{u"--csv"_s, table} + files);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    const QByteArray bytes = readFile(table);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // Excel reads UTF-8 by it
    const auto scored = [](const QList<QStringList> &rows) {
        QList<QStringList> columns;
        for (const QStringList &row : rows.mid(1))
            columns << scoredColumns(row);
        return columns;
    };
    QCOMPARE(scored(csvRows(QString::fromUtf8(bytes.mid(3)))), expected);
    QVERIFY(bytes.contains("\"" + QFile::encodeName(dir.filePath(u"vastus \"\"0\"\", 0.txt"_s)) +
                           "\"\r\n"));

    const Result toStdout = runReport(QStringList{u"--csv"_s, u"-"_s} + files);
    QCOMPARE(toStdout.exitCode, 0);
    QCOMPARE(scored(csvRows(toStdout.out)), expected);
}

// --csv alone writes the table and no pages; one file too gets its row.
void tst_reportcommand::tableAlone()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(u"v"_s), qtBytes(answerLines(patternPairs("10")))));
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
    QTest::addColumn<QString>("fault");
    QTest::newRow("et") << u"et"_s << u"Kokkuvõte"_s << u"Praktik"_s
                        << u"rida 2: fail lõpeb 1 rea järel, vaja on 42"_s;
    QTest::newRow("ru") << u"ru"_s << u"Сводка"_s << u"Практик"_s
                        << u"строка 2: файл заканчивается после 1 строки, а нужно 42"_s;
}

// One row per respondent with six bars, the code or the error; a chart of the leading types;
// nothing that reaches outside the page.
void tst_reportcommand::overview()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, practical);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString in = dir.filePath(u"in"_s);
    QVERIFY(QDir().mkpath(in));
    QVERIFY(writeFile(in + u"/a<b>.txt"_s, qtBytes(answerLines(patternPairs("0"))))); // PIS
    QVERIFY(writeFile(in + u"/b.txt"_s, qtBytes(answerLines(patternPairs("0")))));    // PIS
    QVERIFY(writeFile(in + u"/c.txt"_s, qtBytes(answerLines(patternPairs("1")))));    // AEK
    QVERIFY(writeFile(in + u"/d.txt"_s, "1,1,\r\n"));
    const QString out = dir.filePath(u"out"_s);
    const Result result = runReport({u"--lang"_s, language, u"--out"_s, out, in});
    QCOMPARE(result.exitCode, 2);

    const QString page = QString::fromUtf8(readFile(out + u"/kokkuvote.html"_s));
    // The class is named after its folder, unless a title is given.
    QVERIFY2(page.contains(u"<h1>in</h1>\n<p>"_s + title + u", "_s +
                           QDate::currentDate().toString(u"dd.MM.yyyy"_s)),
             qPrintable(page.left(2000)));
    QVERIFY(page.contains(u"<meta charset=\"utf-8\">"_s));
    QVERIFY(page.contains(u"@page { size: A4;"_s));
    for (const QString &outside : {u"<script"_s, u"src="_s, u"http"_s, u"url("_s, u"@import"_s})
        QVERIFY2(!page.contains(outside, Qt::CaseInsensitive), qPrintable(outside));
    QCOMPARE(page.count(u"<tr><td><a href="_s), 3);
    QVERIFY(page.contains(u"<a href=\"a%3Cb%3E.txt/tulemused.html\">a&lt;b&gt;</a> "
                          u"<a class=pages href=\"a%3Cb%3E.txt/ametid.html\">"_s));
    QCOMPARE(page.count(u"<tr class=error>"_s), 1);
    QVERIFY(page.contains(u"<td>d</td><td colspan=16>"_s + fault + u"</td>"_s));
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
    const QByteArray lines = qtBytes(answerLines(patternPairs("01")));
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
    QCOMPARE(rows[1].at(tablecolumn::file), u"klass\uFFFD/ok.txt"_s); // letters before U+FFFD
    QCOMPARE(rows[2].at(tablecolumn::file), u"klass\uFFFD/\uFFFDpilane.txt"_s);
    QCOMPARE(rows[2].first(), u"\uFFFDpilane"_s);
    QCOMPARE(scoredColumns(rows[2]).mid(1), scoredColumns(rows[1]).mid(1));
}

void tst_reportcommand::csvFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << u"mari.txt"_s << u"mari.txt"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("comma") << u"a,b"_s << u"\"a,b\""_s;
    QTest::newRow("semicolon") << u"a;b"_s << u"\"a;b\""_s;
    QTest::newRow("quote alone") << u"\""_s << u"\"\"\"\""_s;
    QTest::newRow("quotes inside") << u"Mari \"M\" Tamm"_s << u"\"Mari \"\"M\"\" Tamm\""_s;
    QTest::newRow("line feed") << u"a\nb"_s << u"\"a\nb\""_s;
    QTest::newRow("carriage return") << u"a\rb"_s << u"\"a\rb\""_s;
    QTest::newRow("letters") << u"Jüri Õun;Щука"_s << u"\"Jüri Õun;Щука\""_s;
}

// A field that could split or end a row is quoted, with a comma or a semicolon as separator.
void tst_reportcommand::csvFields()
{
    QFETCH(QString, field);
    QFETCH(QString, written);
    QCOMPARE(qt(csvRow({"x", core(field), "y"})), u"x,"_s + written + u",y\r\n"_s);
    QCOMPARE(csvRows(qt(csvRow({core(field)}))), QList<QStringList>{QStringList{field}});
}

// A link to an answer file counts as the file; an input named as the overview gets a folder
// of its own and the overview is still written.
void tst_reportcommand::folderLinksAndOverviewName()
{
    QTemporaryDir dir;
    const QString klass = dir.filePath(u"klass"_s);
    QVERIFY(QDir().mkpath(klass + u"/alamkaust"_s));
    QVERIFY(writeFile(dir.filePath(u"mari.txt"_s), qtBytes(answerLines(patternPairs("0")))));
    QVERIFY(QFile::link(dir.filePath(u"mari.txt"_s), klass + u"/link.txt"_s));
    QVERIFY(QFile::link(dir.filePath(u"puudub.txt"_s), klass + u"/katki.txt"_s));
    QVERIFY(QFile::link(klass + u"/alamkaust"_s, klass + u"/kaustalink"_s));
    QVERIFY(writeFile(klass + u"/kokkuvote.html"_s, qtBytes(answerLines(patternPairs("1")))));
    const QString out = dir.filePath(u"out"_s);

    const Result result = runReport({u"--out"_s, out, u"--csv"_s, u"-"_s, klass});
    // A link to a folder is not followed, and may hold answers: the status tells it.
    QCOMPARE(
        result.err.split(u'\n'),
        QStringList(
            {u"tarvelus-report: "_s + klass + u"/katki.txt: viide failile, mida ei ole (eiratud)"_s,
             u"tarvelus-report: "_s + klass + u"/kaustalink: viide kaustale, jäeti vahele"_s,
             u"tarvelus-report: eiratud: 1, vahele jäetud: 1"_s, QString()}));
    QCOMPARE(result.exitCode, 2);
    QStringList files;
    for (const QStringList &row : csvRows(result.out).mid(1))
        files << QFileInfo(row.at(tablecolumn::file)).fileName();
    QCOMPARE(files, QStringList({u"kokkuvote.html"_s, u"link.txt"_s}));
    QCOMPARE(allEntries(out),
             QStringList({u"kokkuvote.html"_s, u"kokkuvote.html (2)"_s, u"link.txt"_s}));
    QVERIFY(QFileInfo(out + u"/kokkuvote.html"_s).isFile());
    QVERIFY(readFile(out + u"/kokkuvote.html"_s).contains("link.txt"));
    QCOMPARE(readFile(out + u"/link.txt/tulemused.html"_s).isEmpty(), false);
}

// An output that could not be written outranks a refused file: the status is 1.
void tst_reportcommand::writeFailureOutranksBadFile()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(u"hea.txt"_s), qtBytes(answerLines(patternPairs("0")))));
    QVERIFY(writeFile(dir.filePath(u"halb.txt"_s), "1,1,\r\n"));
    Result result;
    {
        const FileSizeLimit limit(64, SIG_IGN);
        QVERIFY(limit.ok());
        result = runReport({u"--out"_s, dir.filePath(u"out"_s), dir.filePath(u"halb.txt"_s),
                            dir.filePath(u"hea.txt"_s)});
    }
    QVERIFY2(result.err.contains(u"halb.txt: rida 2: "_s), qPrintable(result.err));
    QVERIFY2(result.err.contains(u"ei saa kirjutada "_s), qPrintable(result.err));
    QCOMPARE(result.exitCode, 1);
}

void tst_reportcommand::pagesWithoutExchange_data()
{
    QTest::addColumn<QByteArray>("failOnto");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("all renamed") << QByteArray() << 0;
    QTest::newRow("second rename fails") << QByteArray("ametid.html") << 1;
    QTest::newRow("first rename fails") << QByteArray("tulemused.html") << 1;
}

// On a file system that cannot exchange two names, the earlier pages still come back whole
// when a rename fails midway, and nothing is left aside either way.
void tst_reportcommand::pagesWithoutExchange()
{
    QFETCH(QByteArray, failOnto);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    const PairList pairs = patternPairs("01");
    QVERIFY(writeFile(dir.filePath(u"v"_s), qtBytes(answerLines(pairs))));
    QVERIFY(writeFile(dir.filePath(u"tulemused.html"_s), "earlier results"));
    QVERIFY(writeFile(dir.filePath(u"ametid.html"_s), "earlier professions"));

    const Result result =
        runShell("TARVELUS_FAIL_RENAME='" + failOnto +
                     "' LD_PRELOAD='" RENAMEFAULTS_LIBRARY "' exec \"$0\" --out . v",
                 dir.path());
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(allEntries(dir.path()), QStringList({u"ametid.html"_s, u"tulemused.html"_s, u"v"_s}));
    if (exitCode != 0) {
        QVERIFY2(result.err.contains(QString::fromLatin1(failOnto) + u": Sisend-väljundviga."_s),
                 qPrintable(result.err));
        QCOMPARE(readFile(dir.filePath(u"tulemused.html"_s)), QByteArray("earlier results"));
        QCOMPARE(readFile(dir.filePath(u"ametid.html"_s)), QByteArray("earlier professions"));
        return;
    }
    RunState run = scored(pairs);
    QCOMPARE(readFile(dir.filePath(u"tulemused.html"_s)),
             qtBytes(buildResultsPage(resultsTemplate(Language::Estonian), run.typecode,
                                      run.stdpoints, inlineBarImages())));
    QCOMPARE(readFile(dir.filePath(u"ametid.html"_s)),
             qtBytes(buildProfessionsPage(run.typecode, run.professions, run.relations)));
}

void tst_reportcommand::classOrder_data()
{
    QTest::addColumn<QString>("sort");
    QTest::newRow("by name") << u"name"_s;
    QTest::newRow("by code") << u"code"_s;
}

// Rows, in the table and the overview alike, by name in Estonian order or by code then name.
void tst_reportcommand::classOrder()
{
    QFETCH(QString, sort);
    QTemporaryDir dir;
    const QString klass = writeAwkwardClass(dir);
    const QString out = dir.filePath(u"out"_s);
    const Result result =
        runReport({u"--sort"_s, sort, u"--csv"_s, u"-"_s, u"--out"_s, out, klass});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);

    QStringList expected = awkwardOrder;
    if (sort == u"code"_s) {
        QHash<QString, QString> codes;
        for (const auto &[name, pattern] : awkwardClass)
            codes.insert(QFileInfo(name).completeBaseName(), codeOf(pattern));
        const auto inTypeOrder = [](const QString &code) {
            QList<qsizetype> order;
            for (const QChar letter : code)
                order << QStringView(u"PISKEA").indexOf(letter);
            return order;
        };
        std::stable_sort(expected.begin(), expected.end(), [&](const QString &a, const QString &b) {
            return inTypeOrder(codes[a]) < inTypeOrder(codes[b]);
        });
        QCOMPARE(codes[expected.first()], u"PIS"_s);
        QCOMPARE(codes[expected.last()], u"AEK"_s);
    }
    QStringList names;
    for (const QStringList &row : csvRows(result.out).mid(1)) {
        const QString file = QFileInfo(row.at(tablecolumn::file)).fileName();
        names << (file.endsWith(u".txt"_s) ? file.chopped(4) : file);
    }
    QCOMPARE(names, expected);

    const QString page = QString::fromUtf8(readFile(out + u"/kokkuvote.html"_s));
    qsizetype at = 0;
    for (const QString &name : expected) {
        const qsizetype next = page.indexOf(u"\">"_s + name.toHtmlEscaped() + u"</a>"_s, at);
        QVERIFY2(next > at, qPrintable(name));
        at = next;
    }
}

// The overview marks a third letter decided by a tie and a code without professions of its
// own, as the scoring and the catalogue have them, and explains both.
void tst_reportcommand::overviewNotes()
{
    ProfessionList professions;
    loadprofessions(professions);
    QSet<QString> codes;
    for (const amet &profession : professions)
        codes.insert(qt(profession.code));
    // Answer patterns from the bits of n that need no other note: the first whose third letter
    // ties, the first without professions, and the first that does neither.
    QByteArray tied, unlisted, plain;
    for (int n = 1; n < 4096 && (tied.isEmpty() || unlisted.isEmpty() || plain.isEmpty()); ++n) {
        const QByteArray pattern = QByteArray::number(n, 2);
        const RunState run = scored(patternPairs(pattern));
        const Interpretation found = interpret(run.pairs, run.rawpoints, run.stdpoints);
        if (found.flat || found.pattern != AnswerPattern::None ||
            found.consistency == Consistency::Low || found.firstTiedLetter % 3 != 0)
            continue;
        const bool tie = found.firstTiedLetter == 3;
        const bool listed = codes.contains(qt(typeletters(run.typecode)));
        if (tie && listed && tied.isEmpty())
            tied = pattern;
        else if (!tie && !listed && unlisted.isEmpty())
            unlisted = pattern;
        else if (!tie && listed && plain.isEmpty())
            plain = pattern;
    }
    QVERIFY(!tied.isEmpty() && !unlisted.isEmpty() && !plain.isEmpty());
    QTemporaryDir dir;
    const QString in = dir.filePath(u"in"_s);
    QVERIFY(QDir().mkpath(in));
    QVERIFY(writeFile(in + u"/a viik.txt"_s, qtBytes(answerLines(patternPairs(tied)))));
    QVERIFY(writeFile(in + u"/b seotud.txt"_s, qtBytes(answerLines(patternPairs(unlisted)))));
    QVERIFY(writeFile(in + u"/c tavaline.txt"_s, qtBytes(answerLines(patternPairs(plain)))));
    const QString out = dir.filePath(u"out"_s);
    const Result result = runReport({u"--title"_s, u"9b <sügis>"_s, u"--out"_s, out, in});
    QCOMPARE(result.exitCode, 0);

    const QString page = QString::fromUtf8(readFile(out + u"/kokkuvote.html"_s));
    QVERIFY(page.contains(u"<h1>9b &lt;sügis&gt;</h1>"_s));
    const auto row = [&](const QString &name) {
        const qsizetype start = page.indexOf(u">"_s + name + u"</a>"_s);
        return page.mid(start, page.indexOf(u"</tr>"_s, start) - start);
    };
    const QString tie = u"3. täht viigiga"_s;
    const QString related = u"sellel koodil endal ameteid ei ole: vt seotud koode"_s;
    // The code's cell, then differentiation, consistency and the note.
    const QString cells =
        u"</b>%1</td><td class=d>\\d+</td><td>(kõrge|keskmine)</td><td>%2</td>$"_s;
    QVERIFY2(row(u"a viik"_s).contains(QRegularExpression(cells.arg(u"\\*"_s, tie))),
             qPrintable(row(u"a viik"_s)));
    QVERIFY2(row(u"b seotud"_s).contains(QRegularExpression(cells.arg(QString(), related))),
             qPrintable(row(u"b seotud"_s)));
    QVERIFY2(row(u"c tavaline"_s).contains(QRegularExpression(cells.arg(QString(), QString()))),
             qPrintable(row(u"c tavaline"_s)));
    // The legend: the six types with their international letters, the marks, the purpose.
    QVERIFY(page.contains(u"<tr><td><b>P</b></td><td>Praktik</td><td>R</td>"_s));
    QVERIFY(page.contains(u"<tr><td><b>K</b></td><td>Konventsionaal</td><td>C</td>"_s));
    QVERIFY(page.contains(u"<p>* "_s + tie + u": kolmanda tähe otsustas viik"_s));
    QVERIFY(page.contains(u"„"_s + related + u"“"_s));
    QVERIFY(page.contains(u"ega sobi inimeste valimiseks"_s));
    QVERIFY(page.contains(u"<th colspan=2>Praktik<br>P</th>"_s));
}

// Hidden files, the system's and office's leftovers, empty, binary and oversized files of a
// folder are set aside and counted apart; a subfolder is skipped; neither is a respondent.
void tst_reportcommand::junkSetAside()
{
    QTemporaryDir dir;
    const QString klass = writeAwkwardClass(dir);
    QVERIFY(writeFile(klass + u"/Thumbs.db"_s, QByteArray("\xd0\xcf\x11\xe0\0\0\0\0", 8)));
    QVERIFY(writeFile(klass + u"/desktop.ini"_s, "[.ShellClassInfo]\r\nIconResource=x\r\n"));
    QVERIFY(writeFile(klass + u"/~$vastused.docx"_s, "Mari"));
    QVERIFY(writeFile(klass + u"/.~lock.tabel.ods#"_s, "lock"));
    QVERIFY(writeFile(klass + u"/tühi.txt"_s, ""));
    QVERIFY(writeFile(klass + u"/pilt.jpg"_s, QByteArray("\xff\xd8\xff\xe0\0\x10JFIF", 10)));
    QVERIFY(writeFile(klass + u"/suur.txt"_s, QByteArray(70000, '1')));
    QVERIFY(QDir().mkpath(klass + u"/vana"_s));
    QVERIFY(writeFile(klass + u"/katki.txt"_s, "1,1,\r\n")); // a respondent, refused
    const QString out = dir.filePath(u"out"_s);

    const Result result =
        runReport({u"--lang"_s, u"ru"_s, u"--csv"_s, u"-"_s, u"--out"_s, out, klass});
    QCOMPARE(result.exitCode, 2);
    const QStringList lines = result.err.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines.last(), u"tarvelus-report: не учтено: 7, пропущено: 0"_s);
    QVERIFY(
        lines.contains(u"tarvelus-report: "_s + klass + u"/tühi.txt: пустой файл (не учтён)"_s));
    QVERIFY(lines.contains(u"tarvelus-report: "_s + klass +
                           u"/pilt.jpg: не текстовый файл (не учтён)"_s));
    QVERIFY(lines.contains(u"tarvelus-report: "_s + klass +
                           u"/suur.txt: слишком велик для файла ответов (не учтён)"_s));
    QCOMPARE(lines
                 .filter(QRegularExpression(
                     u"^tarvelus-report: "_s + QRegularExpression::escape(klass) +
                     u"/katki.txt: строка 2: файл заканчивается после 1 строки, а нужно 42"_s))
                 .size(),
             1);
    QCOMPARE(csvRows(result.out).size(), 1 + awkwardClass.size() + 1);
    QCOMPARE(allEntries(out).size(), 1 + awkwardClass.size()); // a refused file has no folder

    const QString page = QString::fromUtf8(readFile(out + u"/kokkuvote.html"_s));
    // Broken files counted apart from respondents.
    QVERIFY(page.contains(u"%1 респондентов, 1 ошибочный файл."_s.arg(awkwardClass.size())));
    QVERIFY(page.contains(u"не учтено: 7, пропущено: 0</h2>"_s));
    QCOMPARE(page.count(u"<li>"_s), 7);
}

// A class as schools hand it over: a zip of per-student folders with the web edition's default
// name, two students of one name in two folders, a flat and an all-left profile, the junk of
// Windows and macOS. The zip reads as the folder it holds, to the same overview.
void tst_reportcommand::classAsSchoolsCollectIt()
{
    QTemporaryDir dir;
    const QString klass = dir.filePath(u"klass"_s);
    for (const QString &folder : {u"9a"_s, u"9b"_s, u"Jaan Tamm"_s, u"Juku"_s, u"__MACOSX"_s})
        QVERIFY(QDir().mkpath(klass + u'/' + folder));
    QVERIFY(writeFile(klass + u"/9a/Mari Tamm.txt"_s, qtBytes(answerLines(patternPairs("0")))));
    QVERIFY(writeFile(klass + u"/9b/Mari Tamm.txt"_s,
                      qtBytes(answerLines(patternPairs("0110100111")))));
    QVERIFY(
        writeFile(klass + u"/Jaan Tamm/vastused.txt"_s, qtBytes(answerLines(patternPairs("01")))));
    QVERIFY(writeFile(klass + u"/Juku/vastused (2).txt"_s,
                      qtBytes(answerLines(patternPairs("110100111")))));
    QVERIFY(writeFile(klass + u"/THUMBS.DB"_s, QByteArray("\xd0\xcf\x11\xe0", 4)));
    QVERIFY(writeFile(klass + u"/.DS_Store"_s, QByteArray("\0\0\0\1Bud1", 8)));
    QVERIFY(writeFile(klass + u"/__MACOSX/._vastused.txt"_s, "fork"));
    QVERIFY(makeZip(klass, dir.filePath(u"klass.zip"_s)));

    const Result fromZip = runReport(
        {u"--out"_s, u"zip"_s, u"--csv"_s, u"-"_s, u"--xlsx"_s, u"k.xlsx"_s, u"klass.zip"_s},
        dir.path());
    QCOMPARE(fromZip.exitCode, 0);
    QCOMPARE(fromZip.err.split(u'\n', Qt::SkipEmptyParts),
             QStringList({u"tarvelus-report: klass.zip/.DS_Store: peidetud fail (eiratud)"_s,
                          u"tarvelus-report: klass.zip/THUMBS.DB: ei ole vastuste fail (eiratud)"_s,
                          u"tarvelus-report: klass.zip/__MACOSX/._vastused.txt: peidetud fail "
                          u"(eiratud)"_s,
                          u"tarvelus-report: eiratud: 3, vahele jäetud: 0"_s}));
    // Each student's pages in a folder of the output named after the student; nothing else.
    QCOMPARE(allEntries(dir.filePath(u"zip"_s)),
             QStringList({u"Jaan Tamm"_s, u"Juku"_s, u"Mari Tamm.txt"_s, u"Mari Tamm.txt (2)"_s,
                          u"kokkuvote.html"_s}));
    QStringList names;
    for (const QStringList &row : csvRows(fromZip.out).mid(1))
        names << row.first();
    QCOMPARE(names,
             QStringList({u"Jaan Tamm"_s, u"Juku"_s, u"Mari Tamm (9a)"_s, u"Mari Tamm (9b)"_s}));

    const QString page = QString::fromUtf8(readFile(dir.filePath(u"zip/kokkuvote.html"_s)));
    QVERIFY(page.contains(u"<h1>klass</h1>"_s));
    QVERIFY(page.contains(u". 4 vastajat.</p>"_s));
    const auto row = [&](const QString &name) {
        const qsizetype start = page.indexOf(u">"_s + name + u"</a>"_s);
        return start < 0 ? QString() : page.mid(start, page.indexOf(u"</tr>"_s, start) - start);
    };
    QVERIFY2(row(u"Mari Tamm (9a)"_s).contains(u"kõik vastused vasakult"_s),
             qPrintable(row(u"Mari Tamm (9a)"_s)));
    QVERIFY(row(u"Jaan Tamm"_s).contains(u"ühtlane profiil (eristus 3)"_s));
    QVERIFY(row(u"Jaan Tamm"_s).contains(u"vaheldumisi"_s));
    QVERIFY(!row(u"Mari Tamm (9b)"_s).isEmpty());
    QVERIFY(page.contains(u"<a href=\"Jaan%20Tamm/tulemused.html\">"_s));
    QCOMPARE(page.count(u"<li>"_s), 3);

    // The folder it came from gives the same overview, but for the paths of what was set aside.
    const Result fromFolder = runReport({u"--out"_s, u"kaust"_s, u"klass"_s}, dir.path());
    QCOMPARE(fromFolder.exitCode, 0);
    QCOMPARE(QString::fromUtf8(readFile(dir.filePath(u"kaust/kokkuvote.html"_s)))
                 .replace(u"<li>klass/"_s, u"<li>klass.zip/"_s),
             page);

    // The workbook tells the two apart and carries the notes too.
    const QJsonObject sheet = workbookFacts(dir.filePath(u"k.xlsx"_s), uR"py(
sheet = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({'rows': [[c.value if not hasattr(c.value, 'isoformat') else c.value.isoformat()
                            for c in row] for row in sheet.iter_rows()]}))
)py"_s);
    const QJsonArray rows = sheet[u"rows"_s].toArray();
    QCOMPARE(rows.size(), 5);
    // The CSV's columns are the workbook's.
    QStringList headers;
    for (const auto &header : rows[0].toArray())
        headers << header.toString();
    QCOMPARE(csvRows(fromZip.out).first(), headers);
    QCOMPARE(rows[3].toArray()[tablecolumn::name].toString(), u"Mari Tamm (9a)"_s);
    QVERIFY(rows[3].toArray()[tablecolumn::note].toString().contains(u"kõik vastused vasakult"_s));
    QCOMPARE(rows[3].toArray()[tablecolumn::file].toString(), u"klass.zip/9a/Mari Tamm.txt"_s);
}

void tst_reportcommand::skippedItems_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("encrypted entry")
        << u"encrypted"_s << u"klass.zip"_s
        << u"klass.zip/b.txt: parooliga kaitstud fail, jäeti vahele"_s << 2;
    QTest::newRow("damaged zip") << u"damaged"_s << u"klass.zip"_s
                                 << u"klass.zip: vigane zip-fail, jäeti vahele: "_s << 2;
    QTest::newRow("damaged zip in a folder")
        << u"damaged"_s << u"."_s << u"./klass.zip: vigane zip-fail, jäeti vahele: "_s << 2;
    QTest::newRow("zip bomb") << u"bomb"_s << u"klass.zip"_s
                              << u"klass.zip/suur.txt: liiga suur vastuste failiks (eiratud)"_s
                              << 0;
    QTest::newRow("zip of many large entries")
        << u"many"_s << u"klass.zip"_s
        << u"klass.zip: zip-fail on liiga suur või liiga paljude failidega, jäeti vahele"_s << 2;
    QTest::newRow("too deep") << u"deep"_s << u"klass"_s
                              << u"klass/1/2/3/4/5: liiga sügaval olev kaust, jäeti vahele"_s << 2;
    QTest::newRow("path out of the zip") << u"escape"_s << u"klass.zip"_s << QString() << 0;
}

// What may hold answers but could not be read is told on stderr and in the overview, and makes
// the status 2; a zip's entries are read no further than an answer file's size, and none of
// its paths reaches outside the output folder.
void tst_reportcommand::skippedItems()
{
    QFETCH(QString, fixture);
    QFETCH(QString, input);
    QFETCH(QString, message);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    const QString klass = dir.filePath(u"klass"_s);
    QVERIFY(QDir().mkpath(klass));
    const QByteArray answers = qtBytes(answerLines(patternPairs("0110")));
    QVERIFY(writeFile(klass + u"/a.txt"_s, answers));
    if (fixture == u"encrypted"_s) {
        QVERIFY(writeFile(klass + u"/b.txt"_s, answers));
        QVERIFY(makeZip(klass, dir.filePath(u"klass.zip"_s), {u"b.txt"_s}));
    } else if (fixture == u"damaged"_s) {
        QVERIFY(writeFile(dir.filePath(u"klass.zip"_s), "PK\x03\x04 not a zip after all"));
        QVERIFY(QDir(klass).removeRecursively());
    } else if (fixture == u"bomb"_s) {
        QVERIFY(writeFile(klass + u"/suur.txt"_s, QByteArray(200 << 20, '1')));
        QVERIFY(makeZip(klass, dir.filePath(u"klass.zip"_s)));
        QVERIFY(QFile::remove(klass + u"/suur.txt"_s));
        QVERIFY(QFileInfo(dir.filePath(u"klass.zip"_s)).size() < (2 << 20));
    } else if (fixture == u"many"_s) {
        // Each just under an answer file's most, 40 MiB in all.
        for (int i = 0; i < 640; ++i)
            QVERIFY(writeFile(klass + u"/%1.txt"_s.arg(i), QByteArray(65000, '1')));
        QVERIFY(makeZip(klass, dir.filePath(u"klass.zip"_s)));
    } else if (fixture == u"deep"_s) {
        QVERIFY(QDir().mkpath(klass + u"/1/2/3/4/5"_s));
        QVERIFY(writeFile(klass + u"/1/2/3/4/neli.txt"_s, answers));
        QVERIFY(writeFile(klass + u"/1/2/3/4/5/viis.txt"_s, answers));
    } else if (fixture == u"escape"_s) {
        QVERIFY(makeZip(klass, dir.filePath(u"klass.zip"_s), {}, u"/..//../"_s));
    }
    QElapsedTimer timer;
    timer.start();
    const Result result = runReport({u"--out"_s, u"out"_s, input}, dir.path());
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(result.exitCode, exitCode);
    if (!message.isEmpty())
        QVERIFY2(result.err.contains(u"tarvelus-report: "_s + message), qPrintable(result.err));
    const QString page = QString::fromUtf8(readFile(dir.filePath(u"out/kokkuvote.html"_s)));
    if (exitCode != 0) {
        QVERIFY(page.contains(u"vahele jäetud: 1</h2>"_s));
        QVERIFY(page.contains(u"võivad sisaldada vastuseid"_s));
        QVERIFY(page.contains(u"<li>"_s + message.section(u": "_s, 0, 0).toHtmlEscaped()));
    }
    // Nothing written but the output folder.
    QStringList expected{u"out"_s};
    if (fixture != u"damaged"_s)
        expected << u"klass"_s << u"klass.zip"_s;
    else
        expected << u"klass.zip"_s;
    if (fixture == u"deep"_s)
        expected.removeLast();
    expected.sort();
    QCOMPARE(allEntries(dir.path()), expected);
    if (fixture == u"escape"_s)
        QVERIFY(page.contains(u"<a href=\"a.txt/tulemused.html\">a</a>"_s));
}

// The workbook as a spreadsheet reads it: numbers as numbers, letters intact, the header
// frozen, printed across one A4 landscape sheet.
void tst_reportcommand::workbook()
{
    QTemporaryDir dir;
    const QString klass = writeAwkwardClass(dir);
    QVERIFY(writeFile(klass + u"/katki.txt"_s, "1,1,\r\n"));
    const QString book = dir.filePath(u"9b.xlsx"_s);
    const Result result = runReport({u"--xlsx"_s, book, u"--title"_s, u"9b & co"_s, klass});
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(allEntries(dir.path()), QStringList({u"9b klass"_s, u"9b.xlsx"_s}));

    const QJsonObject sheet = workbookFacts(book, uR"py(
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
rows = [[[type(c.value).__name__, c.value if not hasattr(c.value, 'isoformat') else c.value.isoformat()]
         for c in row] for row in sheet.iter_rows()]
print(json.dumps({'rows': rows, 'freeze': sheet.freeze_panes,
                  'orientation': sheet.page_setup.orientation, 'paper': sheet.page_setup.paperSize,
                  # an absent fitToWidth is 1, the file format's default
                  'fitWidth': 1 if sheet.page_setup.fitToWidth is None else sheet.page_setup.fitToWidth, 'fitHeight': sheet.page_setup.fitToHeight,
                  'fit': sheet.sheet_properties.pageSetUpPr.fitToPage, 'area': ','.join(sheet.print_area) if isinstance(sheet.print_area, list) else sheet.print_area,
                  'titles': sheet.print_title_rows, 'header': sheet.oddHeader.left.text,
                  'width': sheet.column_dimensions['A'].width}))
)py"_s);
    QVERIFY(!sheet.isEmpty());
    const QJsonArray rows = sheet[u"rows"_s].toArray();
    QCOMPARE(rows.size(), 1 + awkwardClass.size() + 1);
    const auto cell = [&](int row, int column) { return rows[row].toArray()[column].toArray(); };
    QCOMPARE(cell(0, 0)[1].toString(), u"Nimi"_s);
    QCOMPARE(cell(0, 2)[1].toString(), u"Praktik (P)"_s);
    QStringList names;
    for (int row = 1; row < rows.size(); ++row)
        names << cell(row, 0)[1].toString();
    QStringList expected = awkwardOrder;
    expected.insert(2, u"katki"_s);
    QCOMPARE(names, expected);
    // Juku 9's points and code as the scoring gives them, the points as numbers.
    const RunState juku = scored(patternPairs("110100111"));
    for (int t = 1; t <= 6; ++t) {
        QCOMPARE(cell(1, 1 + t)[0].toString(), u"int"_s);
        QCOMPARE(cell(1, 1 + t)[1].toInt(), juku.stdpoints[t]);
        QCOMPARE(cell(1, tablecolumn::firstRaw + t - 1)[1].toInt(), juku.rawpoints[t]);
    }
    QCOMPARE(cell(1, 8)[1].toString().remove(u'*'), qt(typeletters(juku.typecode)));
    QCOMPARE(cell(1, 1)[0].toString(), u"datetime"_s);
    QVERIFY(
        cell(3, tablecolumn::note)[1].toString().startsWith(u"rida 2: fail lõpeb 1 rea järel"_s));
    QCOMPARE(cell(3, 2)[0].toString(), u"NoneType"_s);
    QCOMPARE(sheet[u"freeze"_s].toString(), u"B2"_s);
    QCOMPARE(sheet[u"orientation"_s].toString(), u"landscape"_s);
    QCOMPARE(sheet[u"paper"_s].toInt(), 9); // A4
    QCOMPARE(sheet[u"fit"_s].toBool(), true);
    QCOMPARE(sheet[u"fitWidth"_s].toInt(), 1);
    QCOMPARE(sheet[u"fitHeight"_s].toInt(), 0);
    QCOMPARE(sheet[u"titles"_s].toString(), u"$1:$1"_s);
    // The file and the raw points stay on screen.
    QVERIFY2(sheet[u"area"_s].toString().endsWith(u"$A$1:$L$%1"_s.arg(rows.size())),
             qPrintable(sheet[u"area"_s].toString()));
    QCOMPARE(sheet[u"header"_s].toString(), u"9b && co"_s);
}

void tst_reportcommand::workbookColumnsFit_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("et") << u"et"_s;
    QTest::newRow("ru") << u"ru"_s;
}

// A spreadsheet wraps the header at spaces and cuts what is wider than its column: every header
// word and every name, code and path must fit whole, a rotated header within the header row's
// height, a note wrapped within its row's height; and the printed columns fit A4 landscape at
// 8 pt or more.
void tst_reportcommand::workbookColumnsFit()
{
    QFETCH(QString, lang);
    QTemporaryDir dir;
    const QString klass = writeAwkwardClass(dir);
    QVERIFY(writeFile(klass + u"/katki.txt"_s, "1,1,\r\n"));
    QVERIFY(writeFile(klass + u"/kõik vasakult.txt"_s, qtBytes(answerLines(patternPairs("0")))));
    const QString book = dir.filePath(u"9b.xlsx"_s);
    QCOMPARE(runReport({u"--lang"_s, lang, u"--xlsx"_s, book, klass}).exitCode, 2);

    const QJsonObject sheet = workbookFacts(book, uR"py(
from openpyxl.utils import get_column_letter, column_index_from_string
sheet = openpyxl.load_workbook(sys.argv[1]).active
columns = []
for index, cells in enumerate(sheet.iter_cols(), 1):
    # a row of the default height has none written
    texts = [[c.value, sheet.row_dimensions[c.row].height or 15] for c in cells[1:] if isinstance(c.value, str)]
    columns.append({'header': cells[0].value, 'texts': texts,
                    'rotation': cells[0].alignment.textRotation,
                    'wrap': bool(cells[1].alignment.wrap_text) if len(cells) > 1 else False,
                    'width': sheet.column_dimensions[get_column_letter(index)].width})
area = sheet.print_area if isinstance(sheet.print_area, str) else sheet.print_area[0]
last = column_index_from_string(area.split(':')[1].lstrip('$').split('$')[0])
print(json.dumps({'columns': columns, 'height': sheet.row_dimensions[1].height, 'printed': last}))
)py"_s);
    QVERIFY(!sheet.isEmpty());
    const QJsonArray columns = sheet[u"columns"_s].toArray();
    QCOMPARE(columns.size(), tablecolumn::count);
    const double headerHeight = sheet[u"height"_s].toDouble();
    int mostWords = 1;
    bool someNoteWraps = false;
    for (const auto &value : columns) {
        const QJsonObject column = value.toObject();
        const double width = column[u"width"_s].toDouble();
        const QString header = column[u"header"_s].toString();
        if (column[u"rotation"_s].toInt() == 90) {
            // Upwards, a character of the bold header takes about 6 points.
            QVERIFY2(headerHeight >= 6.0 * double(header.size()), qPrintable(header));
            continue;
        }
        const QStringList words = header.split(u' ', Qt::SkipEmptyParts);
        for (const QString &word : words)
            QVERIFY2(word.size() < width, qPrintable(word + u" in "_s + QString::number(width)));
        mostWords = std::max(mostWords, int(words.size()));
        for (const auto &text : column[u"texts"_s].toArray()) {
            const QString value = text.toArray()[0].toString();
            const double rowHeight = text.toArray()[1].toDouble();
            if (column[u"wrap"_s].toBool()) {
                // Wrapped, each line of the row's height holds a width's characters.
                const double lines = std::ceil(value.size() * 1.15 / width);
                QVERIFY2(rowHeight >= 15.0 * lines, qPrintable(value));
                someNoteWraps = someNoteWraps || lines > 1;
            } else {
                QVERIFY2(value.size() < width, qPrintable(value));
            }
        }
    }
    QVERIFY(someNoteWraps);
    // Two words a line at the least.
    const int leastLines = (mostWords + 1) / 2;
    QVERIFY2(headerHeight >= 15.0 * leastLines, qPrintable(QString::number(headerHeight)));
    // Fitted to one sheet wide, the printed columns' pixels (7 a character and 5 a column, as
    // spreadsheets draw Calibri 11) are scaled to the 988 pixels between A4 landscape's margins
    // of 0.7 inches: 11 pt stays at least 8 pt.
    double pixels = 0;
    for (int column = 0; column < sheet[u"printed"_s].toInt(); ++column)
        pixels += columns[column].toObject()[u"width"_s].toDouble() * 7 + 5;
    QVERIFY2(pixels * 8 / 11 <= 988, qPrintable(QString::number(pixels)));
}

// The table names the types as the results page of its language heads them.
void tst_reportcommand::csvHeaderNamesTheTypes_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("socialColumns");
    QTest::newRow("et") << Language::Estonian
                        << QStringList{u"S, toorpunktid"_s, u"Sotsiaal (S)"_s};
    QTest::newRow("ru") << Language::Russian
                        << QStringList{u"S, сырые баллы"_s, u"Социальный тип (S)"_s};
}

void tst_reportcommand::csvHeaderNamesTheTypes()
{
    QFETCH(Language, language);
    QFETCH(QStringList, socialColumns);
    const ClassReport report(language);
    const QStringList header = csvRows(qt(csvText(classTable(report, "9b"), false))).first();
    QCOMPARE(header.size(), tablecolumn::count);
    QCOMPARE(header.at(tablecolumn::firstRaw + 2), socialColumns.at(0));
    QCOMPARE(header.at(tablecolumn::firstStandard + 2), socialColumns.at(1));
}

void tst_reportcommand::pdfHelperFaults_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("answer"); // the helper's to the first page; null: no helper
    QTest::addColumn<QString>("message");   // a pattern for what follows the PDF's name
    const auto failed = [](const QByteArray &what) {
        QByteArray size(4, '\0');
        qToBigEndian(quint32(what.size()), size.data());
        return '0' + size + what;
    };
    QTest::newRow("not loaded, et")
        << u"et"_s << failed("load") << u"lehte ei õnnestunud laadida"_s;
    QTest::newRow("not loaded, ru")
        << u"ru"_s << failed("load") << u"не удалось загрузить страницу"_s;
    QTest::newRow("not printed, et")
        << u"et"_s << failed("print") << u"lehte ei õnnestunud PDF-iks trükkida"_s;
    QTest::newRow("timed out, ru")
        << u"ru"_s << failed("timeout") << u"не удалось напечатать страницу за отведённое время"_s;
    QTest::newRow("not labelled, et") << u"et"_s << failed("label\nno trailer")
                                      << u"lehtedele ei õnnestunud nime lisada: no trailer"_s;
    QTest::newRow("unknown fault, ru")
        << u"ru"_s << failed("paper") << u"не удалось создать PDF: paper"_s;
    QTest::newRow("helper ends, et")
        << u"et"_s << QByteArray("") << u"PDF-i abiprogramm lõpetas ootamatult töö"_s;
    QTest::newRow("helper ends, ru")
        << u"ru"_s << QByteArray("")
        << u"вспомогательная программа для PDF неожиданно завершилась"_s;
    QTest::newRow("no helper, et")
        << u"et"_s << QByteArray()
        << u"PDF-i abiprogrammi /\\S+/tarvelus-report-pdf ei saa käivitada: .+"_s;
    QTest::newRow("no helper, ru")
        << u"ru"_s << QByteArray()
        << u"не удаётся запустить вспомогательную программу для PDF /\\S+/tarvelus-report-pdf: .+"_s;
}

// What the PDF helper says went wrong, and what went wrong with the helper itself, in the
// report's language. A copy of the command finds a stand-in helper beside it, or none.
void tst_reportcommand::pdfHelperFaults()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString bin = dir.filePath(u"bin"_s);
    QVERIFY(QDir().mkpath(bin));
    const QString command = bin + u"/tarvelus-report"_s;
    QVERIFY(QFile::copy(QStringLiteral(REPORT_EXECUTABLE), command));
    if (!answer.isNull()) {
        const QString helper = bin + u"/tarvelus-report-pdf"_s;
        // It answers the first page, then reads until the command is done with it.
        QVERIFY(writeFile(helper, answer.isEmpty()
                                      ? "#!/bin/sh\nexit 3\n"
                                      : "#!/bin/sh\ncat \"$0.answer\"\nexec cat >/dev/null\n"));
        QVERIFY(writeFile(helper + u".answer"_s, answer));
        QVERIFY(QFile::setPermissions(helper, QFile::ReadOwner | QFile::ExeOwner));
    }
    const QString answers = dir.filePath(u"Mari Tamm.txt"_s);
    QVERIFY(writeFile(answers, qtBytes(answerLines(patternPairs("01")))));
    const QString out = dir.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(out));

    const Result result =
        runReport({u"--lang"_s, language, u"--pdf"_s, u"--out"_s, out, answers}, {}, {}, command);
    QCOMPARE(result.exitCode, 1);
    const QString cannotWrite =
        language == u"et"_s ? u"ei saa kirjutada "_s : u"не удаётся записать "_s;
    const QRegularExpression expected(
        QRegularExpression::anchoredPattern(
            u"tarvelus-report: "_s +
            QRegularExpression::escape(cannotWrite + out + u"/Mari Tamm - tulemused.pdf: "_s) +
            message + u"\n"_s),
        QRegularExpression::DotMatchesEverythingOption);
    QVERIFY2(expected.match(result.err).hasMatch(), qPrintable(result.err));
    QCOMPARE(allEntries(out), QStringList());
}

void tst_reportcommand::classPdfFaults_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QByteArray>("part"); // null: no file
    QTest::addColumn<QString>("frame");
    QTest::newRow("missing part, et")
        << Language::Estonian << QByteArray() << u"PDF-faile ei õnnestunud liita: "_s;
    QTest::newRow("missing part, ru")
        << Language::Russian << QByteArray() << u"не удалось объединить PDF-файлы: "_s;
    QTest::newRow("not a PDF, et")
        << Language::Estonian << QByteArray("<html>\n") << u"PDF-faile ei õnnestunud liita: "_s;
    QTest::newRow("not a PDF, ru")
        << Language::Russian << QByteArray("<html>\n") << u"не удалось объединить PDF-файлы: "_s;
}

// The PDF library's reasons are English: they come after a frame in the report's language,
// naming the file, and the class PDF is not left half-written.
void tst_reportcommand::classPdfFaults()
{
    QFETCH(Language, language);
    QFETCH(QByteArray, part);
    QFETCH(QString, frame);
    QTemporaryDir dir;
    const QString partPath = dir.filePath(u"Mari - tulemused.pdf"_s);
    if (!part.isNull())
        QVERIFY(writeFile(partPath, part));
    QString error;
    QVERIFY(!writeClassPdf(QFile::encodeName(dir.filePath(u"klass.pdf"_s)),
                           {{QFile::encodeName(partPath)}}, language, error));
    QVERIFY2(error.startsWith(frame), qPrintable(error));
    QVERIFY2(error.indexOf(partPath) >= frame.size(), qPrintable(error));
    QCOMPARE(allEntries(dir.path()),
             part.isNull() ? QStringList() : QStringList{u"Mari - tulemused.pdf"_s});
}

// Under an address-space limit memory runs out somewhere in a batch, or threads cannot start.
// From the lowest limit at which the command loads to one at which it has room, it either
// writes everything or says it ran out, in the report's language, and exits 1: never a crash, a
// hang, a file left aside or a core file. The limits are found by halving, to 64 KiB, since
// what the batch needs beyond loading is a few hundred KiB.
void tst_reportcommand::outOfMemory()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"klass"_s));
    const QByteArray answers = qtBytes(answerLines(patternPairs("01")));
    for (int i = 0; i < 300; ++i)
        QVERIFY(writeFile(dir.filePath(u"klass/%1.txt"_s.arg(i, 3, 10, QChar(u'0'))), answers));
    constexpr qint64 step = 64 << 10;
    // Below some limit the libraries do not even load: nothing of the command runs.
    QString fault;
    const auto loads = [&fault](qint64 bytes) {
        QProcess process;
        process.start(u"prlimit"_s, {u"--core=0"_s, u"--as=%1"_s.arg(bytes), u"--"_s,
                                     QStringLiteral(REPORT_EXECUTABLE), u"--version"_s});
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            fault = u"--as=%1: hangs before it runs"_s.arg(bytes);
        }
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    };
    int runs = 0;
    int ranOut = 0;
    int wholeBatch = 0;
    // The batch under a limit: whether all of it was written; fault says what else went wrong
    // than running out cleanly. Every other run is in Russian.
    const auto batch = [&](qint64 bytes, QString &fault) {
        const bool russian = runs++ % 2 == 1;
        const QString limit = u"--as=%1"_s.arg(bytes);
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(u"/bin/sh"_s,
                      {u"-c"_s,
                       u"ulimit -c unlimited; exec prlimit "_s + limit + u" -- \"$0\" --lang "_s +
                           (russian ? u"ru"_s : u"et"_s) +
                           u" --csv klass.csv --xlsx klass.xlsx --out tulemused klass"_s,
                       QStringLiteral(REPORT_EXECUTABLE)});
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            fault = limit + u": hangs"_s;
        }
        const QString err = QString::fromUtf8(process.readAllStandardError());
        const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        const bool whole = code == 0 &&
                           readFile(dir.filePath(u"klass.csv"_s)).count("\r\n") == 301 &&
                           QFileInfo(dir.filePath(u"klass.xlsx"_s)).size() > 0;
        const QString outOfMemory =
            russian ? u"tarvelus-report: не хватило памяти"_s : u"tarvelus-report: mälu sai otsa"_s;
        if (fault.isEmpty() && !whole && !(code == 1 && err.contains(outOfMemory)))
            fault = limit + u": "_s + QString::number(code) + u' ' + err;
        (whole ? wholeBatch : ranOut)++;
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
        if (fault.isEmpty() && !hidden.isEmpty())
            fault = limit + u": left "_s + hidden.join(u' ');
        for (const QString &name : hidden)
            QFile::remove(dir.filePath(name));
        QDir(dir.filePath(u"tulemused"_s)).removeRecursively();
        QFile::remove(dir.filePath(u"klass.csv"_s));
        QFile::remove(dir.filePath(u"klass.xlsx"_s));
        return whole;
    };

    qint64 low = 8 << 20;
    qint64 high = 1 << 30;
    QVERIFY(!loads(low) && loads(high));
    while (high - low > step) {
        const qint64 middle = low + (high - low) / step / 2 * step;
        (loads(middle) ? high : low) = middle;
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    const qint64 loadLimit = high;
    // With room, the whole batch.
    high = loadLimit + (64 << 20);
    QVERIFY(batch(high, fault));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Where the batch starts to be written whole, and from loading to there.
    low = loadLimit;
    QVERIFY(!batch(low, fault));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    while (high - low > step) {
        const qint64 middle = low + (high - low) / step / 2 * step;
        (batch(middle, fault) ? high : low) = middle;
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    for (qint64 bytes = loadLimit; bytes < high; bytes += std::max(step, (high - loadLimit) / 8)) {
        batch(bytes, fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QVERIFY(ranOut > 0);
    QVERIFY(wholeBatch > 0);
}

QTEST_GUILESS_MAIN(tst_reportcommand)
#include "tst_reportcommand.moc"
