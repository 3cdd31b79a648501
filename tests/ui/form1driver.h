#pragma once

#include "ui/clickpanel.h"
#include "ui/form1.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineView>

// The results' pause in the tests that do not time it: short, but still a wait.
inline constexpr int shortResultsPause = 50;

// Drives the real main window as a respondent does, by the design's control names. A test
// class derives from it and sets m_form.
class Form1Driver {
public:
    template <typename T = QWidget> T *find(const char *name) const
    {
        auto *child = m_form->findChild<T *>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    QWidget *widget(const char *name) const { return find<QWidget>(name); }
    ClickPanel *panel(const char *name) const { return find<ClickPanel>(name); }
    QLabel *label(const char *name) const { return find<QLabel>(name); }
    QRadioButton *radio(const char *name) const { return find<QRadioButton>(name); }
    QWebEngineView *view(const char *name) const { return find<QWebEngineView>(name); }
    QTabWidget *tabs() const { return find<QTabWidget>("PageControl1"); }

    void click(const char *name) const
    {
        QWidget *target = widget(name);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    void showTab(int index) const
    {
        QTabBar *bar = tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // Checks a language and a sex by their radio buttons and starts the run.
    void start(const char *language, const char *sex) const
    {
        click(language);
        click(sex);
        click("Panel8");
    }
    // Answers every pair: 'A' the left profession, 'B' the right, the pattern repeated.
    void answer(const QByteArray &choices) const
    {
        for (int i = 0; i < 42; ++i)
            click(choices.at(i % choices.size()) == 'A' ? "Panel5" : "Panel6");
    }
    void openResults() const { click("Panel9"); }
    // "Alusta uuesti", from the professions tab where it stands.
    void restart() const
    {
        showTab(1);
        click("Panel17");
    }

protected:
    TForm1 *m_form = nullptr;
};
