#include "coretest.h"
#include "questionnaire/runstate.h"
#include "reports/answerfile.h"
#include "reports/interpretation.h"
#include "reports/resultspage.h"
#include "testfiles.h"
#include "ui/webtest.h"

#include <QRegularExpression>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QtEndian>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// File names in the class's folder, and one more of a name already there in its subfolder.
const QStringList names = {u"peeter.txt"_s, u"Šahno Žanna"_s, u"anna.txt"_s, u"Олег Петров.txt"_s,
                           u"Mari Tamm.txt"_s};
const QString sameName = u"teine/Mari Tamm.txt"_s;

// Each respondent's sheets in Estonian order: the file it came from, its pages' folder, the name
// that starts its PDFs' names, and the name its sheets are labelled with.
struct Sheets {
    QString file;
    QString folder;
    QString name;
    QString label;
};
const QList<Sheets> ordered = {
    {u"anna.txt"_s, u"anna.txt"_s, u"anna"_s, u"anna"_s},
    {u"Mari Tamm.txt"_s, u"Mari Tamm.txt"_s, u"Mari Tamm"_s, u"Mari Tamm (9b)"_s},
    {sameName, u"Mari Tamm.txt (2)"_s, u"Mari Tamm"_s, u"Mari Tamm (teine)"_s},
    {u"peeter.txt"_s, u"peeter.txt"_s, u"peeter"_s, u"peeter"_s},
    {u"Šahno Žanna"_s, u"Šahno Žanna"_s, u"Šahno Žanna"_s, u"Šahno Žanna"_s},
    {u"Олег Петров.txt"_s, u"Олег Петров.txt"_s, u"Олег Петров"_s, u"Олег Петров"_s},
};

int pageCount(const QString &pdf)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral(QPDF_EXECUTABLE), {u"--show-npages"_s, pdf});
    qpdf.waitForFinished(30000);
    return qpdf.readAllStandardOutput().trimmed().toInt();
}

// The words of a PDF's first page with the top and bottom of each, in points from the top.
struct Word {
    QString text;
    double top;
    double bottom;
};

QList<Word> firstPageWords(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(
        QStringLiteral(PDFTOTEXT_EXECUTABLE),
        {u"-bbox"_s, u"-enc"_s, u"UTF-8"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, u"-"_s});
    pdftotext.waitForFinished(30000);
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression word(
        uR"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<Word> words;
    for (const QRegularExpressionMatch &match : word.globalMatch(html))
        words.append(
            {match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble()});
    return words;
}

} // namespace

// The command's pages in a browser that knows nothing of the program, and its PDFs.
class tst_reportpages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesOpenInAnyBrowser_data();
    void pagesOpenInAnyBrowser();
    void pdfs();
    void classPdf();
    void helperNamesWhatFailed();

private:
    QTemporaryDir m_dir;
    QString m_out;
    RunState m_run;
    int m_exitCode = -1;
};

// One batch with PDFs serves every test: the engine starts once.
void tst_reportpages::initTestCase()
{
    QVERIFY(m_dir.isValid());
    buildVariant(m_run.pairs, Language::Estonian, Sex::Man);
    for (std::size_t i = 0; i < m_run.pairs.size(); ++i)
        m_run.pairs[i].choice = i % 3 == 0 ? 1 : 0;
    score(m_run.pairs, m_run.rawpoints, m_run.stdpoints, m_run.typecode);
    // A class with awkward names, and a thumbnail file the command leaves out.
    const QString in = m_dir.filePath(u"9b"_s);
    QVERIFY(QDir().mkpath(in + u"/teine"_s));
    for (const QString &name : names + QStringList{sameName})
        QVERIFY(writeFile(in + u'/' + name, qtBytes(answerLines(m_run.pairs))));
    QVERIFY(writeFile(in + u"/Thumbs.db"_s, QByteArray("\xd0\xcf\x11\xe0\0\0", 6)));
    m_out = m_dir.filePath(u"klass"_s);

    QProcess command;
    command.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    command.start(QStringLiteral(REPORT_EXECUTABLE), {u"--pdf"_s, u"--out"_s, m_out, in});
    QVERIFY(command.waitForFinished(240000));
    m_exitCode = command.exitCode();
    QCOMPARE(m_exitCode, 0);
}

