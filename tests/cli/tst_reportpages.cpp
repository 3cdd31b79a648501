#include "coretest.h"
#include "questionnaire/runstate.h"
#include "reports/answerfile.h"
#include "reports/resultspage.h"
#include "testfiles.h"
#include "ui/webtest.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineScript>

using namespace Qt::StringLiterals;

// The command's pages in a browser that knows nothing of the program, and its PDFs.
class tst_reportpages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesOpenInAnyBrowser_data();
    void pagesOpenInAnyBrowser();
    void pdfs();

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
    QVERIFY(writeFile(m_dir.filePath(u"anna.txt"_s), qtBytes(answerLines(m_run.pairs))));
    QVERIFY(writeFile(m_dir.filePath(u"peeter.txt"_s), qtBytes(answerLines(m_run.pairs))));
    m_out = m_dir.filePath(u"klass"_s);

    QProcess command;
    command.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    command.start(QStringLiteral(REPORT_EXECUTABLE),
                  {u"--pdf"_s, u"--out"_s, m_out, m_dir.filePath(u"anna.txt"_s),
                   m_dir.filePath(u"peeter.txt"_s)});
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
            evaluate(&view, u"document.querySelectorAll('table:not(.chart) tbody tr').length"_s)
                .toInt(),
            2);
        QCOMPARE(evaluate(&view, u"document.images.length"_s).toInt(), 0);
        // The first respondent's six bars, four pixels a point.
        QStringList widths;
        for (int t = 1; t <= 6; ++t)
            widths << QString::number(m_run.stdpoints[t] * 4);
        QCOMPARE(evaluate(&view,
                          u"Array.from(document.querySelectorAll('table:not(.chart) tbody tr')[0]"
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

// Printed as the program prints: A4 and text that can be searched.
void tst_reportpages::pdfs()
{
    for (const QString &name : {u"anna.txt"_s, u"peeter.txt"_s}) {
        const QString folder = m_out + u'/' + name;
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 QStringList(
                     {u"ametid.html"_s, u"ametid.pdf"_s, u"tulemused.html"_s, u"tulemused.pdf"_s}));
        const QString results = pdfText(folder + u"/tulemused.pdf"_s);
        for (const QString &type : {u"Praktik"_s, u"Intellektuaal"_s, u"Sotsiaal"_s,
                                    u"Konventsionaal"_s, u"Ettevõtlik"_s, u"Artistlik"_s})
            QVERIFY2(results.contains(type), qPrintable(type));
        const QString professions = pdfText(folder + u"/ametid.pdf"_s);
        QVERIFY(professions.contains(u"Teie tarvelustüüp on"_s));
        QVERIFY(professions.contains(u"Sobiksid veel"_s));
        QFile pdf(folder + u"/tulemused.pdf"_s);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().contains("/MediaBox [0 0 594.95996 841.91998]")); // A4, 210 x 297 mm
    }
}

QTEST_MAIN(tst_reportpages)
#include "tst_reportpages.moc"
