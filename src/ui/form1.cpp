#include "ui/form1.h"

#include "qtedge/corestrings.h"
#include "questionnaire/itembank.h"
#include "questionnaire/scoring.h"
#include "reference/professions.h"
#include "reference/relations.h"
#include "reports/answerfile.h"
#include "reports/codepage.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"
#include "ui/accessiblefactory.h"
#include "ui/browser/browserbridge.h"
#include "ui/browser/pageaccessibility.h"
#include "ui/browser/printjob.h"
#include "ui/browser/resultsprofile.h"
#include "ui/clickpanel.h"
#include "ui/contrast.h"
#include "ui/dialogtranslator.h"
#include "ui/failuretext.h"
#include "ui/focusring.h"
#include "ui/outputfile.h"
#include "ui/storedcolor.h"
#include "ui/systemdialogs.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTabWidget>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

constexpr int hoverMargin = 30;
constexpr int startHoverMargin = 10;

// An exclusive radio button cannot be unchecked while it is the checked one of its group; the
// program unchecks it quietly, so no handler runs.
void uncheck(QRadioButton *button)
{
    const QSignalBlocker blocker(button);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

void highlight(ClickPanel *panel, int margin, int x, int y)
{
    const bool inZone =
        x > margin && y > margin && x < panel->width() - margin && y < panel->height() - margin;
    panel->setColor(designColor(panel->palette(), storedColor(inZone ? hoverAmber : panelAmber),
                                inZone ? QPalette::Highlight : QPalette::Button));
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent), m_dialogs(std::make_unique<SystemDialogs>())
{
    // Before the controls, whose interfaces are made as they get their names; again after
    // the web views, whose Qt Quick brings its own factory, asked before any earlier one.
    installAccessibleFactory();
    m_dialogTranslator = new DialogTranslator(this);
    createControls();
    m_profile = new ResultsProfile(this);
    for (QWebEngineView *view : {WebBrowser1, EmbeddedWB1}) {
        view->setPage(new QWebEnginePage(m_profile, view));
        // Out of memory or file size, the browser's page process dies and the view stays blank.
        connect(view->page(), &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                    if (status != QWebEnginePage::NormalTerminationStatus)
                        pageFailed();
                });
        // The browser starts its helper processes with the first page, and the views take their
        // drawing surfaces then. Starting before the window is first shown lets the window be
        // created in its final form (no re-creation, no blink) and keeps the browser's start out
        // of the wait for the results.
        startBlank(view);
    }
    installAccessibleFactory();
    connectHandlers();
    FormCreate();
    showIntroduction(false);
    setLanguage(Language::Estonian);
    Memo1->setFocus(Qt::OtherFocusReason);
}

// The pages go before their profile, whatever the order of the children.
TForm1::~TForm1()
{
    for (QWebEngineView *view : {WebBrowser1, EmbeddedWB1}) {
        PrintJob::finishPending(view);
        delete view->page();
    }
    delete m_profile;
}

void TForm1::setDialogs(std::unique_ptr<Dialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
}

void TForm1::connectHandlers()
{
    connect(Panel8, &ClickPanel::clicked, this, &TForm1::ToolButton1Click);
    connect(Panel5, &ClickPanel::clicked, this, &TForm1::Panel5Click);
    connect(Panel6, &ClickPanel::clicked, this, &TForm1::Panel6Click);
    connect(Panel9, &ClickPanel::clicked, this, &TForm1::ToolButton3Click);
    connect(Panel13, &ClickPanel::clicked, this, &TForm1::ToolButton4Click);
    connect(Panel14, &ClickPanel::clicked, this, &TForm1::Panel14Click);
    connect(Panel16, &ClickPanel::clicked, this, &TForm1::Panel16Click);
    connect(Panel19, &ClickPanel::clicked, this, &TForm1::Panel14Click);
    connect(Panel18, &ClickPanel::clicked, this, &TForm1::ToolButton5Click);
    connect(Panel17, &ClickPanel::clicked, this, &TForm1::Panel17Click);

    for (ClickPanel *panel : {Panel5, Panel6, Panel9}) {
        connect(panel, &ClickPanel::mouseMoved, this,
                [this, panel](int x, int y) { muudavarvi(panel, x, y); });
    }
    connect(Panel8, &ClickPanel::mouseMoved, this, &TForm1::Panel8MouseMove);

    // The switch runs when a language becomes checked; a click on the checked button changes
    // nothing and so runs nothing.
    for (QRadioButton *button : {RadioButton1, RadioButton2}) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RadioButton2Click();
        });
    }
    // A refusal on show follows the choices made since.
    for (QRadioButton *button : {RadioButton3, RadioButton4}) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked && !m_startRefusal->isHidden())
                showRefusal(false);
        });
    }
}

