#include "ui/designfonts.h"

#include <QFile>
#include <QFontDatabase>

namespace {

constexpr const char *tahomaFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

QFont designFont(const QString &family, int pixelSize)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

void registerDesignFonts()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const char *file : tahomaFiles) {
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
}

QFont tahoma(int pixelSize)
{
    return designFont(QStringLiteral("Tahoma"), pixelSize);
}

QFont arial(int pixelSize)
{
    return designFont(QStringLiteral("Arial"), pixelSize);
}
