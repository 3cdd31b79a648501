#include "coretest.h"
#include "questionnaire/itembank.h"
#include "ui/clickpanel.h"
#include "ui/focusring.h"
#include "ui/form1.h"
#include "ui/form1driver.h"
#include "ui/webtest.h"
#include "watchdog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>

#include <algorithm>

namespace {

const QString title = QStringLiteral("Tarveluste küsimustik");
const QString allLeftCaption =
    QStringLiteral("Toorpunktid = 14, 11, 8, 5, 3, 1, Standardpunktid = 10, 10, 6, 5, 2, 2");
const QString allRightCaption =
    QStringLiteral("Toorpunktid = 0, 3, 6, 9, 11, 13, Standardpunktid = 0, 3, 5, 8, 8, 10");

const QColor green(177, 202, 147);
const QColor amber(255, 209, 87);
const QColor hoverAmber(207, 182, 78);

// Answer patterns: 'A' the left profession, 'B' the right, repeated over the 42 pairs.
const QByteArray allLeft = "A";
const QByteArray allRight = "B";
const QByteArray alternate = "ABA";

int answerOf(const QByteArray &choices, int index)
{
    return choices.at(index % choices.size()) == 'A' ? 0 : 1;
}

} // namespace

// Drives the real main window with clicks, key presses and pointer moves.
class TestForm1 : public QObject, public Form1Driver {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void designGeometry_data();
    void designGeometry();
    void colours_data();
    void colours();
    void fonts_data();
    void fonts();
    void stacking();
    void introText();
    void screens();

    void startRefused_data();
    void startRefused();
    void startResetsEvenWhenRefused();
    void variants_data();
    void variants();
    void everyAnswerRecorded();
    void lastAnswerCounts_data();
    void lastAnswerCounts();
    void doubleClickAnswersOnePair_data();
    void doubleClickAnswersOnePair();
    void quickPressesAnswerOnce_data();
    void quickPressesAnswerOnce();

    void hover_data();
    void hover();
    void hoverKeptWhenLeaving();

    void languageSwitch_data();
    void languageSwitch();
    void checkedLanguageAgainRunsNothing_data();
    void checkedLanguageAgainRunsNothing();
    void groupsAndLabels();
    void accessibleRoles();
    void pressAnswersOnePair();
    void pairAnnounced_data();
    void pairAnnounced();
    void focusAfterScreenChanges();
    void focusRingByKeyboardOnly();
    void dialogsSpeakTheLanguage();

    void restartAfterRussianRun();
    void restartsKeepReferenceData();
    void resultsOpenOnFirstTab();
    void restartKeepsHoverColours();

    void startByKey_data();
    void startByKey();
    void arrowsChoose_data();
    void arrowsChoose();
    void arrowsElsewhereDoNothing();

    void closeEndsFromAnyScreen_data();
    void closeEndsFromAnyScreen();
    void finishHidesAndHandsOver();

    void saveDialogAnywhere_data();
    void saveDialogAnywhere();

private:
    bool inFront(const char *name, const char *other) const;
    QWidget *focusRingTarget() const
    {
        return m_form->findChild<FocusRing *>(QStringLiteral("FocusRing"))->target();
    }

    // Ends the test program when the window stops answering (up to and including cleanup()).
    std::unique_ptr<Watchdog> m_watchdog;
};

void TestForm1::init()
{
    failOnWebEngineWarnings();
    // QTest moves the pointer by setting the cursor, and a move to where the cursor already
    // is (say, where the last test left it) makes no event.
    QCursor::setPos(0, 0);
    m_form = new TForm1;
    // The results' designed second is tested with the result tabs; here it only costs time.
    m_form->setResultsPause(shortResultsPause);
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void TestForm1::cleanup()
{
    failOnWebEngineWarnings(); // and so for the teardown
    delete m_form;
    m_form = nullptr;
    m_watchdog.reset();
}

// Of two overlapping siblings, the one later in the stacking order.
bool TestForm1::inFront(const char *name, const char *other) const
{
    const QObjectList siblings = m_form->children();
    return siblings.indexOf(widget(name)) > siblings.indexOf(widget(other));
}

void TestForm1::window()
{
    const QSize design(662, 536);
    QCOMPARE(m_form->windowTitle(), title);
    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_form->minimumSize(), m_form->size());
    QCOMPARE(m_form->maximumSize(), m_form->size());
    const QList<QScrollBar *> bars =
        m_form->findChildren<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly);
    // Centred on the screen when first shown; where it does not fit (large text on a small
    // screen), the window takes the screen's free area and its content, still at the design's
    // size, scrolls.
    const QRect free = m_form->screen()->availableGeometry();
    const QSize frame = m_form->frameGeometry().size() - m_form->size();
    if (free.height() >= design.height() + frame.height() &&
        free.width() >= design.width() + frame.width()) {
        QCOMPARE(m_form->size(), design);
        QVERIFY(bars.isEmpty());
        QVERIFY(qAbs(m_form->geometry().center().x() - free.center().x()) < 20);
        QVERIFY(qAbs(m_form->geometry().center().y() - free.center().y()) < 40);
    } else {
        QVERIFY2(free.contains(m_form->frameGeometry()),
                 qPrintable(QStringLiteral("%1, %2 %3 x %4")
                                .arg(m_form->frameGeometry().left())
                                .arg(m_form->frameGeometry().top())
                                .arg(m_form->frameGeometry().width())
                                .arg(m_form->frameGeometry().height())));
        QVERIFY(std::any_of(bars.begin(), bars.end(),
                            [](QScrollBar *bar) { return bar->isVisible(); }));
        QCOMPARE(widget("Image1")->size(), QSize(design.width(), 145));
        QCOMPARE(widget("Memo1")->geometry().bottom() - widget("Image1")->geometry().top() + 1,
                 design.height());
    }
}

void TestForm1::designGeometry_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Image3") << "Panel11" << QRect(0, 1, 591, 198);
    QTest::newRow("Panel5") << "Panel4" << QRect(32, 110, 274, 129);
    QTest::newRow("Panel6") << "Panel4" << QRect(337, 110, 272, 129);
    QTest::newRow("Panel9") << "Panel4" << QRect(201, 110, 241, 129);
    QTest::newRow("Panel13") << "ToolBar1" << QRect(6, 8, 97, 28);
    QTest::newRow("Panel14") << "ToolBar1" << QRect(105, 8, 97, 28);
    QTest::newRow("Panel16") << "Panel12" << QRect(6, 8, 97, 28);
    QTest::newRow("Panel19") << "Panel12" << QRect(105, 8, 97, 28);
    QTest::newRow("Panel18") << "Panel12" << QRect(204, 8, 97, 28);
    QTest::newRow("Panel17") << "Panel12" << QRect(303, 8, 97, 28);
    QTest::newRow("Memo2") << "Form1" << QRect(248, 104, 185, 89);
    QTest::newRow("Panel2") << "Panel1" << QRect(176, 8, 121, 65);
    QTest::newRow("RadioButton3") << "Panel2" << QRect(8, 32, 17, 17);
    QTest::newRow("RadioButton4") << "Panel2" << QRect(8, 48, 17, 17);
    QTest::newRow("Panel3") << "Panel1" << QRect(384, 8, 145, 65);
    QTest::newRow("RadioButton1") << "Panel3" << QRect(10, 32, 15, 17);
    QTest::newRow("RadioButton2") << "Panel3" << QRect(10, 48, 15, 17);
    QTest::newRow("Panel8") << "Panel1" << QRect(224, 83, 201, 54);
    // Labels size themselves to their text: only their place is fixed.
    QTest::newRow("Label2") << "Panel2" << QRect(8, 8, 0, 0);
    QTest::newRow("Label9") << "Panel2" << QRect(26, 32, 0, 0);
    QTest::newRow("Label8") << "Panel2" << QRect(26, 48, 0, 0);
    QTest::newRow("Label1") << "Panel3" << QRect(10, 8, 0, 0);
    QTest::newRow("Label11") << "Panel3" << QRect(28, 32, 0, 0);
    QTest::newRow("Label10") << "Panel3" << QRect(28, 48, 0, 0);
}

