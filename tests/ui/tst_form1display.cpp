#include "testfiles.h"
#include "ui/form1.h"
#include "ui/systemdialogs.h"
#include "ui/webtest.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPlatformSurfaceEvent>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>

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

// Share of the pixels in which the screen under a widget shows what the widget draws.
double shownShare(QWidget *widget)
{
    const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    const QImage shown = widget->screen()
                             ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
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

private:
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

int main(int argc, char *argv[])
{
    return webTestMain<TestForm1Display>(argc, argv);
}

#include "tst_form1display.moc"
