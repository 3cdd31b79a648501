#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A window manager's frame moves the centred window's client area by some pixels.
constexpr int reach = 80;

// The middle of the screen, where the splash is centred, as the X server has it.
QImage screenMiddle(QScreen *screen, const QSize &picture)
{
    const QRect area(screen->geometry().center() - QPoint(picture.width(), picture.height()) / 2 -
                         QPoint(reach, reach),
                     picture + QSize(2 * reach, 2 * reach));
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Whether the splash picture is in the middle of the screen.
bool pictureOnScreen(const QImage &screen, const QImage &picture)
{
    const QPoint corner(reach, reach);
    constexpr int samples = 6;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            bool all = true;
            for (int i = 0; i < samples && all; ++i) {
                for (int j = 0; j < samples && all; ++j) {
                    const QPoint p((picture.width() - 1) * i / (samples - 1),
                                   (picture.height() - 1) * j / (samples - 1));
                    const QPoint s = corner + QPoint(dx, dy) + p;
                    all = screen.rect().contains(s) && screen.pixel(s) == picture.pixel(p);
                }
            }
            if (all)
                return true;
        }
    }
    return false;
}

// The names of the windows on the display.
QStringList windowNames()
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral(XWININFO_EXECUTABLE), {u"-root"_s, u"-tree"_s});
    xwininfo.waitForFinished(10000);
    QStringList names;
    static const QRegularExpression quoted(u"\"([^\"]*)\""_s);
    for (const QString &line : QString::fromUtf8(xwininfo.readAllStandardOutput()).split(u'\n')) {
        if (const QRegularExpressionMatch match = quoted.match(line); match.hasMatch())
            names << match.captured(1);
    }
    return names;
}

// The sizes on the display of the windows called NAME.
QList<QSize> windowSizes(const QString &name)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral(XWININFO_EXECUTABLE), {u"-root"_s, u"-tree"_s});
    xwininfo.waitForFinished(10000);
    QList<QSize> sizes;
    const QRegularExpression line(
        u"\"%1\".*\\s(\\d+)x(\\d+)\\+"_s.arg(QRegularExpression::escape(name)));
    for (const QString &text : QString::fromUtf8(xwininfo.readAllStandardOutput()).split(u'\n')) {
        if (const QRegularExpressionMatch match = line.match(text); match.hasMatch())
            sizes << QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return sizes;
}

// Sets the X server's resources, as xrdb does; none removes them.
bool setResources(const QString &resources)
{
    QStringList arguments{u"-root"_s};
    if (resources.isEmpty())
        arguments << u"-remove"_s << u"RESOURCE_MANAGER"_s;
    else
        arguments << u"-f"_s << u"RESOURCE_MANAGER"_s << u"8s"_s << u"-set"_s
                  << u"RESOURCE_MANAGER"_s << resources;
    return QProcess::execute(QStringLiteral(XPROP_EXECUTABLE), arguments) == 0;
}

} // namespace

// The real program on an X display as a desktop has it: with and without a window manager that
// reparents its windows (as the desktops of schools do), and under the limits a system may
// set; what it shows is read back from the X server.
class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void pictureForASecond_data();
    void pictureForASecond();
    void pageNotShownIsSaid_data();
    void pageNotShownIsSaid();
    void followsTextSize_data();
    void followsTextSize();
};

void TestDesktop::pictureForASecond_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("openbox") << true;
    QTest::newRow("no window manager") << false;
}

void TestDesktop::pictureForASecond()
{
    QFETCH(bool, windowManager);
    QTemporaryDir dir;
    QProcess openbox;
    if (windowManager) {
        const QString started = dir.filePath(u"started"_s);
        openbox.start(QStringLiteral(OPENBOX_EXECUTABLE),
                      {u"--sm-disable"_s, u"--startup"_s, u"touch "_s + started});
        QVERIFY(openbox.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 20000);
    }
    const QImage picture =
        QImage(QStringLiteral(SPLASH_PICTURE)).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(!pictureOnScreen(screenMiddle(screen, picture.size()), picture));

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(TARVELUS_EXECUTABLE), {});
    QVERIFY(program.waitForStarted());
    // The first and last read-back that saw the picture, and those just around them that did
    // not: the picture was on screen for at least last - first and at most after - before.
    QElapsedTimer clock;
    clock.start();
    qint64 before = 0;
    qint64 first = -1;
    qint64 last = -1;
    qint64 after = -1;
    QStringList seen; // for a failure's message
    while (clock.elapsed() < 30000 && program.state() == QProcess::Running && after < 0) {
        const qint64 now = clock.elapsed();
        const bool on = pictureOnScreen(screenMiddle(screen, picture.size()), picture);
        if (on && first < 0)
            first = now;
        if (on)
            last = now;
        else if (first < 0)
            before = now;
        else
            after = now;
        seen << QString::number(now) + (on ? u"+"_s : u"-"_s);
    }
    program.kill();
    program.waitForFinished();
    if (windowManager) {
        openbox.terminate();
        openbox.waitForFinished();
    }
    QVERIFY2(first >= 0, "the splash picture never reached the screen");
    // The designed second; the read-backs take some milliseconds each, more on a busy machine.
    QVERIFY2(after - before >= 1000 && last - first >= 500, qPrintable(seen.join(u' ')));
}