void TestForm1::designGeometry()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);

    const QWidget *control = widget(QTest::currentDataTag());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    if (geometry.isEmpty()) {
        QCOMPARE(control->pos(), geometry.topLeft());
        const auto *text = qobject_cast<const QLabel *>(control);
        QVERIFY(text);
        QVERIFY(control->width() >= text->fontMetrics().horizontalAdvance(text->text()));
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
}

void TestForm1::colours_data()
{
    QTest::addColumn<QColor>("colour");

    for (const char *name :
         {"Panel1", "Panel2", "Panel3", "Panel4", "Panel10", "ToolBar1", "Panel12"})
        QTest::newRow(name) << green;
    for (const char *name : {"Panel5", "Panel6", "Panel9", "Panel8", "Panel13", "Panel14",
                             "Panel16", "Panel19", "Panel18", "Panel17"})
        QTest::newRow(name) << amber;
}

void TestForm1::colours()
{
    QFETCH(QColor, colour);

    QWidget *control = widget(QTest::currentDataTag());
    if (auto *clickable = qobject_cast<ClickPanel *>(control)) {
        QCOMPARE(clickable->color(), colour);
        QCOMPARE(clickable->bevel(), ClickPanel::Bevel::Raised);
    } else {
        QVERIFY(control->autoFillBackground());
        QCOMPARE(control->palette().color(QPalette::Window), colour);
    }
    // What is drawn, just inside the edge (and away from any caption).
    const QImage image = control->grab().toImage();
    QCOMPARE(image.pixelColor(2, 2), colour);
}

void TestForm1::fonts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("Form1") << "Tahoma" << 12;
    QTest::newRow("Label1") << "Tahoma" << 12;
    QTest::newRow("Label8") << "Tahoma" << 12;
    QTest::newRow("Panel8") << "Tahoma" << 12;
    QTest::newRow("Panel17") << "Tahoma" << 12;
    QTest::newRow("Label3") << "Tahoma" << 16;
    QTest::newRow("Panel5") << "Tahoma" << 15;
    QTest::newRow("Panel6") << "Tahoma" << 15;
    QTest::newRow("Panel9") << "Tahoma" << 15;
    QTest::newRow("Memo1") << "Arial" << 12;
}

void TestForm1::fonts()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);

    const QWidget *control =
        QByteArray(QTest::currentDataTag()) == "Form1" ? m_form : widget(QTest::currentDataTag());
    QCOMPARE(control->font().family(), family);
    const QFontInfo shown(control->font());
    QCOMPARE(shown.pixelSize(), pixelSize);
    // Tahoma comes from fonts-wine, registered at start; Arial is Liberation Sans on Linux.
    if (family == QLatin1String("Tahoma"))
        QCOMPARE(shown.family(), family);
    else
        QVERIFY(shown.family() == family || shown.family() == QLatin1String("Liberation Sans"));
}

void TestForm1::stacking()
{
    QStringList order;
    for (const QObject *child : m_form->children()) {
        if (child->isWidgetType() && child->objectName() != QLatin1String("FocusRing"))
            order << child->objectName();
    }
    QCOMPARE(order, QStringList({"Image1", "Panel11", "Panel4", "Memo1", "PageControl1", "Memo2",
                                 "Panel1", "SaveDialog1"}));
    // At start the intro text covers the picture panel.
    QWidget *seen = m_form->childAt(331, 400);
    QVERIFY(seen);
    QVERIFY(seen == widget("Memo1") || widget("Memo1")->isAncestorOf(seen));
}

void TestForm1::introText()
{
    const auto *memo = find<QPlainTextEdit>("Memo1");
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines.at(0), QStringLiteral("Tere!  Olete asunud täitma tarveluste küsimustikku\t"));
    QCOMPARE(lines.at(1), QStringLiteral("\t"));
    QCOMPARE(lines.at(2), QStringLiteral("Allpool on paarikaupa toodud erinevad elukutsed.\t"));
    QCOMPARE(lines.at(3), QStringLiteral("Teie ülesandeks on otsustada, kellena te tahaksite "
                                         "töötada, kui Teil oleks valida ainult kahe "));
    QCOMPARE(lines.at(4), QStringLiteral("elukutse vahel. Näiteks, kui esimesest elukutsete "
                                         "paarist  (ehitusinsener/ konstruktor) "));
    QCOMPARE(lines.at(5), QStringLiteral("eelistate Te konstruktori tööd, siis klikkige  "
                                         "konstruktori ametinime all oleval kastikesel."));
    QCOMPARE(lines.at(6), QStringLiteral("Kui klikite hiire vasakpoolse klahvi peal, olete "
                                         "esimesest elukutsete paarist oma valiku teinud."));
    QCOMPARE(lines.at(7), QStringLiteral("Pärast klikkimist ilmub ekraanile järgmine "
                                         "elukutsete paar."));
    QCOMPARE(lines.at(8), QStringLiteral("Samal viisil tehke valik kõigi elukutsepaaride kohta."));
    QVERIFY(memo->isReadOnly());
}

