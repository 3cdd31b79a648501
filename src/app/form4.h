#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;
class TForm1;

// The finishing window: a picture in a small tool window without title-bar buttons. Three
// seconds after the finish it closes itself and then the main window, which ends the program.
class TForm4 : public QWidget {
    Q_OBJECT

public:
    // Follows the finish of mainWindow; not its child, so that it outlives the main window's
    // hiding and is never drawn inside it.
    explicit TForm4(TForm1 *mainWindow);

    QTimer *timer() const { return Timer1; }

public slots:
    // The main window has hidden itself at place: enable the timer, show centred over place.
    void startFinish(const QRect &place);
    void Timer1Timer(); // the three seconds are over: close this window, then the main window

private:
    QPointer<TForm1> m_mainWindow; // closed when the timer fires, if still there
    QLabel *Image2 = nullptr;      // the finishing picture
    QTimer *Timer1 = nullptr;      // 3,000 ms, started by the finish
};
