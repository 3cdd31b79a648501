#include "filesizelimit.h"
#include "questionnaire/runstate.h"
#include "reports/answerfile.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"
#include "testfiles.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

Result runReport(const QStringList &arguments, const QString &workingDirectory = QString())
{
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(REPORT_EXECUTABLE), arguments);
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
    void help();
    void unwritableOutput();
    void fullDiskKeepsEarlierPages();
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

// The command's pages are the program's pages for the same answers.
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

    RunState run;
    run.pairs = pairs;
    score(run.pairs, run.rawpoints, run.stdpoints, run.typecode);
    loadprofessions(run.professions);
    loadrelations(run.relations);
    const QString executable = QFileInfo(QStringLiteral(REPORT_EXECUTABLE)).canonicalFilePath();
    QCOMPARE(readFile(dir.filePath(u"tulemused.html"_s)),
             buildResultsPage(resultsTemplate(language), run.typecode, run.stdpoints, executable,
                              resultsCodePage(language)));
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
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("endless device") << u"/dev/zero"_s << u"too large for an answer file"_s;
    QTest::newRow("folder") << QDir::tempPath() << u"cannot read"_s;
}

void tst_reportcommand::notAnAnswerFile()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const Result result = runReport({u"--out"_s, dir.path(), path});
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.startsWith(u"tarvelus-report: "_s + path + u": "_s + message),
             qPrintable(result.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void tst_reportcommand::wrongArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("two files") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("unknown option") << QStringList{u"--verbose"_s, u"a"_s};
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
    QVERIFY2(result.err.contains(u"usage: tarvelus-report [--lang et|ru] [--out DIR] FILE"_s),
             qPrintable(result.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void tst_reportcommand::help()
{
    const Result result = runReport({u"--help"_s});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.out.startsWith(u"usage: tarvelus-report"_s));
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

// The command runs with a file size limit, as on a disk that takes no more bytes.
void tst_reportcommand::fullDiskKeepsEarlierPages()
{
    QTemporaryDir dir;
    const QString answers = dir.filePath(u"v"_s);
    QVERIFY(writeFile(answers, answerLines(answeredPairs(Language::Estonian, 0))));
    const QString earlier = dir.filePath(u"tulemused.html"_s);
    QVERIFY(writeFile(earlier, "earlier page"));

    Result result;
    {
        const FileSizeLimit small(1000); // inherited by the command
        QVERIFY(small.ok());
        result = runReport({u"--out"_s, dir.path(), answers});
    }

    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u"cannot write "_s + earlier), qPrintable(result.err));
    QCOMPARE(readFile(earlier), QByteArray("earlier page"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({u"tulemused.html"_s, u"v"_s}));
}

QTEST_GUILESS_MAIN(tst_reportcommand)
#include "tst_reportcommand.moc"
