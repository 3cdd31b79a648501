#include "app/form4.h"

#include "ui/docklayout.h"
#include "ui/form1.h"

#include <QLabel>
#include <QTimer>

TForm4::TForm4(TForm1 *mainWindow) : m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Lõpetan..."));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(130, 130);

    auto *dock = new DockLayout(this);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(QPixmap(QStringLiteral(":/pictures/finish.png")));
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setGeometry(0, 0, 130, 130);
    dock->addWidget(Image2, DockLayout::Dock::Top);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    // A coarse timer may fire up to 5% early; the program ends 3000 ms after the finish.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TForm4::Timer1Timer);

    if (mainWindow)
        connect(mainWindow, &TForm1::finishChosen, this, &TForm4::startFinish);
}

void TForm4::startFinish(const QRect &place)
{
    Timer1->start();
    move(place.center() - rect().center());
    show();
}

void TForm4::Timer1Timer()
{
    close();
    if (m_mainWindow)
        m_mainWindow->close();
}
