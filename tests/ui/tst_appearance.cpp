#include "ui/clickpanel.h"
#include "ui/contrast.h"
#include "ui/focusring.h"
#include "ui/form1.h"
#include "ui/form1driver.h"
#include "ui/webtest.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QTest>

// What the window looks like to a respondent with low vision: text against its background
// under dark and high-contrast themes, and the focus indicator, read from the pixels.
class tst_appearance : public QObject, public Form1Driver {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textContrast_data();
    void textContrast();
    void focusIndicator_data();
    void focusIndicator();
    void themeColours_data();
    void themeColours();

private:
    QImage shot(const QWidget *control) const
    {
        return m_form->grab(QRect(control->mapTo(m_form, QPoint(0, 0)), control->size())).toImage();
    }
    void goTo(const QString &screen) const;
};

namespace {

QPalette darkPalette()
{
    // Adwaita-dark's colours.
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    palette.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    return palette;
}

QPalette highContrastPalette()
{
    QPalette palette(Qt::white, Qt::black);
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    return palette;
}

// The light high-contrast theme (GTK's HighContrast): black on white, its buttons a pale grey.
QPalette highContrastLightPalette()
{
    QPalette palette(Qt::black, Qt::white);
    palette.setColor(QPalette::Button, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Light, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Dark, QColor(0xf0, 0xf0, 0xf0));
    return palette;
}

// The background is the commonest colour; the text is the pixel that stands out most from it.
double strongestContrast(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrastRatio(QColor(background), QColor(it.key())));
    return best;
}

} // namespace

void tst_appearance::init()
{
    failOnWebEngineWarnings();
}

void tst_appearance::cleanup()
{
    delete m_form;
    m_form = nullptr;
    QApplication::setPalette(QPalette());
}

void tst_appearance::goTo(const QString &screen) const
{
    if (screen == QLatin1String("welcome"))
        return;
    start("RadioButton1", "RadioButton3");
    if (screen == QLatin1String("questionnaire"))
        return;
    answer("A");
    if (screen == QLatin1String("end"))
        return;
    openResults();
}

void tst_appearance::textContrast_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("controls");

    const QList<std::pair<const char *, QPalette>> themes = {
        {"dark", darkPalette()}, {"high contrast", highContrastPalette()}, {"light", QPalette()}};
    for (const auto &[name, palette] : themes) {
        QTest::addRow("%s, welcome", name)
            << palette << "welcome" << QStringList{"Label1",  "Label2",  "Label8", "Label9",
                                                   "Label10", "Label11", "Panel8", "Memo1"};
        QTest::addRow("%s, questionnaire", name)
            << palette << "questionnaire"
            << QStringList{"Label3", "PairLabel1", "Panel5", "Panel6"};
        QTest::addRow("%s, end", name) << palette << "end" << QStringList{"Label3", "Panel9"};
        QTest::addRow("%s, results", name)
            << palette << "results" << QStringList{"Panel13", "Panel14"};
    }
}

// Every text keeps 4.5:1 against its background: the fixed green and amber come with their
// own dark text, whatever colour the theme gives text.
void tst_appearance::textContrast()
{
    QFETCH(QPalette, palette);
    QFETCH(QString, screen);
    QFETCH(QStringList, controls);

    QApplication::setPalette(palette);
    m_form = new TForm1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    goTo(screen);
    for (const QString &name : controls) {
        const QWidget *control = widget(name.toLatin1().constData());
        QVERIFY2(control->isVisible(), qPrintable(name));
        const double ratio = strongestContrast(shot(control));
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(ratio)));
    }
}

void tst_appearance::focusIndicator_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");

    QTest::newRow("intro text") << "welcome"
                                << "Memo1";
    QTest::newRow("radio button") << "welcome"
                                  << "RadioButton3";
    QTest::newRow("pair") << "questionnaire"
                          << "PairLabel1";
    QTest::newRow("results page") << "results"
                                  << "WebBrowser1";
}

