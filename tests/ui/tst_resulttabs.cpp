#include "coretest.h"
#include "filesizelimit.h"
#include "questionnaire/itembank.h"
#include "reports/answerfile.h"
#include "reports/codepage.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"
#include "testfiles.h"
#include "ui/browser/browserbridge.h"
#include "ui/clickpanel.h"
#include "ui/form1.h"
#include "ui/form1driver.h"
#include "ui/systemdialogs.h"
#include "ui/webtest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A file system of a few kilobytes, mounted for the test's scope: a full disk. Needs root.
class TinyDisk {
public:
    TinyDisk(const QString &path, int bytes) : m_path(path)
    {
        const QByteArray where = QFile::encodeName(path);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_ok = QDir().mkpath(path) &&
               ::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~TinyDisk()
    {
        if (m_ok)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;

    bool ok() const { return m_ok; }
    QString path() const { return m_path; }

private:
    QString m_path;
    bool m_ok = false;
};

// The page as laid out in its view: a scroll bar or none, and the width it leaves the page.
QString layoutSeen(QWebEngineView *view)
{
    return evaluate(view, u"[document.documentElement.scrollHeight > window.innerHeight, "
                          u"window.innerWidth - document.documentElement.clientWidth, "
                          u"window.innerWidth, window.innerHeight].join(' ')"_s)
        .toString();
}

// The real save dialog, answered as a user answers it: what it offers is noted, then a name is
// typed and Enter pressed, and the question before a file is replaced answered; or a file is
// chosen in its list and the dialog cancelled.
class DialogUser : public SystemDialogs {
public:
    enum class Then { Type, ChooseAndCancel };
    QString name;
    Then then = Then::Type;
    bool replace = false;

    QString offeredName;
    QStringList offeredFiles;
    QStringList chosenFiles;
    QStringList questions; // the question's text and its two buttons'
    QStringList errors;

    QString saveFileName(QFileDialog &dialog) override
    {
        QTimer::singleShot(0, &dialog, [this, &dialog] { answer(dialog); });
        return SystemDialogs::saveFileName(dialog);
    }
    void showError(QWidget *, const QString &message) override { errors << message; }

private:
    void answer(QFileDialog &dialog)
    {
        auto *edit = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
        offeredName = edit->text();
        offeredFiles = dialog.selectedFiles();
        if (then == Then::ChooseAndCancel) {
            auto *list = dialog.findChild<QListView *>(u"listView"_s);
            auto *model = qobject_cast<QFileSystemModel *>(list->model());
            if (!QTest::qWaitFor([&] { return model->index(name).isValid(); }))
                return; // chosenFiles stays empty, and the test says so
            list->selectionModel()->select(model->index(name), QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
            chosenFiles = dialog.selectedFiles();
            dialog.reject();
            return;
        }
        edit->setText(name);
        // The question comes as a dialog of its own, over this one, while Enter is handled.
        QTimer question;
        question.callOnTimeout([this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            questions << box->text() + u" | "_s + box->button(QMessageBox::Yes)->text() + u" | "_s +
                             box->button(QMessageBox::No)->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        question.start(20);
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog.isVisible()) // not replaced: the user gives up
            dialog.reject();
    }
};

} // namespace

class tst_resulttabs : public QObject, public Form1Driver {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wholeRun_data();
    void wholeRun();
    void printing();
    void printingCancelled();
    void saving_data();
    void saving();
    void savingCancelled();
    void failedSaveKeepsTheFile();
    void missingFolder();
    void refusesWhatIsNoFile_data();
    void refusesWhatIsNoFile();
    void savesThroughALink();
    void failedPrintIsReported_data();
    void failedPrintIsReported();
    void printUnderFileSizeLimit();
    void restartWhileLoading();
    void finishWhileLoading();
    void secondResultsClickWhileLoading();
    void closeWhileLoading();
    void nextRunReplacesThePages();
    void resultsBeforeTheBrowserStarted();
    void pauseAfterTheResultsPage();
    void sameScrollbarAfterRestarts();
    void longPageScrolls();
    void zoomKeys();
    void pagesDescribed_data();
    void pagesDescribed();
    void pagesStructured_data();
    void pagesStructured();
    void pageReadLineByLine_data();
    void pageReadLineByLine();
    void longPageReadToItsEnd();
    void ringNotPrinted();
    void printedAsItsBytesBesideTheMark();
    void saveSaysSo();
    void nextRespondentKeepsTheLastFile_data();
    void nextRespondentKeepsTheLastFile();

private:
    // Runs the questionnaire to its end screen.
    void answerAll(const char *language, const char *sex, const QByteArray &choices) const
    {
        start(language, sex);
        answer(choices);
    }

    ScriptedDialogs *m_dialogs = nullptr;
    std::unique_ptr<QTemporaryDir> m_temporary;
    QDir m_dir;
};

void tst_resulttabs::init()
{
    failOnWebEngineWarnings();
    m_temporary = std::make_unique<QTemporaryDir>();
    m_dir.setPath(m_temporary->path());
    m_form = new TForm1;
    // Only the test of the pause itself waits the designed second.
    m_form->setResultsPause(shortResultsPause);
    auto dialogs = std::make_unique<ScriptedDialogs>();
    m_dialogs = dialogs.get();
    m_form->setDialogs(std::move(dialogs));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void tst_resulttabs::cleanup()
{
    failOnWebEngineWarnings(); // and so for the teardown
    delete m_form;
    m_form = nullptr;
    m_temporary.reset();
}

void tst_resulttabs::wholeRun_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("sex");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QStringList>("highlighted");
    const QStringList et = {u"Praktik"_s, u"Intellektuaal"_s, u"Sotsiaal"_s};
    const QStringList ru = {u"Практик"_s, u"Интеллектуал"_s, u"Социальный тип"_s};
    const QStringList etRight = {u"Konventsionaal"_s, u"Ettevõtlik"_s, u"Artistlik"_s};
    const QStringList ruRight = {u"Конвенциональный тип"_s, u"Предприимчивый тип"_s,
                                 u"Артистичный тип"_s};
    QTest::newRow("eestimees") << QByteArray("RadioButton1") << QByteArray("RadioButton3")
                               << QByteArray("A") << et;
    QTest::newRow("eestinaine") << QByteArray("RadioButton1") << QByteArray("RadioButton4")
                                << QByteArray("B") << etRight;
    QTest::newRow("venemees") << QByteArray("RadioButton2") << QByteArray("RadioButton3")
                              << QByteArray("A") << ru;
    QTest::newRow("venenaine") << QByteArray("RadioButton2") << QByteArray("RadioButton4")
                               << QByteArray("B") << ruRight;
}

// Both views receive exactly the builders' bytes; the first shows the highlighted rows and
// the blue bars.
void tst_resulttabs::wholeRun()
{
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, sex);
    QFETCH(QByteArray, pattern);
    QFETCH(QStringList, highlighted);
    answerAll(language, sex, pattern);
    RunState expected = m_form->run();
    QCOMPARE(expected.typecode.size(), 3u);
    openResults();

    const Language lang = language == "RadioButton1" ? Language::Estonian : Language::Russian;
    const QByteArray results = qtBytes(
        buildResultsPage(resultsTemplate(lang), expected.typecode, expected.stdpoints,
                         core(QCoreApplication::applicationFilePath()), resultsCodePage(lang)));
    const QByteArray professions =
        qtBytes(buildProfessionsPage(expected.typecode, expected.professions, expected.relations));
    QCOMPARE(shownBytes(view("WebBrowser1")), results);
    QCOMPARE(shownBytes(view("EmbeddedWB1")), professions);
    QCOMPARE(m_form->run().typecode, expected.typecode); // now in letters
    QCOMPARE(
        find<QPlainTextEdit>("Memo2")->toPlainText(),
        qt(fromPageBytes(coreBytes(results), resultsCodePage(lang))).replace(u"\r\n"_s, u"\n"_s));
    QCOMPARE(find<QTabWidget>("PageControl1")->currentIndex(), 0);

    QWebEngineView *first = view("WebBrowser1");
    QCOMPARE(evaluate(first, u"Array.from(document.querySelectorAll('tr[bgcolor]'))"
                             u".map(r => r.querySelector('b').textContent).join('|')"_s)
                 .toString(),
             highlighted.join(u'|'));
    QCOMPARE(evaluate(first, u"getComputedStyle(document.querySelector('tr[bgcolor]'))"
                             u".backgroundColor"_s)
                 .toString(),
             u"rgb(255, 209, 87)"_s);
    // Every bar cell shows a loaded 1 x 1 image, drawn at 20 x 10.
    QCOMPARE(evaluate(first, u"Array.from(document.images).filter(i => i.complete && "
                             u"i.naturalWidth == 1 && i.width == 20 && i.height == 10).length"_s)
                 .toInt(),
             60);
    const QString text = evaluate(view("EmbeddedWB1"), u"document.body.innerText"_s).toString();
    QVERIFY2(text.contains(u"Teie tarvelustüüp on"_s) && text.contains(u"Sobiksid veel"_s),
             qPrintable(text.left(200)));
}

void tst_resulttabs::printing()
{
    answerAll("RadioButton1", "RadioButton3", "A");
    openResults();

    m_dialogs->pdfFile = m_dir.filePath(u"tulemused.pdf"_s);
    click("Panel13");
    QTRY_VERIFY_WITH_TIMEOUT(pdfText(m_dialogs->pdfFile).contains(u"Konventsionaal"_s), 20000);
    const QString results = pdfText(m_dialogs->pdfFile);
    for (const QString &name :
         {u"Praktik"_s, u"Intellektuaal"_s, u"Sotsiaal"_s, u"Ettevõtlik"_s, u"Artistlik"_s})
        QVERIFY2(results.contains(name), qPrintable(name));

    showTab(1);
    m_dialogs->pdfFile = m_dir.filePath(u"ametid.pdf"_s);
    click("Panel16");
    QTRY_VERIFY_WITH_TIMEOUT(pdfText(m_dialogs->pdfFile).contains(u"Sobiksid veel"_s), 20000);
    const QString professions = pdfText(m_dialogs->pdfFile);
    QVERIFY(professions.contains(u"Teie tarvelustüüp on"_s));
    QVERIFY(professions.contains(u"Intellektuaal"_s));
    QCOMPARE(m_dialogs->printQuestions, 2);
}

void tst_resulttabs::printingCancelled()
{
    answerAll("RadioButton2", "RadioButton4", "AB");
    openResults();
    const QByteArray before = shownBytes(view("WebBrowser1"));
    click("Panel13");
    showTab(1);
    click("Panel16");
    click("Panel16");
    QCOMPARE(m_dialogs->printQuestions, 3); // each click asks again
    QTest::qWait(200);
    QCOMPARE(m_dir.entryList(QDir::Files), QStringList());
    QCOMPARE(shownBytes(view("WebBrowser1")), before);
    QVERIFY(m_form->isVisible());
}

void tst_resulttabs::saving_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("pattern");
    QTest::newRow("estonian") << QByteArray("RadioButton1") << QByteArray("AAB");
    QTest::newRow("russian") << QByteArray("RadioButton2") << QByteArray("BA");
}

// Both tabs save the same 42 lines; an existing file is replaced; no extension is added.
void tst_resulttabs::saving()
{
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, pattern);
    answerAll(language, "RadioButton4", pattern);
    openResults();
    const QByteArray expected = qtBytes(answerLines(m_form->run().pairs));
    QCOMPARE(expected.count("\r\n"), 42);

