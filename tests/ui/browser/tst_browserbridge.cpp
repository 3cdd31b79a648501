#include "coretest.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"
#include "ui/browser/browserbridge.h"
#include "ui/browser/pageaccessibility.h"
#include "ui/browser/pageguard.h"
#include "ui/browser/printjob.h"
#include "ui/browser/resultsprofile.h"
#include "ui/webtest.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

QString plainText(QWebEngineView &view)
{
    QString text;
    bool done = false;
    view.page()->toPlainText([&](const QString &t) {
        text = t;
        done = true;
    });
    if (!QTest::qWaitFor([&done] { return done; }, 10000))
        return u"<no text>"_s;
    return text;
}

} // namespace

class tst_browserbridge : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resources_data();
    void resources();
    void guard_data();
    void guard();
    void codePages_data();
    void codePages();
    void replacesThePage();
    void nothingLeavesTheProgram();
    void scriptsDoNotRun();
    void barImagesShow();
    void barImagesAtAnyInstallPath_data();
    void barImagesAtAnyInstallPath();
    void resultsDescribed_data();
    void resultsDescribed();
    void professionsHeadings_data();
    void professionsHeadings();
    void printing();
    void printingWithoutDocument();
    void viewOutlivesItsPrint();

private:
    ResultsProfile *m_profile = nullptr;
    QWebEngineView *m_view = nullptr;
};

void tst_browserbridge::init()
{
    failOnWebEngineWarnings();
    m_profile = new ResultsProfile;
    m_view = new QWebEngineView;
    m_view->setPage(new QWebEnginePage(m_profile, m_view));
    m_view->resize(400, 300);
    m_view->show();
}

void tst_browserbridge::cleanup()
{
    failOnWebEngineWarnings(); // and so for the teardown
    delete m_view;             // pages go before their profile
    delete m_profile;
}

void tst_browserbridge::resources_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("resource");
    QTest::newRow("blue") << u"res:///usr/bin/tarvelus/gif/sinine"_s << u":/gif/sinine.gif"_s;
    QTest::newRow("transparent") << u"res:///usr/bin/tarvelus/gif/punane"_s
                                 << u":/gif/punane.gif"_s;
    QTest::newRow("upper case") << u"res:///x/GIF/SININE"_s << u":/gif/sinine.gif"_s;
    QTest::newRow("blanks in path")
        << u"res:///home/mari/tarve küsimustik/tarvelus/gif/punane"_s << u":/gif/punane.gif"_s;
    QTest::newRow("windows-like path")
        << u"res://C:\\Program Files\\t.exe/gif/sinine"_s << u":/gif/sinine.gif"_s;
    QTest::newRow("other name") << u"res:///usr/bin/tarvelus/gif/roheline"_s << QString();
    QTest::newRow("other type") << u"res:///usr/bin/tarvelus/png/sinine"_s << QString();
    QTest::newRow("no type") << u"res:///sinine"_s << QString();
    QTest::newRow("other scheme") << u"file:///x/gif/sinine"_s << QString();
    QTest::newRow("resource escape") << u"res:///gif/../html/tulemused"_s << QString();
}

void tst_browserbridge::resources()
{
    QFETCH(QString, url);
    QFETCH(QString, resource);
    QCOMPARE(ResSchemeHandler::resourceFor(QUrl(url)), resource);
}

void tst_browserbridge::guard_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("blank") << u"about:blank"_s << true;
    QTest::newRow("page") << u"data:text/html,<p>x"_s << true;
    QTest::newRow("image") << u"res:///x/gif/sinine"_s << true;
    QTest::newRow("http") << u"http://127.0.0.1/"_s << false;
    QTest::newRow("https") << u"https://example.org/a.png"_s << false;
    QTest::newRow("file") << u"file:///etc/passwd"_s << false;
    QTest::newRow("qrc") << u"qrc:/templates/tulemused.html"_s << false;
    QTest::newRow("ftp") << u"ftp://host/x"_s << false;
}

void tst_browserbridge::guard()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(PageGuard::allows(QUrl(url)), allowed);
}

