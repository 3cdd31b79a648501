#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

// The real program, started as a user would start it: it must come up and stay up.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void staysUp();
};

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

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
