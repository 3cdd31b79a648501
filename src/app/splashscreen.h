#pragma once

#include <QWidget>

class QLabel;

// The start-up window: a picture on a dialog border without title-bar buttons, topmost and
// centred, shown while the main window is being built.
class TSplashscreen : public QWidget {
    Q_OBJECT

public:
    explicit TSplashscreen(QWidget *parent = nullptr);

private:
    QLabel *Image1 = nullptr; // the splash picture
};