    m_dialogs->saveName = m_dir.filePath(u"vastused"_s);
    QVERIFY(writeFile(m_dialogs->saveName, QByteArray(5000, 'x')));
    click("Panel14");
    QCOMPARE(readFile(m_dialogs->saveName), expected);

    showTab(1);
    m_dialogs->saveName = m_dir.filePath(u"teine"_s);
    click("Panel19");
    QCOMPARE(readFile(m_dialogs->saveName), expected);
    QCOMPARE(m_dir.entryList(QDir::Files), QStringList({u"teine"_s, u"vastused"_s}));
    // The dialog offers the name chosen last.
    QCOMPARE(m_dialogs->offeredNames.size(), 2);
    QCOMPARE(m_dialogs->offeredNames.last(), m_dir.filePath(u"vastused"_s));
    QVERIFY(m_dialogs->errors.isEmpty());
}

void tst_resulttabs::savingCancelled()
{
    answerAll("RadioButton1", "RadioButton3", "B");
    openResults();
    const QString existing = m_dir.filePath(u"vastused.txt"_s);
    QVERIFY(writeFile(existing, "earlier answers"));
    m_dialogs->saveName.clear();
    click("Panel14");
    showTab(1);
    click("Panel19");
    QCOMPARE(m_dialogs->offeredNames.size(), 2);
    QCOMPARE(readFile(existing), QByteArray("earlier answers"));
    QCOMPARE(m_dir.entryList(QDir::Files), QStringList{u"vastused.txt"_s});
    QVERIFY(m_dialogs->errors.isEmpty());
}

