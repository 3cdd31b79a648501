#include "ui/form1.h"

#include "ui/clickpanel.h"
#include "ui/contrast.h"
#include "ui/designfonts.h"
#include "ui/dialogguard.h"
#include "ui/docklayout.h"
#include "ui/focusring.h"
#include "ui/storedcolor.h"
#include "ui/windowscroller.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QTabWidget>
#include <QWebEngineView>

#include <algorithm>
#include <utility>

// The design's controls: their places, colours, fonts and captions. The handlers are in
// form1.cpp.

namespace {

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

constexpr QSize designSize(662, 536);

constexpr double minimumZoom = 0.25;
constexpr double maximumZoom = 5.0;

// The Russian instructions that the picture shows, for those who cannot see it.
const QStringList instructionsRussian = {
    QStringLiteral("Ниже попарно приведены различные профессии."),
    QStringLiteral("Ваша задача — решить, кем бы Вы хотели работать, если бы Вам пришлось выбирать "
                   "только между двумя профессиями. Например, если в первой паре профессий "
                   "(строительный инженер / конструктор) Вы предпочитаете работу конструктора, "
                   "то щёлкните по квадратику под названием профессии «конструктор»."),
    QStringLiteral("Щёлкнув левой кнопкой мыши, Вы сделаете свой выбор в первой паре профессий."),
    QStringLiteral("После щелчка на экране появится следующая пара профессий."),
    QStringLiteral("Таким же образом сделайте выбор для всех пар профессий."),
};

// A flat panel filled with one colour; its children inherit the colour as their background,
// and with it a text colour that stands out from it whatever the theme.
QFrame *makePanel(QWidget *parent, const char *name, const QRect &geometry, QRgb color)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, contrastingText(QColor(color)));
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
    // Ctrl+plus, Ctrl+minus and Ctrl+0 zoom the page, as in a browser; the engine's own range.
    const auto zoom = [browser](double factor) {
        browser->setZoomFactor(
            factor == 1 ? 1 : std::clamp(browser->zoomFactor() * factor, minimumZoom, maximumZoom));
    };
    const QList<std::pair<QKeySequence, double>> keys = {
        {QKeySequence::ZoomIn, 1.25},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1.25},
        {QKeySequence::ZoomOut, 0.8},
        {QKeySequence(Qt::CTRL | Qt::Key_0), 1},
    };
    for (const auto &[key, factor] : keys) {
        new QShortcut(
            key, browser, [zoom, factor = factor] { zoom(factor); },
            Qt::WidgetWithChildrenShortcut);
    }
    return browser;
}

} // namespace