void TestForm1::screens()
{
    const QStringList controls = {"Image1", "Panel1", "Memo1",  "Panel11",      "Panel4",
                                  "Panel5", "Panel6", "Panel9", "PageControl1", "ToolBar1"};
    const auto check = [&](const QStringList &seen, const char *client, const QRect &rect) {
        for (const QString &name : controls) {
            const QWidget *control = widget(name.toLatin1().constData());
            if (control->isVisible() != seen.contains(name)) {
                qWarning("%s visible: %d", qPrintable(name), control->isVisible());
                return false;
            }
        }
        return widget(client)->geometry() == rect;
    };

    // The intro text or the picture panel, whichever is in front; the one it covers is hidden.
    QVERIFY(check({"Image1", "Panel1", "Memo1"}, "Memo1", {0, 289, 662, 247}));
    QCOMPARE(widget("Image1")->geometry(), QRect(0, 0, 662, 145));
    QCOMPARE(widget("Panel1")->geometry(), QRect(0, 145, 662, 144));
    click("RadioButton2");
    QVERIFY(check({"Image1", "Panel1", "Panel11"}, "Panel11", {0, 289, 662, 247}));
    click("RadioButton1");

    start("RadioButton1", "RadioButton3");
    QVERIFY(check({"Image1", "Panel4", "Panel5", "Panel6"}, "Panel4", {0, 145, 662, 391}));
    QCOMPARE(widget("Panel10")->geometry(), QRect(0, 0, 662, 49));
    QCOMPARE(widget("Label3")->geometry(), QRect(0, 49, 662, 19));
    QCOMPARE(m_form->windowTitle(), title);

    answer(allLeft);
    QVERIFY(check({"Image1", "Panel4", "Panel9"}, "Panel4", {0, 145, 662, 391}));
    QCOMPARE(m_form->windowTitle(), allLeftCaption);

    openResults();
    QVERIFY(check({"PageControl1", "ToolBar1"}, "PageControl1", {0, 0, 662, 536}));
    QCOMPARE(m_form->windowTitle(), allLeftCaption);
    QCOMPARE(tabs()->currentIndex(), 0);
    QCOMPARE(tabs()->tabText(0), QStringLiteral("Tulemused"));
    QCOMPARE(tabs()->tabText(1), QStringLiteral("Sobivad ametid"));

    // The browsers fill their tabs above the button bars.
    const QWidget *sheet1 = widget("TabSheet1");
    QCOMPARE(widget("ToolBar1")->geometry(), QRect(0, sheet1->height() - 41, sheet1->width(), 41));
    QCOMPARE(find<QWebEngineView>("WebBrowser1")->geometry(),
             QRect(0, 0, sheet1->width(), sheet1->height() - 41));
    showTab(1);
    const QWidget *sheet2 = widget("TabSheet2");
    QVERIFY(widget("Panel12")->isVisible());
    QCOMPARE(widget("Panel12")->geometry(), QRect(0, sheet2->height() - 41, sheet2->width(), 41));
    QCOMPARE(find<QWebEngineView>("EmbeddedWB1")->geometry(),
             QRect(0, 0, sheet2->width(), sheet2->height() - 41));
}

void TestForm1::startRefused_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("focused"); // the group still unanswered, language first
    QTest::addColumn<QString>("message"); // every missing choice, in the welcome's language

    const QString language = QStringLiteral("Valige enne alustamist keel: eesti või vene.");
    QTest::newRow("nothing chosen")
        << QStringList() << "RadioButton1"
        << "RadioButton1"
        << "Valige enne alustamist keel (eesti või vene) ja sugu (mees või naine).";
    QTest::newRow("Estonian only") << QStringList({"RadioButton1"}) << "RadioButton4"
                                   << "RadioButton3"
                                   << "Valige enne alustamist sugu: mees või naine.";
    QTest::newRow("Russian only") << QStringList({"RadioButton2"}) << "RadioButton3"
                                  << "RadioButton3"
                                  << "Перед началом выберите пол: мужчина или женщина.";
    QTest::newRow("man only") << QStringList({"RadioButton3"}) << "RadioButton2"
                              << "RadioButton1" << language;
    QTest::newRow("woman only") << QStringList({"RadioButton4"}) << "RadioButton1"
                                << "RadioButton1" << language;
}

void TestForm1::startRefused()
{
    QFETCH(QStringList, chosen);
    QFETCH(QString, missing);
    QFETCH(QString, focused);
    QFETCH(QString, message);

    QVERIFY(label("StartRefusal")->isHidden());
    for (const QString &name : chosen)
        click(name.toLatin1().constData());
    click("Panel8");
    QVERIFY(widget("Panel1")->isVisible());
    QVERIFY(!widget("Panel4")->isVisible());
    QVERIFY(m_form->run().pairs.empty());
    QCOMPARE(m_form->windowTitle(), title);
    // Focus shows the group that is missing, even after a click.
    QCOMPARE(QApplication::focusWidget(), widget(focused.toLatin1().constData()));
    QCOMPARE(focusRingTarget(), widget(focused.toLatin1().constData()));
    // Seen beside the start, and said with the focused button.
    QVERIFY(label("StartRefusal")->isVisible());
    QCOMPARE(label("StartRefusal")->text(), message);
    QCOMPARE(widget(focused.toLatin1().constData())->accessibleDescription(), message);

    // With the missing choice made, the same panel starts the run on pair 1.
    click(missing.toLatin1().constData());
    if (chosen.isEmpty()) {
        click("Panel8");
        QVERIFY(widget("Panel1")->isVisible());
        click("RadioButton3");
    }
    click("Panel8");
    QVERIFY(!widget("Panel1")->isVisible());
    QVERIFY(widget("Panel4")->isVisible());
    QVERIFY(label("StartRefusal")->isHidden());
    QCOMPARE(widget(focused.toLatin1().constData())->accessibleDescription(), QString());
    QCOMPARE(m_form->run().pairs.size(), 42);
    QCOMPARE(m_form->run().pairpos, 0);
    QCOMPARE(panel("Panel5")->caption(), qt(m_form->run().pairs.at(0).namea));
    QCOMPARE(panel("Panel6")->caption(), qt(m_form->run().pairs.at(0).nameb));
}

void TestForm1::startResetsEvenWhenRefused()
{
    start("RadioButton1", "RadioButton4");
    answer(allRight);
    openResults();
    restart();
    QVERIFY(!m_form->run().typecode.empty());
    QCOMPARE(m_form->run().rawpoints[6], 13);

    click("Panel8");
    QVERIFY(widget("Panel1")->isVisible());
    QVERIFY(m_form->run().typecode.empty());
    for (int t = 1; t <= 6; ++t)
        QCOMPARE(m_form->run().rawpoints[t], 0);
    // Standard points stay until the next scoring.
    QCOMPARE(m_form->run().stdpoints[6], 10);
}

void TestForm1::variants_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<bool>("woman");
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<QString>("firstA");
    QTest::addColumn<QString>("firstB");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typecode");

    const QString et1 = QStringLiteral("ehitusinsener");
    const QString et2 = QStringLiteral("konstruktor");
    const QString ruMan = QStringLiteral("строительный инженер");
    const QString ruWoman = QStringLiteral("инженер-строитель");
    const QString ru2 = QStringLiteral("конструктор");
    QTest::newRow("Estonian man, left")
        << false << false << allLeft << et1 << et2 << allLeftCaption << "123";
    QTest::newRow("Estonian man, right")
        << false << false << allRight << et1 << et2 << allRightCaption << "654";
    QTest::newRow("Estonian woman, left")
        << false << true << allLeft << et1 << et2 << allLeftCaption << "123";
    QTest::newRow("Estonian woman, right")
        << false << true << allRight << et1 << et2 << allRightCaption << "654";
    QTest::newRow("Russian man, left")
        << true << false << allLeft << ruMan << ru2 << allLeftCaption << "123";
    QTest::newRow("Russian man, right")
        << true << false << allRight << ruMan << ru2 << allRightCaption << "654";
    QTest::newRow("Russian woman, left")
        << true << true << allLeft << ruWoman << ru2 << allLeftCaption << "123";
    QTest::newRow("Russian woman, right")
        << true << true << allRight << ruWoman << ru2 << allRightCaption << "654";
}

