#include "app/splashscreen.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

class TestSplashscreen : public QObject {
    Q_OBJECT

private slots:
    void window();
    void picture();
};

void TestSplashscreen::window()
{
    TSplashscreen splash;
    QCOMPARE(splash.windowTitle(), QStringLiteral("Stardin..."));
    QCOMPARE(splash.size(), QSize(511, 190));
    QCOMPARE(splash.minimumSize(), splash.maximumSize());
    const Qt::WindowFlags flags = splash.windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));

    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const QPoint centre = splash.screen()->availableGeometry().center();
    QVERIFY(qAbs(splash.geometry().center().x() - centre.x()) < 20);
    QVERIFY(qAbs(splash.geometry().center().y() - centre.y()) < 40);
}

void TestSplashscreen::picture()
{
    TSplashscreen splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const auto *image = splash.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(image);
    QCOMPARE(image->geometry(), QRect(0, 0, 511, 190));
    QCOMPARE(image->pixmap().size(), QSize(510, 190));
    // Drawn at the top left: the window's first pixel is the picture's.
    const QImage shown = splash.grab().toImage();
    const QImage picture = image->pixmap().toImage();
    QCOMPARE(shown.pixelColor(0, 0), picture.pixelColor(0, 0));
    QCOMPARE(shown.pixelColor(509, 189), picture.pixelColor(509, 189));
}

QTEST_MAIN(TestSplashscreen)
#include "tst_splashscreen.moc"
