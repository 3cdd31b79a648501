#include "app/splashscreen.h"

#include "ui/docklayout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TSplashscreen::TSplashscreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Splashscreen"));
    setWindowTitle(QStringLiteral("Stardin..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(511, 190);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto *dock = new DockLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/splash.png")));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dock->addWidget(Image1, DockLayout::Dock::Client);
}
