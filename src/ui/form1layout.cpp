#include "ui/form1.h"

#include "ui/clickpanel.h"
#include "ui/designfonts.h"
#include "ui/dialogguard.h"
#include "ui/docklayout.h"
#include "ui/storedcolor.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QTabWidget>
#include <QWebEngineView>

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

} // namespace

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
    DialogGuard::apply(*SaveDialog1);
    // A completion list still open when the dialog closes would stay on screen and swallow the
    // next click.
    connect(SaveDialog1, &QDialog::finished, this, [this] {
        for (QCompleter *completer : SaveDialog1->findChildren<QCompleter *>())
            completer->popup()->hide();
    });
}