void TestForm1::variants()
{
    QFETCH(bool, russian);
    QFETCH(bool, woman);
    QFETCH(QByteArray, answers);
    QFETCH(QString, firstA);
    QFETCH(QString, firstB);
    QFETCH(QString, caption);
    QFETCH(QString, typecode);

    PairList expected;
    buildVariant(expected, russian ? Language::Russian : Language::Estonian,
                 woman ? Sex::Woman : Sex::Man);
    QCOMPARE(qt(expected.front().namea), firstA);
    QCOMPARE(qt(expected.front().nameb), firstB);

    start(russian ? "RadioButton2" : "RadioButton1", woman ? "RadioButton4" : "RadioButton3");
    QCOMPARE(label("Label3")->text(), russian ? QStringLiteral("Кем-бы Вы хотели работать?")
                                              : QStringLiteral("Kellena tahaksite töötada?"));
    QCOMPARE(m_form->run().pairs.size(), expected.size());
    for (int i = 0; i < std::ssize(expected); ++i) {
        QCOMPARE(m_form->run().pairpos, i);
        QCOMPARE(panel("Panel5")->caption(), qt(expected.at(i).namea));
        QCOMPARE(panel("Panel6")->caption(), qt(expected.at(i).nameb));
        QCOMPARE(panel("Panel5")->accessibleName(), qt(expected.at(i).namea));
        QCOMPARE(m_form->windowTitle(), title);
        click(answerOf(answers, i) == 0 ? "Panel5" : "Panel6");
        QCOMPARE(m_form->run().pairs.at(i).choice, answerOf(answers, i));
    }

    QCOMPARE(m_form->run().pairpos, 42);
    QVERIFY(!widget("Panel5")->isVisible());
    QVERIFY(!widget("Panel6")->isVisible());
    QVERIFY(widget("Panel9")->isVisible());
    QCOMPARE(label("Label3")->text(), russian ? QStringLiteral("Спасибо за работу!")
                                              : QStringLiteral("Täname täitmise eest"));
    QCOMPARE(panel("Panel9")->caption(),
             russian ? QStringLiteral("Результаты") : QStringLiteral("Tulemused"));
    QCOMPARE(m_form->windowTitle(), caption);
    QCOMPARE(qt(m_form->run().typecode), typecode);
}

void TestForm1::everyAnswerRecorded()
{
    start("RadioButton2", "RadioButton3");
    answer(alternate);
    QCOMPARE(m_form->run().pairs.size(), 42);
    for (int i = 0; i < 42; ++i)
        QCOMPARE(m_form->run().pairs.at(i).choice, answerOf(alternate, i));
}

void TestForm1::lastAnswerCounts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sex");

    QTest::newRow("Estonian man") << "RadioButton1"
                                  << "RadioButton3";
    QTest::newRow("Russian woman") << "RadioButton2"
                                   << "RadioButton4";
}

void TestForm1::lastAnswerCounts()
{
    QFETCH(QString, language);
    QFETCH(QString, sex);

    // Pair 42 sets type 6 (A) against type 3 (S); its answer goes into the scoring.
    start(language.toLatin1().constData(), sex.toLatin1().constData());
    for (int i = 0; i < 41; ++i)
        click("Panel5");
    click("Panel6");
    QCOMPARE(
        m_form->windowTitle(),
        QStringLiteral("Toorpunktid = 14, 11, 9, 5, 3, 0, Standardpunktid = 10, 10, 7, 5, 2, 1"));
}

void TestForm1::doubleClickAnswersOnePair_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("answer");

    QTest::newRow("left") << "Panel5" << 0;
    QTest::newRow("right") << "Panel6" << 1;
}

// The pointer stays put while the next pair comes up under it; the second press of a double
// click must not answer that pair.
void TestForm1::doubleClickAnswersOnePair()
{
    QFETCH(QString, choice);
    QFETCH(int, answer);

    start("RadioButton1", "RadioButton3");
    const PairList pairs = m_form->run().pairs;
    QWidget *target = widget(choice.toLatin1().constData());
    QTest::mouseDClick(m_form->windowHandle(), Qt::LeftButton, {},
                       target->mapTo(m_form, target->rect().center()));
    QCOMPARE(m_form->run().pairpos, 1);
    QCOMPARE(m_form->run().pairs.at(0).choice, answer);
    QCOMPARE(panel("Panel5")->caption(), qt(pairs.at(1).namea));
    QCOMPARE(panel("Panel6")->caption(), qt(pairs.at(1).nameb));

    click(choice.toLatin1().constData());
    QCOMPARE(m_form->run().pairpos, 2);
    QCOMPARE(m_form->run().pairs.at(1).choice, answer);
}

void TestForm1::quickPressesAnswerOnce_data()
{
    QTest::addColumn<QStringList>("panels"); // pressed in turn, "Panel8" first to start
    QTest::addColumn<QList<int>>("after");   // ms after the press before
    QTest::addColumn<int>("pairpos");

    // Two presses too far apart or on different panels for Qt to make a double click of them.
    QTest::newRow("two taps 90 ms apart")
        << QStringList{"Panel8", "Panel5", "Panel6"} << QList<int>{0, 1000, 90} << 1;
    QTest::newRow("a double press on Alusta")
        << QStringList{"Panel8", "Panel5"} << QList<int>{0, 90} << 0;
    QTest::newRow("just inside the interval")
        << QStringList{"Panel8", "Panel6", "Panel6"} << QList<int>{0, 1000, 399} << 1;
    QTest::newRow("deliberate presses")
        << QStringList{"Panel8", "Panel6", "Panel5", "Panel6"} << QList<int>{0, 450, 450, 450} << 3;
}

// A new pair is never answered by the press that showed it: within the double-click interval
// after a pair came up, a press on a choice answers nothing.
void TestForm1::quickPressesAnswerOnce()
{
    QFETCH(QStringList, panels);
    QFETCH(QList<int>, after);
    QFETCH(int, pairpos);

    QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
    click("RadioButton1");
    click("RadioButton3");
    // In the clock of QTest's own events, later than any of them.
    ulong at = ulong(QTest::lastMouseTimestamp) + 10000;
    for (qsizetype i = 0; i < panels.size(); ++i) {
        at += ulong(after.at(i));
        QWidget *target = widget(panels.at(i).toLatin1().constData());
        const QPointF centre = QRectF(target->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, target->mapToGlobal(centre),
                          Qt::LeftButton, Qt::LeftButton, {});
        press.setTimestamp(at);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, target->mapToGlobal(centre),
                            Qt::LeftButton, Qt::NoButton, {});
        release.setTimestamp(at);
        QApplication::sendEvent(target, &release);
    }
    QVERIFY(widget("Panel4")->isVisible());
    QCOMPARE(m_form->run().pairpos, pairpos);
    QCOMPARE(label(pairpos % 2 ? "PairLabel2" : "PairLabel1")->text(),
             QStringLiteral("Paar %1 / 42").arg(pairpos + 1));
    for (int i = 0; i < pairpos; ++i)
        QCOMPARE(m_form->run().pairs.at(i).choice, panels.at(i + 1) == "Panel6" ? 1 : 0);
}