void TForm1::setLabelCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    label->adjustSize();
}

void TForm1::updateRadioNames()
{
    RadioButton3->setAccessibleName(Label9->text());
    RadioButton4->setAccessibleName(Label8->text());
    RadioButton1->setAccessibleName(Label11->text());
    RadioButton2->setAccessibleName(Label10->text());
    Panel2->setAccessibleName(Label2->text());
    Panel3->setAccessibleName(Label1->text());
}

// The covered one leaves the screen reader's tree and the Tab order; what is seen stays the
// same, as the one in front covered it whole.
void TForm1::showIntroduction(bool russian)
{
    (russian ? Panel11 : Memo1)->show();
    (russian ? Memo1 : Panel11)->hide();
}

// The pair's number on screen, and both professions for a screen reader: focus moves to the
// label of the pair, each pair to the other of the two labels.
void TForm1::showPair()
{
    const valik &pair = m_run.pair();
    Panel5->setCaption(qt(pair.namea));
    Panel6->setCaption(qt(pair.nameb));
    const std::int32_t pairpos = m_run.state().pairpos;
    QLabel *shown = m_pairLabels.at(pairpos % 2);
    QLabel *other = m_pairLabels.at((pairpos + 1) % 2);
    shown->setText(qt(m_run.pairCaption()));
    const QString question = qt(Run::question(m_run.language()));
    // Orca speaks no label's description: the first pair's name says the question and the keys
    // that answer; the description keeps the question for every pair.
    const QString keys = m_run.language() == Language::Russian ? keysRussian : keysEstonian;
    shown->setAccessibleName(
        pairpos == 0 ? QStringLiteral("%1: %2 %3. %4")
                           .arg(qt(m_run.pairCaption()), question, qt(m_run.pairChoices()), keys)
                     : qt(m_run.pairSpoken()));
    shown->setAccessibleDescription(question);
    shown->show();
    shown->setFocus(Qt::OtherFocusReason);
    other->hide();
}

void TForm1::setLanguage(Language language)
{
    m_dialogTranslator->setLanguage(language);
    // Qt gives a screen reader the default locale as the application's.
    QLocale::setDefault(language == Language::Russian
                            ? QLocale(QLocale::Russian, QLocale::Russia)
                            : QLocale(QLocale::Estonian, QLocale::Estonia));
    setLocale(QLocale());
}

void TForm1::announceSave(const QString &message)
{
    QLabel *note = m_saveNotes.at(PageControl1->currentIndex() == 0 ? 0 : 1);
    note->setText(message);
    note->setAccessibleName(message);
    note->show();
    note->setFocus(Qt::OtherFocusReason);
}

// A label beside a radio button chooses it, as its text would.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto *label = qobject_cast<QLabel *>(watched);
            label && label->buddy() &&
            label->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            static_cast<QRadioButton *>(label->buddy())->click();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::FormCreate()
{
    RunState &state = m_run.state();
    state.professions.clear();
    state.relations.clear();
    m_run.restart();
    loadprofessions(state.professions);
    loadrelations(state.relations);
}