// A disk that takes no more bytes: the save fails, says why, and the earlier file survives.
void tst_resulttabs::failedSaveKeepsTheFile()
{
    answerAll("RadioButton1", "RadioButton4", "A");
    openResults();
    const QString existing = m_dir.filePath(u"vastused"_s);
    QVERIFY(writeFile(existing, "earlier answers"));
    m_dialogs->saveName = existing;

    {
        const FileSizeLimit tiny(64);
        QVERIFY(tiny.ok());
        click("Panel14");
    }

    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().contains(existing), qPrintable(m_dialogs->errors.first()));
    QVERIFY2(m_dialogs->errors.first().endsWith(u"Fail oleks suurem, kui lubatud."_s),
             qPrintable(m_dialogs->errors.first()));
    QCOMPARE(readFile(existing), QByteArray("earlier answers"));
    QCOMPARE(m_dir.entryList(QDir::Files), QStringList{u"vastused"_s});

    click("Panel14"); // the disk has room again
    QCOMPARE(readFile(existing), qtBytes(answerLines(m_form->run().pairs)));
}

void tst_resulttabs::missingFolder()
{
    answerAll("RadioButton2", "RadioButton3", "A");
    openResults();
    m_dialogs->saveName = m_dir.filePath(u"puudub/vastused"_s);
    click("Panel14");
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().contains(m_dialogs->saveName),
             qPrintable(m_dialogs->errors.first()));
    // All in the window's language, the system's reason too.
    QVERIFY2(m_dialogs->errors.first().startsWith(u"Не удалось сохранить ответы"_s) &&
                 m_dialogs->errors.first().endsWith(u"Нет такого файла или папки."_s),
             qPrintable(m_dialogs->errors.first()));
    QVERIFY(!QFileInfo::exists(m_dialogs->saveName));
}

void tst_resulttabs::refusesWhatIsNoFile_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("panel");
    QTest::addColumn<mode_t>("kind");
    QTest::addColumn<QString>("reason");
    const QString et = u"See ei ole tavaline fail"_s;
    const QString ru = u"Это не обычный файл"_s;
    QTest::newRow("save onto a FIFO")
        << QByteArray("RadioButton1") << QByteArray("Panel14") << mode_t(S_IFIFO) << et;
    QTest::newRow("save onto a device, ru")
        << QByteArray("RadioButton2") << QByteArray("Panel19") << mode_t(S_IFCHR) << ru;
    QTest::newRow("print into a FIFO, ru")
        << QByteArray("RadioButton2") << QByteArray("Panel13") << mode_t(S_IFIFO) << ru;
    QTest::newRow("print onto a device")
        << QByteArray("RadioButton1") << QByteArray("Panel16") << mode_t(S_IFCHR) << et;
}

// A FIFO would block the window until someone reads it; writing aside and renaming would
// replace a FIFO or a device node (/dev/null, as root) with a regular file. Both are refused,
// and the node stays as it was.
void tst_resulttabs::refusesWhatIsNoFile()
{
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, panel);
    QFETCH(mode_t, kind);
    QFETCH(QString, reason);
    answerAll(language, "RadioButton3", "A");
    openResults();
    // A device like /dev/null: writes to it vanish and succeed.
    const QString node = m_dir.filePath(u"sõlm"_s);
    QCOMPARE(::mknod(QFile::encodeName(node).constData(), kind | 0600,
                     kind == S_IFCHR ? makedev(1, 3) : 0),
             0);
    m_dialogs->saveName = node;
    m_dialogs->pdfFile = node;
    if (panel == "Panel16" || panel == "Panel19")
        showTab(1);

    click(panel);
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->errors.size(), 1, 20000);
    QVERIFY2(m_dialogs->errors.first().contains(node), qPrintable(m_dialogs->errors.first()));
    QVERIFY2(m_dialogs->errors.first().contains(reason), qPrintable(m_dialogs->errors.first()));
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(node).constData(), &status), 0);
    QCOMPARE(status.st_mode & S_IFMT, kind);
    QCOMPARE(m_dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"sõlm"_s});
    QVERIFY(m_form->isVisible());
}

// The link stays a link; the file it names gets the answers, keeping its permissions.
void tst_resulttabs::savesThroughALink()
{
    answerAll("RadioButton1", "RadioButton4", "B");
    openResults();
    QVERIFY(m_dir.mkdir(u"kaust"_s));
    const QString file = m_dir.filePath(u"kaust/vastused.txt"_s);
    QVERIFY(writeFile(file, "earlier answers"));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    const QString link = m_dir.filePath(u"viide"_s);
    QVERIFY(QFile::link(file, link));

    m_dialogs->saveName = link;
    click("Panel14");
    QCOMPARE(m_dialogs->errors, QStringList());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(file), qtBytes(answerLines(m_form->run().pairs)));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, mode_t(0600));
    QCOMPARE(QDir(m_dir.filePath(u"kaust"_s)).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"vastused.txt"_s});
}

void tst_resulttabs::failedPrintIsReported_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder")
        << QByteArray("RadioButton1") << u"puudub/tulemused.pdf"_s << false
        << u"Lehte ei õnnestunud trükkida faili|"
           u"Sellist faili või kausta ei ole."_s;
    QTest::newRow("full disk, ru") << QByteArray("RadioButton2") << u"tulemused.pdf"_s << true
                                   << u"Не удалось напечатать страницу в файл|"
                                      u"На диске не осталось места."_s;
}

// With a file size limit of 0 the browser's own writing of the PDF ended the program; the PDF
// is written as the answer file is, and the failure is told with its reason.
void tst_resulttabs::printUnderFileSizeLimit()
{
    answerAll("RadioButton1", "RadioButton3", "B");
    openResults();
    m_dialogs->pdfFile = m_dir.filePath(u"tulemused.pdf"_s);
    {
        const FileSizeLimit none(0);
        QVERIFY(none.ok());
        click("Panel13");
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->errors.size(), 1, 20000);
    }
    QVERIFY2(m_dialogs->errors.first().contains(u"Fail oleks suurem, kui lubatud."_s),
             qPrintable(m_dialogs->errors.first()));
    QCOMPARE(m_dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    click("Panel13"); // the limit is gone
    QTRY_VERIFY_WITH_TIMEOUT(pdfText(m_dialogs->pdfFile).contains(u"Praktik"_s), 20000);
    QCOMPARE(m_dialogs->errors.size(), 1);
}

