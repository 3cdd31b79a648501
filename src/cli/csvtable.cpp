#include "cli/csvtable.h"

#include "qtedge/corestrings.h"
#include "questionnaire/interesttypes.h"

using namespace Qt::StringLiterals;

QString csvRow(const QStringList &fields)
{
    QString row;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += u',';
        const QString &field = fields[i];
        if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
            field.contains(u'\r')) {
            row += u'"' + QString(field).replace(u"\""_s, u"\"\""_s) + u'"';
        } else {
            row += field;
        }
    }
    return row + u"\r\n"_s;
}

QStringList csvHeader(Language language)
{
    const bool et = language == Language::Estonian;
    QStringList header{et ? u"Fail"_s : u"Файл"_s};
    for (const QString &kind : et ? QStringList{u"toorpunktid"_s, u"standardpunktid"_s}
                                  : QStringList{u"сырые баллы"_s, u"стандартные баллы"_s})
        for (int t = 1; t <= typeCount; ++t)
            header << u"%1 %2 (%3)"_s.arg(QChar::fromLatin1(interestTypes[t].letter))
                          .arg(kind, qt(typeName(t, language)));
    header << (et ? u"Tüübikood"_s : u"Код типа"_s) << (et ? u"Viga"_s : u"Ошибка"_s);
    return header;
}
