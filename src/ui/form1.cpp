#include "form1.h"

#include "answerfile.h"
#include "browserbridge.h"
#include "clickpanel.h"
#include "codepage.h"
#include "designfonts.h"
#include "docklayout.h"
#include "itembank.h"
#include "printjob.h"
#include "professions.h"
#include "professionspage.h"
#include "relations.h"
#include "resultspage.h"
#include "resultsprofile.h"
#include "savefile.h"
#include "scoring.h"
#include "storedcolor.h"
#include "systemdialogs.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

const QString windowCaption = QStringLiteral("Tarveluste küsimustik");
constexpr int warmUpDelayMs = 300;
const QString questionEstonian = QStringLiteral("Kellena tahaksite töötada?");

// The intro text, line by line; the tabs and trailing blanks belong to it.
const QStringList introLines = {
    QStringLiteral("Tere!  Olete asunud täitma tarveluste küsimustikku\t"),
    QStringLiteral("\t"),
    QStringLiteral("Allpool on paarikaupa toodud erinevad elukutsed.\t"),
    QStringLiteral("Teie ülesandeks on otsustada, kellena te tahaksite töötada, kui Teil oleks "
                   "valida ainult kahe "),
    QStringLiteral("elukutse vahel. Näiteks, kui esimesest elukutsete paarist  (ehitusinsener/ "
                   "konstruktor) "),
    QStringLiteral("eelistate Te konstruktori tööd, siis klikkige  konstruktori ametinime all "
                   "oleval kastikesel."),
    QStringLiteral("Kui klikite hiire vasakpoolse klahvi peal, olete esimesest elukutsete paarist "
                   "oma valiku teinud."),
    QStringLiteral("Pärast klikkimist ilmub ekraanile järgmine elukutsete paar."),
    QStringLiteral("Samal viisil tehke valik kõigi elukutsepaaride kohta."),
};

constexpr int hoverMargin = 30;
constexpr int startHoverMargin = 10;

// A flat panel filled with one colour; its children inherit the colour as their background.
QFrame *makePanel(QWidget *parent, const char *name, const QRect &geometry, QRgb color)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
    panel->setGeometry(geometry);
    return panel;
}

ClickPanel *makeClickPanel(QWidget *parent, const char *name, const QRect &geometry,
                           const QString &caption)
{
    auto *panel = new ClickPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    panel->setColor(storedColor(panelAmber));
    panel->setCaption(caption);
    return panel;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QPoint &at, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->move(at);
    label->adjustSize();
    return label;
}

QLabel *makePicture(QWidget *parent, const char *name, const QRect &geometry,
                    const QString &resource)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setPixmap(QPixmap(resource));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setGeometry(geometry);
    return picture;
}

// No caption: the label beside the button says what it stands for.
QRadioButton *makeRadio(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

QPlainTextEdit *makeMemo(QWidget *parent, const char *name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    return memo;
}

QWebEngineView *makeBrowser(QWidget *parent, const char *name)
{
    auto *browser = new QWebEngineView(parent);
    browser->setObjectName(QLatin1String(name));
    return browser;
}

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
    panel->setColor(storedColor(inZone ? hoverAmber : panelAmber));
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent), m_dialogs(std::make_unique<SystemDialogs>())
{
    createControls();
    // Created after the views, so that it outlives their pages.
    m_profile = new ResultsProfile(this);
    for (QWebEngineView *view : {WebBrowser1, EmbeddedWB1})
        view->setPage(new QWebEnginePage(m_profile, view));
    connectHandlers();
    FormCreate();
}

TForm1::~TForm1()
{
    for (QWebEngineView *view : {WebBrowser1, EmbeddedWB1})
        PrintJob::finishPending(view);
}

void TForm1::setDialogs(std::unique_ptr<Dialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
}

