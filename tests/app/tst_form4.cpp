#include "app/form4.h"
#include "ui/form1.h"
#include "ui/webtest.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestForm4 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void window();
    void finish_data();
    void finish();
    void finishEndsApplication();
    void closingMainWindowEndsAtOnce();

private:
    TForm1 *m_main = nullptr;
    TForm4 *m_finishing = nullptr;
};

void TestForm4::init()
{
    failOnWebEngineWarnings();
    m_main = new TForm1;
    m_finishing = new TForm4(m_main);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void TestForm4::cleanup()
{
    failOnWebEngineWarnings(); // and so for the teardown
    delete m_finishing;
    delete m_main;
    m_finishing = nullptr;
    m_main = nullptr;
}

void TestForm4::window()
{
    QCOMPARE(m_finishing->windowTitle(), QStringLiteral("Lõpetan..."));
    QCOMPARE(m_finishing->size(), QSize(130, 130));
    QCOMPARE(m_finishing->minimumSize(), m_finishing->maximumSize());
    const Qt::WindowFlags flags = m_finishing->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowStaysOnTopHint));
    QVERIFY(m_finishing->isHidden());

    const auto *timer = m_finishing->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 3000);
    QVERIFY(!timer->isActive());

    m_finishing->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_finishing));
    const auto *image = m_finishing->findChild<QLabel *>(QStringLiteral("Image2"));
    QVERIFY(image);
    QCOMPARE(image->geometry(), QRect(0, 0, 130, 130));
    QCOMPARE(image->pixmap().size(), QSize(130, 130));
}

void TestForm4::finish_data()
{
    QTest::addColumn<bool>("hiddenMeanwhile");

    QTest::newRow("finishing window on show") << false;
    QTest::newRow("finishing window hidden meanwhile") << true;
}

void TestForm4::finish()
{
    QFETCH(bool, hiddenMeanwhile);

    QSignalSpy closed(m_main, &TForm1::closed);
    const QRect place = m_main->frameGeometry();
    QElapsedTimer clock;
    clock.start();
    m_main->ToolButton5Click();

    QVERIFY(!m_main->isVisible());
    QVERIFY(m_finishing->isVisible());
    QVERIFY(m_finishing->timer()->isActive());
    QVERIFY(qAbs(m_finishing->geometry().center().x() - place.center().x()) <= 10);
    QVERIFY(qAbs(m_finishing->geometry().center().y() - place.center().y()) <= 20);
    if (hiddenMeanwhile)
        m_finishing->hide();

    // Its timer belongs to it whether it is shown or not.
    QVERIFY(closed.wait(6000));
    QVERIFY(clock.elapsed() >= 3000);
    QVERIFY(clock.elapsed() < 4500);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_finishing->isVisible());
    QVERIFY(!m_main->isVisible());
}

void TestForm4::finishEndsApplication()
{
    // Wired as the program wires it: the main window's closing ends the event loop.
    connect(m_main, &TForm1::closed, qApp, &QCoreApplication::quit);
    QApplication::setQuitOnLastWindowClosed(false);
    bool gaveUp = false;
    QTimer::singleShot(10000, qApp, [&gaveUp] {
        gaveUp = true;
        QCoreApplication::quit();
    });
    QElapsedTimer clock;
    QTimer::singleShot(0, m_main, [&clock, this] {
        clock.start();
        m_main->ToolButton5Click();
    });

    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!gaveUp);
    QVERIFY(clock.elapsed() >= 3000);
    QVERIFY(!m_finishing->isVisible());
}

void TestForm4::closingMainWindowEndsAtOnce()
{
    QSignalSpy closed(m_main, &TForm1::closed);
    QVERIFY(m_main->close());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_finishing->isVisible());
    QVERIFY(!m_finishing->timer()->isActive());
}

int main(int argc, char *argv[])
{
    return webTestMain<TestForm4>(argc, argv);
}
#include "tst_form4.moc"