// A print that cannot be written says so, in the window's language, and leaves no empty PDF
// and no file aside; a PDF of an earlier print stays as it was.
void tst_resulttabs::failedPrintIsReported()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, name);
    QFETCH(bool, fullDisk);
    QFETCH(QString, message);
    answerAll(language, "RadioButton3", "AB");
    openResults();
    QString folder = m_dir.path();
    std::unique_ptr<TinyDisk> disk;
    if (fullDisk) {
        // Far smaller than a PDF of the page, with its fonts.
        disk = std::make_unique<TinyDisk>(m_dir.filePath(u"ketas"_s), 16 * 1024);
        QVERIFY2(disk->ok(), "cannot mount a small file system (the tests run as root)");
        folder = disk->path();
    }
    m_dialogs->pdfFile = folder + u'/' + name;
    if (fullDisk)
        QVERIFY(writeFile(m_dialogs->pdfFile, "earlier print"));

    click("Panel13");
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->errors.size(), 1, 20000);
    const QString error = m_dialogs->errors.first();
    QVERIFY2(error.contains(m_dialogs->pdfFile), qPrintable(error));
    for (const QString &part : message.split(u'|'))
        QVERIFY2(error.contains(part), qPrintable(error));
    const QStringList left =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, fullDisk ? QStringList{u"tulemused.pdf"_s} : QStringList());
    if (fullDisk)
        QCOMPARE(readFile(m_dialogs->pdfFile), QByteArray("earlier print"));
    QVERIFY(m_form->isVisible());
}

// The wait for the first page lets a restart through: the welcome screen stays, and the run
// state is a clean one for the next run.
void tst_resulttabs::restartWhileLoading()
{
    answerAll("RadioButton2", "RadioButton3", "B");
    QTimer::singleShot(0, this, [this] { click("Panel17"); });
    openResults();
    QVERIFY(find<QWidget>("Panel1")->isVisible());
    QVERIFY(!find<QWidget>("PageControl1")->isVisible());
    QCOMPARE(m_form->windowTitle(), u"Tarveluste küsimustik"_s);
    QVERIFY(m_form->run().pairs.empty());
    QCOMPARE(m_form->run().professions.size(), 1124);
    QCOMPARE(m_form->run().relations.size(), 110);
    QVERIFY(shownBytes(view("EmbeddedWB1")).isEmpty()); // nothing more was built

    answerAll("RadioButton1", "RadioButton3", "A");
    QCOMPARE(m_form->run().pairs.size(), 42);
    openResults();
    QCOMPARE(m_form->run().typecode, "PIS");
    QVERIFY(shownBytes(view("EmbeddedWB1")).startsWith("<html>"));
    QVERIFY(find<QWidget>("PageControl1")->isVisible());
}

void tst_resulttabs::finishWhileLoading()
{
    answerAll("RadioButton1", "RadioButton4", "AB");
    QSignalSpy finish(m_form, &TForm1::finishChosen);
    QTimer::singleShot(0, this, [this] {
        showTab(1);
        click("Panel18");
    });
    openResults();
    QCOMPARE(finish.size(), 1);
    QVERIFY(!m_form->isVisible());
    QVERIFY(shownBytes(view("WebBrowser1")).startsWith("<html>"));
}

void tst_resulttabs::secondResultsClickWhileLoading()
{
    answerAll("RadioButton1", "RadioButton3", "B");
    int clicks = 0;
    QTimer::singleShot(0, this, [this, &clicks] {
        ++clicks;
        QTest::mouseClick(find<ClickPanel>("Panel9"), Qt::LeftButton);
        m_form->ToolButton3Click();
    });
    openResults();
    QCOMPARE(clicks, 1);
    QCOMPARE(m_form->run().typecode, "AEK"); // converted once, not twice
    QVERIFY(shownBytes(view("EmbeddedWB1")).contains("<b>AEP</b>"));
    QVERIFY(find<QWidget>("PageControl1")->isVisible());
    QVERIFY(!find<QWidget>("Panel4")->isVisible());
}

void tst_resulttabs::closeWhileLoading()
{
    answerAll("RadioButton2", "RadioButton4", "A");
    QSignalSpy closed(m_form, &TForm1::closed);
    QTimer::singleShot(0, m_form, &QWidget::close);
    openResults();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!m_form->isVisible());
}

// A page of the next run replaces the last one's completely.
void tst_resulttabs::nextRunReplacesThePages()
{
    answerAll("RadioButton2", "RadioButton3", "A");
    openResults();
    QVERIFY(shownBytes(view("WebBrowser1")).contains("charset=windows-1251"));
    restart();
    answerAll("RadioButton1", "RadioButton4", "B");
    openResults();
    const QByteArray page = shownBytes(view("WebBrowser1"));
    QVERIFY(!page.contains("windows-1251"));
    QVERIFY(page.startsWith("<html><head><style> p, td"));
    QVERIFY(shownBytes(view("EmbeddedWB1")).contains("<tr><td>A</td><td>Artistlik</td></tr>"));
    QCOMPARE(
        evaluate(view("WebBrowser1"), u"document.querySelectorAll('tr[bgcolor]').length"_s).toInt(),
        3);
}

// The browser is started a moment after the window shows; results asked for before then must
// not be overtaken by that start, neither while they load nor after.
void tst_resulttabs::resultsBeforeTheBrowserStarted()
{
    delete m_form;
    m_form = new TForm1;
    m_form->setResultsPause(shortResultsPause);
    m_form->show();
    // The clicks run no event loop, so the browser's delayed start cannot come before them.
    answerAll("RadioButton1", "RadioButton3", "AB");
    openResults();
    QTest::qWait(500);
    QVERIFY(shownBytes(view("WebBrowser1")).startsWith("<html><head>"));
    QVERIFY(shownBytes(view("EmbeddedWB1")).startsWith("<html><style>"));
}

