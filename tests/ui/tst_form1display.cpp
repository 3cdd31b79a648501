#include "testfiles.h"
#include "ui/form1.h"
#include "ui/systemdialogs.h"
#include "ui/webtest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlatformSurfaceEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>

#include <algorithm>

namespace {

// Counts the native surfaces a window loses.
class SurfaceWatch : public QObject {
public:
    int destroyed = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            ++destroyed;
        return false;
    }
};

// Share of the pixels in which the screen under a widget (or a part of it) shows what the
// widget draws.
double shownShare(QWidget *widget, QRect area = {})
{
    if (area.isNull())
        area = widget->rect();
    const QImage drawn = widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = widget->mapToGlobal(area.topLeft());
    const QImage shown = widget->screen()
                             ->grabWindow(0, at.x(), at.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size() || drawn.isNull())
        return 0;
    qsizetype same = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            same += (a[x] & 0xffffff) == (b[x] & 0xffffff);
    }
    return double(same) / (qsizetype(drawn.width()) * drawn.height());
}

} // namespace

// The main window on a display of its own: where the web views may draw with OpenGL, and where
// popups are real windows.
class TestForm1Display : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mapsOnce();
    void saveDialogLeavesNoPopup();
    void dialogsDrawn_data();
    void dialogsDrawn();
    void keyboardReachesEveryControl();

private:
    QString notSeen(QWidget *control) const;
    QString tabTo(const char *target, const QStringList &press = {}) const;

    TForm1 *m_form = nullptr;
};

void TestForm1Display::init()
{
    failOnWebEngineWarnings();
    m_form = new TForm1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestForm1Display::cleanup()
{
    failOnWebEngineWarnings(); // and so for the teardown
    delete m_form;
    m_form = nullptr;
}

// The window is created in its final form before it first shows: the start of the browser and
// the first pages in the views do not make Qt destroy and re-create it (a black blink).
void TestForm1Display::mapsOnce()
{
    TForm1 &form = *m_form;
    QWindow *window = form.windowHandle();
    const WId id = form.winId();
    SurfaceWatch watch;
    window->installEventFilter(&watch);

    const QList<QWebEngineView *> views = form.findChildren<QWebEngineView *>();
    QCOMPARE(views.size(), 2);
    for (QWebEngineView *view : views) {
        QVERIFY(QTest::qWaitFor(
            [view] {
                return view->url().scheme() == QLatin1String("about") && !view->page()->isLoading();
            },
            20000));
    }
    // What the browser's start sets off in the window system comes in meanwhile.
    QTest::qWait(1000);
    QCOMPARE(watch.destroyed, 0);
    QCOMPARE(form.windowHandle(), window);
    QCOMPARE(form.winId(), id);
    QVERIFY(form.isVisible());
}

// A name completed from the list, then Return: the dialog closes and leaves no list open that
// would swallow the next click.
void TestForm1Display::saveDialogLeavesNoPopup()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("vastused.txt")), "earlier answers"));
    auto *dialog = m_form->findChild<QFileDialog *>(QStringLiteral("SaveDialog1"));
    dialog->setDirectory(folder.path());

    bool completed = false;
    QTimer::singleShot(0, this, [&] {
        QWindow *window = dialog->windowHandle();
        if (!QTest::qWaitForWindowActive(dialog))
            return dialog->reject();
        for (char key : {'v', 'a', 's'})
            QTest::keyClick(window, key);
        QAbstractItemView *list =
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->completer()->popup();
        if (!QTest::qWaitFor([list] { return list->isVisible(); }, 10000))
            return dialog->reject();
        completed = true;
        // The file is there: the question before it is replaced comes, and is answered yes.
        QTimer question;
        question.callOnTimeout([] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        question.start(20);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClick(window, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
    SystemDialogs dialogs;
    const QString name = dialogs.saveFileName(*dialog);
    QVERIFY(completed);
    QCOMPARE(name, folder.filePath(QStringLiteral("vastused.txt")));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);

    // The next click, through the window system, reaches its target.
    auto *estonian = m_form->findChild<QRadioButton *>(QStringLiteral("RadioButton1"));
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {},
                      estonian->mapTo(m_form, estonian->rect().center()));
    QVERIFY(estonian->isChecked());
}

void TestForm1Display::dialogsDrawn_data()
{
    QTest::addColumn<QByteArray>("panel"); // what opens the dialog; empty: the error box
    QTest::newRow("save") << QByteArray("Panel14");
    QTest::newRow("print") << QByteArray("Panel13");
    QTest::newRow("error") << QByteArray();
}

// Each dialog over the main window reaches the screen as it draws itself, not black or empty,
// with the program's own drawing settings (and the user's, in the OpenGL run).
void TestForm1Display::dialogsDrawn()
{
    QFETCH(QByteArray, panel);
    PairList answers;
    buildVariant(answers, Language::Estonian, Sex::Woman);
    for (valik &pair : answers)
        pair.choice = 1;
    m_form->showAnswers(answers, Language::Estonian);

    double share = -1;
    QByteArray seen;
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = nullptr;
        if (!QTest::qWaitFor([&dialog] { return (dialog = QApplication::activeModalWidget()); },
                             10000))
            return;
        seen = dialog->metaObject()->className();
        const bool drawn =
            QTest::qWaitForWindowExposed(dialog) &&
            QTest::qWaitFor([&] { return (share = shownShare(dialog)) > 0.97; }, 3000);
        if (!drawn)
            dialog->grab().save(QStringLiteral("dialog-%1-drawn.png").arg(QTest::currentDataTag()));
        static_cast<QDialog *>(dialog)->reject();
    });
    if (panel.isEmpty()) {
        m_form->dialogs().showError(m_form, QStringLiteral("Salvestamine ei õnnestunud."));
    } else {
        auto *target = m_form->findChild<QWidget *>(QLatin1String(panel));
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    QVERIFY2(!seen.isEmpty(), "no dialog came up");
    QVERIFY2(share > 0.97, qPrintable(QStringLiteral("%1: %2 of the pixels on screen")
                                          .arg(QString::fromLatin1(seen))
                                          .arg(share)));
}