void TestDesktop::pageNotShownIsSaid_data()
{
    QTest::addColumn<QString>("limit"); // empty: none
    QTest::addColumn<bool>("shown");
    QTest::newRow("no limit") << QString() << true;
    QTest::newRow("address space 8 GiB") << u"--as=8589934592"_s << false;
    QTest::newRow("file size 1 MiB") << u"--fsize=1048576"_s << false;
}

// Under some limits the browser's page process dies and the pages stay blank: the window says
// so in a message box, the program goes on.
void TestDesktop::pageNotShownIsSaid()
{
    QFETCH(QString, limit);
    QFETCH(bool, shown);
    QTemporaryDir dir;
    const QString answers = dir.filePath(u"mari.txt"_s);
    QVERIFY(QFile::copy(QStringLiteral(ANSWER_FILE), answers));

    QProcess program;
    program.setWorkingDirectory(dir.path());
    QStringList arguments{u"--core=0"_s};
    if (!limit.isEmpty())
        arguments << limit;
    program.start(u"prlimit"_s,
                  arguments << u"--"_s << QStringLiteral(TARVELUS_EXECUTABLE) << answers);
    QVERIFY(program.waitForStarted());
    // The main window's caption holds the points once the results are on show.
    QTRY_VERIFY_WITH_TIMEOUT(windowNames().filter(u"Toorpunktid = "_s).size() == 1, 30000);
    // The message box carries the program's name.
    const auto said = [] { return windowNames().contains(u"Tarveluste küsimustik"_s); };
    if (shown)
        QTest::qWait(5000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(said(), 30000);
    QCOMPARE(said(), !shown);
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
}

void TestDesktop::followsTextSize_data()
{
    QTest::addColumn<QString>("resources");
    QTest::addColumn<QByteArray>("fontDpi"); // QT_FONT_DPI; empty: unset
    QTest::addColumn<QSize>("size");
    QTest::newRow("default") << QString() << QByteArray() << QSize(662, 536);
    QTest::newRow("Xft.dpi 144") << u"Xft.dpi:\t144\n"_s << QByteArray() << QSize(993, 804);
    QTest::newRow("QT_FONT_DPI 144") << QString() << QByteArray("144") << QSize(993, 804);
}

// The platform's text size (the desktop's Xft.dpi, or Qt's own QT_FONT_DPI) sizes the window and
// everything in it, text and all, as it reaches the X server; the default keeps the design's
// pixels. The 1280 x 1024 screen holds the window at one and a half times its size.
void TestDesktop::followsTextSize()
{
    QFETCH(QString, resources);
    QFETCH(QByteArray, fontDpi);
    QFETCH(QSize, size);
    QVERIFY(setResources(resources));
    const auto cleanup = qScopeGuard([] { setResources({}); });

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_FONT_DPI"_s);
    environment.remove(u"QT_SCALE_FACTOR"_s);
    if (!fontDpi.isEmpty())
        environment.insert(u"QT_FONT_DPI"_s, QString::fromLatin1(fontDpi));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(TARVELUS_EXECUTABLE), {});
    QVERIFY(program.waitForStarted());
    const auto shown = [size] { return windowSizes(u"Tarveluste küsimustik"_s).contains(size); };
    const bool reached = QTest::qWaitFor(shown, 30000);
    const QList<QSize> sizes = windowSizes(u"Tarveluste küsimustik"_s);
    program.kill();
    program.waitForFinished();
    QVERIFY2(reached, qPrintable(QDebug::toString(sizes)));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
