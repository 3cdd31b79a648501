#include "reports/resultspage.h"

#include <QFile>

namespace {

void replaceFirst(QByteArray &text, const QByteArray &placeholder, const QByteArray &value)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

// Quote, less-than, greater-than and ampersand become entities: no path can change the markup.
QByteArray pathInPage(const QString &path, CodePage codePage)
{
    return toPageBytes(path.toHtmlEscaped(), codePage);
}

QByteArray imageTag(const QByteArray &pathBytes, bool filled)
{
    return "<img height=10 width=20 src=\"res://" + pathBytes +
           (filled ? "/gif/sinine\">" : "/gif/punane\">");
}

} // namespace

QByteArray resultsTemplate(Language language)
{
    QFile file(language == Language::Estonian ? QStringLiteral(":/templates/tulemused.html")
                                              : QStringLiteral(":/templates/tulemusedru.html"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("results template missing from the resources");
    return file.readAll();
}

CodePage resultsCodePage(Language language)
{
    return language == Language::Estonian ? CodePage::Windows1257 : CodePage::Windows1251;
}

QByteArray barImageTag(const QString &executablePath, bool filled, CodePage codePage)
{
    return imageTag(pathInPage(executablePath, codePage), filled);
}

QByteArray buildResultsPage(QByteArray page, const QString &typecode, const Points &stdpoints,
                            const QString &executablePath, CodePage codePage)
{
    for (int t = 1; t <= typeCount; ++t)
        if (typecode.contains(QChar(u'0' + t)))
            replaceFirst(page, "vrida" + QByteArray::number(t), "bgcolor=FFD157");

    // The tags carry a stand-in for the path while placeholders are searched, so that a path
    // such as "/home/app12" cannot be taken for the bar cell "p12"; the path goes in last.
    const QByteArray pathMark("\x01");
    const QByteArray filled = imageTag(pathMark, true);
    const QByteArray empty = imageTag(pathMark, false);
    // Columns ascending: "p11" is searched before "p110", and its own cell stands first in the
    // row, so "p110" stays whole until column 10 takes it.
    for (int n = 1; n <= 10; ++n) {
        for (int t = 1; t <= typeCount; ++t) {
            replaceFirst(page, "punkt" + QByteArray::number(t), QByteArray::number(stdpoints[t]));
            replaceFirst(page, 'p' + QByteArray::number(t) + QByteArray::number(n),
                         n > stdpoints[t] ? empty : filled);
        }
    }
    return page.replace(pathMark, pathInPage(executablePath, codePage));
}
