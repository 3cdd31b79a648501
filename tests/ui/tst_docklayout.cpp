#include "ui/docklayout.h"

#include <QTest>

// A form like the main window: two top strips, overlapping client children, a bottom strip and
// one child that is not docked.
class TestDockLayout : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void docks_data();
    void docks();
    void followsVisibilityAtOnce();
    void keepsStackingOrder();
    void parentGrows();
    void dockedIntoArea();

private:
    QWidget *m_form = nullptr;
    QWidget *m_banner = nullptr;
    QWidget *m_welcome = nullptr;
    QWidget *m_text = nullptr;
    QWidget *m_picture = nullptr;
    QWidget *m_bar = nullptr;
    QWidget *m_loose = nullptr;
};

namespace {

QWidget *child(QWidget *parent, const QRect &geometry)
{
    auto *widget = new QWidget(parent);
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

void TestDockLayout::init()
{
    m_form = new QWidget;
    m_form->setFixedSize(662, 536);
    auto *dock = new DockLayout(m_form);
    m_banner = child(m_form, {0, 0, 100, 145});
    m_picture = child(m_form, {5, 5, 10, 10});
    m_text = child(m_form, {5, 5, 10, 10});
    m_loose = child(m_form, {248, 104, 185, 89});
    m_welcome = child(m_form, {0, 300, 100, 144});
    m_bar = child(m_form, {0, 0, 100, 41});
    dock->addWidget(m_banner, DockLayout::Dock::Top);
    dock->addWidget(m_picture, DockLayout::Dock::Client);
    dock->addWidget(m_text, DockLayout::Dock::Client);
    dock->addWidget(m_welcome, DockLayout::Dock::Top);
    dock->addWidget(m_bar, DockLayout::Dock::Bottom);
}

void TestDockLayout::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

void TestDockLayout::docks_data()
{
    QTest::addColumn<bool>("banner");
    QTest::addColumn<bool>("welcome");
    QTest::addColumn<bool>("bar");
    QTest::addColumn<QRect>("client");

    QTest::newRow("both tops") << true << true << false << QRect(0, 289, 662, 247);
    QTest::newRow("banner only") << true << false << false << QRect(0, 145, 662, 391);
    QTest::newRow("no top") << false << false << false << QRect(0, 0, 662, 536);
    QTest::newRow("welcome only") << false << true << false << QRect(0, 144, 662, 392);
    QTest::newRow("both tops and the bar") << true << true << true << QRect(0, 289, 662, 206);
    QTest::newRow("bar only") << false << false << true << QRect(0, 0, 662, 495);
}

void TestDockLayout::docks()
{
    QFETCH(bool, banner);
    QFETCH(bool, welcome);
    QFETCH(bool, bar);
    QFETCH(QRect, client);

    m_banner->setVisible(banner);
    m_welcome->setVisible(welcome);
    m_bar->setVisible(bar);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));

    QCOMPARE(m_text->geometry(), client);
    QCOMPARE(m_picture->geometry(), client);
    if (banner)
        QCOMPARE(m_banner->geometry(), QRect(0, 0, 662, 145));
    if (welcome)
        QCOMPARE(m_welcome->geometry(), QRect(0, banner ? 145 : 0, 662, 144));
    if (bar)
        QCOMPARE(m_bar->geometry(), QRect(0, 495, 662, 41));
    QCOMPARE(m_loose->geometry(), QRect(248, 104, 185, 89));
}

void TestDockLayout::followsVisibilityAtOnce()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QCOMPARE(m_text->geometry(), QRect(0, 289, 662, 206));

    // No event is processed between the change and the check.
    m_welcome->hide();
    QCOMPARE(m_text->geometry(), QRect(0, 145, 662, 350));
    m_banner->hide();
    m_bar->hide();
    QCOMPARE(m_text->geometry(), QRect(0, 0, 662, 536));
    m_welcome->show();
    QCOMPARE(m_welcome->geometry(), QRect(0, 0, 662, 144));
    QCOMPARE(m_text->geometry(), QRect(0, 144, 662, 392));
}

void TestDockLayout::keepsStackingOrder()
{
    const QObjectList before = m_form->children();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    m_welcome->hide();
    m_welcome->show();
    QCOMPARE(m_form->children(), before);
    // The later of two overlapping client children is the one seen.
    QCOMPARE(m_form->childAt(331, 400), m_text);
    m_picture->raise();
    QCOMPARE(m_form->childAt(331, 400), m_picture);
}

void TestDockLayout::parentGrows()
{
    m_form->setFixedSize(800, 600);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QCOMPARE(m_banner->geometry(), QRect(0, 0, 800, 145));
    QCOMPARE(m_bar->geometry(), QRect(0, 559, 800, 41));
    QCOMPARE(m_text->geometry(), QRect(0, 289, 800, 270));
    QCOMPARE(m_loose->geometry(), QRect(248, 104, 185, 89));
}

// A form larger than its window, scrolled by 40, 100: docked into the area, whatever the
// window's size, then back to the window's own rectangle.
void TestDockLayout::dockedIntoArea()
{
    auto *dock = static_cast<DockLayout *>(m_form->layout());
    m_form->setFixedSize(400, 300);
    dock->setArea(QRect(-40, -100, 662, 536));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QCOMPARE(m_banner->geometry(), QRect(-40, -100, 662, 145));
    QCOMPARE(m_bar->geometry(), QRect(-40, 395, 662, 41));
    QCOMPARE(m_text->geometry(), QRect(-40, 189, 662, 206));
    m_welcome->hide();
    QCOMPARE(m_text->geometry(), QRect(-40, 45, 662, 350));
    QCOMPARE(m_loose->geometry(), QRect(248, 104, 185, 89));

    dock->setArea({});
    QCOMPARE(m_banner->geometry(), QRect(0, 0, 400, 145));
    QCOMPARE(m_text->geometry(), QRect(0, 145, 400, 114));
}

QTEST_MAIN(TestDockLayout)
#include "tst_docklayout.moc"
