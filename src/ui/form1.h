#pragma once

#include "qtedge/corestrings.h"
#include "questionnaire/run.h"

#include <QEventLoop>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class ClickPanel;
class DialogTranslator;
class Dialogs;
class FocusRing;
class QFileDialog;
class ResultsProfile;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QWebEngineView;

// The main window: one fixed layout of 662 x 536 whose controls, shown, hidden and brought to
// the front, make the welcome, questionnaire, end and results screens.
//
// Controls and handlers keep the design's names, so that the code, a test's findChild and the
// design all say the same word. A handler is named after a control and an event that need not
// be the control it is bound to: ToolButton1Click is the click of Panel8.
// Layout (createControls) is in form1layout.cpp, the handlers in form1.cpp.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    const RunState &run() const { return m_run.state(); }

    // The designed second between the results page and taking input again; tests shorten it.
    void setResultsPause(int ms) { m_resultsPauseMs = ms; }

    // The print and save dialogs ask through this; tests answer in their place.
    void setDialogs(std::unique_ptr<Dialogs> dialogs);
    Dialogs &dialogs() const { return *m_dialogs; }

    // Answers from elsewhere (a saved answer file) on the results screen, as after a run in
    // the given language: caption, both pages, printing and saving.
    void showAnswers(const PairList &answers, Language language);

    static inline const QString windowCaption = QStringLiteral("Tarveluste küsimustik");
    static inline const QString questionEstonian = qt(Run::question(Language::Estonian));
    // Which keys answer a pair, said with the instructions and with the first pair.
    static inline const QString keysEstonian = QStringLiteral(
        "Vasak nooleklahv valib vasakpoolse elukutse, parem nooleklahv parempoolse; või liikuge "
        "Tab-klahviga elukutseni ja vajutage tühikut.");
    static inline const QString keysRussian = QStringLiteral(
        "Стрелка влево выбирает левую профессию, стрелка вправо — правую; или перейдите клавишей "
        "Tab к профессии и нажмите пробел.");

signals:
    // The finish was chosen; the window has hidden itself and was last at place on screen.
    void finishChosen(const QRect &place);
    // The window was closed, by the finishing window or by the user: the application ends.
    void closed();