// The designed second after the results page went to its view: the results are complete no
// sooner than a second after the click.
void tst_resulttabs::pauseAfterTheResultsPage()
{
    // A window as the program makes it, with the designed pause.
    delete m_form;
    m_form = new TForm1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    answerAll("RadioButton1", "RadioButton3", "AB");
    QElapsedTimer sinceClick;
    sinceClick.start();
    openResults();
    QVERIFY2(sinceClick.elapsed() >= 1000, qPrintable(QString::number(sinceClick.elapsed())));
    QVERIFY(shownBytes(view("WebBrowser1")).startsWith("<html><head>"));
    QVERIFY(shownBytes(view("EmbeddedWB1")).startsWith("<html><style>"));
}

// Each run's results page settles in the same layout, however many restarts came before.
void tst_resulttabs::sameScrollbarAfterRestarts()
{
    QStringList seen;
    for (int run = 0; run < 5; ++run) {
        if (run > 0)
            restart();
        answerAll("RadioButton2", run % 2 ? "RadioButton4" : "RadioButton3", "AB");
        openResults();
        seen << layoutSeen(view("WebBrowser1"));
        // Settling the layout leaves no trace in the page (printing and saving read it).
        QCOMPARE(evaluate(view("WebBrowser1"), u"document.documentElement.hasAttribute('style')"_s),
                 QVariant(false));
    }
    QVERIFY2(seen.count(seen.first()) == seen.size(), qPrintable(seen.join(u" | "_s)));
}

// A list longer than the view: the wheel and the keys reach its last rows.
void tst_resulttabs::longPageScrolls()
{
    answerAll("RadioButton1", "RadioButton3", "B"); // AEK, a long list
    openResults();
    showTab(1);
    QWebEngineView *page = view("EmbeddedWB1");
    QVERIFY(QTest::qWaitForWindowExposed(page));
    const auto scrollY = [page] { return evaluate(page, u"window.scrollY"_s).toInt(); };
    const int bottom = evaluate(page, u"document.documentElement.scrollHeight - "
                                      u"window.innerHeight"_s)
                           .toInt();
    QVERIFY2(bottom > 0, "the list fits the view; the test needs a longer one");
    QCOMPARE(scrollY(), 0);

    QWidget *target = page->focusProxy();
    QVERIFY(target);
    const QPointF at = QRectF(target->rect()).center();
    QWheelEvent wheel(at, target->mapToGlobal(at), {}, {0, -360}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    QTRY_VERIFY(scrollY() > 0);

    page->setFocus();
    QTest::keyClick(target, Qt::Key_End);
    QTRY_COMPARE(scrollY(), bottom);
    QTest::keyClick(target, Qt::Key_Home);
    QTRY_COMPARE(scrollY(), 0);
}

// Ctrl+plus and Ctrl+minus zoom the page with focus, Ctrl+0 puts it back.
void tst_resulttabs::zoomKeys()
{
    answerAll("RadioButton1", "RadioButton3", "A");
    openResults();
    QWebEngineView *page = view("WebBrowser1");
    QVERIFY(QTest::qWaitForWindowExposed(page));
    page->setFocus();
    QWidget *target = page->focusProxy();
    QTest::keyClick(target, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(page->zoomFactor(), 1.25);
    QTest::keyClick(target, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(page->zoomFactor(), 1.5625);
    QTest::keyClick(target, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(page->zoomFactor(), 1.25);
    QTest::keyClick(target, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(page->zoomFactor(), 1.0);
    // The other page keeps its own.
    QCOMPARE(view("EmbeddedWB1")->zoomFactor(), 1.0);
}

void tst_resulttabs::pagesDescribed_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("title");
    QTest::newRow("estonian") << QByteArray("RadioButton1") << u"et"_s << u"Punktid: 10 / 11"_s
                              << u"Teie tüüp:"_s << u"Testi tulemused aitavad"_s;
    QTest::newRow("russian") << QByteArray("RadioButton2") << u"ru"_s << u"Очки: 10 / 11"_s
                             << u"Ваш тип:"_s << u"ПРЕДПОЧТЕНИЕ ОБЛАСТЕЙ"_s;
}

// The shown results page says its language, the points of each bar row and which three
// types are the respondent's, and its title, a heading, has the page's focus for a screen
// reader to speak; the bytes given to the view stay the builder's.
void tst_resulttabs::pagesDescribed()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, lang);
    QFETCH(QString, points);
    QFETCH(QString, marker);
    QFETCH(QString, title);
    answerAll(language, "RadioButton3", "A"); // P and I at 10
    const RunState expected = m_form->run();
    openResults();
    QWebEngineView *page = view("WebBrowser1");
    QTRY_COMPARE(evaluate(page, u"document.documentElement.lang"_s).toString(), lang);
    QCOMPARE(evaluate(page, u"Array.from(document.images).filter(i => i.alt).length"_s).toInt(), 6);
    QCOMPARE(evaluate(page, u"document.images[0].alt"_s).toString(), points);
    QCOMPARE(
        evaluate(page, u"Array.from(document.images).filter(i => i.alt === '').length"_s).toInt(),
        54);
    QCOMPARE(evaluate(page, u"Array.from(document.querySelectorAll('tr[bgcolor] td:first-child'))"
                            u".filter(c => c.textContent.startsWith('%1')).length"_s.arg(marker))
                 .toInt(),
             3);
    QCOMPARE(evaluate(view("EmbeddedWB1"), u"document.documentElement.lang"_s).toString(), u"et"_s);
    QCOMPARE(evaluate(page, u"[document.activeElement.getAttribute('role'),"
                            u" document.activeElement.textContent.trim()]"_s)
                 .toStringList()
                 .join(u'|')
                 .left(title.size() + 8),
             u"heading|"_s + title);

    const Language chosen = language == "RadioButton1" ? Language::Estonian : Language::Russian;
    QCOMPARE(shownBytes(page),
             qtBytes(buildResultsPage(
                 resultsTemplate(chosen), expected.typecode, expected.stdpoints,
                 core(QCoreApplication::applicationFilePath()), resultsCodePage(chosen))));
}

namespace {

// Answers that take the profession of one type wherever it stands: that type gets the
// variant's top standard points.
QByteArray choosingType(Language language, Sex sex, int type)
{
    PairList pairs;
    buildVariant(pairs, language, sex);
    QByteArray choices;
    for (const valik &pair : pairs)
        choices += pair.typeb == type ? 'B' : 'A';
    return choices;
}

// Each type's row as the shown page marks it beside its colour: the left edge of its first
// cell, "width style" and its contrast to what is behind it, as WCAG reckons it.
constexpr char16_t rowMarksScript[] = uR"js(
(() => {
    const luminance = colour => {
        const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map(v => {
            const c = Number(v) / 255;
            return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const opaque = c => c && !/^rgba\(.*,\s*0\)$/.test(c) && c !== 'transparent';
    return [...document.querySelectorAll('tr')].filter(row => row.querySelector('img')).map(row => {
        const cell = getComputedStyle(row.cells[0]);
        const behind = [row.cells[0], row, document.body].map(e => getComputedStyle(e).backgroundColor)
                           .find(opaque) || 'rgb(255, 255, 255)';
        const [hi, lo] = [luminance(cell.borderLeftColor), luminance(behind)].sort((x, y) => y - x);
        return `${parseFloat(cell.borderLeftWidth)} ${cell.borderLeftStyle} ` +
               `${(hi + 0.05) / (lo + 0.05) >= 3 ? 'seen' : 'faint'}`;
    });
})()
)js";

// The shown page's rules for forced colours, which drop the rows' amber: for each type's row,
// the left edge they give its first cell, "width style", or "-" where none reaches it.
constexpr char16_t forcedMarksScript[] = uR"js(
(() => {
    const rules = [...document.styleSheets].flatMap(sheet => [...sheet.cssRules])
        .filter(rule => rule instanceof CSSMediaRule &&
                        rule.media.mediaText.includes('forced-colors: active'))
        .flatMap(rule => [...rule.cssRules]);
    return [...document.querySelectorAll('tr')].filter(row => row.querySelector('img')).map(row => {
        const rule = rules.find(r => row.cells[0].matches(r.selectorText) && r.style.borderLeftWidth);
        return rule ? `${parseFloat(rule.style.borderLeftWidth)} ${rule.style.borderLeftStyle} ` +
                      `${rule.style.borderLeftColor}` : '-';
    });
})()
)js";

// Every text of the page with a letter in it, and every image's text: the language nearest.
constexpr char16_t languagesScript[] = uR"js(
(() => {
    const found = new Set();
    const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode())
        if (/\p{L}/u.test(node.textContent))
            found.add(node.parentElement.closest('[lang]')?.lang ?? 'none');
    for (const image of document.images)
        if (image.alt)
            found.add(image.closest('[lang]')?.lang ?? 'none');
    return [...found];
})()
)js";

} // namespace

void tst_resulttabs::pagesStructured_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("sex");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QStringList>("columns");
    QStringList numbers;
    for (int k = 1; k <= 10; ++k)
        numbers << QString::number(k);
    QTest::newRow("estonian, K at 11")
        << QByteArray("RadioButton1") << QByteArray("RadioButton3") << 4 << u"et"_s << u"Punktid"_s
        << QStringList{u"Isiksusetüüpide iseloomustus"_s, u"punkte"_s} + numbers;
    QTest::newRow("russian, I at 11")
        << QByteArray("RadioButton2") << QByteArray("RadioButton3") << 2 << u"ru"_s << u"Очки"_s
        << QStringList{u"Краткая характеристика типов личностей"_s, u"очки"_s} + numbers;
}