void tst_browserbridge::codePages_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("text");
    QTest::newRow("no declaration: Windows-1257")
        << QByteArray("<html><p>J\xE4rgnevalt \xF0\xFE \xF5\xFC</p>") << u"Järgnevalt šž õü"_s;
    QTest::newRow("own declaration wins")
        << QByteArray("<html><head><meta http-equiv=Content-Type content=\"text/html; "
                      "charset=windows-1251\"></head><body>\xCF\xF0\xE0\xEA\xF2\xE8\xEA</body>")
        << u"Практик"_s;
    QTest::newRow("empty page") << QByteArray() << QString();
}

void tst_browserbridge::codePages()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, text);
    QVERIFY(loadhtml(m_view, page));
    QVERIFY2(hasDocument(m_view), qPrintable(m_view->url().toString()));
    QCOMPARE(shownBytes(m_view), page);
    QCOMPARE(plainText(*m_view).trimmed(), text);
}

void tst_browserbridge::replacesThePage()
{
    QVERIFY(!hasDocument(m_view));
    QVERIFY(loadhtml(m_view, "<p>first page, long text</p><p>second paragraph</p>"));
    QVERIFY(loadhtml(m_view, "<p>next</p>"));
    QCOMPARE(plainText(*m_view).trimmed(), u"next"_s);
    QCOMPARE(shownBytes(m_view), QByteArray("<p>next</p>"));
}

// A page that points at the network or at files reaches neither.
void tst_browserbridge::nothingLeavesTheProgram()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(server.serverPort());
    QTemporaryDir dir;
    QFile secret(dir.filePath(u"secret.html"_s));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("<p>secret</p>");
    secret.close();
    QVERIFY(loadhtml(m_view, "<p>page</p><img src=\"" + address +
                                 "/a.png\"><link rel=stylesheet "
                                 "href=\"" +
                                 address + "/s.css\"><iframe src=\"file://" +
                                 secret.fileName().toUtf8() + "\"></iframe>"));
    QTest::qWait(500);
    QVERIFY(!server.hasPendingConnections());
    QVERIFY(!server.waitForNewConnection(200));
    QVERIFY(!plainText(*m_view).contains(u"secret"_s));
}

void tst_browserbridge::scriptsDoNotRun()
{
    QVERIFY(loadhtml(m_view, "<title>before</title><p>x</p><script>document.title='after';"
                             "document.body.innerHTML='changed';</script>"));
    QTest::qWait(200);
    QCOMPARE(m_view->title(), u"before"_s);
    QCOMPARE(plainText(*m_view).trimmed(), u"x"_s);
}

// The bar cells show blue 005DEF and the background through the transparent image, at 20 x 10.
void tst_browserbridge::barImagesShow()
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    dialogs.pdfFile = dir.filePath(u"bars.pdf"_s);
    QVERIFY(loadhtml(m_view, "<body style=\"margin:0;background:#ffffff\">"
                             "<img height=10 width=20 src=\"res:///opt/t/gif/sinine\">"
                             "<img height=10 width=20 src=\"res:///opt/t/gif/punane\">"
                             "<img height=10 width=20 src=\"res:///opt/t/gif/sinine\"></body>"));
    PrintJob *job = PrintJob::start(m_view, dialogs, m_view);
    QVERIFY(job);
    QSignalSpy finished(job, &PrintJob::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);

    // Rendered at 96 dots per inch the three cells stand side by side from the page's corner.
    const QImage image = pdfImage(dialogs.pdfFile, 96);
    QVERIFY(!image.isNull());
    // The page keeps a print margin; find the first blue pixel and measure from there.
    QPoint origin(-1, -1);
    for (int y = 0; y < image.height() && origin.x() < 0; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0x00, 0x5D, 0xEF)) {
                origin = QPoint(x, y);
                break;
            }
    QVERIFY(origin.x() >= 0);
    const auto at = [&](int dx, int dy) { return image.pixelColor(origin + QPoint(dx, dy)); };
    QCOMPARE(at(19, 9), QColor(0x00, 0x5D, 0xEF));
    QCOMPARE(at(25, 5), QColor(Qt::white));
    QCOMPARE(at(45, 5), QColor(0x00, 0x5D, 0xEF));
    QCOMPARE(at(5, 11), QColor(Qt::white));
}