public slots:
    void FormCreate();        // reset: empties the item list and both tables, loads the tables
    void Panel17Click();      // Panel17 "Alusta uuesti": back to a clean welcome screen
    void RadioButton2Click(); // language switch of the welcome screen, by RadioButton2 alone
    void muudavarvi(ClickPanel *Sender, int X, int Y); // hover of Panel5, 6, 9 (margin 30)
    void Panel8MouseMove(int X, int Y);                // hover of Panel8 (margin 10)

    void ToolButton1Click(); // Panel8 "Alusta": start a run with the chosen variant
    void Panel5Click();      // Panel5, left choice: answer 0, then advance
    void Panel6Click();      // Panel6, right choice: answer 1, then advance
    void ToolButton2Click(); // the advance on screen: the next pair; after the last, the end
    void ToolButton3Click(); // Panel9 "Tulemused": results page, pause, professions page
    // The professions page into EmbeddedWB1; flags say which events its wait handles.
    void ToolButton7Click(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    void ToolButton4Click(); // Panel13 "Trüki": print the results page
    void Panel16Click();     // Panel16 "Trüki": print the professions page
    void Panel14Click();     // Panel14 and Panel19 "Salvesta": save the answer file
    void ToolButton5Click(); // Panel18 "Lõpeta": hide and hand over to the finishing window

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    void setLabelCaption(QLabel *label, const QString &caption);
    void updateRadioNames();
    void showWelcomeInEstonian();
    void placeOnScreen();
    // Covers the language the respondent did not choose: the intro text or its picture.
    void showIntroduction(bool russian);
    // Qt's dialogs and the program's locale, which the accessibility bus reports, in LANGUAGE.
    void setLanguage(Language language);
    void showPair();
    // One answer per deliberate action: a pointer's press within the double-click interval
    // after the pair came up answers nothing.
    void answerPair(int choice, qint64 timeMs, bool byPointer);
    // Names the choices still missing on the welcome screen, or hides the note when none is.
    void showRefusal(bool moveFocus);
    void hideRefusal();
    std::optional<Language> chosenLanguage() const; // none while neither button is checked
    std::optional<Sex> chosenSex() const;
    void announceSave(const QString &message);
    Language windowLanguage() const;
    void printPage(QWebEngineView *view);
    void pageFailed();

    Run m_run;
    int m_resultsPauseMs = 1000;
    QLabel *m_startRefusal = nullptr; // why "Alusta" started nothing, on the welcome panel
    // Counts starts and restarts, so that a results handler that waited for a page knows
    // whether its run is still the one on screen.
    quint64 m_runNumber = 0;
    bool m_buildingResults = false;
    // A page of these results could not be shown and the user has been told.
    bool m_pageFailureReported = false;
    std::unique_ptr<Dialogs> m_dialogs;
    ResultsProfile *m_profile = nullptr;
    FocusRing *m_focusRing = nullptr;
    DialogTranslator *m_dialogTranslator = nullptr; // Qt's dialogs in the chosen language
    std::array<QLabel *, 2> m_pairLabels{};         // "Paar 5 / 42" over the question, in turn
    std::array<QLabel *, 2> m_saveNotes{}; // what the last save did, beside each "Salvesta"

    // In creation order: a later sibling lies in front of an earlier one.
    QLabel *Image1 = nullptr;              // banner across the top
    QFrame *Panel11 = nullptr;             // Russian instructions, in front when Russian is chosen
    QLabel *Image3 = nullptr;              // the Russian instructions picture in Panel11
    QFrame *Panel4 = nullptr;              // questionnaire and end screen
    QFrame *Panel10 = nullptr;             // spacer above the question
    QLabel *Label3 = nullptr;              // the question, later the thanks
    ClickPanel *Panel5 = nullptr;          // left choice
    ClickPanel *Panel6 = nullptr;          // right choice
    ClickPanel *Panel9 = nullptr;          // "Tulemused" on the end screen
    QPlainTextEdit *Memo1 = nullptr;       // Estonian intro text
    QTabWidget *PageControl1 = nullptr;    // the two result tabs
    QWidget *TabSheet1 = nullptr;          // tab "Tulemused"
    QFrame *ToolBar1 = nullptr;            // buttons under the results page
    ClickPanel *Panel13 = nullptr;         // "Trüki" the results page
    ClickPanel *Panel14 = nullptr;         // "Salvesta" on the results tab
    QWebEngineView *WebBrowser1 = nullptr; // the results page
    QWidget *TabSheet2 = nullptr;          // tab "Sobivad ametid"
    QWebEngineView *EmbeddedWB1 = nullptr; // the professions page
    QFrame *Panel12 = nullptr;             // buttons under the professions page
    ClickPanel *Panel16 = nullptr;         // "Trüki" the professions page
    ClickPanel *Panel19 = nullptr;         // "Salvesta" on the professions tab
    ClickPanel *Panel18 = nullptr;         // "Lõpeta"
    ClickPanel *Panel17 = nullptr;         // "Alusta uuesti"
    QPlainTextEdit *Memo2 = nullptr;       // hidden: holds the results page while it is built
    QFrame *Panel1 = nullptr;              // welcome screen: the choices and the start
    QFrame *Panel2 = nullptr;              // sex choice
    QLabel *Label2 = nullptr;              // "Kas olete"
    QRadioButton *RadioButton3 = nullptr;  // man
    QLabel *Label9 = nullptr;              // "mees"
    QRadioButton *RadioButton4 = nullptr;  // woman
    QLabel *Label8 = nullptr;              // "naine"
    QFrame *Panel3 = nullptr;              // language choice
    QLabel *Label1 = nullptr;              // "Kas soovite täita testi"
    QRadioButton *RadioButton1 = nullptr;  // Estonian
    QLabel *Label11 = nullptr;             // "eesti keeles"
    QRadioButton *RadioButton2 = nullptr;  // Russian
    QLabel *Label10 = nullptr;             // "vene keeles"
    ClickPanel *Panel8 = nullptr;          // "Alusta"
    QFileDialog *SaveDialog1 = nullptr;    // the answer file's save dialog
};
