#include "ui/docklayout.h"
#include "ui/windowscroller.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

namespace {

// A window of a fixed design like the main window: a top strip, a client area holding three
// fields (top left, middle, bottom right) and a child that is not docked.
struct Form {
    QWidget window;
    QWidget *strip = nullptr;
    QWidget *client = nullptr;
    QWidget *loose = nullptr;
    QLineEdit *first = nullptr;
    QLineEdit *middle = nullptr;
    QLineEdit *last = nullptr;
    QSize design;

    explicit Form(QSize size) : design(size)
    {
        window.setFixedSize(design);
        auto *dock = new DockLayout(&window);
        strip = new QWidget(&window);
        strip->setGeometry(0, 0, design.width(), 100);
        dock->addWidget(strip, DockLayout::Dock::Top);
        client = new QWidget(&window);
        dock->addWidget(client, DockLayout::Dock::Client);
        loose = new QWidget(&window);
        loose->setGeometry(10, design.height() - 60, 50, 50);
        const auto field = [this](int x, int y) {
            auto *edit = new QLineEdit(client);
            edit->setGeometry(x, y, 80, 24);
            return edit;
        };
        first = field(4, 4);
        middle = field(design.width() / 2, (design.height() - 100) / 2);
        last = field(design.width() - 84, design.height() - 100 - 28);
        new WindowScroller(&window, dock, design);
    }

    QScrollBar *bar(Qt::Orientation orientation) const
    {
        for (QScrollBar *bar :
             window.findChildren<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (bar->orientation() == orientation)
                return bar;
        }
        return nullptr;
    }
    bool shows(Qt::Orientation orientation) const
    {
        QScrollBar *found = bar(orientation);
        return found && found->isVisible();
    }
    // The part of the window that the content is seen in.
    QRect view() const
    {
        QRect area = window.rect();
        if (shows(Qt::Vertical))
            area.setRight(bar(Qt::Vertical)->x() - 1);
        if (shows(Qt::Horizontal))
            area.setBottom(bar(Qt::Horizontal)->y() - 1);
        return area;
    }
    bool inView(const QWidget *widget) const
    {
        return view().contains(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()));
    }
    bool showAndActivate()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

class TestWindowScroller : public QObject {
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void focusBringsIntoView_data();
    void focusBringsIntoView();
    void seenControlDoesNotScroll();
    void contentMovesTogether();
    void wheelScrolls();
    void barsStayInFront();
};

void TestWindowScroller::sizes_data()
{
    // How much larger the design is than the room the screen's free area leaves inside the
    // window's frame.
    QTest::addColumn<QSize>("excess");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("across");

    QTest::newRow("fits") << QSize(-138, -64) << false << false;
    QTest::newRow("fits exactly") << QSize(0, 0) << false << false;
    QTest::newRow("too high") << QSize(-138, 100) << true << false;
    QTest::newRow("too wide") << QSize(100, -100) << false << true;
    QTest::newRow("too high, and too wide beside its bar") << QSize(-5, 100) << true << true;
    QTest::newRow("too high and too wide") << QSize(200, 200) << true << true;
}

// Where the design fits, the window has its size and nothing more; where it does not, the
// window fits the free area, with a bar for each direction that scrolls.
void TestWindowScroller::sizes()
{
    QFETCH(QSize, excess);
    QFETCH(bool, down);
    QFETCH(bool, across);

    QWidget framed;
    framed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&framed));
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size() -
                       (framed.frameGeometry().size() - framed.size());
    const QSize design = free + excess;
    Form form(design);
    QVERIFY(form.showAndActivate());
    const int extent = form.window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QCOMPARE(form.shows(Qt::Vertical), down);
    QCOMPARE(form.shows(Qt::Horizontal), across);
    if (!down && !across)
        QVERIFY(!form.bar(Qt::Vertical) && !form.bar(Qt::Horizontal));
    QCOMPARE(form.window.size(),
             QSize(across ? free.width() : design.width() + (down ? extent : 0),
                   down ? free.height() : design.height() + (across ? extent : 0)));
    QCOMPARE(form.window.minimumSize(), form.window.maximumSize());
    // The content keeps the design's size and scrolls exactly as far as it is larger.
    QCOMPARE(form.strip->width(), design.width());
    QCOMPARE(form.client->geometry().bottom() - form.strip->y() + 1, design.height());
    if (down)
        QCOMPARE(form.bar(Qt::Vertical)->maximum(), design.height() - form.view().height());
    if (across)
        QCOMPARE(form.bar(Qt::Horizontal)->maximum(), design.width() - form.view().width());
}