void TestForm1::hover_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("inZone");

    const auto rows = [](const char *name, const char *screen, int margin, QSize size) {
        const int w = size.width();
        const int h = size.height();
        const auto row = [&](const char *where, QPoint at, bool inZone) {
            QTest::addRow("%s %s", name, where) << screen << at << inZone;
        };
        row("top left of the zone", {margin + 1, margin + 1}, true);
        row("bottom right of the zone", {w - margin - 1, h - margin - 1}, true);
        row("centre", {w / 2, h / 2}, true);
        row("x on the margin", {margin, h / 2}, false);
        row("y on the margin", {w / 2, margin}, false);
        row("x on the far margin", {w - margin, h / 2}, false);
        row("y on the far margin", {w / 2, h - margin}, false);
        // QTest takes 0, 0 for the centre.
        row("left edge", {0, 1}, false);
        row("top edge", {1, 0}, false);
        row("last pixel", {w - 1, h - 1}, false);
    };
    rows("Panel5", "questionnaire", 30, {274, 129});
    rows("Panel6", "questionnaire", 30, {272, 129});
    rows("Panel9", "end", 30, {241, 129});
    rows("Panel8", "welcome", 10, {201, 54});
    // The zones of the design, as numbers.
    QTest::newRow("Panel5 x 243") << "questionnaire" << QPoint(243, 98) << true;
    QTest::newRow("Panel5 x 244") << "questionnaire" << QPoint(244, 98) << false;
    QTest::newRow("Panel5 y 99") << "questionnaire" << QPoint(243, 99) << false;
    QTest::newRow("Panel6 x 241") << "questionnaire" << QPoint(241, 31) << true;
    QTest::newRow("Panel6 x 242") << "questionnaire" << QPoint(242, 31) << false;
    QTest::newRow("Panel9 x 210") << "end" << QPoint(210, 98) << true;
    QTest::newRow("Panel9 x 211") << "end" << QPoint(211, 98) << false;
    QTest::newRow("Panel8 190, 43") << "welcome" << QPoint(190, 43) << true;
    QTest::newRow("Panel8 191, 43") << "welcome" << QPoint(191, 43) << false;
    QTest::newRow("Panel8 190, 44") << "welcome" << QPoint(190, 44) << false;
    QTest::newRow("Panel8 11, 11") << "welcome" << QPoint(11, 11) << true;
    QTest::newRow("Panel8 10, 11") << "welcome" << QPoint(10, 11) << false;
}

void TestForm1::hover()
{
    QFETCH(QString, screen);
    QFETCH(QPoint, at);
    QFETCH(bool, inZone);

    if (screen != QLatin1String("welcome"))
        start("RadioButton1", "RadioButton3");
    if (screen == QLatin1String("end"))
        answer(allLeft);
    const QByteArray name = QByteArray(QTest::currentDataTag()).split(' ').first();
    ClickPanel *target = panel(name.constData());
    QVERIFY(target->isVisible());

    // Come from the other state, so that the move under test has to change the colour.
    QTest::mouseMove(target, inZone ? QPoint(1, 1) : target->rect().center());
    QCOMPARE(target->color(), inZone ? amber : hoverAmber);
    QTest::mouseMove(target, at);
    QCOMPARE(target->color(), inZone ? hoverAmber : amber);
}

void TestForm1::hoverKeptWhenLeaving()
{
    ClickPanel *start = panel("Panel8");
    QWidget *around = widget("Panel1");

    // Straight into the zone: highlighted at once.
    QTest::mouseMove(around, QPoint(5, 5));
    QTest::mouseMove(start, QPoint(100, 27));
    QCOMPARE(start->color(), hoverAmber);
    // Leaving without a move in the margin band keeps the colour.
    QTest::mouseMove(around, QPoint(5, 5));
    QCOMPARE(start->color(), hoverAmber);
    // The next move in the band restores it.
    QTest::mouseMove(start, QPoint(3, 27));
    QCOMPARE(start->color(), amber);
    QTest::mouseMove(around, QPoint(5, 5));
    QCOMPARE(start->color(), amber);
}

void TestForm1::languageSwitch_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("russian");

    QTest::newRow("Estonian") << QStringList({"RadioButton1"}) << false;
    QTest::newRow("Russian") << QStringList({"RadioButton2"}) << true;
    QTest::newRow("Russian, then Estonian")
        << QStringList({"RadioButton2", "RadioButton1"}) << false;
    QTest::newRow("Estonian, then Russian")
        << QStringList({"RadioButton1", "RadioButton2"}) << true;
    QTest::newRow("back and forth twice")
        << QStringList({"RadioButton2", "RadioButton1", "RadioButton2", "RadioButton1"}) << false;
    QTest::newRow("sex does not switch")
        << QStringList({"RadioButton2", "RadioButton3", "RadioButton4"}) << true;
}

void TestForm1::languageSwitch()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, russian);

    for (const QString &name : clicks)
        click(name.toLatin1().constData());

    const QStringList expected =
        russian
            ? QStringList({"буду заполнять", "мужчина", "женщина", "Начало", "на русском языке"})
            : QStringList({"Kas soovite täita testi", "mees", "naine", "Alusta", "vene keeles"});
    QCOMPARE(label("Label1")->text(), expected.at(0));
    QCOMPARE(label("Label9")->text(), expected.at(1));
    QCOMPARE(label("Label8")->text(), expected.at(2));
    QCOMPARE(panel("Panel8")->caption(), expected.at(3));
    QCOMPARE(label("Label10")->text(), expected.at(4));
    // These two stay Estonian in both languages.
    QCOMPARE(label("Label2")->text(), QStringLiteral("Kas olete"));
    QCOMPARE(label("Label11")->text(), QStringLiteral("eesti keeles"));

    for (const char *name : {"Label1", "Label9", "Label8", "Label10"}) {
        const QLabel *text = label(name);
        QVERIFY2(text->width() >= text->fontMetrics().horizontalAdvance(text->text()), name);
    }
    QCOMPARE(inFront("Panel11", "Memo1"), russian);
    // The covered one is out of the Tab order and the screen reader's tree.
    QCOMPARE(widget("Panel11")->isVisible(), russian);
    QCOMPARE(widget("Memo1")->isVisible(), !russian);
    QCOMPARE(radio("RadioButton3")->accessibleName(), expected.at(1));
    QCOMPARE(radio("RadioButton4")->accessibleName(), expected.at(2));
    QCOMPARE(radio("RadioButton1")->accessibleName(), QStringLiteral("eesti keeles"));
    QCOMPARE(radio("RadioButton2")->accessibleName(), expected.at(4));
    QCOMPARE(panel("Panel8")->accessibleName(), expected.at(3));
}

