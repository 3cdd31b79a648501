#include "reports/resultspage.h"

#include <QFile>

#include <new>

namespace {

// '%' first: the escapes that follow must not be escaped again.
QString urlEncoded(const QString &path)
{
    QString encoded;
    encoded.reserve(path.size());
    for (QChar c : path) {
        if (c == u'%')
            encoded += QLatin1String("%25");
        else if (c == u'#')
            encoded += QLatin1String("%23");
        else if (c == u'?')
            encoded += QLatin1String("%3F");
        else
            encoded += c;
    }
    return encoded;
}

QByteArray gifResource(const QString &name)
{
    QFile file(QStringLiteral(":/gif/%1.gif").arg(name));
    // Compiled in: it cannot be read only when memory runs out to unpack it.
    if (!file.open(QIODevice::ReadOnly))
        throw std::bad_alloc();
    return file.readAll();
}

} // namespace

QByteArray resultsTemplate(Language language)
{
    QFile file(language == Language::Estonian ? QStringLiteral(":/templates/tulemused.html")
                                              : QStringLiteral(":/templates/tulemusedru.html"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::bad_alloc();
    return file.readAll();
}

CodePage resultsCodePage(Language language)
{
    return language == Language::Estonian ? CodePage::Windows1257 : CodePage::Windows1251;
}

BarImages executableBarImages(const QString &executablePath, CodePage codePage)
{
    const QByteArray path = toPageBytes(urlEncoded(executablePath).toHtmlEscaped(), codePage);
    return {"res://" + path + "/gif/sinine", "res://" + path + "/gif/punane"};
}

BarImages inlineBarImages()
{
    const QByteArray prefix("data:image/gif;base64,");
    return {prefix + gifResource(QStringLiteral("sinine")).toBase64(),
            prefix + gifResource(QStringLiteral("punane")).toBase64()};
}

QByteArray barImageTag(const QString &executablePath, bool filled, CodePage codePage)
{
    const BarImages images = executableBarImages(executablePath, codePage);
    return ResultsTemplate::barTag(filled ? images.filled : images.empty);
}

QByteArray buildResultsPage(QByteArray page, const QString &typecode, const Points &stdpoints,
                            const QString &executablePath, CodePage codePage)
{
    return buildResultsPage(std::move(page), typecode, stdpoints,
                            executableBarImages(executablePath, codePage));
}

QByteArray buildResultsPage(QByteArray page, const QString &typecode, const Points &stdpoints,
                            const BarImages &images)
{
    return ResultsTemplate(std::move(page)).fill(typecode, stdpoints, images);
}