void tst_browserbridge::barImagesAtAnyInstallPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << u"/opt/tarvelus/bin/tarvelus"_s;
    QTest::newRow("fragment and query") << u"/srv/kool #3/klass?a/tarvelus"_s;
    QTest::newRow("percent") << u"/home/mari/100% kindel/%23/tarvelus"_s;
    QTest::newRow("markup and letters") << u"/home/mari/Töö & \"kool\"/tarvelus"_s;
}

// Wherever the program is installed, all 60 bar cells of a results page load their image.
void tst_browserbridge::barImagesAtAnyInstallPath()
{
    QFETCH(QString, path);
    Points points{0, 7, 5, 3, 10, 0, 6};
    QVERIFY(loadhtml(m_view, qtBytes(buildResultsPage(resultsTemplate(Language::Estonian), "416",
                                                      points, core(path), CodePage::Windows1257))));
    QCOMPARE(evaluate(m_view, u"Array.from(document.images).filter(i => i.complete && "
                              u"i.naturalWidth == 1).length"_s)
                 .toInt(),
             60);
}

void tst_browserbridge::resultsDescribed_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QByteArray>("typecode");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QStringList>("spoken");
    QTest::addColumn<QStringList>("edges"); // the first cell's left edge, row by row
    const QString mark = u"6px solid"_s, plain = u"1px inset"_s;
    QTest::newRow("estonian, 0 and 11")
        << Language::Estonian << QByteArray("246") << Points{0, 0, 11, 5, 11, 10, 3}
        << QStringList{u"Punktid: 0 / 11"_s,  u"Punktid: 11 / 11"_s, u"Punktid: 5 / 11"_s,
                       u"Punktid: 11 / 11"_s, u"Punktid: 10 / 11"_s, u"Punktid: 3 / 11"_s}
        << QStringList{plain, mark, plain, mark, plain, mark};
    QTest::newRow("russian, code last to first")
        << Language::Russian << QByteArray("531") << Points{0, 7, 1, 9, 2, 11, 0}
        << QStringList{u"Очки: 7 / 11"_s, u"Очки: 1 / 11"_s,  u"Очки: 9 / 11"_s,
                       u"Очки: 2 / 11"_s, u"Очки: 11 / 11"_s, u"Очки: 0 / 11"_s}
        << QStringList{mark, plain, mark, plain, mark, plain};
}

// Described once or twice, a results page speaks each type's points out of 11 and marks the
// code's rows with a thick edge, whatever their order in the code; a second description adds
// nothing, neither a marker nor a rule.
void tst_browserbridge::resultsDescribed()
{
    QFETCH(Language, language);
    QFETCH(QByteArray, typecode);
    QFETCH(Points, points);
    QFETCH(QStringList, spoken);
    QFETCH(QStringList, edges);
    const QByteArray page =
        qtBytes(buildResultsPage(resultsTemplate(language), typecode.toStdString(), points,
                                 core(u"/opt/tarvelus/tarvelus"_s), resultsCodePage(language)));
    QVERIFY(loadhtml(m_view, page));
    describeResultsPage(m_view, language);
    QTRY_VERIFY(evaluate(m_view, u"!!document.querySelector('.tarvelus-stop')"_s).toBool());
    const QString once = evaluate(m_view, u"document.documentElement.outerHTML"_s).toString();
    describeResultsPage(m_view, language);
    QCOMPARE(evaluate(m_view, u"document.documentElement.outerHTML"_s).toString(), once);

    const QString typeRows =
        u"[...document.querySelectorAll('tr')].filter(row => row.querySelector('img'))"_s;
    QCOMPARE(
        evaluate(m_view, typeRows + u".map(row => row.querySelector('img').alt)"_s).toStringList(),
        spoken);
    QCOMPARE(evaluate(m_view, typeRows +
                                  u".map(row => { const s = getComputedStyle(row.cells[0]);"
                                  u" return `${s.borderLeftWidth} ${s.borderLeftStyle}`; })"_s)
                 .toStringList(),
             edges);
    QCOMPARE(evaluate(m_view, u"document.querySelectorAll('.tarvelus-marker').length"_s).toInt(),
             3);
    QCOMPARE(shownBytes(m_view), page);
}