void TForm1::createControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(windowCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(662, 536);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    registerDesignFonts();
    setFont(tahoma(12));

    const QRgb green = storedColor(backgroundGreen);
    auto *dock = new DockLayout(this);

    // Created in the design's order: a later sibling lies in front of an earlier one.
    Image1 = makePicture(this, "Image1", {0, 0, 662, 145}, QStringLiteral(":/pictures/banner.png"));
    dock->addWidget(Image1, DockLayout::Dock::Top);

    Panel11 = new QFrame(this);
    Panel11->setObjectName(QStringLiteral("Panel11"));
    Panel11->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel11->setLineWidth(1);
    Panel11->setAutoFillBackground(true);
    dock->addWidget(Panel11, DockLayout::Dock::Client);
    Image3 = makePicture(Panel11, "Image3", {0, 1, 591, 198},
                         QStringLiteral(":/pictures/instructions-ru.png"));

    Panel4 = makePanel(this, "Panel4", {0, 0, 662, 391}, green);
    dock->addWidget(Panel4, DockLayout::Dock::Client);
    auto *questionDock = new DockLayout(Panel4);
    Panel10 = makePanel(Panel4, "Panel10", {0, 0, 662, 49}, green);
    questionDock->addWidget(Panel10, DockLayout::Dock::Top);
    Label3 = new QLabel(questionEstonian, Panel4);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(tahoma(16));
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3->setGeometry(0, 49, 662, 19);
    questionDock->addWidget(Label3, DockLayout::Dock::Top);
    Panel5 = makeClickPanel(Panel4, "Panel5", {32, 110, 274, 129}, QString());
    Panel5->setFont(tahoma(15));
    Panel6 = makeClickPanel(Panel4, "Panel6", {337, 110, 272, 129}, QString());
    Panel6->setFont(tahoma(15));
    Panel9 = makeClickPanel(Panel4, "Panel9", {201, 110, 241, 129}, QStringLiteral("Tulemused"));
    Panel9->setFont(tahoma(15));
    Panel9->hide();
    Panel4->hide();

    Memo1 = makeMemo(this, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFont(arial(12));
    Memo1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(introLines.join(QLatin1Char('\n')));
    dock->addWidget(Memo1, DockLayout::Dock::Client);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    dock->addWidget(PageControl1, DockLayout::Dock::Client);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Tulemused"));
    auto *resultsDock = new DockLayout(TabSheet1);
    ToolBar1 = makePanel(TabSheet1, "ToolBar1", {0, 0, 662, 41}, green);
    resultsDock->addWidget(ToolBar1, DockLayout::Dock::Bottom);
    Panel13 = makeClickPanel(ToolBar1, "Panel13", {6, 8, 97, 28}, QStringLiteral("Trüki"));
    Panel14 = makeClickPanel(ToolBar1, "Panel14", {105, 8, 97, 28}, QStringLiteral("Salvesta"));
    ToolBar1->hide();
    WebBrowser1 = makeBrowser(TabSheet1, "WebBrowser1");
    resultsDock->addWidget(WebBrowser1, DockLayout::Dock::Client);

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Sobivad ametid"));
    auto *professionsDock = new DockLayout(TabSheet2);
    EmbeddedWB1 = makeBrowser(TabSheet2, "EmbeddedWB1");
    professionsDock->addWidget(EmbeddedWB1, DockLayout::Dock::Client);
    Panel12 = makePanel(TabSheet2, "Panel12", {0, 0, 662, 41}, green);
    professionsDock->addWidget(Panel12, DockLayout::Dock::Bottom);
    Panel16 = makeClickPanel(Panel12, "Panel16", {6, 8, 97, 28}, QStringLiteral("Trüki"));
    Panel19 = makeClickPanel(Panel12, "Panel19", {105, 8, 97, 28}, QStringLiteral("Salvesta"));
    Panel18 = makeClickPanel(Panel12, "Panel18", {204, 8, 97, 28}, QStringLiteral("Lõpeta"));
    Panel17 = makeClickPanel(Panel12, "Panel17", {303, 8, 97, 28}, QStringLiteral("Alusta uuesti"));
    PageControl1->setCurrentIndex(0);
    PageControl1->hide();

    Memo2 = makeMemo(this, "Memo2");
    Memo2->setGeometry(248, 104, 185, 89);
    Memo2->hide();

    Panel1 = makePanel(this, "Panel1", {0, 145, 662, 144}, green);
    dock->addWidget(Panel1, DockLayout::Dock::Top);
    Panel2 = makePanel(Panel1, "Panel2", {176, 8, 121, 65}, green);
    Label2 = makeLabel(Panel2, "Label2", {8, 8}, QStringLiteral("Kas olete"));
    RadioButton3 = makeRadio(Panel2, "RadioButton3", {8, 32, 17, 17});
    Label9 = makeLabel(Panel2, "Label9", {26, 32}, QStringLiteral("mees"));
    RadioButton4 = makeRadio(Panel2, "RadioButton4", {8, 48, 17, 17});
    Label8 = makeLabel(Panel2, "Label8", {26, 48}, QStringLiteral("naine"));
    Panel3 = makePanel(Panel1, "Panel3", {384, 8, 145, 65}, green);
    Label1 = makeLabel(Panel3, "Label1", {10, 8}, QStringLiteral("Kas soovite täita testi"));
    RadioButton1 = makeRadio(Panel3, "RadioButton1", {10, 32, 15, 17});
    Label11 = makeLabel(Panel3, "Label11", {28, 32}, QStringLiteral("eesti keeles"));
    RadioButton2 = makeRadio(Panel3, "RadioButton2", {10, 48, 15, 17});
    Label10 = makeLabel(Panel3, "Label10", {28, 48}, QStringLiteral("vene keeles"));
    Panel8 = makeClickPanel(Panel1, "Panel8", {224, 83, 201, 54}, QStringLiteral("Alusta"));
    updateRadioNames();

    // No filter, no extension added, no question before a file is replaced.
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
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
}

// Focus that the hidden controls leave behind would otherwise land on a choice panel.
void TForm1::leaveFocusToWindow()
{
    setFocus(Qt::OtherFocusReason);
}

void TForm1::FormCreate()
{
    m_run.professions.clear();
    m_run.relations.clear();
    m_run.pairs.clear();
    loadprofessions(m_run.professions);
    loadrelations(m_run.relations);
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
    uncheck(RadioButton1);
    uncheck(RadioButton2);
    uncheck(RadioButton3);
    uncheck(RadioButton4);
    Panel5->show();
    Panel6->show();
    Panel9->hide();
    Label3->setText(questionEstonian);
    leaveFocusToWindow();
    FormCreate();
}

void TForm1::RadioButton2Click()
{
    if (RadioButton2->isChecked()) {
        Panel11->raise();
        Panel8->setCaption(QStringLiteral("Начало"));
        setLabelCaption(Label8, QStringLiteral("женщина"));
        setLabelCaption(Label9, QStringLiteral("мужчина"));
        setLabelCaption(Label1, QStringLiteral("буду заполнять"));
        setLabelCaption(Label10, QStringLiteral("на русском языке"));
        updateRadioNames();
    } else {
        showWelcomeInEstonian();
    }
}

// The Estonian welcome screen; the restart leaves it exactly so too.
void TForm1::showWelcomeInEstonian()
{
    Memo1->raise();
    // Character sets are not kept: Qt shows Estonian and Russian text in any font.
    setLabelCaption(Label1, QStringLiteral("Kas soovite täita testi"));
    setLabelCaption(Label9, QStringLiteral("mees"));
    setLabelCaption(Label8, QStringLiteral("naine"));
    Panel8->setCaption(QStringLiteral("Alusta"));
    setLabelCaption(Label10, QStringLiteral("vene keeles"));
    updateRadioNames();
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
    // Reset even when the start is refused below.
    m_run.typecode.clear();
    m_run.rawpoints.fill(0);
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked())
        return;
    if (!RadioButton3->isChecked() && !RadioButton4->isChecked())
        return;

    const Language language = RadioButton1->isChecked() ? Language::Estonian : Language::Russian;
    const Sex sex = RadioButton3->isChecked() ? Sex::Man : Sex::Woman;
    buildVariant(m_run.pairs, language, sex);
    if (language == Language::Russian)
        Label3->setText(QStringLiteral("Кем-бы Вы хотели работать?"));
    Panel1->hide();
    Panel4->show();
    m_run.pairpos = 0;
    Panel5->setCaption(m_run.pairs.at(0).namea);
    Panel6->setCaption(m_run.pairs.at(0).nameb);
    Panel11->hide();
    Memo1->hide();
    leaveFocusToWindow();
}

