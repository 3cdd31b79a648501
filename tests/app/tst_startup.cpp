#include "app/startup.h"
#include "coretest.h"
#include "questionnaire/runstate.h"
#include "reports/answerfile.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"
#include "testfiles.h"
#include "ui/clickpanel.h"
#include "ui/form1.h"
#include "ui/webtest.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

PairList answered(Language language, const QByteArray &pattern)
{
    PairList pairs;
    buildVariant(pairs, language, Sex::Man);
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i].choice = pattern[i % pattern.size()] - '0';
    return pairs;
}

// When the splash window shows and hides.
class SplashWatch : public QObject {
public:
    QElapsedTimer clock;
    qint64 shown = -1;
    qint64 hidden = -1;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object->objectName() == QLatin1String("Splashscreen")) {
            if (event->type() == QEvent::Show)
                shown = clock.elapsed();
            else if (event->type() == QEvent::Hide)
                hidden = clock.elapsed();
        }
        return false;
    }
};

} // namespace

// The real program, started as a user would start it, and the start-up sequence in this process.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnWebEngineWarnings(); }
    void staysUp();
    void helpAndVersionWithoutDisplay_data();
    void helpAndVersionWithoutDisplay();
    void opensAnswerFile_data();
    void opensAnswerFile();
    void refusesWhatIsNoAnswerFile_data();
    void refusesWhatIsNoAnswerFile();
    void splashStaysASecond();
    void manualShowsTheCaption();
    void tooLowLimits_data();
    void tooLowLimits();

private:
    template <typename T> T *find(Startup &startup, const char *name)
    {
        return startup.mainWindow()->findChild<T *>(QString::fromLatin1(name));
    }
};

// The real program, started as a user would start it: it must come up and stay up.
void TestStartup::staysUp()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program itself decides about the sandbox.
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(TARVELUS_EXECUTABLE), {});
    QVERIFY(program.waitForStarted());

    QVERIFY2(!program.waitForFinished(3000), program.readAll().constData());
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    QVERIFY(program.waitForFinished());
}

void TestStartup::helpAndVersionWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("start");
    QTest::newRow("help") << QStringList{u"--help"_s} << 0 << u"usage: tarvelus "_s;
    QTest::newRow("version") << QStringList{u"--lang"_s, u"ru"_s, u"--version"_s} << 0
                             << u"tarvelus 1."_s;
    QTest::newRow("unknown option") << QStringList{u"--pdf"_s} << 2 << QString();
    QTest::newRow("unknown language")
        << QStringList{u"--lang"_s, u"fi"_s, u"f"_s} << 2 << QString();
    QTest::newRow("two files") << QStringList{u"a"_s, u"b"_s} << 2 << QString();
}

// Answered before any window: a platform without a display must not matter.
void TestStartup::helpAndVersionWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, start);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TARVELUS_EXECUTABLE), arguments);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    if (exitCode == 0)
        QVERIFY2(out.startsWith(start), qPrintable(out));
    else
        QVERIFY2(err.startsWith(u"usage: tarvelus [--lang et|ru] [FILE]"_s), qPrintable(err));
}

void TestStartup::opensAnswerFile_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("et") << Language::Estonian << QByteArray("0110") << QByteArray("mari.txt");
    QTest::newRow("ru") << Language::Russian << QByteArray("1") << QByteArray("мари.txt");
    // Latin-1, as an old USB stick or a Windows share may name it.
    QTest::newRow("name not UTF-8")
        << Language::Estonian << QByteArray("01") << QByteArray("J\xfcri.txt");
}

// The results screen as after a run: caption, both pages, saving; the restart starts afresh.
void TestStartup::opensAnswerFile()
{
    QFETCH(Language, language);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, name);
    QTemporaryDir dir;
    const PairList pairs = answered(language, pattern);
    // By its bytes: Qt's file names would not keep one that is not UTF-8.
    const QByteArray file = QFile::encodeName(dir.path()) + '/' + name;
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    const QByteArray lines = qtBytes(answerLines(pairs));
    QCOMPARE(::write(fd, lines.constData(), size_t(lines.size())), ssize_t(lines.size()));
    ::close(fd);

    Startup startup;
    startup.run();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs *answers = dialogs.get();
    startup.mainWindow()->setDialogs(std::move(dialogs));
    startup.openAnswers(file, language);

    RunState expected;
    expected.pairs = pairs;
    score(expected.pairs, expected.rawpoints, expected.stdpoints, expected.typecode);
    loadprofessions(expected.professions);
    loadrelations(expected.relations);
    QCOMPARE(answers->errors, QStringList());
    QCOMPARE(startup.mainWindow()->windowTitle(),
             qt(pointsCaption(expected.rawpoints, expected.stdpoints)));
    QVERIFY(find<QTabWidget>(startup, "PageControl1")->isVisible());
    QVERIFY(!find<QFrame>(startup, "Panel1")->isVisible());
    QCOMPARE(shownBytes(find<QWebEngineView>(startup, "WebBrowser1")),
             qtBytes(buildResultsPage(
                 resultsTemplate(language), expected.typecode, expected.stdpoints,
                 core(QCoreApplication::applicationFilePath()), resultsCodePage(language))));
    QCOMPARE(
        shownBytes(find<QWebEngineView>(startup, "EmbeddedWB1")),
        qtBytes(buildProfessionsPage(expected.typecode, expected.professions, expected.relations)));

    answers->saveName = dir.filePath(u"uuesti.txt"_s);
    auto *save = find<ClickPanel>(startup, "Panel14");
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    QFile saved(answers->saveName);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), qtBytes(answerLines(pairs)));

    auto *restart = find<ClickPanel>(startup, "Panel17");
    QTest::mouseClick(restart, Qt::LeftButton, {}, restart->rect().center());
    QVERIFY(find<QFrame>(startup, "Panel1")->isVisible());
    QVERIFY(!find<QTabWidget>(startup, "PageControl1")->isVisible());
    QCOMPARE(startup.mainWindow()->windowTitle(), TForm1::windowCaption);
}