void TestForm1::checkedLanguageAgainRunsNothing_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("behind");

    QTest::newRow("Russian") << "RadioButton2"
                             << "Panel11"
                             << "Memo1";
    QTest::newRow("Estonian") << "RadioButton1"
                              << "Memo1"
                              << "Panel11";
}

void TestForm1::checkedLanguageAgainRunsNothing()
{
    QFETCH(QString, language);
    QFETCH(QString, front);
    QFETCH(QString, behind);

    click(language.toLatin1().constData());
    QVERIFY(inFront(front.toLatin1().constData(), behind.toLatin1().constData()));
    // Disturb the screen; a switch running again would put it right.
    widget(behind.toLatin1().constData())->raise();
    click(language.toLatin1().constData());
    QVERIFY(radio(language.toLatin1().constData())->isChecked());
    QVERIFY(inFront(behind.toLatin1().constData(), front.toLatin1().constData()));
}

void TestForm1::groupsAndLabels()
{
    // Each label belongs to its button: a click on it chooses the button.
    const QList<std::pair<const char *, const char *>> labelled = {{"Label9", "RadioButton3"},
                                                                   {"Label8", "RadioButton4"},
                                                                   {"Label11", "RadioButton1"},
                                                                   {"Label10", "RadioButton2"}};
    for (const auto &[name, button] : labelled) {
        QCOMPARE(label(name)->buddy(), widget(button));
        QVERIFY2(radio(button)->text().isEmpty(), button);
        click(name);
        QVERIFY2(radio(button)->isChecked(), name);
    }
    // The Russian label chose Russian, and the switch ran.
    QCOMPARE(panel("Panel8")->caption(), QStringLiteral("Начало"));

    // The two groups are chosen independently, each exclusive within itself.
    click("RadioButton1");
    click("RadioButton4");
    QVERIFY(radio("RadioButton1")->isChecked());
    QVERIFY(radio("RadioButton4")->isChecked());
    click("RadioButton2");
    QVERIFY(!radio("RadioButton1")->isChecked());
    QVERIFY(radio("RadioButton2")->isChecked());
    QVERIFY(radio("RadioButton4")->isChecked());
    click("RadioButton3");
    QVERIFY(!radio("RadioButton4")->isChecked());
    QVERIFY(radio("RadioButton2")->isChecked());
}

// Orca takes the nearest frame for the window: the window is the only one, panels are panes
// or named groupings, clickable panels are buttons.
void TestForm1::accessibleRoles()
{
    const auto role = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->role();
    };
    QCOMPARE(role(m_form), QAccessible::Window);
    // The only window the program shows: the web views' drawing windows are not.
    QAccessibleInterface *program = QAccessible::queryAccessibleInterface(qApp);
    int windows = 0;
    for (int i = 0; i < program->childCount(); ++i) {
        if (program->child(i)->role() == QAccessible::Window)
            ++windows;
    }
    QCOMPARE(windows, 1);
    for (const char *name : {"Panel1", "Panel4", "Panel10", "Panel11", "ToolBar1", "Panel12"})
        QCOMPARE(role(widget(name)), QAccessible::Pane);
    QCOMPARE(role(widget("Panel2")), QAccessible::Grouping);
    QCOMPARE(role(widget("Panel3")), QAccessible::Grouping);
    for (const char *name : {"Panel5", "Panel6", "Panel8", "Panel9", "Panel13", "Panel14",
                             "Panel16", "Panel17", "Panel18", "Panel19"})
        QCOMPARE(role(widget(name)), QAccessible::Button);

    // The groups carry their questions, in the language on show.
    QAccessibleInterface *sex = QAccessible::queryAccessibleInterface(widget("Panel2"));
    QAccessibleInterface *language = QAccessible::queryAccessibleInterface(widget("Panel3"));
    QCOMPARE(sex->text(QAccessible::Name), QStringLiteral("Kas olete"));
    QCOMPARE(language->text(QAccessible::Name), QStringLiteral("Kas soovite täita testi"));
    click("RadioButton2");
    QCOMPARE(language->text(QAccessible::Name), QStringLiteral("буду заполнять"));
    // The Russian instructions have their text, not just their picture.
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(widget("Image3"));
    QVERIFY(picture->text(QAccessible::Description)
                .contains(QStringLiteral("Так же сделайте выбор для всех пар профессий.")));
    QCOMPARE(picture->role(), QAccessible::Graphic);
}

// The press action of a choice answers exactly one pair, as a click does; a hidden panel's
// does nothing.
void TestForm1::pressAnswersOnePair()
{
    const auto act = [this](const char *name, const QString &action) {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(widget(name));
        QVERIFY(button->actionInterface());
        QVERIFY(button->actionInterface()->actionNames().contains(action));
        button->actionInterface()->doAction(action);
    };
    const auto press = [&act](const char *name) {
        act(name, QAccessibleActionInterface::pressAction());
    };
    act("RadioButton1", QAccessibleActionInterface::toggleAction());
    act("RadioButton4", QAccessibleActionInterface::toggleAction());
    press("Panel8");
    QTRY_VERIFY(widget("Panel4")->isVisible());
    QCOMPARE(m_form->run().pairpos, 0);
    press("Panel6");
    QTRY_COMPARE(m_form->run().pairpos, 1);
    QCOMPARE(m_form->run().pairs.at(0).choice, 1);
    press("Panel5");
    QTRY_COMPARE(m_form->run().pairpos, 2);
    QCOMPARE(m_form->run().pairs.at(1).choice, 0);
    press("Panel9"); // hidden until the end
    QTest::qWait(50);
    QCOMPARE(m_form->run().pairpos, 2);
    QVERIFY(widget("Panel4")->isVisible());
    QVERIFY(!widget("PageControl1")->isVisible());
}

void TestForm1::pairAnnounced_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("Estonian")
        << "RadioButton1"
        << "Paar 1 / 42: Kellena tahaksite töötada? ehitusinsener või konstruktor. " +
               TForm1::keysEstonian
        << "Paar 2 / 42: ";
    QTest::newRow("Russian") << "RadioButton2"
                             << "Пара 1 / 42: Кем-бы Вы хотели работать? строительный инженер или "
                                "конструктор. " +
                                    TForm1::keysRussian
                             << "Пара 2 / 42: ";
}