void TForm1::createControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(windowCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(designSize);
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
    Image3->setAccessibleName(QStringLiteral("Инструкция"));
    Image3->setAccessibleDescription(instructionsRussian.join(QLatin1Char('\n')));

    Panel4 = makePanel(this, "Panel4", {0, 0, 662, 391}, green);
    dock->addWidget(Panel4, DockLayout::Dock::Client);
    auto *questionDock = new DockLayout(Panel4);
    Panel10 = makePanel(Panel4, "Panel10", {0, 0, 662, 49}, green);
    questionDock->addWidget(Panel10, DockLayout::Dock::Top);
    // Which pair is on show; focus moves to it with every pair, so that a screen reader says
    // both professions. Two in turn: a screen reader speaks focus only when it moves.
    for (std::size_t i = 0; i < m_pairLabels.size(); ++i) {
        QLabel *pair = makeLabel(Panel10, i == 0 ? "PairLabel1" : "PairLabel2", {0, 0}, {});
        pair->setGeometry(0, 24, 662, 20);
        pair->setAlignment(Qt::AlignCenter);
        pair->setFocusPolicy(Qt::TabFocus);
        pair->hide();
        m_pairLabels.at(i) = pair;
    }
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
    // What the last save did, where the eye and the focus are.
    for (std::size_t i = 0; i < m_saveNotes.size(); ++i) {
        QWidget *bar = i == 0 ? ToolBar1 : Panel12;
        const int left = i == 0 ? 210 : 408;
        QLabel *note = makeLabel(bar, i == 0 ? "SaveNote1" : "SaveNote2", {left, 8}, {});
        note->setGeometry(left, 8, 662 - left - 6, 28);
        note->setFocusPolicy(Qt::TabFocus);
        note->hide();
        m_saveNotes.at(i) = note;
    }
    PageControl1->setCurrentIndex(0);
    PageControl1->hide();

    Memo2 = makeMemo(this, "Memo2");
    Memo2->setGeometry(248, 104, 185, 89);
    Memo2->hide();

    Panel1 = makePanel(this, "Panel1", {0, 145, 662, 144}, green);
    dock->addWidget(Panel1, DockLayout::Dock::Top);
    Panel2 = makePanel(Panel1, "Panel2", {176, 8, 121, 65}, green);
    Panel2->setAccessibleName(QStringLiteral("Kas olete"));
    Label2 = makeLabel(Panel2, "Label2", {8, 8}, QStringLiteral("Kas olete"));
    RadioButton3 = makeRadio(Panel2, "RadioButton3", {8, 32, 17, 17});
    Label9 = makeLabel(Panel2, "Label9", {26, 32}, QStringLiteral("mees"));
    RadioButton4 = makeRadio(Panel2, "RadioButton4", {8, 48, 17, 17});
    Label8 = makeLabel(Panel2, "Label8", {26, 48}, QStringLiteral("naine"));
    Panel3 = makePanel(Panel1, "Panel3", {384, 8, 145, 65}, green);
    Panel3->setAccessibleName(QStringLiteral("Kas soovite täita testi"));
    Label1 = makeLabel(Panel3, "Label1", {10, 8}, QStringLiteral("Kas soovite täita testi"));
    RadioButton1 = makeRadio(Panel3, "RadioButton1", {10, 32, 15, 17});
    Label11 = makeLabel(Panel3, "Label11", {28, 32}, QStringLiteral("eesti keeles"));
    RadioButton2 = makeRadio(Panel3, "RadioButton2", {10, 48, 15, 17});
    Label10 = makeLabel(Panel3, "Label10", {28, 48}, QStringLiteral("vene keeles"));
    Panel8 = makeClickPanel(Panel1, "Panel8", {224, 83, 201, 54}, QStringLiteral("Alusta"));
    // Each label names its radio button and chooses it when clicked.
    for (const auto &[label, button] : {std::pair{Label9, RadioButton3},
                                        {Label8, RadioButton4},
                                        {Label11, RadioButton1},
                                        {Label10, RadioButton2}}) {
        label->setBuddy(button);
        label->installEventFilter(this);
    }
    updateRadioNames();
    // Reading order: the intro, sex, language, start.
    setTabOrder(Memo1, RadioButton3);
    setTabOrder(RadioButton3, RadioButton4);
    setTabOrder(RadioButton4, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, Panel8);
    setTabOrder(m_pairLabels.at(0), Panel5);
    setTabOrder(m_pairLabels.at(1), Panel5);
    setTabOrder(Panel5, Panel6);

    // No filter, no extension added; a file that exists is replaced only when the user says so
    // (on a shared machine it is the last respondent's).
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    DialogGuard::apply(*SaveDialog1);
    // A completion list still open when the dialog closes would stay on screen and swallow the
    // next click.
    connect(SaveDialog1, &QDialog::finished, this, [this] {
        for (QCompleter *completer : SaveDialog1->findChildren<QCompleter *>())
            completer->popup()->hide();
    });

    // Last, so that it lies over every control.
    m_focusRing = new FocusRing(this);
    // Where the design cannot fit (large text on a small screen), the content scrolls.
    new WindowScroller(this, dock, designSize);
    placeOnScreen();
}

// Centred on the screen's free area, but never above its top or left edge: with large text the
// window can be larger than the screen, and its title bar must stay reachable.
void TForm1::placeOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    QPoint at = free.center() - rect().center();
    at.setX(std::max(at.x(), free.left()));
    at.setY(std::max(at.y(), free.top()));
    move(at);
}
