#include "ui/clickpanel.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

class TestClickPanel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mouseClicks_data();
    void mouseClicks();
    void doubleClickIsOneClick_data();
    void doubleClickIsOneClick();
    void keys_data();
    void keys();
    void heldKeyClicksOnce();
    void reportsEveryMove();
    void captionIsAccessibleName();
    void bevel_data();
    void bevel();
    void focusFrameNotByMouse();

private:
    QWidget *m_window = nullptr;
    ClickPanel *m_panel = nullptr;
};

void TestClickPanel::init()
{
    m_window = new QWidget;
    m_window->resize(300, 200);
    m_panel = new ClickPanel(m_window);
    m_panel->setGeometry(50, 40, 201, 54);
    m_panel->setColor(QColor(255, 209, 87));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestClickPanel::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestClickPanel::mouseClicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("clicks");

    QTest::newRow("left, released inside") << Qt::LeftButton << QPoint(100, 27) << 1;
    QTest::newRow("left, released on the last pixel") << Qt::LeftButton << QPoint(200, 53) << 1;
    QTest::newRow("left, released outside") << Qt::LeftButton << QPoint(210, 27) << 0;
    QTest::newRow("left, released below") << Qt::LeftButton << QPoint(100, 54) << 0;
    QTest::newRow("right button") << Qt::RightButton << QPoint(100, 27) << 0;
}

void TestClickPanel::mouseClicks()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, release);
    QFETCH(int, clicks);

    QSignalSpy clicked(m_panel, &ClickPanel::clicked);
    QTest::mousePress(m_panel, button, {}, QPoint(100, 27));
    QCOMPARE(clicked.count(), 0); // a click is complete only on release
    QTest::mouseRelease(m_panel, button, {}, release);
    QCOMPARE(clicked.count(), clicks);
}

void TestClickPanel::doubleClickIsOneClick_data()
{
    QTest::addColumn<QByteArrayList>("actions");
    QTest::addColumn<int>("clicks");

    QTest::newRow("click") << QByteArrayList{"click"} << 1;
    QTest::newRow("double click") << QByteArrayList{"double"} << 1;
    QTest::newRow("double click, then a click") << QByteArrayList{"double", "click"} << 2;
    QTest::newRow("two double clicks") << QByteArrayList{"double", "double"} << 2;
    QTest::newRow("right double click") << QByteArrayList{"right double"} << 0;
}

// Through the window, so that Qt itself tells a double click from two clicks.
void TestClickPanel::doubleClickIsOneClick()
{
    QFETCH(QByteArrayList, actions);
    QFETCH(int, clicks);

    QSignalSpy clicked(m_panel, &ClickPanel::clicked);
    QWindow *window = m_window->windowHandle();
    const QPoint at = m_panel->mapTo(m_window, QPoint(100, 27));
    for (const QByteArray &action : actions) {
        if (action == "click")
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        else
            QTest::mouseDClick(window, action == "double" ? Qt::LeftButton : Qt::RightButton, {},
                               at);
    }
    QCOMPARE(clicked.count(), clicks);
}

void TestClickPanel::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");

    QTest::newRow("space") << int(Qt::Key_Space) << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("letter") << int(Qt::Key_A) << 0;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0;
    QTest::newRow("left arrow") << int(Qt::Key_Left) << 0;
}

void TestClickPanel::keys()
{
    QFETCH(int, key);
    QFETCH(int, clicks);

    QCOMPARE(m_panel->focusPolicy(), Qt::StrongFocus);
    QSignalSpy clicked(m_panel, &ClickPanel::clicked);
    QTest::keyClick(m_panel, Qt::Key(key));
    QCOMPARE(clicked.count(), clicks);
}

void TestClickPanel::heldKeyClicksOnce()
{
    QSignalSpy clicked(m_panel, &ClickPanel::clicked);
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(m_panel, &first);
    QApplication::sendEvent(m_panel, &repeated);
    QApplication::sendEvent(m_panel, &repeated);
    QCOMPARE(clicked.count(), 1);
}