// Focus moves with each pair to a label named by both professions, each time to another
// object, so that a screen reader speaks it; keys go on answering one pair each. The first
// pair's name says the question and the keys too.
void TestForm1::pairAnnounced()
{
    QFETCH(QString, language);
    QFETCH(QString, first);
    QFETCH(QString, second);

    start(language.toLatin1().constData(), "RadioButton3");
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->accessibleName(), first);
    QVERIFY(focused->isVisible());
    QVERIFY(qobject_cast<QLabel *>(focused)->text().startsWith(first.left(first.indexOf(u':'))));

    QWidget *previous = focused;
    for (int i = 0; i < 42; ++i) {
        const valik pair = m_form->run().pairs.at(i);
        const QString expected =
            QStringLiteral("%1 %2 / 42: %3 %4 %5")
                .arg(language == QLatin1String("RadioButton1") ? u"Paar" : u"Пара")
                .arg(i + 1)
                .arg(qt(pair.namea), language == QLatin1String("RadioButton1") ? u"või" : u"или",
                     qt(pair.nameb));
        focused = QApplication::focusWidget();
        // The first pair says the question and the keys as well.
        QCOMPARE(focused->accessibleName(), i == 0 ? first : expected);
        if (i > 0)
            QVERIFY(focused != previous);
        previous = focused;
        // Space on the announced pair answers nothing; an arrow answers one.
        QTest::keyClick(focused, Qt::Key_Space);
        QCOMPARE(m_form->run().pairpos, i);
        QTest::keyClick(focused, i % 2 ? Qt::Key_Right : Qt::Key_Left);
        QCOMPARE(m_form->run().pairpos, i + 1);
        QCOMPARE(m_form->run().pairs.at(i).choice, i % 2);
        if (i == 0)
            QVERIFY(QApplication::focusWidget()->accessibleName().startsWith(second));
    }
    QVERIFY(widget("Panel9")->isVisible());
}

// After each screen change focus is on the first thing to read or use, never on the window.
void TestForm1::focusAfterScreenChanges()
{
    QCOMPARE(QApplication::focusWidget(), widget("Memo1"));
    start("RadioButton2", "RadioButton4");
    QVERIFY(QApplication::focusWidget()->parentWidget() == widget("Panel10"));
    answer(allLeft);
    QCOMPARE(QApplication::focusWidget(), widget("Panel9"));
    QCOMPARE(widget("Panel9")->accessibleDescription(), QStringLiteral("Спасибо за работу!"));
    openResults();
    QVERIFY(widget("WebBrowser1")->isAncestorOf(QApplication::focusWidget()) ||
            QApplication::focusWidget() == widget("WebBrowser1"));
    restart();
    QCOMPARE(QApplication::focusWidget(), widget("Memo1"));
}