// Focus given by keyboard shows a ring of black outside and white inside, of which the black
// stands out at least 3:1 from what lies around it.
void tst_appearance::focusIndicator()
{
    QFETCH(QString, screen);
    QFETCH(QString, control);

    m_form = new TForm1;
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    goTo(screen);
    QWidget *target = widget(control.toLatin1().constData());
    // As a Tab press brings it back to a control the program had put focus on.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(m_form->findChild<FocusRing *>()->target(), target);

    const QImage image = m_form->grab().toImage();
    const QRect area(target->mapTo(m_form, QPoint(0, 0)), target->size());
    // Along the left edge, or the top one where the control starts at the window's left.
    const bool left = area.left() >= FocusRing::width;
    const QPoint inner =
        left ? QPoint(area.left(), area.center().y()) : QPoint(area.center().x(), area.top());
    const QPoint ring = left ? inner - QPoint(1, 0) : inner - QPoint(0, 1);
    const QPoint outside =
        left ? inner - QPoint(FocusRing::width + 1, 0) : inner - QPoint(0, FocusRing::width + 1);
    QCOMPARE(image.pixelColor(ring), QColor(Qt::black));
    QCOMPARE(image.pixelColor(inner), QColor(Qt::white));
    if (image.rect().contains(outside)) {
        QVERIFY2(contrastRatio(Qt::black, image.pixelColor(outside)) >= 3,
                 qPrintable(image.pixelColor(outside).name()));
    }
}

void tst_appearance::themeColours_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("themed");

    QTest::newRow("light") << QPalette() << false;
    QTest::newRow("dark") << darkPalette() << false;
    QTest::newRow("high contrast") << highContrastPalette() << true;
    QTest::newRow("high contrast, light") << highContrastLightPalette() << true;
}

// The design's green and amber under ordinary themes, light or dark; a high-contrast theme's own
// colours instead, the clickable panels edged in their text's colour so that they stay apart
// from what lies around them.
void tst_appearance::themeColours()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, themed);

    QApplication::setPalette(palette);
    m_form = new TForm1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    const QColor green(177, 202, 147);
    const QColor amber(255, 209, 87);
    const QColor window = palette.color(QPalette::Window);
    const QColor button = palette.color(QPalette::Button);
    const auto fill = [this](const char *name) { return shot(widget(name)).pixelColor(3, 3); };
    // Under a high-contrast theme the radio buttons' circles stand out from the panel under
    // them (the design's own on its green do not, and stay as they are).
    for (const char *name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"}) {
        const double ratio = strongestContrast(shot(widget(name)));
        QVERIFY2(!themed || ratio >= 3,
                 qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(ratio)));
    }
    for (const QString &screen : {QStringLiteral("welcome"), QStringLiteral("questionnaire")}) {
        goTo(screen);
        const QList<std::pair<const char *, QColor>> controls =
            screen == QLatin1String("welcome")
                ? QList<std::pair<const char *, QColor>>{{"Panel1", green},
                                                         {"Panel2", green},
                                                         {"Panel8", amber}}
                : QList<std::pair<const char *, QColor>>{
                      {"Panel10", green}, {"Panel5", amber}, {"Panel6", amber}};
        for (const auto &[name, design] : controls) {
            const bool clickable = qobject_cast<ClickPanel *>(widget(name));
            QCOMPARE(fill(name), themed ? (clickable ? button : window) : design);
        }
    }
    if (!themed)
        return;
    const QImage choice = shot(widget("Panel5"));
    const QColor edge = choice.pixelColor(0, choice.height() / 2);
    QVERIFY2(contrastRatio(edge, button) >= 3, qPrintable(edge.name()));
}

int main(int argc, char *argv[])
{
    return webTestMain<tst_appearance>(argc, argv);
}

#include "tst_appearance.moc"