void TForm1::Panel5Click()
{
    if (m_run.pairpos >= 0 && m_run.pairpos < m_run.pairs.size())
        m_run.pairs[m_run.pairpos].choice = 0;
    ToolButton2Click();
}

void TForm1::Panel6Click()
{
    if (m_run.pairpos >= 0 && m_run.pairpos < m_run.pairs.size())
        m_run.pairs[m_run.pairpos].choice = 1;
    ToolButton2Click();
}

void TForm1::ToolButton2Click()
{
    ++m_run.pairpos;
    if (m_run.pairpos < m_run.pairs.size()) {
        Panel5->setCaption(m_run.pairs.at(m_run.pairpos).namea);
        Panel6->setCaption(m_run.pairs.at(m_run.pairpos).nameb);
        return;
    }

    Panel5->hide();
    Panel6->hide();
    Panel9->show();
    if (RadioButton2->isChecked()) {
        Label3->setText(QStringLiteral("Спасибо за работу!"));
        Panel9->setCaption(QStringLiteral("Результаты"));
    } else {
        Label3->setText(QStringLiteral("Täname täitmise eest"));
        Panel9->setCaption(QStringLiteral("Tulemused"));
    }
    PageControl1->hide();
    score(m_run.pairs, m_run.rawpoints, m_run.stdpoints, m_run.typecode);
    setWindowTitle(pointsCaption(m_run.rawpoints, m_run.stdpoints));
    leaveFocusToWindow();
}