void TestStartup::refusesWhatIsNoAnswerFile_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no such file
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("reason");
    const QByteArray good = qtBytes(answerLines(answered(Language::Estonian, "0")));
    QTest::newRow("bad line")
        << QByteArray(good).replace("\r\n7,", "\r\n7;") << Language::Estonian
        << u"See ei ole vastuste fail: rida 7: ei ole kujul number,tüüp,tüüp"_s;
    QTest::newRow("short, ru")
        << good.left(good.indexOf("3,")) << Language::Russian
        << u"Это не файл ответов: строка 3: файл заканчивается после 2 строк, а нужно 42"_s;
    QTest::newRow("missing") << QByteArray() << Language::Estonian
                             << u"Sellist faili või kausta ei ole."_s;
    QTest::newRow("missing, ru") << QByteArray() << Language::Russian
                                 << u"Нет такого файла или папки."_s;
    QTest::newRow("FIFO") << QByteArray("fifo") << Language::Estonian
                          << u"See ei ole tavaline fail"_s;
}

// A message names the file and the line; the welcome screen stays.
void TestStartup::refusesWhatIsNoAnswerFile()
{
    QFETCH(QByteArray, content);
    QFETCH(Language, language);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"vastused.txt"_s);
    if (content == "fifo")
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (!content.isNull())
        QVERIFY(writeFile(file, content));

    Startup startup;
    startup.run();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs *answers = dialogs.get();
    startup.mainWindow()->setDialogs(std::move(dialogs));
    QElapsedTimer timer;
    timer.start();
    startup.openAnswers(QFile::encodeName(file), language);
    QVERIFY(timer.elapsed() < 5000);

    QCOMPARE(answers->errors.size(), 1);
    QVERIFY2(answers->errors.first().contains(file), qPrintable(answers->errors.first()));
    QVERIFY2(answers->errors.first().contains(reason), qPrintable(answers->errors.first()));
    QVERIFY(find<QFrame>(startup, "Panel1")->isVisible());
    QVERIFY(!find<QTabWidget>(startup, "PageControl1")->isVisible());
    QCOMPARE(startup.mainWindow()->windowTitle(), TForm1::windowCaption);
}

// The splash's designed second is its own: building the windows within it does not shorten it.
void TestStartup::splashStaysASecond()
{
    // The web engine's first start is slow enough to hide a missing pause; start it beforehand.
    delete new TForm1;

    SplashWatch watch;
    watch.clock.start();
    qApp->installEventFilter(&watch);
    Startup startup;
    startup.run();
    qApp->removeEventFilter(&watch);

    QVERIFY(watch.shown >= 0);
    QVERIFY(watch.hidden >= 0);
    QVERIFY2(watch.hidden - watch.shown >= 1000,
             qPrintable(QString::number(watch.hidden - watch.shown)));
    QVERIFY(startup.mainWindow()->isVisible());
}

// The manual page quotes the window's caption after a run: it must be the caption the window
// shows for those raw points.
void TestStartup::manualShowsTheCaption()
{
    QFile page(QStringLiteral(MANUAL_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList quoted;
    for (const QString &line : QString::fromUtf8(page.readAll()).split(u'\n')) {
        if (line.contains(u"Toorpunktid"_s) || line.contains(u"caption"_s))
            quoted << line.trimmed();
    }
    const QString example = quoted.filter(QRegularExpression(u"^Toorpunktid = "_s)).value(0);
    QVERIFY2(!example.isEmpty(), qPrintable(quoted.join(u'\n')));
    const QStringList raw = example.section(u", Standardpunktid"_s, 0, 0)
                                .mid(u"Toorpunktid = "_s.size())
                                .split(u", "_s);
    QCOMPARE(raw.size(), typeCount);
    Points rawpoints{};
    Points stdpoints{};
    for (int t = 1; t <= typeCount; ++t)
        rawpoints[t] = raw[t - 1].toInt();
    for (int t = 1; t <= typeCount; ++t)
        asp(t, rawpoints, stdpoints);
    QCOMPARE(example, qt(pointsCaption(rawpoints, stdpoints)));
    // The caption holds points only; the type code is on the pages.
    for (const QString &line : quoted)
        QVERIFY2(!line.contains(u"code"_s), qPrintable(line));
}

void TestStartup::tooLowLimits_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("says");
    QTest::newRow("32 files") << u"--nofile=32"_s << u"ulimit -n"_s;
    QTest::newRow("1 GiB of address space") << u"--as=1073741824"_s << u"ulimit -v"_s;
}

// Below what the browser engine needs, the program would die in it at start-up with only its
// message, or none: it says what is missing and exits 1, without a core file.
void TestStartup::tooLowLimits()
{
    QFETCH(QString, limit);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QProcess program;
    program.setWorkingDirectory(dir.path());
    program.start(u"/bin/sh"_s,
                  {u"-c"_s, u"ulimit -c unlimited; exec prlimit "_s + limit + u" -- \"$0\""_s,
                   QStringLiteral(TARVELUS_EXECUTABLE)});
    QVERIFY(program.waitForFinished(30000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(err.startsWith(u"tarvelus: Programm vajab"_s) && err.contains(says), qPrintable(err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

int main(int argc, char *argv[])
{
    return webTestMain<TestStartup>(argc, argv);
}

#include "tst_startup.moc"