void tst_reportpages::pagesOpenInAnyBrowser_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("results") << u"anna.txt/tulemused.html"_s;
    QTest::newRow("overview") << u"kokkuvote.html"_s;
}

// From a file, in a plain profile: the bars are the images themselves, no request leaves.
void tst_reportpages::pagesOpenInAnyBrowser()
{
    QFETCH(QString, page);
    QWebEngineProfile profile;
    QWebEngineView view;
    view.setPage(new QWebEnginePage(&profile, &view));
    view.resize(800, 600);
    view.show();
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setUrl(QUrl::fromLocalFile(m_out + u'/' + page));
    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.first().first().toBool(), true);

    if (page == u"kokkuvote.html"_s) {
        QCOMPARE(
            evaluate(
                &view,
                u"document.querySelectorAll('table:not(.chart):not(.legend) tbody tr').length"_s)
                .toInt(),
            int(ordered.size()));
        QCOMPARE(evaluate(&view, u"document.images.length"_s).toInt(), 0);
        // The first respondent's six bars, four pixels a point.
        QStringList widths;
        for (int t = 1; t <= 6; ++t)
            widths << QString::number(m_run.stdpoints[t] * 4);
        QCOMPARE(evaluate(&view, u"Array.from(document.querySelectorAll('table:not(.chart):not(."
                                 u"legend) tbody tr')[0]"
                                 u".querySelectorAll('.bar')).map(b => b.offsetWidth).join(',')"_s)
                     .toString(),
                 widths.join(u','));
        return;
    }
    int filled = 0;
    for (int t = 1; t <= 6; ++t)
        filled += m_run.stdpoints[t];
    QCOMPARE(evaluate(&view, u"Array.from(document.images).filter(i => i.complete && "
                             u"i.naturalWidth == 1 && i.width == 20 && i.height == 10).length"_s)
                 .toInt(),
             60);
    QCOMPARE(evaluate(&view,
                      u"Array.from(document.images).filter(i => "
                      u"i.src == '%1').length"_s.arg(QString::fromLatin1(inlineBarImages().filled)))
                 .toInt(),
             filled);
}

// Printed as the program prints: A4 and text that can be searched; every sheet and file
// named after the respondent.
void tst_reportpages::pdfs()
{
    // With the tie mark where a tie decided a letter.
    const bool tied = interpret(m_run.pairs, m_run.rawpoints, m_run.stdpoints).firstTiedLetter != 0;
    const QString code = qt(typeletters(m_run.typecode)) + (tied ? u"*"_s : QString());
    QVERIFY(tied); // the fixture's points tie
    for (const Sheets &sheets : ordered) {
        const QString folder = m_out + u'/' + sheets.folder;
        const QString &name = sheets.name;
        const QString results = name + u" - tulemused.pdf"_s;
        const QString professions = name + u" - ametid.pdf"_s;
        QStringList files{u"ametid.html"_s, professions, u"tulemused.html"_s, results};
        files.sort();
        QStringList found = QDir(folder).entryList(QDir::Files);
        found.sort();
        QCOMPARE(found, files);
        const QString resultsText = pdfText(folder + u'/' + results);
        for (const QString &type : {u"Praktik"_s, u"Intellektuaal"_s, u"Sotsiaal"_s,
                                    u"Konventsionaal"_s, u"Ettevõtlik"_s, u"Artistlik"_s})
            QVERIFY2(resultsText.contains(type), qPrintable(type));
        const QString professionsText = pdfText(folder + u'/' + professions);
        QVERIFY(professionsText.contains(u"Teie tarvelustüüp on"_s));
        QVERIFY(professionsText.contains(u"Sobiksid veel"_s));
        // The label on every sheet: name (with its folder where another has it), the time the
        // answers were saved, the code.
        const QString saved = QFileInfo(m_dir.filePath(u"9b/"_s + sheets.file))
                                  .lastModified()
                                  .toString(u"dd.MM.yyyy HH:mm"_s);
        const QString label = sheets.label + u" · salvestatud "_s + saved + u" · "_s + code;
        QCOMPARE(resultsText.count(label), pageCount(folder + u'/' + results));
        QCOMPARE(professionsText.count(label), pageCount(folder + u'/' + professions));
        // The label lies in the blank top margin, 4 mm at most, above every word of the page.
        const QList<Word> words = firstPageWords(folder + u'/' + results);
        QStringList labelWords;
        double labelBottom = 0;
        for (const Word &word : words) {
            if (word.top < 4 / 25.4 * 72) {
                labelWords << word.text;
                labelBottom = std::max(labelBottom, word.bottom);
            }
        }
        QCOMPARE(labelWords.join(u' '), label);
        for (const Word &word : words)
            if (word.top >= 4 / 25.4 * 72)
                QVERIFY2(word.top >= labelBottom, qPrintable(word.text));
        QFile pdf(folder + u'/' + results);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A4, 210 x 297 mm, however the PDF writer spaces it
        QVERIFY(
            QString::fromLatin1(pdf.readAll())
                .contains(QRegularExpression(u"/MediaBox ?\\[ ?0 0 594.95996 841.91998 ?\\]"_s)));
    }
}

