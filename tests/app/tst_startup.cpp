#include "app/startup.h"
#include "ui/form1.h"
#include "ui/webtest.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace {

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

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnWebEngineWarnings(); }
    void staysUp();
    void splashStaysASecond();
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

int main(int argc, char *argv[])
{
    return webTestMain<TestStartup>(argc, argv);
}

#include "tst_startup.moc"
