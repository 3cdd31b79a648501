#include "testfiles.h"
#include "ui/form1.h"
#include "ui/systemdialogs.h"
#include "ui/webtest.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlatformSurfaceEvent>
#include <QRadioButton>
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

int main(int argc, char *argv[])
{
    return webTestMain<TestForm1Display>(argc, argv);
}

#include "tst_form1display.moc"