void TestClickPanel::reportsEveryMove()
{
    QSignalSpy moved(m_panel, &ClickPanel::mouseMoved);
    // QTest takes 0, 0 for the centre, so the corner is left out.
    const QList<QPoint> path = {{5, 5}, {100, 27}, {200, 53}, {0, 1}, {1, 0}};
    for (const QPoint &point : path)
        QTest::mouseMove(m_panel, point);
    QCOMPARE(moved.count(), path.size());
    for (int i = 0; i < path.size(); ++i) {
        QCOMPARE(moved.at(i).at(0).toInt(), path.at(i).x());
        QCOMPARE(moved.at(i).at(1).toInt(), path.at(i).y());
    }
}

void TestClickPanel::captionIsAccessibleName()
{
    m_panel->setCaption(QStringLiteral("Alusta"));
    QCOMPARE(m_panel->accessibleName(), QStringLiteral("Alusta"));
    m_panel->setCaption(QStringLiteral("Начало"));
    QCOMPARE(m_panel->caption(), QStringLiteral("Начало"));
    QCOMPARE(m_panel->accessibleName(), QStringLiteral("Начало"));
}

void TestClickPanel::bevel_data()
{
    QTest::addColumn<ClickPanel::Bevel>("bevel");
    QTest::addColumn<bool>("framed");

    QTest::newRow("raised") << ClickPanel::Bevel::Raised << true;
    QTest::newRow("flat") << ClickPanel::Bevel::Flat << false;
}

void TestClickPanel::bevel()
{
    QFETCH(ClickPanel::Bevel, bevel);
    QFETCH(bool, framed);

    m_panel->setBevel(bevel);
    const QImage image = m_panel->grab().toImage();
    const QRgb fill = qRgb(255, 209, 87);
    const QRgb light = m_panel->palette().color(QPalette::Light).rgb();
    const QRgb dark = m_panel->palette().color(QPalette::Dark).rgb();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;

    // Inside the edge the panel colour, one pixel wide bevel around it.
    QCOMPARE(image.pixel(1, 1), fill);
    QCOMPARE(image.pixel(right - 1, bottom - 1), fill);
    QCOMPARE(image.pixel(0, 0), framed ? light : fill);
    QCOMPARE(image.pixel(right / 2, 0), framed ? light : fill);
    QCOMPARE(image.pixel(0, bottom / 2), framed ? light : fill);
    QCOMPARE(image.pixel(right, bottom / 2), framed ? dark : fill);
    QCOMPARE(image.pixel(right / 2, bottom), framed ? dark : fill);
    QCOMPARE(image.pixel(right, 0), framed ? dark : fill);
    QCOMPARE(image.pixel(0, bottom), framed ? dark : fill);
}

// Focus by keyboard, back from a dialog or from assistive technology shows a frame; the
// mouse's does not, and a press takes it away.
void TestClickPanel::focusFrameNotByMouse()
{
    auto *other = new ClickPanel(m_window);
    other->setGeometry(50, 120, 60, 30);
    other->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    other->setFocus(Qt::MouseFocusReason);

    const QImage plain = m_panel->grab().toImage();
    m_panel->setFocus(Qt::MouseFocusReason);
    QVERIFY(m_panel->hasFocus());
    QCOMPARE(m_panel->grab().toImage(), plain);

    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason,
                                         Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        other->setFocus(Qt::MouseFocusReason);
        m_panel->setFocus(reason);
        QVERIFY(m_panel->hasFocus());
        const QImage framed = m_panel->grab().toImage();
        QVERIFY2(framed != plain, qPrintable(QString::number(reason)));
        // Two pixels of black on amber at the frame: 12.6:1, over the 3:1 a focus sign needs.
        QCOMPARE(framed.pixelColor(4, 27), QColor(Qt::black));
        QCOMPARE(framed.pixelColor(3, 27), QColor(Qt::black));
        QCOMPARE(framed.pixelColor(6, 27), QColor(255, 209, 87));
    }

    // A click takes the frame away again: the next picture on the panel looks unchosen.
    QTest::mouseClick(m_panel, Qt::LeftButton, {}, QPoint(100, 27));
    QCOMPARE(m_panel->grab().toImage(), plain);
}

QTEST_MAIN(TestClickPanel)
#include "tst_clickpanel.moc"