void TestWindowScroller::focusBringsIntoView_data()
{
    QTest::addColumn<QSize>("design");

    QTest::newRow("down") << QSize(662, 1200);
    QTest::newRow("across") << QSize(1400, 500);
    QTest::newRow("both") << QSize(1400, 1200);
}

// Focus moving by Tab, forwards and back, brings each control into view whole.
void TestWindowScroller::focusBringsIntoView()
{
    QFETCH(QSize, design);

    Form form(design);
    QVERIFY(form.showAndActivate());
    form.first->setFocus();
    QVERIFY(form.inView(form.first));
    for (QLineEdit *target : {form.middle, form.last}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY2(form.inView(target), target == form.last ? "last" : "middle");
    }
    QVERIFY(!form.inView(form.first));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form.first);
    QVERIFY(form.inView(form.first));
}

// A control already seen whole is where the eye is: focus on it moves nothing.
void TestWindowScroller::seenControlDoesNotScroll()
{
    Form form(QSize(662, 1200));
    QVERIFY(form.showAndActivate());
    form.last->setFocus();
    QVERIFY(form.inView(form.last));
    auto *near = new QLineEdit(form.client);
    near->setGeometry(4, form.last->y() - 100, 80, 24);
    near->show();
    const int value = form.bar(Qt::Vertical)->value();
    QVERIFY(value > 0);
    QVERIFY(form.inView(near));
    near->setFocus();
    QCOMPARE(QApplication::focusWidget(), near);
    QCOMPARE(form.bar(Qt::Vertical)->value(), value);
}

// Docked and undocked children move together with the bars, and stay so when the docking
// changes meanwhile.
void TestWindowScroller::contentMovesTogether()
{
    Form form(QSize(1400, 1200));
    QVERIFY(form.showAndActivate());
    form.bar(Qt::Vertical)->setValue(300);
    form.bar(Qt::Horizontal)->setValue(200);
    QCOMPARE(form.strip->pos(), QPoint(-200, -300));
    QCOMPARE(form.client->pos(), QPoint(-200, 100 - 300));
    QCOMPARE(form.loose->pos(), QPoint(10 - 200, 1200 - 60 - 300));
    form.strip->hide();
    QCOMPARE(form.client->geometry(), QRect(-200, -300, 1400, 1200));
    form.strip->show();
    QCOMPARE(form.client->geometry(), QRect(-200, -200, 1400, 1100));
    form.bar(Qt::Vertical)->setValue(0);
    form.bar(Qt::Horizontal)->setValue(0);
    QCOMPARE(form.strip->pos(), QPoint(0, 0));
    QCOMPARE(form.loose->pos(), QPoint(10, 1200 - 60));
}

// The wheel over what does not take it scrolls the window: the window system's event comes
// up to the window from the control under the pointer.
void TestWindowScroller::wheelScrolls()
{
    Form form(QSize(662, 1200));
    QVERIFY(form.showAndActivate());
    const QPointF at(300, 200);
    QWheelEvent down(at, form.window.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form.window, &down);
    QVERIFY(form.bar(Qt::Vertical)->value() > 0);
    QCOMPARE(form.strip->y(), -form.bar(Qt::Vertical)->value());
}

// Controls brought to the front do not cover the bars.
void TestWindowScroller::barsStayInFront()
{
    Form form(QSize(1400, 1200));
    QVERIFY(form.showAndActivate());
    form.client->raise();
    const QObjectList order = form.window.children();
    for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal})
        QVERIFY(order.indexOf(form.bar(orientation)) > order.indexOf(form.client));
    const QRect bar = form.bar(Qt::Vertical)->geometry();
    QCOMPARE(form.window.childAt(bar.center()), form.bar(Qt::Vertical));
}

QTEST_MAIN(TestWindowScroller)
#include "tst_windowscroller.moc"