// What the shown pages give a reader beyond their bytes: the points table's header cells, the
// points out of the standard points' maximum, the page's language nearest every text, a mark
// on the code's rows that is not their colour, in forced colours too, and the professions
// page's sections as headings, which the line walk keeps.
void tst_resulttabs::pagesStructured()
{
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, sex);
    QFETCH(int, type);
    QFETCH(QString, lang);
    QFETCH(QString, points);
    QFETCH(QStringList, columns);
    const Language chosen = language == "RadioButton1" ? Language::Estonian : Language::Russian;
    answerAll(language, sex, choosingType(chosen, Sex::Man, type));
    const RunState expected = m_form->run();
    QCOMPARE(expected.stdpoints[type], 11);
    openResults();
    QWebEngineView *page = view("WebBrowser1");
    QTRY_VERIFY(evaluate(page, u"!!document.querySelector('.tarvelus-stop')"_s).toBool());

    QCOMPARE(evaluate(page, u"[...document.querySelector('tr').cells].map(c => "
                            u"`${c.getAttribute('role')} ${c.textContent.replace(/\\s+/g, ' ')"
                            u".trim()}`)"_s)
                 .toStringList(),
             [&] {
                 QStringList cells;
                 for (const QString &column : columns)
                     cells << u"columnheader "_s + column;
                 return cells;
             }());
    const QString typeRows =
        u"[...document.querySelectorAll('tr')].filter(row => row.querySelector('img'))"_s;
    QCOMPARE(evaluate(page, typeRows + u".map(row => [...row.cells].map(c => c.getAttribute"
                                       u"('role')).filter(r => r).join())"_s)
                 .toStringList(),
             QStringList(6, u"rowheader"_s));

    QStringList spoken;
    for (int t = 1; t <= 6; ++t)
        spoken << u"%1: %2 / 11"_s.arg(points).arg(expected.stdpoints[t]);
    QCOMPARE(
        evaluate(page, typeRows + u".map(row => row.querySelector('img').alt)"_s).toStringList(),
        spoken);

    QCOMPARE(evaluate(page, QString::fromUtf16(languagesScript)).toStringList(), QStringList{lang});

    QStringList marks, forcedMarks;
    for (int t = 1; t <= 6; ++t) {
        const bool inCode = expected.typecode.find(char('0' + t)) != std::string::npos;
        marks << (inCode ? u"6 solid seen"_s : u"1 inset seen"_s);
        forcedMarks << (inCode ? u"6 solid canvastext"_s : u"-"_s);
    }
    QCOMPARE(evaluate(page, QString::fromUtf16(rowMarksScript)).toStringList(), marks);
    QCOMPARE(evaluate(page, QString::fromUtf16(forcedMarksScript)).toStringList(), forcedMarks);

    QWebEngineView *professions = view("EmbeddedWB1");
    QTRY_VERIFY(evaluate(professions, u"!!document.querySelector('.tarvelus-stop')"_s).toBool());
    QStringList headings{u"2 Sobiksid veel"_s};
    static const QRegularExpression group(u"</table><b>([A-Z]{3})</b>"_s);
    for (const auto &match : group.globalMatch(QString::fromLatin1(shownBytes(professions))))
        headings << u"3 "_s + match.captured(1);
    QVERIFY(headings.size() > 1);
    QCOMPARE(evaluate(professions, u"[...document.querySelectorAll('[role=heading]')].map(h => "
                                   u"`${h.getAttribute('aria-level')} ${h.textContent.trim()}`)"_s)
                 .toStringList(),
             headings);
    QCOMPARE(evaluate(professions, u"[...document.querySelectorAll('[role=heading]')]"
                                   u".every(h => h.classList.contains('tarvelus-stop'))"_s)
                 .toBool(),
             true);
}