void tst_browserbridge::professionsHeadings_data()
{
    QTest::addColumn<QByteArray>("typecode");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("KPI: catalogue order") << QByteArray("412") << QStringList{u"KPS"_s, u"PKI"_s};
    QTest::newRow("APK: no professions of its own")
        << QByteArray("614") << QStringList{u"AIE"_s, u"AIS"_s, u"API"_s, u"IPA"_s};
    QTest::newRow("PEI: nothing related") << QByteArray("152") << QStringList{};
    QTest::newRow("KAE: one-letter list")
        << QByteArray("465")
        << QStringList{u"KEI"_s, u"KEP"_s, u"KES"_s, u"KIE"_s, u"KPA"_s, u"KPE"_s,
                       u"KPI"_s, u"KPS"_s, u"KSE"_s, u"KSI"_s, u"KSP"_s};
}

// "Sobiksid veel" and each related code's group are headings, in the page's order, under one
// another; nothing else on the page is.
void tst_browserbridge::professionsHeadings()
{
    QFETCH(QByteArray, typecode);
    QFETCH(QStringList, groups);
    ProfessionList professions;
    loadprofessions(professions);
    RelationList relations;
    loadrelations(relations);
    std::string code = typecode.toStdString();
    const QByteArray page = qtBytes(buildProfessionsPage(code, professions, relations));
    QVERIFY(loadhtml(m_view, page));
    describeProfessionsPage(m_view);
    QTRY_VERIFY(evaluate(m_view, u"!!document.querySelector('.tarvelus-stop')"_s).toBool());
    QStringList headings{u"2 Sobiksid veel"_s};
    for (const QString &group : groups)
        headings << u"3 "_s + group;
    QCOMPARE(evaluate(m_view, u"[...document.querySelectorAll('[role=heading]')].map(h => "
                              u"`${h.getAttribute('aria-level')} ${h.textContent}`)"_s)
                 .toStringList(),
             headings);
    QCOMPARE(shownBytes(m_view), page);
}

void tst_browserbridge::printing()
{
    QVERIFY(loadhtml(m_view, "<p>Praktik Intellektuaal \xF5\xFC</p>"));
    QTemporaryDir dir;
    ScriptedDialogs dialogs;

    QVERIFY(!PrintJob::start(m_view, dialogs, m_view)); // cancelled: nothing printed
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());

    dialogs.pdfFile = dir.filePath(u"page.pdf"_s); // each print asks again
    PrintJob *job = PrintJob::start(m_view, dialogs, m_view);
    QVERIFY(job);
    QCOMPARE(dialogs.printQuestions, 2);
    QVERIFY(!PrintJob::start(m_view, dialogs, m_view)); // one document at a time
    QCOMPARE(dialogs.printQuestions, 2);
    QSignalSpy finished(job, &PrintJob::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(pdfText(dialogs.pdfFile).simplified(), u"Praktik Intellektuaal õü"_s);
    QTRY_VERIFY(!m_view->findChild<PrintJob *>());
    PrintJob *next = PrintJob::start(m_view, dialogs, m_view); // the next print is possible
    QVERIFY(next);
    QCOMPARE(dialogs.printQuestions, 3);
    QSignalSpy nextFinished(next, &PrintJob::finished);
    QVERIFY(nextFinished.wait(20000));
}

void tst_browserbridge::printingWithoutDocument()
{
    ScriptedDialogs dialogs;
    QVERIFY(!PrintJob::start(m_view, dialogs, m_view));
    QVERIFY(!PrintJob::start(nullptr, dialogs, nullptr));
    QCOMPARE(dialogs.printQuestions, 0);
}

void tst_browserbridge::viewOutlivesItsPrint()
{
    QVERIFY(loadhtml(m_view, "<p>Sotsiaal</p>"));
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    dialogs.pdfFile = dir.filePath(u"closing.pdf"_s);
    QPointer<PrintJob> job = PrintJob::start(m_view, dialogs, m_view);
    QVERIFY(job);
    PrintJob::finishPending(m_view);
    QVERIFY(QFileInfo(dialogs.pdfFile).size() > 0);
    delete m_view; // would bring the browser down while the print ran
    m_view = nullptr;
}

int main(int argc, char *argv[])
{
    return webTestMain<tst_browserbridge>(argc, argv);
}

#include "tst_browserbridge.moc"