void TForm1::Panel17Click()
{
    ++m_runNumber;
    setWindowTitle(windowCaption);
    PageControl1->setCurrentIndex(0);
    Panel1->show();
    Panel4->hide();
    ToolBar1->hide();
    PageControl1->hide();
    Image1->show();
    Panel11->show();
    Memo1->show();
    showWelcomeInEstonian();
    for (QLabel *note : m_saveNotes)
        note->hide();
    hideRefusal();
    uncheck(RadioButton1);
    uncheck(RadioButton2);
    uncheck(RadioButton3);
    uncheck(RadioButton4);
    Panel5->show();
    Panel6->show();
    Panel9->hide();
    Label3->setText(questionEstonian);
    Memo1->setFocus(Qt::OtherFocusReason);
    // A shared machine: the next respondent is offered nothing of the last one's file, only
    // its folder. The empty name selects the folder in the list, so the list goes second.
    if (auto *name = SaveDialog1->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->clear();
    if (auto *files = SaveDialog1->findChild<QAbstractItemView *>(QStringLiteral("listView")))
        files->clearSelection();
    FormCreate();
}

void TForm1::RadioButton2Click()
{
    if (RadioButton2->isChecked()) {
        Panel11->raise();
        const WelcomeCaptions captions = Run::welcome(Language::Russian);
        Panel8->setCaption(qt(captions.Panel8));
        setLabelCaption(Label8, qt(captions.Label8));
        setLabelCaption(Label9, qt(captions.Label9));
        setLabelCaption(Label1, qt(captions.Label1));
        setLabelCaption(Label10, qt(captions.Label10));
        updateRadioNames();
        showIntroduction(true);
        setLanguage(Language::Russian);
    } else {
        showWelcomeInEstonian();
    }
    if (!m_startRefusal->isHidden())
        showRefusal(false);
}

// The Estonian welcome screen; the restart leaves it exactly so too.
void TForm1::showWelcomeInEstonian()
{
    Memo1->raise();
    // Character sets are not kept: Qt shows Estonian and Russian text in any font.
    const WelcomeCaptions captions = Run::welcome(Language::Estonian);
    setLabelCaption(Label1, qt(captions.Label1));
    setLabelCaption(Label9, qt(captions.Label9));
    setLabelCaption(Label8, qt(captions.Label8));
    Panel8->setCaption(qt(captions.Panel8));
    setLabelCaption(Label10, qt(captions.Label10));
    updateRadioNames();
    showIntroduction(false);
    setLanguage(Language::Estonian);
}

void TForm1::muudavarvi(ClickPanel *Sender, int X, int Y)
{
    highlight(Sender, hoverMargin, X, Y);
}

void TForm1::Panel8MouseMove(int X, int Y)
{
    highlight(Panel8, startHoverMargin, X, Y);
}

void TForm1::ToolButton1Click()
{
    ++m_runNumber;
    PageControl1->hide();
    const std::optional<Language> language = chosenLanguage();
    // The run resets its code and points even when it refuses to start.
    if (m_run.start(language, chosenSex(), Panel8->clickTime()) != Run::missingNothing) {
        showRefusal(true);
        return;
    }

    hideRefusal();
    if (*language == Language::Russian)
        Label3->setText(qt(Run::question(Language::Russian)));
    Panel1->hide();
    Panel4->show();
    Panel11->hide();
    Memo1->hide();
    showPair();
}

// The note says every missing choice in the welcome screen's language; focus goes to the first
// missing group, language first, which says it once more.
void TForm1::showRefusal(bool moveFocus)
{
    const std::optional<Language> language = chosenLanguage();
    const unsigned missing = (language ? Run::missingNothing : Run::missingLanguage) |
                             (chosenSex() ? Run::missingNothing : Run::missingSex);
    if (missing == Run::missingNothing) {
        hideRefusal();
        return;
    }
    const QString message = qt(Run::refusal(missing, language));
    m_startRefusal->setText(message);
    m_startRefusal->setAccessibleName(message);
    m_startRefusal->show();
    QRadioButton *first = (missing & Run::missingLanguage) != 0 ? RadioButton1 : RadioButton3;
    for (QRadioButton *button : {RadioButton1, RadioButton3})
        button->setAccessibleDescription(button == first ? message : QString());
    if (!moveFocus)
        return;
    first->setFocus(Qt::OtherFocusReason);
    m_focusRing->reveal();
    QAccessibleEvent alert(m_startRefusal, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TForm1::hideRefusal()
{
    m_startRefusal->hide();
    for (QRadioButton *button : {RadioButton1, RadioButton3})
        button->setAccessibleDescription(QString());
}

std::optional<Language> TForm1::chosenLanguage() const
{
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked())
        return std::nullopt;
    return RadioButton1->isChecked() ? Language::Estonian : Language::Russian;
}

std::optional<Sex> TForm1::chosenSex() const
{
    if (!RadioButton3->isChecked() && !RadioButton4->isChecked())
        return std::nullopt;
    return RadioButton3->isChecked() ? Sex::Man : Sex::Woman;
}

void TForm1::showAnswers(const PairList &answers, Language language)
{
    ++m_runNumber;
    // Quietly: the welcome screen is left at once, its captions need no switch.
    QRadioButton *button = language == Language::Russian ? RadioButton2 : RadioButton1;
    {
        const QSignalBlocker blocker(button);
        button->setChecked(true);
    }
    setLanguage(language);
    m_run.takeAnswers(language, Sex::Man, answers);
    Panel1->hide();
    Panel11->hide();
    Memo1->hide();
    Panel4->show();
    ToolButton2Click(); // points, caption and end screen
    ToolButton3Click();
}

void TForm1::Panel5Click()
{
    answerPair(0, Panel5->clickTime(), Panel5->clickByPointer());
}

void TForm1::Panel6Click()
{
    answerPair(1, Panel6->clickTime(), Panel6->clickByPointer());
}

void TForm1::answerPair(int choice, qint64 timeMs, bool byPointer)
{
    const qint64 guard = byPointer ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 0;
    if (m_run.answer(choice, timeMs, guard))
        ToolButton2Click();
}

void TForm1::ToolButton2Click()
{
    if (m_run.onPair()) {
        showPair();
        return;
    }
    if (!m_run.finished())
        return;

    Panel9->show();
    const Language language = m_run.language();
    Label3->setText(qt(Run::thanks(language)));
    Panel9->setCaption(qt(Run::resultsCaption(language)));
    // The thanks is said with the button that focus moves to.
    Panel9->setAccessibleDescription(Label3->text());
    Panel9->setFocus(Qt::OtherFocusReason);
    Panel5->hide();
    Panel6->hide();
    for (QLabel *pair : m_pairLabels)
        pair->hide();
    PageControl1->hide();
    const RunState &state = m_run.state();
    setWindowTitle(qt(pointsCaption(state.rawpoints, state.stdpoints)));
}

void TForm1::ToolButton3Click()
{
    // Loading a page lets other clicks through: a second click here must not build twice.
    if (m_buildingResults)
        return;
    const QScopedValueRollback building(m_buildingResults, true);
    const quint64 runNumber = m_runNumber;

    m_pageFailureReported = false;
    Memo2->clear();
    startBlank(WebBrowser1);
    const Language language = RadioButton2->isChecked() ? Language::Russian : Language::Estonian;
    const CodePage codePage = resultsCodePage(language);
    // The memo holds text in lines; the page's line ends are CR LF.
    Memo2->setPlainText(qt(fromPageBytes(resultsTemplate(language), codePage)));
    const QByteArray page = qtBytes(buildResultsPage(
        toPageBytes(core(Memo2->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"))),
                    codePage),
        m_run.state().typecode, m_run.state().stdpoints,
        core(QCoreApplication::applicationFilePath()), codePage));
    Memo2->setPlainText(qt(fromPageBytes(coreBytes(page), codePage)));

    Image1->hide();
    ToolBar1->show();
    PageControl1->show();
    for (QLabel *note : m_saveNotes)
        note->hide();
    WebBrowser1->setFocus(Qt::OtherFocusReason);
    Panel4->hide();

    // A restart or a new run during the wait makes the rest of this run's pages pointless.
    // The designed pause counts from the page going to the view, as loading the page returned
    // at once on the original platform.
    QElapsedTimer pause;
    if (!loadhtml(WebBrowser1, page, QEventLoop::AllEvents, &pause) || runNumber != m_runNumber)
        return;
    describeResultsPage(WebBrowser1, language);
    // Focus went to the view before its page was there, and landed on the view's drawing child,
    // which Orca cannot place in the tree and passes over; focus moved inside the page reaches
    // it. Not when the respondent has gone elsewhere meanwhile.
    if (focusWidget() == WebBrowser1 || WebBrowser1->isAncestorOf(focusWidget()))
        focusPageTitle(WebBrowser1);
    // For the rest of the second no input is handled (it waits in the queue), but the views
    // go on drawing, so the results page shows meanwhile, and the professions page is put in
    // place in the hidden tab, where nobody can look before the pause ends.
    ToolButton7Click(QEventLoop::ExcludeUserInputEvents);
    QEventLoop rest;
    QTimer::singleShot(std::max<qint64>(0, m_resultsPauseMs - pause.elapsed()), Qt::PreciseTimer,
                       &rest, &QEventLoop::quit);
    rest.exec(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::ToolButton7Click(QEventLoop::ProcessEventsFlags flags)
{
    RunState &state = m_run.state();
    const QByteArray page =
        qtBytes(buildProfessionsPage(state.typecode, state.professions, state.relations));
    if (loadhtml(EmbeddedWB1, page, flags))
        describeProfessionsPage(EmbeddedWB1);
}

void TForm1::ToolButton4Click()
{
    printPage(WebBrowser1);
}

void TForm1::Panel16Click()
{
    printPage(EmbeddedWB1);
}

Language TForm1::windowLanguage() const
{
    return RadioButton2->isChecked() ? Language::Russian : Language::Estonian;
}

// Said once for the results on show; the answers are still there to be saved.
void TForm1::pageFailed()
{
    if (m_pageFailureReported || PageControl1->isHidden())
        return;
    m_pageFailureReported = true;
    m_dialogs->showError(this, FailureText::pageNotShown(windowLanguage()));
}

void TForm1::printPage(QWebEngineView *view)
{
    PrintJob *job = PrintJob::start(view, *m_dialogs, this);
    if (!job)
        return;
    connect(job, &PrintJob::finished, this, [this, job](bool ok) {
        if (ok)
            return;
        const Language language = windowLanguage();
        m_dialogs->showError(
            this, job->outputFile().isEmpty()
                      ? FailureText::printerFailed(language)
                      : FailureText::printFailed(job->outputFile(), job->errorCode(), language));
    });
}

void TForm1::Panel14Click()
{
    const QString name = m_dialogs->saveFileName(*SaveDialog1);
    if (name.isEmpty())
        return;
    SaveDialog1->selectFile(name); // offered again next time
    const int error =
        OutputFile::write(QFile::encodeName(name), qtBytes(answerLines(m_run.state().pairs)));
    const bool russian = RadioButton2->isChecked();
    if (error != 0) {
        announceSave(russian ? QStringLiteral("Ответы не сохранены.")
                             : QStringLiteral("Vastuseid ei salvestatud."));
        m_dialogs->showError(this, FailureText::saveFailed(name, error, windowLanguage()));
        return;
    }
    announceSave((russian ? QStringLiteral("Ответы сохранены в файл %1")
                          : QStringLiteral("Vastused on salvestatud faili %1"))
                     .arg(QFileInfo(name).fileName()));
}

void TForm1::ToolButton5Click()
{
    const QRect place = frameGeometry();
    hide();
    emit finishChosen(place);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // Arrows answer only while the choice panels are up; a held key answers nothing more.
    const bool choosing = !Panel4->isHidden() && !Panel5->isHidden();
    if (choosing && !event->isAutoRepeat() &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        answerPair(event->key() == Qt::Key_Left ? 0 : 1, qint64(event->timestamp()), false);
        return;
    }
    QWidget::keyPressEvent(event);
}