// Why the control is not seen, or nothing: it must lie on the screen, in the part of the
// window that its content shows in (not under its scroll bars), and the screen must show there
// what the window draws.
QString TestForm1Display::notSeen(QWidget *control) const
{
    const QString name = control->objectName().isEmpty()
                             ? QString::fromLatin1(control->metaObject()->className())
                             : control->objectName();
    QRect view = m_form->rect();
    for (QScrollBar *bar :
         m_form->findChildren<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (bar->isVisible() && bar->orientation() == Qt::Vertical)
            view.setRight(bar->x() - 1);
        else if (bar->isVisible())
            view.setBottom(bar->y() - 1);
    }
    // A control larger than the view (the page) is seen from its top left corner.
    const QRect inWindow(control->mapTo(m_form, QPoint(0, 0)),
                         control->size().boundedTo(view.size()));
    if (!view.contains(inWindow)) {
        return QStringLiteral("%1 at %2, %3 lies outside the window's view of %4 x %5")
            .arg(name)
            .arg(inWindow.x())
            .arg(inWindow.y())
            .arg(view.width())
            .arg(view.height());
    }
    const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), inWindow.size());
    if (!m_form->screen()->geometry().contains(onScreen)) {
        return QStringLiteral("%1 at %2, %3 on the screen lies off it")
            .arg(name)
            .arg(onScreen.x())
            .arg(onScreen.y());
    }
    // What the window draws there, the control with its focus frame over its background.
    double share = 0;
    if (!QTest::qWaitFor([&] { return (share = shownShare(m_form, inWindow)) > 0.97; }, 3000))
        return QStringLiteral("%1: %2 of its pixels on the screen").arg(name).arg(share);
    return {};
}

// Presses Tab until focus is on the target, with every control on the way seen on the screen;
// Space checks each radio button named in press as focus reaches it.
QString TestForm1Display::tabTo(const char *target, const QStringList &press) const
{
    const auto focused = [] {
        QWidget *widget = QApplication::focusWidget();
        for (QWidget *up = widget; up; up = up->parentWidget()) {
            if (qobject_cast<QWebEngineView *>(up))
                return up; // its page's drawing child has the focus
        }
        return widget;
    };
    QWindow *window = m_form->windowHandle();
    for (int step = 0; step < 12; ++step) {
        QWidget *control = focused();
        if (!control)
            return QStringLiteral("no control has focus");
        if (QString why = notSeen(control); !why.isEmpty())
            return why;
        if (press.contains(control->objectName()))
            QTest::keyClick(window, Qt::Key_Space);
        if (control->objectName() == QLatin1String(target))
            return {};
        QTest::keyClick(window, Qt::Key_Tab);
        // A page gives focus back through its renderer, not at once.
        static_cast<void>(QTest::qWaitFor([&] { return focused() != control; }, 5000));
    }
    return QStringLiteral("Tab does not reach %1").arg(QLatin1String(target));
}

// Each control comes into view when the keyboard reaches it, drawn on the screen. At twice the
// size on a 1366 x 768 screen the window cannot fit and its content scrolls; where it fits (at
// twice the size on 1920 x 1080, or at its own size) nothing scrolls.
void TestForm1Display::keyboardReachesEveryControl()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    const QSize design(662, 536);
    const QRect free = m_form->screen()->availableGeometry();
    const QSize frame = m_form->frameGeometry().size() - m_form->size();
    const bool fits = free.width() >= design.width() + frame.width() &&
                      free.height() >= design.height() + frame.height();
    const QList<QScrollBar *> bars =
        m_form->findChildren<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(
        std::any_of(bars.begin(), bars.end(), [](QScrollBar *bar) { return bar->isVisible(); }),
        !fits);
    if (fits)
        QCOMPARE(m_form->size(), design);
    QVERIFY(free.contains(m_form->frameGeometry()));

    // The welcome screen, from the intro text: man, Estonian, start.
    QWindow *window = m_form->windowHandle();
    QString why = tabTo("Panel8", {QStringLiteral("RadioButton3"), QStringLiteral("RadioButton1")});
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QTest::keyClick(window, Qt::Key_Space);
    // The pair and both choices; then every pair answered by the arrow keys.
    why = tabTo("Panel6");
    QVERIFY2(why.isEmpty(), qPrintable(why));
    for (int pair = 0; pair < 42; ++pair)
        QTest::keyClick(window, Qt::Key_Left);
    why = tabTo("Panel9");
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QTest::keyClick(window, Qt::Key_Space);
    auto *professions = m_form->findChild<QWebEngineView *>(QStringLiteral("EmbeddedWB1"));
    QTRY_VERIFY_WITH_TIMEOUT(professions->url().scheme() == QLatin1String("data"), 20000);
    // The results page and the buttons under it; the professions tab's buttons to the last.
    why = tabTo("Panel14");
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QTest::keyClick(window, Qt::Key_Tab, Qt::ControlModifier);
    QTRY_COMPARE(m_form->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentIndex(),
                 1);
    why = tabTo("Panel17");
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

int main(int argc, char *argv[])
{
    return webTestMain<TestForm1Display>(argc, argv);
}

#include "tst_form1display.moc"