namespace {

// What has the page's focus, as a screen reader would hear it: its text, spaces folded.
QString focusedLine(QWebEngineView *page)
{
    return evaluate(page, u"document.activeElement.textContent.replace(/\\s+/g, ' ').trim()"_s)
        .toString();
}

} // namespace

void tst_resulttabs::pageReadLineByLine_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QStringList>("lines"); // how each stop begins, from the title on
    QTest::newRow("estonian") << QByteArray("RadioButton1")
                              << QStringList{u"Testi tulemused aitavad"_s,
                                             u"Iga tegevusvaldkonna eest"_s,
                                             u"Isiksusetüüpide iseloomustus punkte"_s,
                                             u"Teie tüüp: Praktik"_s,
                                             u"Teie tüüp: Intellektuaal"_s,
                                             u"Teie tüüp: Sotsiaal"_s,
                                             u"Konventsionaal"_s,
                                             u"Ettevõtlik"_s,
                                             u"Artistlik"_s};
    QTest::newRow("russian") << QByteArray("RadioButton2")
                             << QStringList{u"ПРЕДПОЧТЕНИЕ ОБЛАСТЕЙ"_s,
                                            u"За каждую область"_s,
                                            u"Краткая характеристика типов личностей"_s,
                                            u"Ваш тип: Практик"_s,
                                            u"Ваш тип: Интеллектуал"_s,
                                            u"Ваш тип: Социальный тип"_s,
                                            u"Конвенциональный тип"_s,
                                            u"Предприимчивый тип"_s,
                                            u"Артистичный тип"_s};
}

// From the title that has focus on arrival, Down takes the focus, and with it a screen
// reader, through every line of text and every table row in reading order, each drawn with a
// ring; at the last row it stays, and Up goes back. The bytes on show stay the builder's.
void tst_resulttabs::pageReadLineByLine()
{
    QFETCH(QByteArray, language);
    QFETCH(QStringList, lines);
    answerAll(language, "RadioButton3", "A"); // P, I and S highlighted
    openResults();
    QWebEngineView *page = view("WebBrowser1");
    QVERIFY(QTest::qWaitForWindowExposed(page));
    const QByteArray bytes = shownBytes(page);
    QTRY_VERIFY(focusedLine(page).startsWith(lines.first()));
    QWidget *target = page->focusProxy();
    for (qsizetype line = 1; line < lines.size(); ++line) {
        QTest::keyClick(target, Qt::Key_Down);
        QTRY_VERIFY2(focusedLine(page).startsWith(lines[line]),
                     qPrintable(u"line %1: %2"_s.arg(line).arg(focusedLine(page).left(60))));
        QCOMPARE(evaluate(page, u"[document.activeElement.matches(':focus-visible'),"
                                u" getComputedStyle(document.activeElement).outlineStyle]"_s)
                     .toStringList(),
                 (QStringList{u"true"_s, u"solid"_s}));
    }
    QTest::keyClick(target, Qt::Key_Down);
    QTest::keyClick(target, Qt::Key_Up);
    QTRY_VERIFY(focusedLine(page).startsWith(lines[lines.size() - 2]));

    // A click puts the line there too, but draws no ring: the page looks as it always did.
    const QList<QVariant> box =
        evaluate(page, u"(() => { const box = document.querySelector('tr:last-child')"
                       u".getBoundingClientRect(); return [box.x + 8, box.y + 8]; })()"_s)
            .toList();
    QCOMPARE(box.size(), 2);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    QTRY_VERIFY(focusedLine(page).startsWith(lines.last()));
    QCOMPARE(evaluate(page, u"getComputedStyle(document.activeElement).outlineStyle"_s).toString(),
             u"none"_s);
    QCOMPARE(shownBytes(page), bytes);
}

// The long professions page: focus coming to it lands on its first line; Down alone reaches
// its last row, with each stop in view on the way; back at the top by Home, Down goes on from
// what is in view rather than from the row that had focus at the bottom.
void tst_resulttabs::longPageReadToItsEnd()
{
    answerAll("RadioButton1", "RadioButton3", "B"); // AEK, a long list
    openResults();
    showTab(1);
    QWebEngineView *page = view("EmbeddedWB1");
    QVERIFY(QTest::qWaitForWindowExposed(page));
    page->setFocus();
    QTRY_COMPARE(focusedLine(page), u"Teie tarvelustüüp on"_s);
    QWidget *target = page->focusProxy();
    const QString lastRow = evaluate(page, u"[...document.querySelectorAll('tr')].pop().textContent"
                                           u".replace(/\\s+/g, ' ').trim()"_s)
                                .toString();
    const QString inView = u"(() => { const box = document.activeElement"
                           u".getBoundingClientRect();"
                           u" return box.top >= 0 && box.bottom <= window.innerHeight; })()"_s;
    QString line = focusedLine(page);
    int steps = 0;
    for (; line != lastRow && steps < 200; ++steps) {
        QTest::keyClick(target, Qt::Key_Down);
        QTRY_VERIFY(focusedLine(page) != line);
        line = focusedLine(page);
        QVERIFY2(evaluate(page, inView).toBool(), qPrintable(line));
    }
    QCOMPARE(line, lastRow);
    QVERIFY(steps > 20);

    QTest::keyClick(target, Qt::Key_Home);
    QTRY_COMPARE(evaluate(page, u"window.scrollY"_s).toInt(), 0);
    QTest::keyClick(target, Qt::Key_Down);
    QTRY_VERIFY(focusedLine(page) != lastRow);
    QVERIFY(evaluate(page, inView).toBool());
    QCOMPARE(focusedLine(page), u"Teie tarvelustüüp on"_s);
}

