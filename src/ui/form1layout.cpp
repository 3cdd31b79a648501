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
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QTabWidget>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <optional>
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

// The Russian instructions that the picture shows, for those who cannot see it: the same words
// as the web edition's picture carries.
const QString instructionsRussian = QStringLiteral(
    "Ниже попарно приведены разные профессии. Ваша задача — решить, кем бы Вы хотели работать, "
    "если бы Вам пришлось выбирать только из двух профессий. Щёлкните по профессии, которую Вы "
    "предпочитаете; после щелчка на экране появится следующая пара. Так же сделайте выбор для "
    "всех пар профессий.");

// What a control of the design is made as.
enum class Kind {
    Picture,     // a picture from the resources, drawn at the top left
    Pane,        // a flat panel of the background green
    SunkenPane,  // a panel of the window's colour with a lowered bevel
    ClickPanel,  // a clickable panel of the panel amber
    Label,       // text; sized to it where the rectangle gives no size
    RadioButton, // no caption: the label beside it says what it stands for
    Memo,        // a multi-line text box
    Browser,     // a web view
    TabControl,  // tab pages
    TabSheet,    // one tab page of its parent, with its caption on the tab
};

enum Flag {
    Hidden = 1,  // hidden at start
    TabStop = 2, // reached by Tab though it is no control to use
};

// A font of the design's faces at a pixel size; no face: the window's font.
struct Face {
    QFont (*face)(int pixelSize) = nullptr;
    int size = 0;
};

// One control of the window, as the design gives it. The text is the caption (a label's,
// a clickable panel's, a tab's), a pane's name for a screen reader, or a picture's resource.
struct Control {
    const char *name;
    Kind kind;
    const char *parent;
    QRect rect;
    QString text;
    Face font;
    std::optional<DockLayout::Dock> dock;
    Qt::Alignment alignment;
    int flags;
    std::function<void(QWidget *)> store; // into the member of its name
};

template <typename T> std::function<void(QWidget *)> into(T *&member)
{
    return [&member](QWidget *widget) { member = static_cast<T *>(widget); };
}

// A flat panel filled with one colour; its children inherit the colour as their background,
// and with it a text colour that stands out from it whatever the theme.
void fillPanel(QFrame *panel, QRgb color)
{
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    // A high-contrast theme keeps its own colours.
    if (isHighContrast(panel->palette()))
        return;
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, contrastingText(QColor(color)));
    panel->setPalette(palette);
}

