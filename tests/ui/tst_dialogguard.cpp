#include "ui/systemdialogs.h"
#include "watchdog.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

template <typename T> T *part(QWidget *dialog, const char *name = nullptr)
{
    return dialog->findChild<T *>(name ? QString::fromLatin1(name) : QString());
}

} // namespace

// The program's print dialog, as the user meets it: it must not block on what it is given.
class TestDialogGuard : public QObject {
    Q_OBJECT

private slots:
    void printDialogCompletesInProc();
    void printDialogRefusesWhatIsNoFile_data();
    void printDialogRefusesWhatIsNoFile();
    void browseOpensAGuardedDialog();

private:
    // Runs the program's print dialog; act works in it while it is open.
    bool runPrintDialog(QPrinter &printer, const std::function<void(QPrintDialog *)> &act)
    {
        QTimer::singleShot(0, this, [act] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        SystemDialogs dialogs;
        return dialogs.confirmPrint(printer, nullptr);
    }

    static void choosePdf(QPrintDialog *dialog)
    {
        auto *printers = part<QComboBox>(dialog, "printers");
        QVERIFY(printers);
        printers->setCurrentIndex(printers->count() - 1);
        QTRY_VERIFY(part<QLineEdit>(dialog, "filename")->isEnabled());
    }

    static QPushButton *confirmButton(QPrintDialog *dialog)
    {
        return part<QDialogButtonBox>(dialog)->button(QDialogButtonBox::Ok);
    }
};

// /proc holds files that block a reader for good (/proc/kmsg for root); the completion of
// the output file lists them without opening them.
void TestDialogGuard::printDialogCompletesInProc()
{
    const Watchdog watchdog(60000, "the print dialog stopped answering in /proc");
    QPrinter printer;
    runPrintDialog(printer, [](QPrintDialog *dialog) {
        choosePdf(dialog);
        auto *name = part<QLineEdit>(dialog, "filename");
        name->clear();
        QTest::keyClicks(name, u"/proc/"_s);
        QTest::qWait(1500);
        QTest::keyClicks(name, u"k"_s);
        QTest::qWait(1500);
        QVERIFY(dialog->isVisible());
    });
}

void TestDialogGuard::printDialogRefusesWhatIsNoFile_data()
{
    QTest::addColumn<mode_t>("kind");
    QTest::newRow("FIFO") << mode_t(S_IFIFO);
    QTest::newRow("folder") << mode_t(S_IFDIR);
}

// Confirming would open a FIFO and wait for a reader, with the window. The dialog cannot be
// confirmed with such a name; a new name, or a regular file, is taken.
void TestDialogGuard::printDialogRefusesWhatIsNoFile()
{
    QFETCH(mode_t, kind);
    QTemporaryDir dir;
    const QString node = dir.filePath(u"toru"_s);
    if (kind == S_IFDIR)
        QVERIFY(QDir(dir.path()).mkdir(u"toru"_s));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(node).constData(), 0600), 0);
    const QString pdf = dir.filePath(u"tulemused.pdf"_s);

    const Watchdog watchdog(60000, "the print dialog blocked on its output file");
    QPrinter printer;
    const bool accepted = runPrintDialog(printer, [&](QPrintDialog *dialog) {
        choosePdf(dialog);
        auto *name = part<QLineEdit>(dialog, "filename");
        name->setText(node);
        QTest::keyClick(name, Qt::Key_Return);
        QTest::mouseClick(confirmButton(dialog), Qt::LeftButton);
        QTest::qWait(200);
        QVERIFY(dialog->isVisible());
        QVERIFY(!confirmButton(dialog)->isEnabled());

        name->setText(pdf);
        QVERIFY(confirmButton(dialog)->isEnabled());
        QTest::mouseClick(confirmButton(dialog), Qt::LeftButton);
    });
    QVERIFY(accepted);
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), pdf);
}

// The browse button's file dialog lists as the save dialog does, and its choice becomes the
// output file.
void TestDialogGuard::browseOpensAGuardedDialog()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"ametid.pdf"_s);
    QPrinter printer;
    const bool accepted = runPrintDialog(printer, [&](QPrintDialog *dialog) {
        choosePdf(dialog);
        part<QLineEdit>(dialog, "filename")->setText(pdf);
        QTimer::singleShot(0, dialog, [pdf] {
            auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(files);
            QVERIFY(files->iconProvider());
            QCOMPARE(files->iconProvider()->type(QFileInfo(u"/proc/kmsg"_s)), u"File"_s);
            QCOMPARE(files->selectedFiles().value(0), pdf);
            QMetaObject::invokeMethod(files, "accept");
        });
        QTest::mouseClick(part<QWidget>(dialog, "fileBrowser"), Qt::LeftButton);
        QCOMPARE(part<QLineEdit>(dialog, "filename")->text(), pdf);
        QTest::mouseClick(confirmButton(dialog), Qt::LeftButton);
    });
    QVERIFY(accepted);
    QCOMPARE(printer.outputFileName(), pdf);
}

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestDialogGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogguard.moc"
