#include "questionnaire/scoring.h"

#include <QStringList>

namespace {

// Standard points for raw scores 0..14, one row per type.
// Type 2 at raw score 14 has no published value; 11 keeps the row monotone, and the row
// already reaches 11 at raw score 13.
constexpr int conversion[typeCount + 1][15] = {
    {},
    {0, 0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9, 10},    // P
    {1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 11}, // I
    {1, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10},   // S
    {1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11},  // K
    {0, 0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10},   // E
    {1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10},   // A
};

constexpr char letters[] = "PISKEA";

} // namespace

void asp(qint32 type, const Points &rawpoints, Points &stdpoints)
{
    if (type < 1 || type > typeCount)
        return;
    const qint32 raw = rawpoints[type];
    if (raw < 0 || raw > 14)
        return;
    stdpoints[type] = conversion[type][raw];
}

Points countRawPoints(const PairList &pairs)
{
    Points raw{};
    for (const valik &pair : pairs) {
        const qint32 type = pair.choice != 0 ? pair.typeb : pair.typea;
        if (type >= 1 && type <= typeCount)
            ++raw[type];
    }
    return raw;
}

QString pointsCaption(const Points &rawpoints, const Points &stdpoints)
{
    const auto join = [](const Points &points) {
        QStringList parts;
        for (int t = 1; t <= typeCount; ++t)
            parts << QString::number(points[t]);
        return parts.join(QStringLiteral(", "));
    };
    return QStringLiteral("Toorpunktid = ") + join(rawpoints) +
           QStringLiteral(", Standardpunktid = ") + join(stdpoints);
}

QString ranking(const Points &rawpoints, const Points &stdpoints)
{
    QString order;
    for (int s = 11; s >= 0; --s)
        for (int r = 14; r >= 0; --r)
            for (int t = 1; t <= typeCount; ++t)
                if (stdpoints[t] == s && rawpoints[t] == r)
                    order += QChar(u'0' + t);
    return order;
}

void score(const PairList &pairs, Points &rawpoints, Points &stdpoints, QString &typecode)
{
    rawpoints = countRawPoints(pairs);
    for (int t = 1; t <= typeCount; ++t)
        asp(t, rawpoints, stdpoints);
    typecode = ranking(rawpoints, stdpoints).left(3);
}

QChar typeletter(QChar digit)
{
    const int index = digit.unicode() - u'1';
    return index >= 0 && index < typeCount ? QChar::fromLatin1(letters[index]) : QChar();
}

QString typeletters(const QString &digits)
{
    QString code;
    for (QChar c : digits)
        if (const QChar letter = typeletter(c); !letter.isNull())
            code += letter;
    return code;
}