QWebEngineView *makeBrowser(QWidget *parent)
{
    auto *browser = new QWebEngineView(parent);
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

QWidget *makeControl(const Control &control, QWidget *parent)
{
    switch (control.kind) {
    case Kind::Picture: {
        auto *picture = new QLabel(parent);
        picture->setPixmap(QPixmap(control.text));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return picture;
    }
    case Kind::Pane: {
        auto *pane = new QFrame(parent);
        fillPanel(pane, storedColor(backgroundGreen));
        // A named pane is a group to a screen reader.
        pane->setAccessibleName(control.text);
        return pane;
    }
    case Kind::SunkenPane: {
        auto *pane = new QFrame(parent);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setLineWidth(1);
        pane->setAutoFillBackground(true);
        return pane;
    }
    case Kind::ClickPanel: {
        auto *panel = new ClickPanel(parent);
        panel->setColor(designColor(panel->palette(), storedColor(panelAmber), QPalette::Button));
        panel->setCaption(control.text);
        return panel;
    }
    case Kind::Label:
        return new QLabel(control.text, parent);
    case Kind::RadioButton: {
        auto *button = new QRadioButton(parent);
        // The style draws the circle in a shade of the window's colour, which on a
        // high-contrast theme's black or white is lost in it: the text's colour instead.
        if (isHighContrast(button->palette())) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Window, palette.color(QPalette::WindowText));
            button->setPalette(palette);
        }
        return button;
    }
    case Kind::Memo:
        return new QPlainTextEdit(parent);
    case Kind::Browser:
        return makeBrowser(parent);
    case Kind::TabControl:
        return new QTabWidget(parent);
    case Kind::TabSheet: {
        auto *sheet = new QWidget;
        static_cast<QTabWidget *>(parent)->addTab(sheet, control.text);
        return sheet;
    }
    }
    return nullptr;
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

    using enum Kind;
    constexpr auto top = DockLayout::Dock::Top;
    constexpr auto bottom = DockLayout::Dock::Bottom;
    constexpr auto client = DockLayout::Dock::Client;
    constexpr Face tahoma15{tahoma, 15};
    constexpr Face tahoma16{tahoma, 16};
    constexpr Face arial12{arial, 12};
    const QString none;

    // In the design's order: a later sibling lies in front of an earlier one.
    // clang-format off
    const Control controls[] = {
        // name, kind, parent, rectangle, text, font, dock, alignment, flags, member
        {"Image1", Picture, "Form1", {0, 0, 662, 145}, QStringLiteral(":/pictures/banner.png"), {}, top, {}, 0, into(Image1)},
        {"Panel11", SunkenPane, "Form1", {}, none, {}, client, {}, 0, into(Panel11)},
        {"Image3", Picture, "Panel11", {0, 1, 591, 198}, QStringLiteral(":/pictures/instructions-ru.png"), {}, {}, {}, TabStop, into(Image3)},
        {"Panel4", Pane, "Form1", {0, 0, 662, 391}, none, {}, client, {}, Hidden, into(Panel4)},
        {"Panel10", Pane, "Panel4", {0, 0, 662, 49}, none, {}, top, {}, 0, into(Panel10)},
        // Which pair is on show; focus moves to it with every pair, so that a screen reader
        // says both professions. Two in turn: a screen reader speaks focus only when it moves.
        {"PairLabel1", Label, "Panel10", {0, 24, 662, 20}, none, {}, {}, Qt::AlignCenter, Hidden | TabStop, into(m_pairLabels.at(0))},
        {"PairLabel2", Label, "Panel10", {0, 24, 662, 20}, none, {}, {}, Qt::AlignCenter, Hidden | TabStop, into(m_pairLabels.at(1))},
        {"Label3", Label, "Panel4", {0, 49, 662, 19}, questionEstonian, tahoma16, top, Qt::AlignHCenter | Qt::AlignTop, 0, into(Label3)},
        {"Panel5", ClickPanel, "Panel4", {32, 110, 274, 129}, none, tahoma15, {}, {}, 0, into(Panel5)},
        {"Panel6", ClickPanel, "Panel4", {337, 110, 272, 129}, none, tahoma15, {}, {}, 0, into(Panel6)},
        {"Panel9", ClickPanel, "Panel4", {201, 110, 241, 129}, QStringLiteral("Tulemused"), tahoma15, {}, {}, Hidden, into(Panel9)},
        {"Memo1", Memo, "Form1", {}, none, arial12, client, {}, 0, into(Memo1)},
        {"PageControl1", TabControl, "Form1", {}, none, {}, client, {}, Hidden, into(PageControl1)},
        {"TabSheet1", TabSheet, "PageControl1", {}, QStringLiteral("Tulemused"), {}, {}, {}, 0, into(TabSheet1)},
        {"ToolBar1", Pane, "TabSheet1", {0, 0, 662, 41}, none, {}, bottom, {}, Hidden, into(ToolBar1)},
        {"Panel13", ClickPanel, "ToolBar1", {6, 8, 97, 28}, QStringLiteral("Trüki"), {}, {}, {}, 0, into(Panel13)},
        {"Panel14", ClickPanel, "ToolBar1", {105, 8, 97, 28}, QStringLiteral("Salvesta"), {}, {}, {}, 0, into(Panel14)},
        {"WebBrowser1", Browser, "TabSheet1", {}, none, {}, client, {}, 0, into(WebBrowser1)},
        {"TabSheet2", TabSheet, "PageControl1", {}, QStringLiteral("Sobivad ametid"), {}, {}, {}, 0, into(TabSheet2)},
        {"EmbeddedWB1", Browser, "TabSheet2", {}, none, {}, client, {}, 0, into(EmbeddedWB1)},
        {"Panel12", Pane, "TabSheet2", {0, 0, 662, 41}, none, {}, bottom, {}, 0, into(Panel12)},
        {"Panel16", ClickPanel, "Panel12", {6, 8, 97, 28}, QStringLiteral("Trüki"), {}, {}, {}, 0, into(Panel16)},
        {"Panel19", ClickPanel, "Panel12", {105, 8, 97, 28}, QStringLiteral("Salvesta"), {}, {}, {}, 0, into(Panel19)},
        {"Panel18", ClickPanel, "Panel12", {204, 8, 97, 28}, QStringLiteral("Lõpeta"), {}, {}, {}, 0, into(Panel18)},
        {"Panel17", ClickPanel, "Panel12", {303, 8, 97, 28}, QStringLiteral("Alusta uuesti"), {}, {}, {}, 0, into(Panel17)},
        // What the last save did, where the eye and the focus are.
        {"SaveNote1", Label, "ToolBar1", {210, 8, 446, 28}, none, {}, {}, {}, Hidden | TabStop, into(m_saveNotes.at(0))},
        {"SaveNote2", Label, "Panel12", {408, 8, 248, 28}, none, {}, {}, {}, Hidden | TabStop, into(m_saveNotes.at(1))},
        {"Memo2", Memo, "Form1", {248, 104, 185, 89}, none, {}, {}, {}, Hidden, into(Memo2)},
        {"Panel1", Pane, "Form1", {0, 145, 662, 144}, none, {}, top, {}, 0, into(Panel1)},
        {"Panel2", Pane, "Panel1", {176, 8, 121, 65}, QStringLiteral("Kas olete"), {}, {}, {}, 0, into(Panel2)},
        {"Label2", Label, "Panel2", {8, 8, 0, 0}, QStringLiteral("Kas olete"), {}, {}, {}, 0, into(Label2)},
        {"RadioButton3", RadioButton, "Panel2", {8, 32, 17, 17}, none, {}, {}, {}, 0, into(RadioButton3)},
        {"Label9", Label, "Panel2", {26, 32, 0, 0}, QStringLiteral("mees"), {}, {}, {}, 0, into(Label9)},
        {"RadioButton4", RadioButton, "Panel2", {8, 48, 17, 17}, none, {}, {}, {}, 0, into(RadioButton4)},
        {"Label8", Label, "Panel2", {26, 48, 0, 0}, QStringLiteral("naine"), {}, {}, {}, 0, into(Label8)},
        {"Panel3", Pane, "Panel1", {384, 8, 145, 65}, QStringLiteral("Kas soovite täita testi"), {}, {}, {}, 0, into(Panel3)},
        {"Label1", Label, "Panel3", {10, 8, 0, 0}, QStringLiteral("Kas soovite täita testi"), {}, {}, {}, 0, into(Label1)},
        {"RadioButton1", RadioButton, "Panel3", {10, 32, 15, 17}, none, {}, {}, {}, 0, into(RadioButton1)},
        {"Label11", Label, "Panel3", {28, 32, 0, 0}, QStringLiteral("eesti keeles"), {}, {}, {}, 0, into(Label11)},
        {"RadioButton2", RadioButton, "Panel3", {10, 48, 15, 17}, none, {}, {}, {}, 0, into(RadioButton2)},
        {"Label10", Label, "Panel3", {28, 48, 0, 0}, QStringLiteral("vene keeles"), {}, {}, {}, 0, into(Label10)},
        {"Panel8", ClickPanel, "Panel1", {224, 83, 201, 54}, QStringLiteral("Alusta"), {}, {}, {}, 0, into(Panel8)},
        // Why a start was refused, beside "Alusta", only while a choice is missing.
        {"StartRefusal", Label, "Panel1", {433, 83, 221, 54}, none, {}, {}, Qt::AlignLeft | Qt::AlignVCenter, Hidden, into(m_startRefusal)},
    };
    // clang-format on

    QHash<QLatin1String, QWidget *> made{{QLatin1String("Form1"), this}};
    QHash<QWidget *, DockLayout *> docks;
    for (const Control &control : controls) {
        QWidget *parent = made.value(QLatin1String(control.parent));
        Q_ASSERT(parent);
        QWidget *widget = makeControl(control, parent);
        widget->setObjectName(QLatin1String(control.name));
        if (control.font.face)
            widget->setFont(control.font.face(control.font.size));
        if (auto *label = qobject_cast<QLabel *>(widget); label && control.alignment)
            label->setAlignment(control.alignment);
        if (control.kind == Kind::Label && control.rect.isEmpty()) {
            widget->move(control.rect.topLeft());
            widget->adjustSize();
        } else if (!control.rect.isNull()) {
            widget->setGeometry(control.rect);
        }
        if (control.dock) {
            DockLayout *&dock = docks[parent];
            if (!dock)
                dock = new DockLayout(parent);
            dock->addWidget(widget, *control.dock);
        }
        if (control.flags & TabStop)
            widget->setFocusPolicy(Qt::TabFocus);
        if (control.flags & Hidden)
            widget->hide();
        control.store(widget);
        made.insert(QLatin1String(control.name), widget);
    }

    // In the Tab cycle, as the Estonian intro text is, so that a screen reader reaches it.
    Image3->setAccessibleName(QStringLiteral("Инструкция"));
    Image3->setAccessibleDescription(instructionsRussian + QLatin1Char(' ') + keysRussian);
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(introLines.join(QLatin1Char('\n')));
    Memo1->setAccessibleDescription(keysEstonian);
    PageControl1->setCurrentIndex(0);

    m_startRefusal->setWordWrap(true);
    // Each label names its radio button and chooses it when clicked.
    for (const auto &[label, button] : {std::pair{Label9, RadioButton3},
                                        {Label8, RadioButton4},
                                        {Label11, RadioButton1},
                                        {Label10, RadioButton2}}) {
        label->setBuddy(button);
        label->installEventFilter(this);
    }
    updateRadioNames();
    // Reading order: the intro (of either language), sex, language, start.
    setTabOrder(Memo1, Image3);
    setTabOrder(Image3, RadioButton3);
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
    new WindowScroller(this, docks.value(this), designSize);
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