void TForm1::ToolButton3Click()
{
    // Loading a page lets other clicks through: a second click here must not build twice.
    if (m_buildingResults)
        return;
    const QScopedValueRollback building(m_buildingResults, true);
    m_browsersStarted = true;
    const quint64 runNumber = m_runNumber;

    Memo2->clear();
    WebBrowser1->setUrl(QUrl(QStringLiteral("about:blank")));
    const Language language = RadioButton2->isChecked() ? Language::Russian : Language::Estonian;
    const CodePage codePage = resultsCodePage(language);
    // The memo holds text in lines; the page's line ends are CR LF.
    Memo2->setPlainText(fromPageBytes(resultsTemplate(language), codePage));
    const QByteArray page = buildResultsPage(
        toPageBytes(Memo2->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")),
                    codePage),
        m_run.typecode, m_run.stdpoints, QCoreApplication::applicationFilePath(), codePage);
    Memo2->setPlainText(fromPageBytes(page, codePage));

    Image1->hide();
    ToolBar1->show();
    PageControl1->show();
    Panel4->hide();
    leaveFocusToWindow();

    // A restart or a new run during the wait makes the rest of this run's pages pointless.
    if (!loadhtml(WebBrowser1, page) || runNumber != m_runNumber)
        return;
    QThread::msleep(1000);
    ToolButton7Click();
}

void TForm1::ToolButton7Click()
{
    const QByteArray page =
        buildProfessionsPage(m_run.typecode, m_run.professions, m_run.relations);
    loadhtml(EmbeddedWB1, page);
}

void TForm1::ToolButton4Click()
{
    PrintJob::start(WebBrowser1, *m_dialogs, this);
}

void TForm1::Panel16Click()
{
    PrintJob::start(EmbeddedWB1, *m_dialogs, this);
}

void TForm1::Panel14Click()
{
    const QString name = m_dialogs->saveFileName(*SaveDialog1);
    if (name.isEmpty())
        return;
    SaveDialog1->selectFile(name); // offered again next time
    const auto write = [this](QIODevice &device) { return writeAnswers(device, m_run.pairs); };
    QString error;
    if (!saveFile(name, write, error))
        m_dialogs->showError(this, tr("Vastuseid ei õnnestunud salvestada faili\n%1\n\n%2")
                                       .arg(QDir::toNativeSeparators(name), error));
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

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_warmUpScheduled)
        return;
    m_warmUpScheduled = true;
    // The browser starts its helper processes with the first page; starting them while the
    // respondent reads the welcome screen keeps that second out of the wait for the results.
    // The delay lets the window appear first: starting the browser holds the event loop.
    QTimer::singleShot(warmUpDelayMs, this, [this] {
        // Once the results are on their way their pages must not be overtaken.
        if (m_browsersStarted)
            return;
        m_browsersStarted = true;
        for (QWebEngineView *view : {WebBrowser1, EmbeddedWB1})
            view->setUrl(QUrl(QStringLiteral("about:blank")));
    });
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // Arrows answer only while the choice panels are up; a held key answers nothing more.
    const bool choosing = !Panel4->isHidden() && !Panel5->isHidden();
    if (choosing && !event->isAutoRepeat() &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        if (event->key() == Qt::Key_Left)
            Panel5Click();
        else
            Panel6Click();
        return;
    }
    QWidget::keyPressEvent(event);
}