// The ring shows for focus by keyboard and goes with a click, as :focus-visible does.
void TestForm1::focusRingByKeyboardOnly()
{
    click("RadioButton3");
    QCOMPARE(focusRingTarget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget *next = QApplication::focusWidget();
    QVERIFY(qobject_cast<QRadioButton *>(next) && next != widget("RadioButton3"));
    QCOMPARE(focusRingTarget(), next);
    // Around the control, two pixels out.
    const auto *ring = m_form->findChild<FocusRing *>(QStringLiteral("FocusRing"));
    QCOMPARE(ring->geometry(),
             QRect(next->mapTo(m_form, QPoint(0, 0)), next->size()).adjusted(-2, -2, 2, 2));
    click("Label9");
    QCOMPARE(focusRingTarget(), nullptr);
}

// Qt's own dialogs follow the language chosen: Russian from Qt's translations, Estonian from
// the program's own texts; a restart is Estonian again.
void TestForm1::dialogsSpeakTheLanguage()
{
    auto *dialog = find<QFileDialog>("SaveDialog1");
    const auto fileNameLabel = [dialog] {
        return dialog->findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text();
    };
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Salvesta kui"));
    QCOMPARE(fileNameLabel(), QStringLiteral("Faili &nimi:"));
    click("RadioButton2");
    QTRY_COMPARE(dialog->windowTitle(), QStringLiteral("Сохранить как"));
    QCOMPARE(fileNameLabel(), QStringLiteral("&Имя файла:"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    click("RadioButton4");
    click("Panel8");
    answer(allLeft);
    openResults();
    restart();
    QTRY_COMPARE(dialog->windowTitle(), QStringLiteral("Salvesta kui"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Loobu"));
}

void TestForm1::restartAfterRussianRun()
{
    start("RadioButton2", "RadioButton4");
    answer(allRight);
    openResults();
    restart();

    QCOMPARE(m_form->windowTitle(), title);
    QVERIFY(widget("Panel1")->isVisible());
    QVERIFY(widget("Image1")->isVisible());
    QVERIFY(widget("Memo1")->isVisible());
    QVERIFY(!widget("Panel11")->isVisible()); // covered: out of the Tab order and the tree
    QVERIFY(inFront("Memo1", "Panel11"));
    QVERIFY(!widget("Panel4")->isVisible());
    QVERIFY(!widget("PageControl1")->isVisible());
    QVERIFY(!widget("ToolBar1")->isVisible());
    QCOMPARE(tabs()->currentIndex(), 0);
    QCOMPARE(widget("Memo1")->geometry(), QRect(0, 289, 662, 247));
    for (const char *name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"})
        QVERIFY2(!radio(name)->isChecked(), name);
    QCOMPARE(label("Label1")->text(), QStringLiteral("Kas soovite täita testi"));
    QCOMPARE(label("Label9")->text(), QStringLiteral("mees"));
    QCOMPARE(label("Label8")->text(), QStringLiteral("naine"));
    QCOMPARE(label("Label10")->text(), QStringLiteral("vene keeles"));
    QCOMPARE(panel("Panel8")->caption(), QStringLiteral("Alusta"));
    QVERIFY(m_form->run().pairs.empty());

    // A refused start, then an Estonian run with its own texts and again 42 pairs.
    click("Panel8");
    QVERIFY(widget("Panel1")->isVisible());
    start("RadioButton1", "RadioButton3");
    QCOMPARE(m_form->run().pairs.size(), 42);
    QCOMPARE(label("Label3")->text(), QStringLiteral("Kellena tahaksite töötada?"));
    QCOMPARE(panel("Panel5")->caption(), QStringLiteral("ehitusinsener"));
    QCOMPARE(panel("Panel6")->caption(), QStringLiteral("konstruktor"));
    QVERIFY(widget("Panel5")->isVisible());
    QVERIFY(!widget("Panel9")->isVisible());
    answer(allLeft);
    QCOMPARE(label("Label3")->text(), QStringLiteral("Täname täitmise eest"));
    QCOMPARE(panel("Panel9")->caption(), QStringLiteral("Tulemused"));
    QCOMPARE(m_form->windowTitle(), allLeftCaption);
}

void TestForm1::restartsKeepReferenceData()
{
    ProfessionList professions;
    loadprofessions(professions);
    RelationList relations;
    loadrelations(relations);
    const auto same = [&] {
        const RunState &run = m_form->run();
        if (run.professions.size() != professions.size() ||
            run.relations.size() != relations.size())
            return false;
        for (int i = 0; i < std::ssize(professions); ++i) {
            if (run.professions.at(i).code != professions.at(i).code ||
                run.professions.at(i).name != professions.at(i).name)
                return false;
        }
        for (int i = 0; i < std::ssize(relations); ++i) {
            if (run.relations.at(i).code != relations.at(i).code ||
                run.relations.at(i).related != relations.at(i).related)
                return false;
        }
        return true;
    };
    QVERIFY(!professions.empty());
    QVERIFY(same());

    // Every language with every sex, so that each button has been checked before a restart.
    const QList<std::pair<const char *, const char *>> runs = {{"RadioButton1", "RadioButton3"},
                                                               {"RadioButton2", "RadioButton4"},
                                                               {"RadioButton1", "RadioButton4"},
                                                               {"RadioButton2", "RadioButton3"}};
    for (const auto &[language, sex] : runs) {
        start(language, sex);
        QCOMPARE(m_form->run().pairs.size(), 42);
        answer(alternate);
        openResults();
        restart();
        QVERIFY(same());
        QVERIFY(m_form->run().pairs.empty());
        for (const char *name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"})
            QVERIFY2(!radio(name)->isChecked(), name);
        QVERIFY(inFront("Memo1", "Panel11"));
    }
}

void TestForm1::resultsOpenOnFirstTab()
{
    start("RadioButton1", "RadioButton4");
    answer(allLeft);
    openResults();
    QCOMPARE(tabs()->currentIndex(), 0);
    showTab(1);
    QCOMPARE(tabs()->currentWidget(), widget("TabSheet2"));
    click("Panel17");

    start("RadioButton2", "RadioButton3");
    answer(allRight);
    openResults();
    QVERIFY(tabs()->isVisible());
    QCOMPARE(tabs()->currentWidget(), widget("TabSheet1"));
    QVERIFY(widget("WebBrowser1")->isVisible());
    QVERIFY(widget("ToolBar1")->isVisible());
}

void TestForm1::restartKeepsHoverColours()
{
    QTest::mouseMove(panel("Panel8"), QPoint(100, 27));
    start("RadioButton1", "RadioButton3");
    QTest::mouseMove(panel("Panel6"), QPoint(100, 60));
    answer(allLeft);
    QTest::mouseMove(panel("Panel9"), QPoint(100, 60));
    openResults();
    restart();
    QCOMPARE(panel("Panel8")->color(), hoverAmber);
    QCOMPARE(panel("Panel6")->color(), hoverAmber);
    QCOMPARE(panel("Panel9")->color(), hoverAmber);
}

void TestForm1::startByKey_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

void TestForm1::startByKey()
{
    QFETCH(int, key);

    click("RadioButton1");
    click("RadioButton3");
    panel("Panel8")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel("Panel8"), Qt::Key(key));
    QVERIFY(widget("Panel4")->isVisible());
    QCOMPARE(m_form->run().pairs.size(), 42);
    // The focus that left Panel8 does not make either profession look chosen.
    QVERIFY(!panel("Panel5")->hasFocus());
    QVERIFY(!panel("Panel6")->hasFocus());

    // A choice panel reached by Tab answers by the same keys.
    panel("Panel6")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel("Panel6"), Qt::Key(key));
    QCOMPARE(m_form->run().pairpos, 1);
    QCOMPARE(m_form->run().pairs.at(0).choice, 1);
}

void TestForm1::arrowsChoose_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("choice");

    QTest::newRow("left, window") << "Form1" << int(Qt::Key_Left) << 0;
    QTest::newRow("right, window") << "Form1" << int(Qt::Key_Right) << 1;
    QTest::newRow("left, on the right panel") << "Panel6" << int(Qt::Key_Left) << 0;
    QTest::newRow("right, on the left panel") << "Panel5" << int(Qt::Key_Right) << 1;
}

void TestForm1::arrowsChoose()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, choice);

    start("RadioButton2", "RadioButton4");
    QWidget *target =
        focus == QLatin1String("Form1") ? m_form : widget(focus.toLatin1().constData());
    target->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 42; ++i) {
        QCOMPARE(m_form->run().pairpos, i);
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(m_form->run().pairs.at(i).choice, choice);
    }
    QVERIFY(widget("Panel9")->isVisible());
    QCOMPARE(m_form->windowTitle(), choice ? allRightCaption : allLeftCaption);
}

void TestForm1::arrowsElsewhereDoNothing()
{
    click("RadioButton1");
    click("RadioButton3");
    QTest::keyClick(m_form, Qt::Key_Left);
    QTest::keyClick(m_form, Qt::Key_Right);
    QVERIFY(m_form->run().pairs.empty());
    QVERIFY(widget("Panel1")->isVisible());

    click("Panel8");
    // A held key answers one pair, not one per repeat.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(m_form, &held);
    QCOMPARE(m_form->run().pairpos, 0);

    answer(allLeft);
    QTest::keyClick(m_form, Qt::Key_Right);
    QCOMPARE(m_form->run().pairpos, 42);
    QCOMPARE(m_form->windowTitle(), allLeftCaption);
}

void TestForm1::closeEndsFromAnyScreen_data()
{
    QTest::addColumn<int>("screen");

    QTest::newRow("welcome") << 0;
    QTest::newRow("questionnaire") << 1;
    QTest::newRow("end") << 2;
    QTest::newRow("results") << 3;
}

void TestForm1::closeEndsFromAnyScreen()
{
    QFETCH(int, screen);

    if (screen >= 1)
        start("RadioButton1", "RadioButton3");
    if (screen >= 2)
        answer(allLeft);
    if (screen >= 3)
        openResults();
    QSignalSpy closed(m_form, &TForm1::closed);
    QSignalSpy finishing(m_form, &TForm1::finishChosen);
    QVERIFY(m_form->close());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(finishing.count(), 0);
    QVERIFY(!m_form->isVisible());
}

void TestForm1::finishHidesAndHandsOver()
{
    start("RadioButton1", "RadioButton3");
    answer(allLeft);
    openResults();
    showTab(1);
    const QRect place = m_form->frameGeometry();
    QSignalSpy closed(m_form, &TForm1::closed);
    QSignalSpy finishing(m_form, &TForm1::finishChosen);
    click("Panel18");
    QVERIFY(!m_form->isVisible());
    QCOMPARE(finishing.count(), 1);
    QCOMPARE(finishing.first().first().toRect(), place);
    QCOMPARE(closed.count(), 0);
}

void TestForm1::saveDialogAnywhere_data()
{
    QTest::addColumn<bool>("typed");

    QTest::newRow("folder typed") << true;
    QTest::newRow("dialog opened there") << false;
}

// /proc holds files that block a reader for good (/proc/kmsg for root); the save dialog lists
// them and their types without opening them.
void TestForm1::saveDialogAnywhere()
{
    QFETCH(bool, typed);

    auto *dialog = find<QFileDialog>("SaveDialog1");
    m_watchdog = std::make_unique<Watchdog>(60000, "the save dialog stopped answering in /proc");
    if (!typed)
        dialog->setDirectory(QStringLiteral("/proc"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (typed) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QTest::keyClicks(name, QStringLiteral("/proc/"));
        QTest::keyClick(name, Qt::Key_Return);
    }
    QTRY_COMPARE(dialog->directory().absolutePath(), QStringLiteral("/proc"));
    // The listing comes in, with its icons and types, while the dialog goes on answering.
    QTest::qWait(1500);
    QVERIFY(dialog->isVisible());
    // The dialog would start there next time.
    dialog->setDirectory(QDir::homePath());
    dialog->reject();
}

int main(int argc, char *argv[])
{
    return webTestMain<TestForm1>(argc, argv);
}
#include "tst_form1.moc"