// The whole class in one file: the overview, then each respondent's two pages in the table's
// order, each respondent starting on a new sheet when printed on both sides.
void tst_reportpages::classPdf()
{
    const QString overview = m_out + u"/kokkuvote.pdf"_s;
    QVERIFY(pdfText(overview).contains(u"9b Kokkuvõte"_s));
    int expected = pageCount(overview);
    QVERIFY(expected >= 1);
    QList<int> starts;
    for (const Sheets &sheets : ordered) {
        expected += expected % 2;
        starts << expected + 1;
        for (const QString &page : {u" - tulemused.pdf"_s, u" - ametid.pdf"_s})
            expected += pageCount(m_out + u'/' + sheets.folder + u'/' + sheets.name + page);
    }
    const QString merged = m_out + u"/klass.pdf"_s;
    QCOMPARE(pageCount(merged), expected);
    // Each respondent's first page is theirs, in order.
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral(PDFTOTEXT_EXECUTABLE),
                        {u"-enc"_s, u"UTF-8"_s, u"-f"_s, QString::number(starts[i]), u"-l"_s,
                         QString::number(starts[i]), merged, u"-"_s});
        QVERIFY(pdftotext.waitForFinished(30000));
        QVERIFY2(QString::fromUtf8(pdftotext.readAllStandardOutput())
                     .contains(ordered[i].label + u" · salvestatud"_s),
                 qPrintable(ordered[i].label));
    }
}

// A page the engine cannot load is answered with the word for it, which the command says in the
// report's language: here one past the 2 MB that the engine takes as content given inline.
void tst_reportpages::helperNamesWhatFailed()
{
    QProcess helper;
    helper.start(
        QFileInfo(QStringLiteral(REPORT_EXECUTABLE)).dir().filePath(u"tarvelus-report-pdf"_s), {});
    QVERIFY(helper.waitForStarted());
    const QByteArray page = "<html><body>" + QByteArray(3 << 20, 'x') + "</body></html>";
    QByteArray size(4, '\0');
    qToBigEndian(quint32(page.size()), size.data());
    helper.write(size + page + QByteArray(4, '\0'));
    QByteArray answer;
    while (answer.size() < 9 && helper.waitForReadyRead(60000))
        answer += helper.readAllStandardOutput();
    QCOMPARE(answer, QByteArray("0\0\0\0\4load", 9));
    helper.closeWriteChannel();
    QVERIFY(helper.waitForFinished(30000));
    QCOMPARE(helper.exitCode(), 0);
}

QTEST_MAIN(tst_reportpages)
#include "tst_reportpages.moc"
