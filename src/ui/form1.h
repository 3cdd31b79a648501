#pragma once

#include "runstate.h"

#include <QWidget>
#include <memory>

class ClickPanel;
class Dialogs;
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
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    const RunState &run() const { return m_run; }

    // The print and save dialogs ask through this; tests answer in their place.
    void setDialogs(std::unique_ptr<Dialogs> dialogs);

signals:
    // The finish was chosen; the window has hidden itself and was last at place on screen.
    void finishChosen(const QRect &place);
    // The window was closed, by the finishing window or by the user: the application ends.
    void closed();

public slots:
    // Reset and load: empties the item list and both reference tables, loads the tables.
    void FormCreate();
    // Restart from the results screen into a clean welcome screen.
    void Panel17Click();
    // Language switch of the welcome screen, decided by RadioButton2 alone.
    void RadioButton2Click();
    // Hover highlight of Panel5, Panel6 and Panel9 (margin 30) and of Panel8 (margin 10).
    void muudavarvi(ClickPanel *Sender, int X, int Y);
    void Panel8MouseMove(int X, int Y);

    // The questionnaire: start, the two choices and the advance with the end of the run.
    void ToolButton1Click();
    void Panel5Click();
    void Panel6Click();
    void ToolButton2Click();

    // Results, printing, saving and finish.
    void ToolButton3Click();
    void ToolButton7Click();
    void ToolButton4Click();
    void Panel16Click();
    void Panel14Click();
    void ToolButton5Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    void setLabelCaption(QLabel *label, const QString &caption);
    void updateRadioNames();
    void showWelcomeInEstonian();
    void leaveFocusToWindow();

    RunState m_run;
    // Counts starts and restarts, so that a results handler that waited for a page knows
    // whether its run is still the one on screen.
    quint64 m_runNumber = 0;
    bool m_buildingResults = false;
    bool m_warmUpScheduled = false;
    bool m_browsersStarted = false;
    std::unique_ptr<Dialogs> m_dialogs;
    ResultsProfile *m_profile = nullptr;

    QLabel *Image1 = nullptr;
    QFrame *Panel11 = nullptr;
    QLabel *Image3 = nullptr;
    QFrame *Panel4 = nullptr;
    QFrame *Panel10 = nullptr;
    QLabel *Label3 = nullptr;
    ClickPanel *Panel5 = nullptr;
    ClickPanel *Panel6 = nullptr;
    ClickPanel *Panel9 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QFrame *ToolBar1 = nullptr;
    ClickPanel *Panel13 = nullptr;
    ClickPanel *Panel14 = nullptr;
    QWebEngineView *WebBrowser1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWebEngineView *EmbeddedWB1 = nullptr;
    QFrame *Panel12 = nullptr;
    ClickPanel *Panel16 = nullptr;
    ClickPanel *Panel19 = nullptr;
    ClickPanel *Panel18 = nullptr;
    ClickPanel *Panel17 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QLabel *Label9 = nullptr;
    QRadioButton *RadioButton4 = nullptr;
    QLabel *Label8 = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *Label1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QLabel *Label11 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLabel *Label10 = nullptr;
    ClickPanel *Panel8 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
};