// The ring on the line with focus is for the screen: the printout with a row framed is the
// printout of the page untouched.
void tst_resulttabs::ringNotPrinted()
{
    answerAll("RadioButton1", "RadioButton3", "A");
    openResults();
    QWebEngineView *page = view("WebBrowser1");
    QVERIFY(QTest::qWaitForWindowExposed(page));
    const auto printed = [&](const QString &name) {
        return printedImage(page, m_dir.filePath(name + u".pdf"_s));
    };
    const QImage plain = printed(u"plain"_s);
    QVERIFY(!plain.isNull());

    QWidget *target = page->focusProxy();
    QTRY_VERIFY(focusedLine(page).startsWith(u"Testi tulemused"_s));
    for (int row = 0; row < 4; ++row)
        QTest::keyClick(target, Qt::Key_Down);
    QTRY_VERIFY(focusedLine(page).startsWith(u"Teie tüüp: Intellektuaal"_s));
    QCOMPARE(evaluate(page, u"getComputedStyle(document.activeElement).outlineStyle"_s).toString(),
             u"solid"_s);
    QCOMPARE(printed(u"framed"_s), plain);
}

// What the shown page gets for a reader prints as nothing, but for the bar before the code's
// rows, which prints by design: a printout without colour still shows the code.
void tst_resulttabs::printedAsItsBytesBesideTheMark()
{
    answerAll("RadioButton2", "RadioButton4", "B");
    openResults();
    QWebEngineView *page = view("WebBrowser1");
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QTRY_VERIFY(evaluate(page, u"!!document.querySelector('.tarvelus-stop')"_s).toBool());
    const auto printed = [&](const QString &name) {
        return printedImage(page, m_dir.filePath(name + u".pdf"_s));
    };
    const QImage described = printed(u"described"_s);
    QVERIFY(!described.isNull());
    QCOMPARE(
        evaluate(page, u"document.getElementById('tarvelus-code-style').remove() ?? 1"_s).toInt(),
        1);
    const QImage unmarked = printed(u"unmarked"_s);
    QVERIFY(described != unmarked);

    const QByteArray bytes = shownBytes(page);
    QVERIFY(loadhtml(page, bytes));
    QTRY_VERIFY(evaluate(page, u"document.images.length && [...document.images]"
                               u".every(i => i.complete)"_s)
                    .toBool());
    QVERIFY(!evaluate(page, u"!!document.querySelector('.tarvelus-stop')"_s).toBool());
    QCOMPARE(printed(u"bytes"_s), unmarked);
}

// A finished save is said where the focus goes, beside the button; a failed one too, before
// the error.
void tst_resulttabs::saveSaysSo()
{
    answerAll("RadioButton1", "RadioButton4", "A");
    openResults();
    m_dialogs->saveName = m_dir.filePath(u"mari.txt"_s);
    click("Panel14");
    QWidget *note = QApplication::focusWidget();
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->parentWidget(), widget("ToolBar1"));
    QCOMPARE(note->accessibleName(), u"Vastused on salvestatud faili mari.txt"_s);

    showTab(1);
    m_dialogs->saveName = m_dir.filePath(u"puudub/mari.txt"_s);
    click("Panel19");
    note = QApplication::focusWidget();
    QCOMPARE(note->parentWidget(), widget("Panel12"));
    QCOMPARE(note->accessibleName(), u"Vastuseid ei salvestatud."_s);
    QCOMPARE(m_dialogs->errors.size(), 1);
}

void tst_resulttabs::nextRespondentKeepsTheLastFile_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<bool>("chosenAgain");
    QTest::addColumn<QString>("question");
    const QString et = u"%1 on juba olemas.\nKas soovite selle asendada? | &Jah | &Ei"_s;
    QTest::newRow("saved") << QByteArray("RadioButton1") << false << et;
    QTest::newRow("saved, then chosen in the list") << QByteArray("RadioButton1") << true << et;
    QTest::newRow("saved, ru") << QByteArray("RadioButton2") << false
                               << u"%1 уже существует.\nЗаменить его? | &Да | &Нет"_s;
}

// On a shared machine: after "Alusta uuesti" the save dialog offers nothing of the last
// respondent's file (an Estonian run), and the next respondent saving under the same name is
// asked, in the next run's language, before it is replaced.
void tst_resulttabs::nextRespondentKeepsTheLastFile()
{
    QFETCH(QByteArray, language);
    QFETCH(bool, chosenAgain);
    QFETCH(QString, question);
    auto dialogs = std::make_unique<DialogUser>();
    DialogUser &user = *dialogs;
    m_form->setDialogs(std::move(dialogs));
    m_dialogs = nullptr;
    const QString file = m_dir.filePath(u"Mari Tamm.txt"_s);

    answerAll("RadioButton1", "RadioButton4", "A");
    openResults();
    user.name = file;
    click("Panel14");
    const QByteArray mari = qtBytes(answerLines(m_form->run().pairs));
    QCOMPARE(readFile(file), mari);
    QCOMPARE(user.questions, QStringList()); // a new name
    QCOMPARE(user.offeredName, QString());
    if (chosenAgain) {
        user.then = DialogUser::Then::ChooseAndCancel;
        click("Panel14");
        QCOMPARE(user.chosenFiles, QStringList{file});
        user.then = DialogUser::Then::Type;
    } else {
        click("Panel14");
        QCOMPARE(user.offeredName, u"Mari Tamm.txt"_s); // within a run, the name chosen last
    }

    restart();
    answerAll(language, "RadioButton3", "B");
    openResults();
    const QByteArray next = qtBytes(answerLines(m_form->run().pairs));
    QVERIFY(next != mari);
    click("Panel14");
    QCOMPARE(user.offeredName, QString());
    QVERIFY2(!user.offeredFiles.contains(file), qPrintable(user.offeredFiles.join(u", "_s)));
    QCOMPARE(user.questions.size(), chosenAgain ? 1 : 2);
    QCOMPARE(user.questions.last(), question.arg(u"Mari Tamm.txt"_s));
    QCOMPARE(readFile(file), mari);
    QCOMPARE(m_dir.entryList(QDir::Files | QDir::Hidden), QStringList{u"Mari Tamm.txt"_s});

    user.replace = true;
    showTab(1);
    click("Panel19");
    QCOMPARE(readFile(file), next);
    QCOMPARE(user.errors, QStringList());
}

int main(int argc, char *argv[])
{
    return webTestMain<tst_resulttabs>(argc, argv);
}

#include "tst_resulttabs.moc"
